#include "render/shaders/ShaderSourceScanner.h"

#include "data/files/FileBlock.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/text/PathUtil.h"
#include "render/shaders/GpuManager.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Files open at once in one scan before the includes count as runaway: a chain of includes that the
// paths cannot show to be a cycle (through a link to a folder above, say) would otherwise recurse until
// the stack runs out.
constexpr std::size_t kMaximumIncludeDepth = 32;

struct Range
{
    std::size_t start;
    std::size_t end;
};

// Finds the next occurrence of a text at or after positions that only grow, looking at each byte of
// the text about once over all calls.
class ForwardFinder
{
public:
    ForwardFinder(const std::string& text, const char* needle) : m_text(text), m_needle(needle) {}

    // The first occurrence at or after the position, or the text's size when there is none.
    std::size_t From(std::size_t position)
    {
        if (m_found == std::string::npos || m_found < position)
        {
            const std::size_t found = m_text.find(m_needle, position);
            m_found = found == std::string::npos ? m_text.size() : found;
        }
        return m_found;
    }

private:
    const std::string& m_text;
    const char* m_needle;
    std::size_t m_found = std::string::npos;
};

// Every occurrence of the opener, each up to the next closer after it (or the end of the text), in
// the order of their starts. Searching goes on right after each opener, so nested openers give ranges
// too.
void CollectRanges(const std::string& text, const char* opener, const char* closer, std::vector<Range>& ranges)
{
    const std::size_t openerLength = std::char_traits<char>::length(opener);
    ForwardFinder closers(text, closer);
    for (std::size_t start = text.find(opener); start != std::string::npos; start = text.find(opener, start + openerLength))
        ranges.push_back(Range{start, closers.From(start + openerLength)});
}

// Answers, for positions that only grow, whether one of the ranges (ordered by start) holds the
// position strictly inside.
class CoverageSweep
{
public:
    explicit CoverageSweep(const std::vector<Range>& ranges) : m_ranges(ranges) {}

    bool Covers(std::size_t position)
    {
        for (; m_next < m_ranges.size() && m_ranges[m_next].start < position; ++m_next)
            m_furthestEnd = std::max(m_furthestEnd, m_ranges[m_next].end);
        return m_furthestEnd > position;
    }

private:
    const std::vector<Range>& m_ranges;
    std::size_t m_next = 0;
    std::size_t m_furthestEnd = 0;
};

// The text with every occurrence of the search text replaced, in one pass from the front.
std::string ReplaceAll(const std::string& text, const char* search, const char* replacement)
{
    const std::size_t searchLength = std::char_traits<char>::length(search);
    std::string result;
    result.reserve(text.size());
    std::size_t copied = 0;
    for (std::size_t found = text.find(search); found != std::string::npos; found = text.find(search, copied))
    {
        result.append(text, copied, found - copied);
        result.append(replacement);
        copied = found + searchLength;
    }
    result.append(text, copied, std::string::npos);
    return result;
}

bool IsPlatformSwitch(const String& name)
{
    return name.CompareNoCase("_wii") == 0 || name.CompareNoCase("_ps3") == 0 || name.CompareNoCase("_xbox360") == 0 ||
           name.CompareNoCase("_windows") == 0;
}
} // namespace

bool ShaderSourceScanner::ScanFile(const String& path, char** text)
{
    // Problems with the data reach standard error, naming the file: a source that includes itself, nests
    // too deep or cannot be read fails the scan with one such line. A file that includes itself would
    // otherwise be scanned again and again until the stack runs out.
    const String key = PathUtil::Canonicalize(path);
    if (m_open.count(key) != 0)
    {
        LogDataProblem("Shader source %s includes itself.\n", path.GetCString());
        return false;
    }
    if (m_open.size() >= kMaximumIncludeDepth)
    {
        LogDataProblem("Shader source %s is included more than %u files deep.\n", path.GetCString(),
                       static_cast<unsigned>(kMaximumIncludeDepth));
        return false;
    }
    // A file scanned once has given all its conditions: scanning it again adds nothing, and headers that
    // include one another many times over would take time that doubles with every level.
    if (m_scanned.count(key) != 0)
        return true;

    char* buffer = nullptr;
    const std::uint32_t size = GpuManager::LoadTextFile(path, buffer);
    if (buffer == nullptr || size == 0 || buffer[0] == '\0')
    {
        LogDataProblem("Could not read shader source: %s\n", path.GetCString());
        FreeFileBlock(buffer);
        return false;
    }
    m_open.insert(key);
    const bool scanned = ScanText(buffer, PathUtil::GetDirectory(path));
    m_open.erase(key);
    if (scanned)
        m_scanned.insert(key);
    if (text != nullptr)
        *text = buffer;
    else
        FreeFileBlock(buffer);
    return scanned;
}

bool ShaderSourceScanner::ScanText(const char* source, const String& directory)
{
    const std::string text(source);
    std::vector<Range> blockComments;
    std::vector<Range> lineComments;
    CollectRanges(text, "/*", "*/", blockComments);
    CollectRanges(text, "//", "\n", lineComments);
    std::vector<Range> comments(blockComments.size() + lineComments.size());
    std::merge(blockComments.begin(), blockComments.end(), lineComments.begin(), lineComments.end(), comments.begin(),
               [](const Range& a, const Range& b) { return a.start < b.start; });

    // A directive runs from "#" to the nearest line end, line comment or block comment. A "#" inside a
    // directive (a macro's stringizing or pasting) starts none of its own: read as a directive it would
    // make a variable of the macro's argument, and every variable is defined for every permutation, so
    // that name would be replaced by a number wherever the program uses it, and the permutations doubled.
    CoverageSweep commented(comments);
    ForwardFinder lineEnds(text, "\n");
    ForwardFinder lineCommentStarts(text, "//");
    ForwardFinder blockCommentStarts(text, "/*");
    std::vector<Range> directives;
    for (std::size_t start = text.find('#'); start != std::string::npos; start = text.find('#', start + 1))
    {
        if (commented.Covers(start))
            continue;
        const std::size_t end =
            std::min({lineEnds.From(start + 1), lineCommentStarts.From(start + 1), blockCommentStarts.From(start + 1)});
        directives.push_back(Range{start, end});
        if (end == text.size())
            break;
        start = end - 1;
    }

    bool result = true;
    for (const Range& directive : directives)
    {
        std::string line = text.substr(directive.start, directive.end - directive.start);
        line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }), line.end());
        if (!ParseDirective(String(line), directory))
            result = false;
    }
    return result;
}

bool ShaderSourceScanner::ParseDirective(String directive, const String& directory)
{
    const std::int32_t space = directive.FindChar(' ');
    if (space < 0)
        return true;
    String keyword = directive.Left(static_cast<std::uint32_t>(space));
    keyword.ToLower();
    String argument = directive.Mid(static_cast<std::uint32_t>(space + 1));
    if (keyword.Compare("#include") != 0)
    {
        ParseCondition(argument);
        return true;
    }
    argument.Trim();
    for (const char* mark : {"\"", "<", ">"})
        argument.Replace(mark, "", 0, true);
    return ScanFile(directory + argument);
}

void ShaderSourceScanner::ParseCondition(const String& condition)
{
    std::string text(condition.GetCString());
    static const std::pair<const char*, const char*> kReplacements[] = {
        {" and ", ","}, {" or ", ","}, {"&", ","}, {"|", ","}, {"==", "="}, {"!=", "="},
        {" ", ""},      {"(", ""},     {")", ""},  {"!", ""},
    };
    for (const auto& [search, replacement] : kReplacements)
        text = ReplaceAll(text, search, replacement);
    text += ',';

    std::vector<String> terms;
    String::Split(String(text), ",", terms);
    for (const String& term : terms)
    {
        if (term.IsEmpty())
            continue;
        String name = term;
        std::uint32_t value = 1;
        const std::int32_t equals = term.FindChar('=', 1);
        if (equals > 0)
        {
            name = term.Left(static_cast<std::uint32_t>(equals));
            value = static_cast<std::uint32_t>(std::strtoul(term.GetCString() + equals + 1, nullptr, 10));
        }
        if (IsPlatformSwitch(name))
            continue;
        const auto found = m_variables.find(name);
        if (found == m_variables.end())
            m_variables.emplace(name, PreprocessorVariable(name, value));
        else
            found->second.AddValue(value);
    }
}
