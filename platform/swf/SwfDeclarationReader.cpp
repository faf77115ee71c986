/*
 * Turns the text of a movie declaration into a SwfDeclaration, one line at a time, and stops at
 * the first line it cannot accept. Read hands the first line to ReadHeader and later ones to
 * ReadLine, which splits a line into tokens and picks a handler by its first word. The handlers
 * check the tokens and write straight into the caller's declaration, sharing token and name lists
 * that are refilled as lines go by. A failing handler leaves its reason in m_error and returns
 * false, and whatever was stored before that stays in the declaration.
 */
#include "platform/swf/SwfDeclarationReader.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace
{
constexpr std::size_t MESSAGE_CAPACITY = 256;

// One word of a line. A bare word is a view into the text given to Read and must be copied to
// outlive it, while a quoted one owns its characters because resolving escapes changes them. For a
// quoted token bare stays empty, so handlers check quoted before they trust bare.
struct Token
{
    std::string_view bare;
    bool quoted = false;
    // The text of a quoted token, escapes resolved.
    SwfString text;
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsNameStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '$';
}

bool IsNameCharacter(char c)
{
    return IsNameStart(c) || (c >= '0' && c <= '9');
}

// The empty test has to come before text[0] is read. A dot is not a name character, which is what
// lets SplitPath cut at every dot, and bytes outside ASCII are refused.
bool IsName(std::string_view text)
{
    if (text.empty() || text.size() > SwfDeclarationReader::MAXIMUM_NAME_LENGTH || !IsNameStart(text[0]))
        return false;
    for (char c : text)
        if (!IsNameCharacter(c))
            return false;
    return true;
}

// How much of a text a message shows ("%.*s").
int Shown(std::string_view text)
{
    constexpr std::size_t MAXIMUM_SHOWN = 64;
    // The precision of "%.*s" must be an int, and it also stops the output at the end of a view
    // that has no terminating zero. A word of 300 bytes shows its first 64.
    return static_cast<int>(text.size() < MAXIMUM_SHOWN ? text.size() : MAXIMUM_SHOWN);
}

// Succeeds only when the whole text is a number within the type's range: "12x" stops early,
// "4294967296" overflows a u32, and an unsigned type takes no "-1". After "12x" the value already
// holds 12, so callers must go by the result.
template <typename Number>
bool ParseInteger(std::string_view text, Number& value)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

// One declaration, read line by line into the declaration.
class Parser
{
public:
    // The declaration is kept by reference and must outlive the parser. One parser serves one
    // declaration, since the mode flag and the element total carry over from line to line.
    explicit Parser(SwfDeclaration& declaration) : m_declaration(declaration) {}

    bool ReadHeader(std::string_view line);
    bool ReadLine(std::string_view line);
    const char* GetError() const { return m_error; }

private:
    // The attribute counts the implicit this as argument 1, so the format is 2 and its values
    // start at 3.
    bool Fail(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool Tokenise(std::string_view line);
    bool ReadQuoted(std::string_view line, std::size_t& position, Token& token);

    bool ReadMode();
    bool ReadVariable();
    bool ReadArray();
    bool ReadObject();
    bool ReadFunction(bool method);
    bool ReadBitmap();
    bool ReadTextField();
    bool ReadScript();

    bool ExpectCount(std::size_t minimum, std::size_t maximum, const char* usage);
    bool ReadType(const Token& token, SwfValueType& type);
    bool ReadValue(const Token& token, SwfValue& value);
    bool ReadText(const Token& token, SwfString& text);
    bool SplitPath(std::string_view path);
    // The object that holds the path's last name, creating the objects before it; false when a name on
    // the way is not an object.
    bool FindParent(std::uint32_t& parent);
    bool DeclareMember(SwfMemberKind kind, SwfMember*& member);

    SwfDeclaration& m_declaration;
    SwfVector<Token> m_tokens;
    // The names of the path last split, as views into the line. FindParent walks all but the last,
    // and DeclareMember takes the last as the new member's name.
    SwfVector<std::string_view> m_names;
    // Needed because the strict flag alone cannot tell "mode permissive" from no mode line at all.
    bool m_modeSeen = false;
    // The lengths of all arrays declared so far, never above MAXIMUM_ELEMENTS.
    std::uint32_t m_elements = 0;
    char m_error[MESSAGE_CAPACITY] = {};
};

// Returns false in every case, so a check can end in "return Fail(...)". A later message replaces
// an earlier one, and text beyond 255 characters is cut off.
bool Parser::Fail(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(m_error, sizeof(m_error), format, arguments);
    va_end(arguments);
    return false;
}

// Expects position on the opening quote and, on success, leaves it just behind the closing one,
// where Tokenise goes on.
bool Parser::ReadQuoted(std::string_view line, std::size_t& position, Token& token)
{
    token.quoted = true;
    for (++position; position < line.size(); ++position)
    {
        char c = line[position];
        if (c == '"')
        {
            ++position;
            // Without this test "a""b" would pass as two tokens with nothing between them. The end
            // of the line is as good as a blank.
            if (position < line.size() && !IsBlank(line[position]))
                return Fail("a text must be followed by a blank");
            return true;
        }
        if (c == '\\')
        {
            // A backslash at the very end has nothing to escape, so the loop ends and the line
            // fails for its missing closing quote. Otherwise the escaped character is consumed
            // here, so \" never reaches the test for the closing quote.
            if (++position == line.size())
                break;
            switch (line[position])
            {
            case '"':
            case '\\':
                c = line[position];
                break;
            case 'n':
                c = '\n';
                break;
            case 't':
                c = '\t';
                break;
            default:
                return Fail("unknown escape '\\%c'", line[position]);
            }
        }
        token.text.push_back(c);
    }
    return Fail("a text has no closing quote");
}

// Only a quote at the start of a word opens a text; inside a bare word it is an ordinary
// character. A blank line succeeds with no tokens, so callers must check for that before reading
// m_tokens[0].
bool Parser::Tokenise(std::string_view line)
{
    m_tokens.clear();
    std::size_t position = 0;
    while (true)
    {
        while (position < line.size() && IsBlank(line[position]))
            ++position;
        if (position == line.size())
            return true;
        Token& token = m_tokens.emplace_back();
        if (line[position] == '"')
        {
            if (!ReadQuoted(line, position, token))
                return false;
            continue;
        }
        const std::size_t start = position;
        while (position < line.size() && !IsBlank(line[position]))
            ++position;
        token.bare = line.substr(start, position - start);
    }
}

bool Parser::ReadHeader(std::string_view line)
{
    // Any failure here, even a tokeniser error, is reported as one message, since Fail overwrites
    // what Tokenise wrote. The empty test guards the reads of m_tokens[0] after it.
    if (!Tokenise(line) || m_tokens.empty() || m_tokens[0].quoted || m_tokens[0].bare != SwfDeclarationReader::HEADER_WORD)
        return Fail("not a movie declaration");
    if (m_tokens.size() != 2 || m_tokens[1].quoted || m_tokens[1].bare != SwfDeclarationReader::VERSION)
        return Fail("unsupported declaration version");
    return true;
}

bool Parser::ReadLine(std::string_view line)
{
    if (!Tokenise(line))
        return false;
    if (m_tokens.empty() || (!m_tokens[0].quoted && m_tokens[0].bare.starts_with('#')))
        return true;
    // A quoted first word counts as an empty keyword, which matches no entry and ends in the error
    // below.
    const std::string_view keyword = m_tokens[0].quoted ? std::string_view() : m_tokens[0].bare;
    if (keyword == "mode")
        return ReadMode();
    if (keyword == "var")
        return ReadVariable();
    if (keyword == "array")
        return ReadArray();
    if (keyword == "object")
        return ReadObject();
    if (keyword == "function" || keyword == "method")
        return ReadFunction(keyword == "method");
    if (keyword == "bitmap")
        return ReadBitmap();
    if (keyword == "textfield")
        return ReadTextField();
    if (keyword == "script")
        return ReadScript();
    return Fail("unknown entry '%.*s'", Shown(keyword), keyword.data());
}

// The counts include the keyword itself: "var points s32 0" has 4 tokens. Handlers call this
// before they index m_tokens.
bool Parser::ExpectCount(std::size_t minimum, std::size_t maximum, const char* usage)
{
    if (m_tokens.size() < minimum || m_tokens.size() > maximum)
        return Fail("expected %s", usage);
    return true;
}

bool Parser::ReadMode()
{
    if (!ExpectCount(2, 2, "mode strict|permissive"))
        return false;
    if (m_modeSeen)
        return Fail("the mode is given twice");
    m_modeSeen = true;
    const std::string_view mode = m_tokens[1].quoted ? std::string_view() : m_tokens[1].bare;
    if (mode != "strict" && mode != "permissive")
        return Fail("expected mode strict|permissive");
    m_declaration.strict = mode == "strict";
    return true;
}

bool Parser::ReadType(const Token& token, SwfValueType& type)
{
    static constexpr std::pair<std::string_view, SwfValueType> TYPES[] = {
        {"bool", SwfValueType::Boolean}, {"s32", SwfValueType::S32},       {"u32", SwfValueType::U32},
        {"f32", SwfValueType::F32},      {"string", SwfValueType::String},
    };
    if (!token.quoted)
        for (const auto& [word, value] : TYPES)
            if (token.bare == word)
            {
                type = value;
                return true;
            }
    return Fail("unknown type '%.*s'", Shown(token.bare), token.bare.data());
}

bool Parser::ReadText(const Token& token, SwfString& text)
{
    if (!token.quoted)
        return Fail("expected a quoted text, not '%.*s'", Shown(token.bare), token.bare.data());
    text = token.text;
    return true;
}

// The caller must have set value.type, which decides how the token is read. A quoted token gives
// the other types an empty text, so "5" in quotes is refused for an s32.
bool Parser::ReadValue(const Token& token, SwfValue& value)
{
    if (value.type == SwfValueType::String)
        return ReadText(token, value.text);
    const std::string_view text = token.quoted ? std::string_view() : token.bare;
    bool ok = false;
    switch (value.type)
    {
    case SwfValueType::Boolean:
        ok = text == "true" || text == "false";
        value.boolean = text == "true";
        break;
    case SwfValueType::S32:
        ok = ParseInteger(text, value.s32);
        break;
    case SwfValueType::U32:
        ok = ParseInteger(text, value.u32);
        break;
    case SwfValueType::F32:
    {
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value.f32, std::chars_format::general);
        // from_chars also accepts "inf" and "nan", which the finite test turns away. A number too
        // large for a float, such as 1e99, already fails through error.
        ok = !text.empty() && error == std::errc() && stop == end && std::isfinite(value.f32);
        break;
    }
    case SwfValueType::String:
        break;
    }
    if (!ok)
    {
        const std::string_view shown = token.quoted ? std::string_view(token.text) : text;
        return Fail("'%.*s' is no value of the type", Shown(shown), shown.data());
    }
    return true;
}

// Cuts the path at its dots into m_names: "title.caption" gives "title" and "caption". An empty
// piece is no name, so "a..b", ".a" and "a." all fail. Sixteen names pass and a seventeenth is
// refused.
bool Parser::SplitPath(std::string_view path)
{
    m_names.clear();
    while (true)
    {
        const std::size_t dot = path.find('.');
        const std::string_view name = path.substr(0, dot);
        if (!IsName(name))
            return Fail("'%.*s' is no name", Shown(name), name.data());
        if (m_names.size() == SwfDeclarationReader::MAXIMUM_PATH_DEPTH)
            return Fail("the path is deeper than %zu names", SwfDeclarationReader::MAXIMUM_PATH_DEPTH);
        m_names.push_back(name);
        if (dot == std::string_view::npos)
            return true;
        path.remove_prefix(dot + 1);
    }
}

bool Parser::FindParent(std::uint32_t& parent)
{
    parent = SwfDeclaration::ROOT;
    // Stops before the last name, which the caller declares itself. For "messageBox.headline.text"
    // this finds or creates messageBox and then headline, and returns the index of headline. A
    // single name leaves the parent at the root.
    for (std::size_t index = 0; index + 1 < m_names.size(); ++index)
    {
        SwfMember* member = m_declaration.FindMember(parent, m_names[index]);
        if (member == nullptr)
        {
            // The size before the append is the new object's index. The append has to come before
            // the parent is looked up, because growing the list may move the objects and leave a
            // pointer into it dangling. For the same reason objects refer to each other by index.
            const auto object = static_cast<std::uint32_t>(m_declaration.objects.size());
            m_declaration.objects.emplace_back();
            member = &m_declaration.objects[parent].members.emplace_back();
            member->name.assign(m_names[index]);
            member->kind = SwfMemberKind::Object;
            member->object = object;
        }
        if (member->kind != SwfMemberKind::Object)
            return Fail("'%.*s' is not an object", Shown(m_names[index]), m_names[index].data());
        parent = member->object;
    }
    return true;
}

// Expects a path in m_tokens[1]. The returned pointer goes into the parent's member list, so it
// should be used before another member or object is added.
bool Parser::DeclareMember(SwfMemberKind kind, SwfMember*& member)
{
    const Token& path = m_tokens[1];
    std::uint32_t parent = 0;
    // SplitPath and FindParent have written their own message when they fail, so only the quoted
    // case needs one here.
    if (path.quoted || !SplitPath(path.bare) || !FindParent(parent))
        return path.quoted ? Fail("a path is not quoted") : false;
    const std::string_view name = m_names.back();
    member = m_declaration.FindMember(parent, name);
    if (member != nullptr)
    {
        // An object may already exist because a longer path created it: "object a" after "var a.b
        // s32" returns the same object with its members. Any other repeat is an error, also when
        // the kinds differ.
        if (kind == SwfMemberKind::Object && member->kind == SwfMemberKind::Object)
            return true;
        return Fail("'%.*s' is declared twice", Shown(name), name.data());
    }
    const auto object = static_cast<std::uint32_t>(m_declaration.objects.size());
    // As in FindParent, the object list grows before the parent is indexed.
    if (kind == SwfMemberKind::Object)
        m_declaration.objects.emplace_back();
    member = &m_declaration.objects[parent].members.emplace_back();
    member->name.assign(name);
    member->kind = kind;
    member->object = kind == SwfMemberKind::Object ? object : 0;
    return true;
}

bool Parser::ReadVariable()
{
    SwfValueType type = SwfValueType::S32;
    SwfMember* member = nullptr;
    // The count guards the token reads, and the type is checked before the member is created, so a
    // bad type adds nothing to the declaration.
    if (!ExpectCount(3, 4, "var PATH TYPE [VALUE]") || !ReadType(m_tokens[2], type) ||
        !DeclareMember(SwfMemberKind::Value, member))
        return false;
    member->value.type = type;
    return m_tokens.size() < 4 || ReadValue(m_tokens[3], member->value);
}

bool Parser::ReadArray()
{
    SwfValueType type = SwfValueType::S32;
    std::uint32_t length = 0;
    if (m_tokens.size() < 4)
        return Fail("expected array PATH TYPE LENGTH [VALUE...]");
    if (!ReadType(m_tokens[2], type))
        return false;
    if (m_tokens[3].quoted || !ParseInteger(m_tokens[3].bare, length) ||
        length > SwfDeclarationReader::MAXIMUM_ARRAY_LENGTH)
        return Fail("an array length is a number up to %u", SwfDeclarationReader::MAXIMUM_ARRAY_LENGTH);
    // The subtraction cannot wrap, as at least 4 tokens are present.
    if (m_tokens.size() - 4 > length)
        return Fail("more initial values than elements");
    // Written as a subtraction so that no sum can overflow. With 65000 elements used, 536 are
    // left, and a length of 537 fails.
    if (length > SwfDeclarationReader::MAXIMUM_ELEMENTS - m_elements)
        return Fail("the arrays hold more than %u elements", SwfDeclarationReader::MAXIMUM_ELEMENTS);
    SwfMember* member = nullptr;
    if (!DeclareMember(SwfMemberKind::Array, member))
        return false;
    m_elements += length;
    member->value.type = type;
    // Each element starts as a copy of the typed value, so it carries the type that ReadValue
    // needs. "array gamesWon s32 15 1 2" makes 15 elements, of which the first two are then set to
    // 1 and 2.
    member->elements.resize(length, member->value);
    for (std::size_t index = 4; index < m_tokens.size(); ++index)
        if (!ReadValue(m_tokens[index], member->elements[index - 4]))
            return false;
    return true;
}

bool Parser::ReadObject()
{
    SwfMember* member = nullptr;
    return ExpectCount(2, 2, "object PATH") && DeclareMember(SwfMemberKind::Object, member);
}

bool Parser::ReadFunction(bool method)
{
    const char* usage = method ? "method NAME [emits TEXT...]" : "function NAME [emits TEXT...]";
    // Three tokens mean a word after the name with no text behind it, such as a lone "emits", so
    // that count is refused.
    if (m_tokens.size() < 2 || m_tokens.size() == 3)
        return Fail("expected %s", usage);
    const Token& name = m_tokens[1];
    if (name.quoted || !IsName(name.bare))
        return Fail("expected %s", usage);
    if (m_declaration.FindFunction(name.bare, method) != nullptr)
        return Fail("'%.*s' is declared twice", Shown(name.bare), name.bare.data());
    if (m_tokens.size() > 2 && (m_tokens[2].quoted || m_tokens[2].bare != "emits"))
        return Fail("expected %s", usage);
    // Built aside and moved in at the end, so a line with a bad text adds no function.
    SwfFunction function;
    function.name.assign(name.bare);
    function.method = method;
    for (std::size_t index = 3; index < m_tokens.size(); ++index)
    {
        if (!ReadText(m_tokens[index], function.emits.emplace_back()))
            return false;
        if (function.emits.back().empty())
            return Fail("an emitted callback is empty");
    }
    m_declaration.functions.push_back(std::move(function));
    return true;
}

bool Parser::ReadScript()
{
    if (m_tokens.size() != 2 || m_tokens[1].quoted || !IsName(m_tokens[1].bare))
        return Fail("expected script NAME");
    // An empty script can stand for "not given yet" because IsName lets no empty name through.
    if (!m_declaration.script.empty())
        return Fail("the script is given twice");
    m_declaration.script.assign(m_tokens[1].bare);
    return true;
}

bool Parser::ReadBitmap()
{
    if (!ExpectCount(2, 2, "bitmap NAME"))
        return false;
    const Token& token = m_tokens[1];
    SwfString name;
    if (token.quoted)
        name = token.text;
    else
        name.assign(token.bare);
    // Only the length is checked, not IsName, so a bitmap name may hold characters a path could
    // not, and blanks when it is quoted.
    if (name.empty() || name.size() > SwfDeclarationReader::MAXIMUM_NAME_LENGTH)
        return Fail("a bitmap name is 1 to %zu bytes", SwfDeclarationReader::MAXIMUM_NAME_LENGTH);
    for (const SwfString& bitmap : m_declaration.bitmaps)
        if (bitmap == name)
            return Fail("bitmap '%.*s' is declared twice", Shown(name), name.data());
    m_declaration.bitmaps.push_back(std::move(name));
    return true;
}

bool Parser::ReadTextField()
{
    if (!ExpectCount(3, 3, "textfield PATH TEXT"))
        return false;
    const Token& path = m_tokens[1];
    // The split serves only to validate the path. A text field is stored under its full path and
    // creates no objects or members.
    if (path.quoted || !SplitPath(path.bare))
        return path.quoted ? Fail("a path is not quoted") : false;
    for (const SwfTextField& field : m_declaration.textFields)
        if (std::string_view(field.path) == path.bare)
            return Fail("text field '%.*s' is declared twice", Shown(path.bare), path.bare.data());
    SwfTextField field;
    field.path.assign(path.bare);
    if (!ReadText(m_tokens[2], field.content))
        return false;
    m_declaration.textFields.push_back(std::move(field));
    return true;
}
} // namespace

// The byte after the word must end it: "swfdecl 1" and a bare "swfdecl" match, "swfdecls" does
// not. The version is left to Read, so a match can still be refused there.
bool SwfDeclarationReader::IsDeclaration(std::string_view text)
{
    return text.starts_with(HEADER_WORD) &&
           (text.size() == HEADER_WORD.size() || IsBlank(text[HEADER_WORD.size()]) || text[HEADER_WORD.size()] == '\n' ||
            text[HEADER_WORD.size()] == '\r');
}

std::int32_t SwfDeclarationReader::Read(std::string_view text, SwfDeclaration& declaration, SwfString& message)
{
    Parser parser(declaration);
    std::uint32_t number = 0;
    while (!text.empty() || number == 0)
    {
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (!(number == 1 ? parser.ReadHeader(line) : parser.ReadLine(line)))
        {
            // The prefix takes at most 17 characters ("line ", ten digits, ": "), so with a
            // message of 255 the 288 bytes suffice.
            char buffer[MESSAGE_CAPACITY + 32];
            std::snprintf(buffer, sizeof(buffer), "line %u: %s", number, parser.GetError());
            message.assign(buffer);
            return SWF_ERROR_DECLARATION;
        }
    }
    return SWF_OK;
}
