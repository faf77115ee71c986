/*
 * Extracts from preprocessed HLSL the constants an entry point uses, with their registers, and the
 * inputs it takes. The text is cut into tokens, and one forward pass fills m_globals, m_structures
 * and m_functions; a function body survives just as the set of identifiers in it. Read then
 * follows those names from the entry point, places the globals it meets and resolves the input
 * semantics. The parsing methods share m_position and report failures through Error. Globals,
 * functions and errors add up across calls, so a reader serves one Read.
 */
#include "platform/d3dx/HlslDeclarationReader.h"

#include <algorithm>
#include <cctype>
#include <deque>

namespace
{
// Peek returns a reference, so the token it gives past the end has to outlive the call.
const std::string kEnd;

// Words skipped in front of a type. Of these, static, row_major, out and uniform change the
// result; the others are accepted so that the type behind them is found.
const std::set<std::string> kModifiers = {"static", "uniform", "extern", "const", "shared", "volatile", "inline",
                                          "row_major", "column_major", "nointerpolation", "precise", "linear",
                                          "centroid", "noperspective", "sample", "in", "out", "inout"};

bool IsIdentifier(const std::string& token)
{
    // The first character is enough, because Tokenize has already gathered whole words; numbers,
    // quoted strings and punctuation fail here.
    return !token.empty() && (std::isalpha(static_cast<unsigned char>(token[0])) != 0 || token[0] == '_');
}

// Splits the text into words, numbers, quoted strings and single characters, dropping white space.
// Operators such as += come out as two tokens, which is enough because bodies are searched just
// for names and braces.
std::vector<std::string> Tokenize(const std::string& text)
{
    std::vector<std::string> tokens;
    std::size_t position = 0;
    while (position < text.size())
    {
        const unsigned char c = static_cast<unsigned char>(text[position]);
        std::size_t end = position + 1;
        if (std::isspace(c) != 0)
        {
            ++position;
            continue;
        }
        if (std::isalnum(c) != 0 || c == '_' || (c == '.' && end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) != 0))
        {
            // A dot continues a number but ends a name: 1.5f stays whole, while uv.x becomes uv, a
            // dot and x.
            const bool number = std::isalpha(c) == 0 && c != '_';
            while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) != 0 || text[end] == '_' ||
                                         (number && text[end] == '.')))
                ++end;
        }
        else if (c == '"')
        {
            // Keeping the quoted text in one token hides its braces and semicolons from the
            // parser. Without a closing quote the token runs to the end of the text.
            end = text.find('"', end);
            end = end == std::string::npos ? text.size() : end + 1;
        }
        tokens.push_back(text.substr(position, end - position));
        position = end;
    }
    return tokens;
}

// The numeric shape of a type name: base type, rows and columns, and whether it is a vector or matrix.
struct NumericType
{
    D3DXPARAMETER_TYPE type;
    std::uint32_t rows;
    std::uint32_t columns;
    D3DXPARAMETER_CLASS parameterClass;
};

// Matches a base type followed by nothing, one size, or rows x columns. Matrices come back as
// column-major; AddConstant changes that when row_major is present.
bool ParseNumericType(std::string name, NumericType& shape)
{
    if (name == "vector")
        name = "float4";
    else if (name == "matrix")
        name = "float4x4";
    static const std::pair<const char*, D3DXPARAMETER_TYPE> kBases[] = {
        {"float", D3DXPT_FLOAT}, {"half", D3DXPT_FLOAT}, {"double", D3DXPT_FLOAT}, {"int", D3DXPT_INT},
        {"uint", D3DXPT_INT},    {"dword", D3DXPT_INT}, {"bool", D3DXPT_BOOL},
    };
    for (const auto& [base, type] : kBases)
    {
        const std::string prefix(base);
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        // float4x3 leaves "4x3", so 4 rows and 3 columns. Sizes run from 1 to 4: float5, or a name
        // that merely begins with a base type, matches no entry and the function returns false.
        const std::string shapeText = name.substr(prefix.size());
        auto digit = [](char c) { return c >= '1' && c <= '4'; };
        if (shapeText.empty())
            shape = NumericType{type, 1, 1, D3DXPC_SCALAR};
        else if (shapeText.size() == 1 && digit(shapeText[0]))
            shape = NumericType{type, 1, static_cast<std::uint32_t>(shapeText[0] - '0'), D3DXPC_VECTOR};
        else if (shapeText.size() == 3 && digit(shapeText[0]) && shapeText[1] == 'x' && digit(shapeText[2]))
            shape = NumericType{type, static_cast<std::uint32_t>(shapeText[0] - '0'),
                                static_cast<std::uint32_t>(shapeText[2] - '0'), D3DXPC_MATRIX_COLUMNS};
        else
            continue;
        return true;
    }
    return false;
}

bool ParseSamplerType(const std::string& name, D3DXPARAMETER_TYPE& type)
{
    static const std::pair<const char*, D3DXPARAMETER_TYPE> kSamplers[] = {
        {"sampler", D3DXPT_SAMPLER},     {"sampler1D", D3DXPT_SAMPLER1D}, {"sampler2D", D3DXPT_SAMPLER2D},
        {"sampler3D", D3DXPT_SAMPLER3D}, {"samplerCUBE", D3DXPT_SAMPLERCUBE},
    };
    for (const auto& [sampler, samplerType] : kSamplers)
        if (name == sampler)
        {
            type = samplerType;
            return true;
        }
    return false;
}

// A decimal number of at most six digits; zero only when allowed.
bool ParseNumber(const std::string& text, std::uint32_t& value, bool allowZero)
{
    // The checks come before stoul, which throws on text that is not a number or is too large; six
    // digits fit easily in 32 bits. Array sizes refuse zero, register indices accept it.
    if (text.empty() || text.size() > 6 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
        return false;
    value = static_cast<std::uint32_t>(std::stoul(text));
    return allowZero || value > 0;
}

bool HasModifier(const std::vector<std::string>& modifiers, const char* modifier)
{
    return std::find(modifiers.begin(), modifiers.end(), modifier) != modifiers.end();
}
} // namespace

bool HlslDeclarationReader::Read(const std::string& text, const std::string& entryPoint, ShaderProgram& program)
{
    m_tokens = Tokenize(text);
    m_position = 0;
    if (!ReadTopLevel())
        return false;
    // Must succeed before UsedNames runs, since that looks the entry point up with at(), which
    // throws for an unknown name.
    const auto entry = m_functions.find(entryPoint);
    if (entry == m_functions.end())
        return Error(3501, "'" + entryPoint + "': entrypoint not found");
    // The constants of the program are replaced but its inputs are appended to, so the caller
    // should pass a program without inputs.
    return PlaceConstants(UsedNames(entryPoint), program) && ReadInputs(entry->second, program);
}

bool HlslDeclarationReader::ReadTopLevel()
{
    while (m_position < m_tokens.size())
    {
        const std::string& token = Peek();
        if (token == ";")
        {
            Next();
        }
        else if (token == "struct")
        {
            if (!ReadStructure())
                return false;
        }
        else if (token == "typedef")
        {
            while (m_position < m_tokens.size() && Next() != ";")
            {
            }
        }
        else if (!ReadDeclarationOrFunction())
        {
            return false;
        }
    }
    return true;
}

bool HlslDeclarationReader::ReadStructure()
{
    Next(); // struct
    const std::string name = Next();
    if (!IsIdentifier(name) || !Expect("{"))
        return Error(3000, "a structure needs a name and a body");
    std::vector<Declarator> members;
    while (Peek() != "}")
    {
        // Gives a structure cut off by the end of the text its own message instead of a general
        // syntax error.
        if (m_position >= m_tokens.size())
            return Error(3000, "unexpected end of file in structure '" + name + "'");
        Declarator member;
        while (kModifiers.count(Peek()) != 0)
            member.modifiers.push_back(Next());
        member.type = Next();
        member.name = Next();
        // If ReadDeclaratorTail fails it has already added its own message, and this one follows
        // it. A member statement declares one name, since a semicolon must come next.
        if (!IsIdentifier(member.type) || !IsIdentifier(member.name) || !ReadDeclaratorTail(member) || !Expect(";"))
            return Error(3000, "syntax error in structure '" + name + "'");
        members.push_back(member);
    }
    Next(); // }
    m_structures[name] = members;
    // Whatever stands between the closing brace and the semicolon is passed over without becoming
    // a constant.
    while (m_position < m_tokens.size() && Next() != ";")
    {
    }
    return true;
}

// Variables and functions start alike, with modifiers, a type and a name; the token after the name
// tells them apart. A variable goes on to ReadDeclarators, while a function is recorded here.
bool HlslDeclarationReader::ReadDeclarationOrFunction()
{
    std::vector<std::string> modifiers;
    while (kModifiers.count(Peek()) != 0)
        modifiers.push_back(Next());
    std::string type = Next();
    // Template arguments are joined to the type, so vector<float, 4> becomes the single name
    // vector<float,4>. The first > ends it.
    if (Peek() == "<")
    {
        while (m_position < m_tokens.size() && Peek() != ">")
            type += Next();
        type += Next();
    }
    const std::string name = Next();
    if (!IsIdentifier(type) || !IsIdentifier(name))
        return Error(3000, "syntax error: unexpected '" + (IsIdentifier(type) ? name : type) + "'");
    if (Peek() != "(")
        return ReadDeclarators(modifiers, type, name);

    Next(); // (
    // Parameters are stored as raw tokens and interpreted in ReadInputs, once the whole text is
    // read and its structures are known.
    Function function;
    int depth = 1;
    while (depth > 0)
    {
        if (m_position >= m_tokens.size())
            return Error(3000, "unexpected end of file in the parameters of '" + name + "'");
        std::string token = Next();
        // Counting nested parentheses finds the real end of the list. The final one brings depth
        // to 0 and is not stored: (float4 p : POSITION) keeps four tokens.
        depth += token == "(" ? 1 : (token == ")" ? -1 : 0);
        if (depth > 0)
            function.parameterTokens.push_back(std::move(token));
    }
    if (Peek() == ":")
    {
        Next();
        Next(); // the semantic of the result
    }
    if (Peek() == ";")
    {
        // A prototype is not recorded, so it neither counts as a definition nor replaces one.
        Next(); // a prototype
        return true;
    }
    if (!Expect("{"))
        return Error(3000, "'" + name + "': a function needs a body");
    depth = 1;
    while (depth > 0)
    {
        if (m_position >= m_tokens.size())
            return Error(3000, "unexpected end of file in the body of '" + name + "'");
        const std::string token = Next();
        depth += token == "{" ? 1 : (token == "}" ? -1 : 0);
        // Keywords, locals and member names are collected too, with no regard to scope, so a local
        // that shares a global's name counts as a use of the global.
        if (IsIdentifier(token))
            function.names.insert(token);
    }
    m_functions[name] = std::move(function);
    return true;
}

// Handles lists such as float4 a, b[2]; where the modifiers and type are shared and each name has
// its own tail. On entry the first name has been consumed and the position is just after it.
bool HlslDeclarationReader::ReadDeclarators(std::vector<std::string> modifiers, const std::string& type,
                                            std::string firstName)
{
    std::string name = std::move(firstName);
    while (true)
    {
        // A new declarator per name keeps the array size, semantic and register of one name from
        // passing to the next.
        Declarator declarator;
        declarator.modifiers = modifiers;
        declarator.type = type;
        declarator.name = name;
        if (!ReadDeclaratorTail(declarator))
            return false;
        // Initial values are dropped, not stored with the constant.
        if (Peek() == "=" && !SkipInitializer())
            return false;
        // Static globals are internal to the shader: an application cannot set them, so they
        // become no constant.
        if (!HasModifier(modifiers, "static") && !AddConstant(declarator))
            return false;
        const std::string separator = Next();
        if (separator == ";")
            return true;
        if (separator != ",")
            return Error(3000, "syntax error: unexpected '" + separator + "' after '" + declarator.name + "'");
        name = Next();
        if (!IsIdentifier(name))
            return Error(3000, "syntax error: a name must follow ','");
    }
}

// Reads what may follow a name, in this order: an array size, semantics or registers after colons,
// and an annotation block in angle brackets. For x[3] : register(c5) it stores 3 elements and the
// register name c5. Just one dimension is read; a second bracket is left for the caller, which
// rejects it.
bool HlslDeclarationReader::ReadDeclaratorTail(Declarator& declarator)
{
    if (Peek() == "[")
    {
        Next();
        if (!ParseNumber(Next(), declarator.elements, false) || !Expect("]"))
            return Error(3000, "'" + declarator.name + "': array sizes must be positive numbers");
    }
    // A loop, because a name can carry both a semantic and a register; if one kind is repeated,
    // the last stays.
    while (Peek() == ":")
    {
        Next();
        const std::string annotation = Next();
        if (annotation == "register")
        {
            if (!Expect("("))
                return Error(3000, "'" + declarator.name + "': register expects (name)");
            declarator.registerName = Next();
            if (!Expect(")"))
                return Error(3000, "'" + declarator.name + "': register expects (name)");
        }
        else if (IsIdentifier(annotation))
        {
            declarator.semantic = annotation;
        }
        else
        {
            return Error(3000, "'" + declarator.name + "': a semantic must be a name");
        }
    }
    if (Peek() == "<" && !SkipBalanced("<", ">"))
        return false;
    return true;
}

bool HlslDeclarationReader::SkipBalanced(const std::string& open, const std::string& close)
{
    int depth = 0;
    // The test comes last because depth is still 0 before the opening token is consumed; the
    // caller must stand on that token.
    do
    {
        if (m_position >= m_tokens.size())
            return Error(3000, "unexpected end of file: '" + close + "' is missing");
        const std::string token = Next();
        depth += token == open ? 1 : (token == close ? -1 : 0);
    } while (depth > 0);
    return true;
}

bool HlslDeclarationReader::SkipInitializer()
{
    Next(); // =
    int depth = 0;
    // Commas and semicolons inside braces or parentheses belong to the value: for a = {1, 2}, b
    // the scan stops at the second comma. The separator is left for ReadDeclarators.
    while (depth > 0 || (Peek() != "," && Peek() != ";"))
    {
        if (m_position >= m_tokens.size())
            return Error(3000, "unexpected end of file in an initializer");
        const std::string token = Next();
        depth += (token == "{" || token == "(") ? 1 : ((token == "}" || token == ")") ? -1 : 0);
    }
    return true;
}

// Turns a declaration into a constant with its shape and register count, and with a register index
// if one was written. It is kept even if nothing uses it so far, since the functions that do may
// come later in the text.
bool HlslDeclarationReader::AddConstant(const Declarator& declarator)
{
    ShaderConstant constant;
    constant.name = declarator.name;
    constant.elements = declarator.elements;
    NumericType shape{};
    D3DXPARAMETER_TYPE samplerType = D3DXPT_SAMPLER;
    char registerLetter = 'c';
    if (ParseNumericType(declarator.type, shape))
    {
        // Integers and booleans go to the float registers as well, keeping their own type in the
        // description. They therefore take a c register when placed explicitly.
        constant.registerSet = D3DXRS_FLOAT4;
        constant.type = shape.type;
        constant.rows = shape.rows;
        constant.columns = shape.columns;
        constant.parameterClass = shape.parameterClass;
        std::uint32_t perElement = 1;
        if (shape.parameterClass == D3DXPC_MATRIX_COLUMNS)
        {
            const bool rowMajor = HasModifier(declarator.modifiers, "row_major");
            constant.parameterClass = rowMajor ? D3DXPC_MATRIX_ROWS : D3DXPC_MATRIX_COLUMNS;
            // A float4x3 needs 3 registers by column and 4 by row, so an array of two takes 6 or
            // 8. Scalars and vectors stay at one register per element, even a lone float.
            perElement = rowMajor ? shape.rows : shape.columns;
        }
        constant.registerCount = perElement * declarator.elements;
    }
    else if (ParseSamplerType(declarator.type, samplerType))
    {
        constant.registerSet = D3DXRS_SAMPLER;
        constant.type = samplerType;
        constant.parameterClass = D3DXPC_OBJECT;
        constant.registerCount = declarator.elements;
        registerLetter = 's';
    }
    else
    {
        return true; // textures and structures hold no registers of their own
    }

    // Marks a constant without a register, for PlaceConstants to fill in. An explicit index has at
    // most six digits, so it cannot equal the marker.
    constant.registerIndex = UINT32_MAX;
    if (!declarator.registerName.empty())
    {
        std::uint32_t index = 0;
        const std::string& name = declarator.registerName;
        // The letter may be in either case, so C5 and c5 both give index 5, but it must fit the
        // kind: s for samplers, c for numeric types.
        if (std::tolower(static_cast<unsigned char>(name[0])) != registerLetter || !ParseNumber(name.substr(1), index, true))
            return Error(3530, "'" + declarator.name + "': invalid register '" + name + "'");
        constant.registerIndex = index;
    }
    m_globals.emplace_back(declarator, constant);
    return true;
}

bool HlslDeclarationReader::PlaceConstants(const std::set<std::string>& used, ShaderProgram& program)
{
    // Unused globals are left out before placement, so they take no registers and do not appear in
    // the table. Declaration order is kept.
    std::vector<ShaderConstant> constants;
    for (const auto& [declarator, constant] : m_globals)
        if (used.count(constant.name) != 0)
            constants.push_back(constant);

    // Registers taken, per register set: explicit placements first, then the others in declaration order.
    std::map<D3DXREGISTER_SET, std::vector<bool>> taken;
    auto mark = [&taken](const ShaderConstant& constant) {
        std::vector<bool>& set = taken[constant.registerSet];
        // The set grows on demand, so a register past its end counts as free. Marking a register
        // twice changes nothing, so explicit placements may overlap.
        if (set.size() < constant.registerIndex + constant.registerCount)
            set.resize(constant.registerIndex + constant.registerCount, false);
        std::fill(set.begin() + constant.registerIndex, set.begin() + constant.registerIndex + constant.registerCount, true);
    };
    for (const ShaderConstant& constant : constants)
        if (constant.registerIndex != UINT32_MAX)
            mark(constant);
    for (ShaderConstant& constant : constants)
    {
        if (constant.registerIndex != UINT32_MAX)
            continue;
        const std::vector<bool>& set = taken[constant.registerSet];
        // Finds the lowest run of free registers that is long enough. The search ends at the
        // latest past the end of the set, where everything is free.
        std::uint32_t index = 0;
        while (true)
        {
            std::uint32_t free = 0;
            while (free < constant.registerCount && (index + free >= set.size() || !set[index + free]))
                ++free;
            if (free == constant.registerCount)
                break;
            // The register at index + free is taken, so no run that includes it can fit and the
            // search resumes behind it. With c0 and c3 taken and 3 registers needed, it tries 0,
            // then 1 (two free), then 4, which fits.
            index += free + 1;
        }
        constant.registerIndex = index;
        mark(constant);
    }
    program.constants = std::move(constants);
    return true;
}

// Gathers the identifiers reachable from the entry point: if main names Light and Light names
// LightColor, LightColor is included. A global named just in functions that are not reached is
// absent and gets no register.
std::set<std::string> HlslDeclarationReader::UsedNames(const std::string& entryPoint) const
{
    std::set<std::string> names;
    std::set<std::string> visited{entryPoint};
    std::deque<std::string> pending{entryPoint};
    while (!pending.empty())
    {
        const Function& function = m_functions.at(pending.front());
        pending.pop_front();
        for (const std::string& name : function.names)
        {
            names.insert(name);
            // A function is queued the first time it is seen, so functions that name each other do
            // not loop. Only known functions are queued, which keeps the at() above from throwing.
            if (m_functions.count(name) != 0 && visited.insert(name).second)
                pending.push_back(name);
        }
    }
    return names;
}

bool HlslDeclarationReader::ReadInputs(const Function& entry, ShaderProgram& program)
{
    // Starts with one empty list, which stays empty for a function without parameters and is
    // skipped below.
    std::vector<std::vector<std::string>> parameters(1);
    int depth = 0;
    for (const std::string& token : entry.parameterTokens)
    {
        // A comma inside parentheses or angle brackets belongs to a type or value and does not
        // start a new parameter.
        depth += (token == "(" || token == "<") ? 1 : ((token == ")" || token == ">") ? -1 : 0);
        if (token == "," && depth == 0)
            parameters.emplace_back();
        else
            parameters.back().push_back(token);
    }
    for (const std::vector<std::string>& tokens : parameters)
    {
        if (tokens.empty() || (tokens.size() == 1 && tokens[0] == "void"))
            continue;
        std::vector<std::string> modifiers;
        std::size_t index = 0;
        while (index < tokens.size() && kModifiers.count(tokens[index]) != 0)
            modifiers.push_back(tokens[index++]);
        // At least a type and a name must remain after the modifiers; both are read below.
        if (index + 1 >= tokens.size())
            return Error(3000, "syntax error in the parameters of the entry point");
        const std::string& type = tokens[index];
        const std::string& name = tokens[index + 1];
        // Outputs and uniforms are not fed by vertex data or interpolators. An inout parameter is
        // still an input and goes on.
        if (HasModifier(modifiers, "out") || HasModifier(modifiers, "uniform"))
            continue;
        // A semantic on the parameter itself decides, and the structure is then not consulted.
        const auto colon = std::find(tokens.begin() + static_cast<std::ptrdiff_t>(index), tokens.end(), ":");
        if (colon != tokens.end() && colon + 1 != tokens.end())
        {
            AddInput(*(colon + 1), program);
            continue;
        }
        const auto structure = m_structures.find(type);
        if (structure == m_structures.end())
            return Error(4502, "input parameter '" + name + "' missing semantics");
        // A structure contributes its members in declaration order, so the inputs follow the order
        // of the source. A member without a semantic fails the whole compilation.
        for (const Declarator& member : structure->second)
        {
            if (member.semantic.empty())
                return Error(4502, "input member '" + member.name + "' of '" + name + "' missing semantics");
            AddInput(member.semantic, program);
        }
    }
    return true;
}

void HlslDeclarationReader::AddInput(const std::string& semantic, ShaderProgram& program) const
{
    static const std::pair<const char*, D3DDECLUSAGE> kUsages[] = {
        {"POSITION", D3DDECLUSAGE_POSITION},   {"BLENDWEIGHT", D3DDECLUSAGE_BLENDWEIGHT},
        {"BLENDINDICES", D3DDECLUSAGE_BLENDINDICES}, {"NORMAL", D3DDECLUSAGE_NORMAL},
        {"PSIZE", D3DDECLUSAGE_PSIZE},         {"TEXCOORD", D3DDECLUSAGE_TEXCOORD},
        {"TANGENT", D3DDECLUSAGE_TANGENT},     {"BINORMAL", D3DDECLUSAGE_BINORMAL},
        {"TESSFACTOR", D3DDECLUSAGE_TESSFACTOR}, {"POSITIONT", D3DDECLUSAGE_POSITIONT},
        {"COLOR", D3DDECLUSAGE_COLOR},         {"FOG", D3DDECLUSAGE_FOG},
        {"DEPTH", D3DDECLUSAGE_DEPTH},         {"SAMPLE", D3DDECLUSAGE_SAMPLE},
    };
    // Splits off the trailing digits: TEXCOORD1 gives TEXCOORD and 1, while COLOR has none and
    // gets index 0. The name is put in upper case for the lookup, so texcoord1 means the same.
    std::size_t digits = semantic.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(semantic[digits - 1])) != 0)
        --digits;
    std::string name = semantic.substr(0, digits);
    std::transform(name.begin(), name.end(), name.begin(), [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    const std::string indexText = semantic.substr(digits);
    // Keeps stoul within range; a semantic with a longer index adds no input.
    if (indexText.size() > 6)
        return;
    const UINT index = indexText.empty() ? 0 : static_cast<UINT>(std::stoul(indexText));
    // A semantic that is not in the list adds no input and raises no error.
    for (const auto& [usageName, usage] : kUsages)
        if (name == usageName)
            program.inputs.push_back(D3DXSEMANTIC{usage, index});
}

const std::string& HlslDeclarationReader::Peek() const
{
    // The reference points into m_tokens, so it holds while the list is unchanged; nothing alters
    // the list during the pass.
    return m_position < m_tokens.size() ? m_tokens[m_position] : kEnd;
}

std::string HlslDeclarationReader::Next()
{
    // Does not move past the end, so a loop that waits for a certain token must also test the
    // position or it would not stop on truncated text.
    return m_position < m_tokens.size() ? m_tokens[m_position++] : kEnd;
}

bool HlslDeclarationReader::Expect(const std::string& token)
{
    // Consumes the token only when it matches and adds no message, leaving the wording to the
    // caller.
    if (Peek() != token)
        return false;
    Next();
    return true;
}

bool HlslDeclarationReader::Error(int code, const std::string& message)
{
    // Messages are appended, so an outer failure adds a line after the inner one. The constant
    // false lets a parsing method report and fail in one return statement.
    m_errors += "memory: error X" + std::to_string(code) + ": " + message + "\n";
    return false;
}
