/*
 * Turns HLSL source into plain text without comments, directives or skipped blocks, with macros
 * replaced. Run hands the text to ProcessFile, which strips comments, joins continued lines and
 * sends lines starting with "#" to Directive and active text to Expand. Include comes back to
 * ProcessFile for the opened file, so included text lands in the same output at the place of its
 * #include. The macro table is shared along that path: a #define affects the lines after it, in
 * nested files and in the including file too. Conditions go through Evaluate, which settles
 * defined() and macros before ConditionParser computes the value. Failures pass through Error,
 * whose false travels back up and ends the run.
 */
#include "platform/d3dx/HlslPreprocessor.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string_view>
#include <utility>

namespace
{
// Stands for the file name in errors about the top-level text; included text is reported under the
// name from its #include.
const std::string kSourceName = "memory";
// Beyond this many macros inside one another, a name is copied unreplaced instead of raising an
// error, which bounds the recursion of AppendExpanded.
constexpr std::size_t kMaximumExpansionDepth = 64;
// Parentheses and unary operators nest at most this deep in a condition (each passes through Unary).
constexpr int kMaximumConditionDepth = 256;

bool IsIdentifierStart(char c)
{
    // The cast matters: the character functions are undefined for negative values, which a plain
    // char can hold for bytes above 127.
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool IsIdentifierPart(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

std::string Trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The text without comments; a block comment leaves its line breaks behind so that lines keep their
// numbers. Quoted texts are copied as they are.
std::string RemoveComments(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size())
    {
        const char c = text[position];
        if (c == '"')
        {
            // A quoted text ends at its closing quote or at the line break, so an unclosed quote
            // affects no more than its own line. The copy keeps "//" inside quotes from being
            // taken as a comment.
            const std::size_t end = text.find_first_of("\"\n", position + 1);
            const std::size_t stop = end == std::string::npos ? text.size() : (text[end] == '"' ? end + 1 : end);
            result.append(text, position, stop - position);
            position = stop;
        }
        else if (text.compare(position, 2, "//") == 0)
        {
            const std::size_t end = text.find('\n', position);
            // Stops on the line break without consuming it; the next round copies it, which keeps
            // the line count right.
            position = end == std::string::npos ? text.size() : end;
        }
        else if (text.compare(position, 2, "/*") == 0)
        {
            const std::size_t end = text.find("*/", position + 2);
            const std::size_t stop = end == std::string::npos ? text.size() : end + 2;
            for (std::size_t index = position; index < stop; ++index)
                if (text[index] == '\n')
                    result += '\n';
            result += ' ';
            position = stop;
        }
        else
        {
            result += c;
            ++position;
        }
    }
    return result;
}

// A line as the preprocessor sees it: continued lines joined, with the number of its first line.
struct LogicalLine
{
    std::string text;
    int number;
};

// The result has at least one line, even for empty text, and a final line break yields one more
// empty line. For "a\", "b", "c" on three lines it returns "ab" numbered 1 and "c" numbered 3,
// because number counts source lines while parts are being joined.
std::vector<LogicalLine> SplitLines(const std::string& text)
{
    std::vector<LogicalLine> lines;
    int number = 1;
    std::size_t position = 0;
    while (position <= text.size())
    {
        LogicalLine line{std::string(), number};
        while (true)
        {
            std::size_t end = text.find('\n', position);
            if (end == std::string::npos)
                end = text.size();
            std::string part = text.substr(position, end - position);
            // The carriage return has to go before the test for a backslash, or continuations
            // would not be seen in text with CR LF line ends.
            if (!part.empty() && part.back() == '\r')
                part.pop_back();
            position = end + 1;
            ++number;
            // After a last line without a line break, position is size + 1, so a backslash there
            // is kept as text: nothing follows that could be joined.
            const bool continued = !part.empty() && part.back() == '\\' && position <= text.size();
            if (continued)
                part.pop_back();
            line.text += part;
            if (!continued)
                break;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// Evaluates a condition in which defined() and macros are already replaced; other names count as 0.
class ConditionParser
{
public:
    explicit ConditionParser(std::string text) : m_text(std::move(text)) {}

    // Succeeds when no step cleared m_ok and the whole text was used, so "1 2" is invalid although
    // it starts with a valid number. The position is not reset, so a parser serves for one call.
    bool Parse(std::int64_t& value)
    {
        value = Or();
        SkipSpaces();
        return m_ok && m_position == m_text.size();
    }

private:
    void SkipSpaces()
    {
        while (m_position < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_position])) != 0)
            ++m_position;
    }

    // Takes the operator when it comes next and is not the start of a longer one.
    bool Take(const char* op, const char* notFollowedBy = "")
    {
        // Spaces stay skipped even when the operator does not match; otherwise a failed Take
        // leaves the position alone, so callers can try one operator after another.
        SkipSpaces();
        const std::size_t length = std::char_traits<char>::length(op);
        if (m_text.compare(m_position, length, op) != 0)
            return false;
        const std::size_t next = m_position + length;
        // With "|" refused as the follower, BitOr leaves "||" untouched for Or instead of taking
        // its first half.
        if (next < m_text.size() && std::char_traits<char>::find(notFollowedBy, std::char_traits<char>::length(notFollowedBy), m_text[next]) != nullptr)
            return false;
        m_position = next;
        return true;
    }

    // The loosest binding level. Each level down to Multiplicative reads its left operand from the
    // next tighter one, then loops over its own operators, which gives precedence and grouping
    // from the left.
    std::int64_t Or()
    {
        std::int64_t value = And();
        while (Take("||"))
        {
            // The right side is read before the values are combined, because the position must
            // move past it even when the left side already decides the result.
            const std::int64_t right = And();
            value = (value != 0 || right != 0) ? 1 : 0;
        }
        return value;
    }

    std::int64_t And()
    {
        std::int64_t value = BitOr();
        while (Take("&&"))
        {
            const std::int64_t right = BitOr();
            value = (value != 0 && right != 0) ? 1 : 0;
        }
        return value;
    }

    std::int64_t BitOr()
    {
        std::int64_t value = BitXor();
        while (Take("|", "|"))
            value |= BitXor();
        return value;
    }

    std::int64_t BitXor()
    {
        std::int64_t value = BitAnd();
        while (Take("^"))
            value ^= BitAnd();
        return value;
    }

    std::int64_t BitAnd()
    {
        std::int64_t value = Equality();
        while (Take("&", "&"))
            value &= Equality();
        return value;
    }

    std::int64_t Equality()
    {
        std::int64_t value = Relational();
        while (true)
        {
            // The result feeds the next comparison as 1 or 0: "3 == 3 == 1" becomes 1 == 1 and
            // gives 1.
            if (Take("=="))
                value = value == Relational() ? 1 : 0;
            else if (Take("!="))
                value = value != Relational() ? 1 : 0;
            else
                return value;
        }
    }

    std::int64_t Relational()
    {
        std::int64_t value = Shift();
        while (true)
        {
            // The two-character forms come first. If "<" were tried before "<=", it would match
            // and leave "=" behind, where Primary finds no value.
            if (Take("<="))
                value = value <= Shift() ? 1 : 0;
            else if (Take(">="))
                value = value >= Shift() ? 1 : 0;
            else if (Take("<", "<"))
                value = value < Shift() ? 1 : 0;
            else if (Take(">", ">"))
                value = value > Shift() ? 1 : 0;
            else
                return value;
        }
    }

    std::int64_t Shift()
    {
        std::int64_t value = Additive();
        while (true)
        {
            // The mask keeps the count within 0 to 63, since other counts are undefined for 64-bit
            // values; "1 << 64" therefore shifts by 0 and gives 1. The unsigned cast lets bits
            // move through the sign position.
            if (Take("<<"))
                value = static_cast<std::int64_t>(static_cast<std::uint64_t>(value) << (Additive() & 63));
            else if (Take(">>"))
                value >>= (Additive() & 63);
            else
                return value;
        }
    }

    std::int64_t Additive()
    {
        std::int64_t value = Multiplicative();
        while (true)
        {
            // Computed unsigned so that overflow wraps; signed overflow would be undefined
            // behaviour.
            if (Take("+"))
                value = static_cast<std::int64_t>(static_cast<std::uint64_t>(value) + static_cast<std::uint64_t>(Multiplicative()));
            else if (Take("-"))
                value = static_cast<std::int64_t>(static_cast<std::uint64_t>(value) - static_cast<std::uint64_t>(Multiplicative()));
            else
                return value;
        }
    }

    std::int64_t Multiplicative()
    {
        std::int64_t value = Unary();
        while (true)
        {
            if (Take("*"))
                value = static_cast<std::int64_t>(static_cast<std::uint64_t>(value) * static_cast<std::uint64_t>(Unary()));
            else if (Take("/") || Take("%"))
            {
                // Which of the two operators was taken is read back from the text, and this has to
                // happen before Unary moves the position on.
                const bool divide = m_text[m_position - 1] == '/';
                const std::int64_t right = Unary();
                // A zero divisor makes the condition invalid instead of dividing. The returned 0
                // is a filler, as Parse reports failure once m_ok is false.
                if (right == 0)
                {
                    m_ok = false;
                    return 0;
                }
                value = divide ? Divide(value, right) : Remainder(value, right);
            }
            else
                return value;
        }
    }

    std::int64_t Unary()
    {
        // Must come first: parentheses and chained unary operators recurse through here, so this
        // one count bounds the stack. With a limit of 256, a number inside 255 parentheses still
        // passes and one more pair fails. The check of m_ok then ends the descent.
        const DepthScope scope(*this);
        if (!m_ok)
            return 0;
        // "!=" is refused here because a value is expected at this point; it falls through to
        // Primary, which rejects it.
        if (Take("!", "="))
            return Unary() == 0 ? 1 : 0;
        if (Take("~"))
            return ~Unary();
        // Negated unsigned so that the smallest 64-bit value wraps to itself instead of
        // overflowing.
        if (Take("-"))
            return static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(Unary()));
        if (Take("+"))
            return Unary();
        return Primary();
    }

    // Reads a parenthesised condition, a number or a leftover name. Anything else, including the
    // end of the text as in "1 +", makes the condition invalid.
    std::int64_t Primary()
    {
        SkipSpaces();
        if (Take("("))
        {
            const std::int64_t value = Or();
            if (!Take(")"))
                m_ok = false;
            return value;
        }
        if (m_position < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_position])) != 0)
        {
            const std::size_t start = m_position;
            // Takes letters along with the digits, so "12ab" is one malformed number and not 12
            // followed by a name.
            while (m_position < m_text.size() && IsIdentifierPart(m_text[m_position]))
                ++m_position;
            std::string number = m_text.substr(start, m_position - start);
            // Integer suffixes do not change the value: "10UL" is read as "10". None of these
            // letters is a hexadecimal digit, so hexadecimal numbers lose nothing.
            while (!number.empty() && (number.back() == 'u' || number.back() == 'U' || number.back() == 'l' || number.back() == 'L'))
                number.pop_back();
            std::size_t used = 0;
            std::uint64_t value = 0;
            const bool hex = number.size() > 2 && number[0] == '0' && (number[1] == 'x' || number[1] == 'X');
            for (std::size_t index = hex ? 2 : 0; index < number.size(); ++index, ++used)
            {
                const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(number[index])));
                // For "0x1F" the digits are 1 and 15, and the value grows from 1 to 1 * 16 + 15 =
                // 31. Letters outside a hexadecimal number give -1 and are rejected.
                const int digit = std::isdigit(static_cast<unsigned char>(c)) != 0 ? c - '0' : (hex && c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1);
                if (digit < 0)
                {
                    m_ok = false;
                    return 0;
                }
                value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
            }
            if (used == 0)
                m_ok = false;
            return static_cast<std::int64_t>(value);
        }
        if (m_position < m_text.size() && IsIdentifierStart(m_text[m_position]))
        {
            while (m_position < m_text.size() && IsIdentifierPart(m_text[m_position]))
                ++m_position;
            // Just the name is consumed. In "foo(1)" with an unknown foo, the parenthesis remains
            // and Parse rejects the condition.
            return 0;
        }
        m_ok = false;
        return 0;
    }

    // Counts one level of nesting while it lives; too deep a condition is invalid.
    class DepthScope
    {
    public:
        // The level is counted even when it exceeds the limit, since the destructor takes it back
        // in either case.
        explicit DepthScope(ConditionParser& parser) : m_parser(parser)
        {
            if (++m_parser.m_depth > kMaximumConditionDepth)
                m_parser.m_ok = false;
        }
        ~DepthScope() { --m_parser.m_depth; }
        // A copy would lower the depth a second time when destroyed.
        DepthScope(const DepthScope&) = delete;
        DepthScope& operator=(const DepthScope&) = delete;

    private:
        ConditionParser& m_parser;
    };

    // Division of a non-zero divisor that wraps like the other operators where the quotient overflows.
    static std::int64_t Divide(std::int64_t value, std::int64_t divisor)
    {
        // The smallest 64-bit value divided by -1 does not fit and is undefined for the built-in
        // operator, so -1 is handled as a wrapping negation. The caller has already excluded zero.
        return divisor == -1 ? static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(value)) : value / divisor;
    }

    static std::int64_t Remainder(std::int64_t value, std::int64_t divisor)
    {
        // Any value leaves no remainder with -1, and answering directly avoids the same overflow
        // in the built-in operator.
        return divisor == -1 ? 0 : value % divisor;
    }

    std::string m_text;
    std::size_t m_position = 0;
    int m_depth = 0;
    bool m_ok = true;
};

// The next identifier at or after position, or npos; skips numbers so that "1e5" holds no name.
std::size_t FindIdentifier(std::string_view text, std::size_t position, std::size_t& end)
{
    // end is written just when a name is found; callers must not rely on it after npos.
    while (position < text.size())
    {
        const char c = text[position];
        if (IsIdentifierStart(c))
        {
            end = position;
            while (end < text.size() && IsIdentifierPart(text[end]))
                ++end;
            return position;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) != 0)
        {
            // Swallows the whole number including letters and dots, so in "1.5f" a macro named f
            // is not applied to the suffix.
            while (position < text.size() && (IsIdentifierPart(text[position]) || text[position] == '.'))
                ++position;
            continue;
        }
        ++position;
    }
    return std::string_view::npos;
}

// Appends the text with its macros replaced to the output and stops once the output is longer than the
// limit (the caller then refuses it). A macro is not replaced inside its own expansion; expanding holds
// the macros being replaced, innermost last.
using MacroEntry = HlslPreprocessor::MacroTable::value_type;
// Replaces names by recursing into the macro's text, so nested macros are resolved as they are
// used. With A defined as "B + 1" and B as "A", the text "A" opens A, then B, meets A again while
// it is open, copies it, and yields "A + 1".
void AppendExpanded(std::string_view text, const HlslPreprocessor::MacroTable& macros,
                    std::vector<const MacroEntry*>& expanding, std::size_t limit, std::string& output)
{
    std::size_t position = 0;
    std::size_t end = 0;
    std::size_t start = 0;
    // The size is checked between names as well as inside nested calls, so macros that multiply
    // one another stop growing soon after the limit instead of filling memory.
    while ((start = FindIdentifier(text, position, end)) != std::string_view::npos && output.size() <= limit)
    {
        output.append(text, position, start - position);
        const std::string_view name = text.substr(start, end - start);
        const auto macro = macros.find(name);
        // Comparing the addresses of table entries is enough to recognise an open macro, because
        // the table does not change during an expansion.
        const bool replaceable = macro != macros.end() && expanding.size() < kMaximumExpansionDepth &&
                                 std::find(expanding.begin(), expanding.end(), &*macro) == expanding.end();
        if (replaceable)
        {
            expanding.push_back(&*macro);
            AppendExpanded(macro->second, macros, expanding, limit, output);
            // Closing the macro here lets the same name be replaced again later in the text: "A A"
            // expands both.
            expanding.pop_back();
        }
        else
        {
            output += name;
        }
        position = end;
    }
    // Adds what follows the last name. It is left out once the limit is passed, since the caller
    // discards the result then.
    if (output.size() <= limit)
        output.append(text, position, std::string_view::npos);
}
} // namespace

// The list ends at the entry whose name is null, and a null list means no macros. A null
// definition counts as empty text, and a later entry replaces an earlier one of the same name.
HlslPreprocessor::HlslPreprocessor(const D3DXMACRO* defines, ID3DXInclude* include) : m_include(include)
{
    for (const D3DXMACRO* define = defines; define != nullptr && define->Name != nullptr; ++define)
        m_macros[define->Name] = define->Definition != nullptr ? define->Definition : "";
}

// Appends to output without clearing it. A null source counts as empty whatever the length, and
// the text ends at the first null character even if length goes further.
bool HlslPreprocessor::Run(const char* source, std::size_t length, std::string& output)
{
    std::string text(source != nullptr ? source : "", source != nullptr ? length : 0);
    const std::size_t terminator = text.find('\0');
    if (terminator != std::string::npos)
        text.resize(terminator);
    return ProcessFile(text, kSourceName, nullptr, 0, output);
}

// Handles one file; depth is 0 for the top-level text. The conditionals are local, so an included
// file has to close its own blocks and cannot close or continue those of the file that includes
// it.
bool HlslPreprocessor::ProcessFile(const std::string& text, const std::string& fileName, const void* fileData,
                                   int depth, std::string& output)
{
    std::vector<Conditional> conditionals;
    int lastLine = 1;
    for (const LogicalLine& line : SplitLines(RemoveComments(text)))
    {
        lastLine = line.number;
        const Location where{&fileName, line.number};
        const std::string trimmed = Trim(line.text);
        // Looking at the innermost block is enough, because a block becomes active just when the
        // text around it is active.
        const bool active = conditionals.empty() || conditionals.back().active;
        if (trimmed.empty() || trimmed[0] != '#')
        {
            if (active && !Expand(line.text, where, output))
                return false;
            // Directives and skipped lines leave no line break behind, so line numbers in the
            // output can differ from those in the source.
            if (active)
                output += "\n";
            continue;
        }
        // Blanks between "#" and the keyword are allowed, as in "#  if".
        std::size_t keywordEnd = trimmed.find_first_not_of(" \t", 1);
        if (keywordEnd == std::string::npos)
            continue; // a lone "#"
        std::size_t keywordStart = keywordEnd;
        while (keywordEnd < trimmed.size() && IsIdentifierPart(trimmed[keywordEnd]))
            ++keywordEnd;
        const std::string keyword = trimmed.substr(keywordStart, keywordEnd - keywordStart);
        const std::string argument = Trim(trimmed.substr(keywordEnd));
        if (!Directive(keyword, argument, where, fileData, depth, conditionals, output))
            return false;
    }
    if (!conditionals.empty())
        return Error(Location{&fileName, lastLine}, 1504, "unexpected end of file in a conditional block");
    return true;
}

// Conditional directives are handled before the check for active text, since nesting has to be
// followed inside skipped blocks too.
bool HlslPreprocessor::Directive(const std::string& keyword, const std::string& argument, const Location& where,
                                 const void* fileData, int depth, std::vector<Conditional>& conditionals,
                                 std::string& output)
{
    const bool active = conditionals.empty() || conditionals.back().active;
    if (keyword == "if" || keyword == "ifdef" || keyword == "ifndef")
    {
        bool value = false;
        // A condition inside a skipped block is not evaluated, so a malformed one there raises no
        // error.
        if (active)
        {
            if (keyword == "if")
            {
                if (!Evaluate(argument, where, value))
                    return false;
            }
            else
            {
                value = m_macros.count(argument) != 0;
                if (keyword == "ifndef")
                    value = !value;
            }
        }
        // Pushed even when the surrounding text is skipped, so that the matching #endif closes
        // this block and not an outer one. It records whether a branch was already chosen and
        // whether the surroundings are active.
        conditionals.push_back(Conditional{active && value, active && value, false, active});
        return true;
    }
    if (keyword == "elif" || keyword == "else" || keyword == "endif")
    {
        if (conditionals.empty())
            return Error(where, 1503, "#" + keyword + " without #if");
        Conditional& open = conditionals.back();
        if (keyword == "endif")
        {
            conditionals.pop_back();
            return true;
        }
        if (open.sawElse)
            return Error(where, 1503, "#" + keyword + " after #else");
        // Starts as "no branch chosen yet", which is the answer for #else; #elif replaces it with
        // its condition, evaluated just when it can still matter. For "#if 0", "#elif 1", "#else",
        // the #elif becomes active and sets taken, so the #else stays inactive.
        bool value = !open.taken;
        if (keyword == "else")
            open.sawElse = true;
        else if (open.parentActive && !open.taken && !Evaluate(argument, where, value))
            return false;
        open.active = open.parentActive && !open.taken && value;
        open.taken = open.taken || open.active;
        return true;
    }
    // From here on directives have effects, so skipped text may hold unknown directives or an
    // #error without failing.
    if (!active)
        return true;
    if (keyword == "include")
        return Include(argument, where, fileData, depth, output);
    if (keyword == "define")
        return Define(argument, where);
    if (keyword == "undef")
    {
        // Removing a name that is not defined is no error.
        m_macros.erase(argument);
        return true;
    }
    // Accepted and dropped from the output. #line does not alter the numbers in error texts.
    if (keyword == "pragma" || keyword == "line")
        return true;
    if (keyword == "error")
        return Error(where, 1501, "#error " + argument);
    return Error(where, 1502, "unknown directive #" + keyword);
}

// The argument is used as written, without macro replacement, so the file name must stand in the
// directive itself.
bool HlslPreprocessor::Include(const std::string& argument, const Location& where, const void* fileData, int depth,
                               std::string& output)
{
    // The length check makes sure that the opening and closing marks are two different characters;
    // a lone quote would otherwise match itself.
    if (argument.size() < 2 || !((argument.front() == '"' && argument.back() == '"') ||
                                 (argument.front() == '<' && argument.back() == '>')))
        return Error(where, 1506, "#include expects \"file\" or <file>");
    const std::string name = argument.substr(1, argument.size() - 2);
    // Ends files that include themselves without a guard, which would otherwise recurse until the
    // stack runs out.
    if (depth + 1 > MAXIMUM_INCLUDE_DEPTH)
        return Error(where, 1508, "#include nested too deeply: '" + name + "'");
    const D3DXINCLUDE_TYPE type = argument.front() == '<' ? D3DXINC_SYSTEM : D3DXINC_LOCAL;
    const void* data = nullptr;
    UINT bytes = 0;
    // fileData is the data of the including file, passed on so that the handler can tell which
    // file asks. A negative result means failure, and without a handler an #include is an error.
    if (m_include == nullptr || m_include->Open(type, name.c_str(), fileData, &data, &bytes) < 0)
        return Error(where, 1507, "failed to open source file: '" + name + "'");

    std::string text(data != nullptr ? static_cast<const char*>(data) : "", data != nullptr ? bytes : 0);
    const std::size_t terminator = text.find('\0');
    if (terminator != std::string::npos)
        text.resize(terminator);
    // The opened data serves as the parent for nested includes, so it must stay open until the
    // file is processed. Close then follows on success and on failure alike.
    const bool processed = ProcessFile(text, name, data, depth + 1, output);
    m_include->Close(data);
    return processed;
}

bool HlslPreprocessor::Define(const std::string& argument, const Location& where)
{
    if (argument.empty() || !IsIdentifierStart(argument[0]))
        return Error(where, 1509, "#define expects a name");
    std::size_t end = 0;
    while (end < argument.size() && IsIdentifierPart(argument[end]))
        ++end;
    // Just a parenthesis directly after the name marks a function-like macro; "A (1)" defines A as
    // "(1)".
    if (end < argument.size() && argument[end] == '(')
        return Error(where, 1510, "function-like macros are not supported");
    // The text is stored unexpanded, so names in it take the meaning they have where the macro is
    // used. A second definition replaces the first without an error.
    m_macros[argument.substr(0, end)] = Trim(argument.substr(end));
    return true;
}

// With A defined and B defined as 3, "defined(A) && B > 2" first becomes " 1  && B > 2", then " 1
// && 3 > 2", and the parser gives 1. value is written on success alone.
bool HlslPreprocessor::Evaluate(const std::string& expression, const Location& where, bool& value)
{
    // defined NAME and defined(NAME) first, before macros replace the names.
    std::string replaced;
    std::size_t position = 0;
    std::size_t end = 0;
    std::size_t start = 0;
    while ((start = FindIdentifier(expression, position, end)) != std::string::npos)
    {
        replaced.append(expression, position, start - position);
        position = end;
        if (expression.compare(start, end - start, "defined") != 0)
        {
            replaced.append(expression, start, end - start);
            continue;
        }
        std::size_t cursor = expression.find_first_not_of(" \t", end);
        const bool parenthesised = cursor != std::string::npos && expression[cursor] == '(';
        if (parenthesised)
            cursor = expression.find_first_not_of(" \t", cursor + 1);
        std::size_t nameEnd = 0;
        // The name must begin exactly at the cursor; otherwise the search would run on and accept
        // a later name, as in "defined + A".
        if (cursor == std::string::npos || FindIdentifier(expression, cursor, nameEnd) != cursor)
            return Error(where, 1511, "defined expects a name");
        const bool defined = m_macros.count(expression.substr(cursor, nameEnd - cursor)) != 0;
        position = nameEnd;
        if (parenthesised)
        {
            const std::size_t close = expression.find_first_not_of(" \t", nameEnd);
            if (close == std::string::npos || expression[close] != ')')
                return Error(where, 1511, "defined expects a name");
            position = close + 1;
        }
        // The spaces keep the digit from merging with what follows: "defined(A)2" becomes " 1 2",
        // which is invalid, and not 12.
        replaced += defined ? " 1 " : " 0 ";
    }
    replaced.append(expression, position, std::string::npos);

    std::string expanded;
    if (!Expand(replaced, where, expanded))
        return false;
    std::int64_t result = 0;
    ConditionParser parser(std::move(expanded));
    // A bare "#if" is rejected, and so is a macro that expands to nothing, because the parser then
    // finds no value. The error quotes the condition as written, before any replacement.
    if (Trim(replaced).empty() || !parser.Parse(result))
        return Error(where, 1512, "invalid condition: '" + expression + "'");
    value = result != 0;
    return true;
}

// The limit applies to the whole output string: for source lines that is everything gathered so
// far across files, while Evaluate passes a fresh string for its condition.
bool HlslPreprocessor::Expand(const std::string& text, const Location& where, std::string& output)
{
    std::vector<const MacroEntry*> expanding;
    AppendExpanded(text, m_macros, expanding, MAXIMUM_OUTPUT_SIZE, output);
    if (output.size() > MAXIMUM_OUTPUT_SIZE)
        return Error(where, 1513, "macro expansion exceeds " + std::to_string(MAXIMUM_OUTPUT_SIZE) + " bytes");
    return true;
}

bool HlslPreprocessor::Error(const Location& where, int code, const std::string& message)
{
    m_errors += *where.file + "(" + std::to_string(where.line) + "): error X" + std::to_string(code) + ": " +
                message + "\n";
    return false;
}
