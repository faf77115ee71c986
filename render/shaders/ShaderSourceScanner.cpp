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
// Files open at once in one scan before the includes count as runaway.
constexpr std::size_t kMaximumIncludeDepth = 32;

struct Range
{
    std::size_t start;
    std::size_t end;
};

// Every occurrence of the opener, each up to the next closer after it (or the end of the text).
// Searching goes on right after each opener, so nested openers give ranges too.
void CollectRanges(const std::string& text, const char* opener, const char* closer, std::vector<Range>& ranges)
{
    const std::size_t openerLength = std::char_traits<char>::length(opener);
    for (std::size_t start = text.find(opener); start != std::string::npos; start = text.find(opener, start + openerLength))
    {
        const std::size_t end = text.find(closer, start + openerLength);
        ranges.push_back(Range{start, end == std::string::npos ? text.size() : end});
    }
}

bool IsPlatformSwitch(const String& name)
{
    return name.CompareNoCase("_wii") == 0 || name.CompareNoCase("_ps3") == 0 || name.CompareNoCase("_xbox360") == 0 ||
           name.CompareNoCase("_windows") == 0;
}
} // namespace

bool ShaderSourceScanner::ScanFile(const String& path, char** text)
{
    const String key = PathUtil::Canonicalize(path);
    if (m_open.count(key) != 0 || m_open.size() >= kMaximumIncludeDepth)
    {
        Log("Shader source %s includes itself.\n", path.GetCString());
        return false;
    }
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
    std::vector<Range> comments;
    CollectRanges(text, "/*", "*/", comments);
    CollectRanges(text, "//", "\n", comments);

    // A directive runs from "#" to the nearest line end, line comment or block comment.
    std::vector<Range> directives;
    for (std::size_t start = text.find('#'); start != std::string::npos; start = text.find('#', start + 1))
    {
        std::size_t end = text.size();
        for (const char* closer : {"\n", "//", "/*"})
            end = std::min(end, std::min(text.size(), text.find(closer, start + 1)));
        const bool commented = std::any_of(comments.begin(), comments.end(), [start](const Range& comment) {
            return comment.start < start && start < comment.end;
        });
        if (!commented)
            directives.push_back(Range{start, end});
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
    String text(condition);
    static const std::pair<const char*, const char*> kReplacements[] = {
        {" and ", ","}, {" or ", ","}, {"&", ","}, {"|", ","}, {"==", "="}, {"!=", "="},
        {" ", ""},      {"(", ""},     {")", ""},  {"!", ""},
    };
    for (const auto& [search, replacement] : kReplacements)
        text.Replace(search, replacement, 0, true);
    text.Append(",");

    std::vector<String> terms;
    String::Split(text, ",", terms);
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
