#pragma once

#include "platform/d3dx/D3DXTypes.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// The preprocessor of the stand-in HLSL compiler. It removes comments, joins continued lines, reads
// included files through the include interface and keeps or drops lines by #if, #ifdef, #ifndef, #elif,
// #else and #endif; #define and #undef take object-like macros, which are replaced in the kept lines.
// Conditions know integers, defined(NAME), the operators ! ~ - + * / % << >> < <= > >= == != & ^ |
// && || and parentheses (nested at most 256 deep); a name that is not a macro counts as 0; division
// wraps like the other operators. #pragma and #line are ignored;
// #error, function-like macros and unknown directives fail.
//
// Errors are texts of the form "<file>(<line>): error X<code>: <message>\n", where the file is
// "memory" for the source itself and the include name for an included file.
class HlslPreprocessor
{
public:
    // The object-like macros by name; looked up by views of the text being expanded.
    using MacroTable = std::map<std::string, std::string, std::less<>>;

    // Includes nest at most this deep; deeper nesting (a file including itself) is an error.
    static constexpr int MAXIMUM_INCLUDE_DEPTH = 32;
    // The kept text, macros expanded, is at most this long; a longer expansion is an error.
    static constexpr std::size_t MAXIMUM_OUTPUT_SIZE = std::size_t{4} << 20;

    // The defines end with a pair of nulls; both they and include may be null (every #include then fails).
    HlslPreprocessor(const D3DXMACRO* defines, ID3DXInclude* include);

    // Appends the kept text to output; false after an error, whose text GetErrors gives.
    bool Run(const char* source, std::size_t length, std::string& output);
    const std::string& GetErrors() const { return m_errors; }

private:
    struct Location
    {
        const std::string* file;
        int line;
    };

    // One open #if: whether the lines of the current branch are kept, whether a branch was taken
    // already, whether #else was seen, and whether the enclosing lines are kept.
    struct Conditional
    {
        bool active;
        bool taken;
        bool sawElse;
        bool parentActive;
    };

    bool ProcessFile(const std::string& text, const std::string& fileName, const void* fileData, int depth,
                     std::string& output);
    bool Directive(const std::string& keyword, const std::string& argument, const Location& where,
                   const void* fileData, int depth, std::vector<Conditional>& conditionals, std::string& output);
    bool Include(const std::string& argument, const Location& where, const void* fileData, int depth,
                 std::string& output);
    bool Define(const std::string& argument, const Location& where);
    bool Evaluate(const std::string& expression, const Location& where, bool& value);
    // Appends the text with its macros replaced; fails when the output would grow beyond its limit.
    bool Expand(const std::string& text, const Location& where, std::string& output);
    bool Error(const Location& where, int code, const std::string& message);

    MacroTable m_macros;
    ID3DXInclude* m_include;
    std::string m_errors;
};
