#pragma once

#include "platform/d3dx/ShaderProgram.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// The declaration half of the stand-in HLSL compiler. It reads preprocessed text for what a constant
// table and an input list need, without compiling code:
// - global uniforms of the numeric types (float, half, double, int, uint, bool with 1 to 4 components
//   or R x C matrices, vector, matrix), arrays of them, and samplers (sampler, sampler1D, sampler2D,
//   sampler3D, samplerCUBE). "static" globals are not constants. A register(cN) or register(sN)
//   annotation places a constant; the others take the next free registers in declaration order.
//   As the real compiler does, the table keeps only the constants that the entry point and the
//   functions it calls name.
// - the inputs of the entry point: parameters that are not "out" or "uniform", with their semantics,
//   also inside structures. Semantics that are no declaration usage (VPOS, VFACE) are left out.
// Function bodies are skipped by their braces; everything else at the top level must be a declaration.
class HlslDeclarationReader
{
public:
    // Errors are texts "memory: error X<code>: <message>\n"; false after an error.
    bool Read(const std::string& text, const std::string& entryPoint, ShaderProgram& program);
    const std::string& GetErrors() const { return m_errors; }

private:
    struct Declarator
    {
        std::vector<std::string> modifiers;
        std::string type;
        std::string name;
        std::uint32_t elements = 1;
        std::string semantic;
        std::string registerName;
    };

    struct Function
    {
        std::vector<std::string> parameterTokens;
        std::set<std::string> names;
    };

    bool ReadTopLevel();
    bool ReadStructure();
    bool ReadDeclarationOrFunction();
    bool ReadDeclarators(std::vector<std::string> modifiers, const std::string& type, std::string firstName);
    bool ReadDeclaratorTail(Declarator& declarator);
    bool SkipBalanced(const std::string& open, const std::string& close);
    bool SkipInitializer();
    bool AddConstant(const Declarator& declarator);
    bool PlaceConstants(const std::set<std::string>& used, ShaderProgram& program);
    bool ReadInputs(const Function& entry, ShaderProgram& program);
    void AddInput(const std::string& semantic, ShaderProgram& program) const;
    std::set<std::string> UsedNames(const std::string& entryPoint) const;

    const std::string& Peek() const;
    std::string Next();
    bool Expect(const std::string& token);
    bool Error(int code, const std::string& message);

    std::vector<std::string> m_tokens;
    std::size_t m_position = 0;
    std::vector<std::pair<Declarator, ShaderConstant>> m_globals;
    std::map<std::string, std::vector<Declarator>> m_structures;
    std::map<std::string, Function> m_functions;
    std::string m_errors;
};
