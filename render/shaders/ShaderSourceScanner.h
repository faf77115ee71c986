#pragma once

#include "foundation/text/String.h"
#include "render/shaders/PreprocessorVariable.h"

#include <map>
#include <set>

// Finds the preprocessor variables of an HLSL source without preprocessing it: every directive outside
// comments is read as a condition on names (and values compared with "=="/"!="), and "#include"
// directives are followed into the included files. The names "_wii", "_ps3", "_xbox360" and
// "_windows" (in any letter case) are platform switches, not variables.
class ShaderSourceScanner
{
public:
    using Variables = std::map<String, PreprocessorVariable>;

    explicit ShaderSourceScanner(Variables& variables) : m_variables(variables) {}

    // Scans the file and what it includes. False when a file is empty or unreadable, or when a file
    // includes itself, directly or through others (logged). The text of the first file is kept in text
    // (a block from GpuManager::LoadTextFile) when that is not null.
    bool ScanFile(const String& path, char** text = nullptr);

    // Adds the variables of one condition text (the directive without its keyword).
    void ParseCondition(const String& condition);

private:
    bool ScanText(const char* text, const String& directory);
    bool ParseDirective(String directive, const String& directory);

    Variables& m_variables;
    // The files being scanned, to find include cycles, and the files scanned completely.
    std::set<String> m_open;
    std::set<String> m_scanned;
};
