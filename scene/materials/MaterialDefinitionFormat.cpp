/*
 * Turns the texts of a material definition into type codes, texture slots, flags and numbers,
 * mostly by looking them up in constant tables. A name's position in its table is its result, so
 * moving a row changes what existing definitions mean. Text that matches nothing gives None,
 * NO_CHANNEL, false or zeros rather than an error.
 */
#include "scene/materials/MaterialDefinitionFormat.h"

#include "foundation/text/StringConversions.h"

#include <array>
#include <cstring>
#include <strings.h>

namespace MaterialDefinitionFormat
{
namespace
{
// Indexed by type code. None has no name of its own: every text that names no other type is None.
constexpr std::array<const char*, 9> kTypeNames = {
    "", "Float", "Vector2", "Vector3", "Vector4", "Color", "Matrix4", "Texture2D", "TextureCube",
};

// Indexed by slot.
constexpr std::array<const char*, 14> kChannelNames = {
    "MAP_TYPE_DIFFUSE0",  "MAP_TYPE_DIFFUSE1", "MAP_TYPE_DIFFUSE2", "MAP_TYPE_DIFFUSE3", "MAP_TYPE_SPECULAR0",
    "MAP_TYPE_SPECULAR1", "MAP_TYPE_NORMAL0",  "MAP_TYPE_NORMAL1",  "MAP_TYPE_LIGHT0",   "MAP_TYPE_LIGHT1",
    "MAP_TYPE_SHADOW0",   "MAP_TYPE_PORE0",    "MAP_TYPE_NOISE0",   "MAP_TYPE_DEPTH0",
};
constexpr std::array<const char*, 2> kCubeChannelNames = {"CUBE_MAP_TYPE0", "CUBE_MAP_TYPE1"};

constexpr std::array<StandardDefinition, 17> kStandardDefinitions = {{
    {"MISSING", "[MP]/Missing.material.xml"},
    {"Default Goo", "[MP]/Goo.material.xml"},
    {"Directional Light", "[MP]/DirectionalLightColor.material.xml"},
    {"Phong Shader", "[MP]/Phong.material.xml"},
    {"PhongLite Shader", "[MP]/PhongLite.material.xml"},
    {"Prop Shader", "[MP]/Prop.material.xml"},
    {"Mirror Shader", "[MP]/Mirror.material.xml"},
    {"Skin Shader", "[MP]/Skin.material.xml"},
    {"Cloth Shader", "[MP]/Cloth.material.xml"},
    {"Self Illumination Shader", "[MP]/SelfIllumination.material.xml"},
    {"Marquee Shader", "[MP]/Marquee.material.xml"},
    {"Terrain Shader", "[MP]/Terrain.material.xml"},
    {"Car Paint Shader", "[MP]/CarPaint.material.xml"},
    {"Texture Shader", "[MP]/Texture.material.xml"},
    {"Parallax Shader", "[MP]/Parallax.material.xml"},
    {"Sky Shader", "[MP]/Sky.material.xml"},
    {"Burned Match", "[MP]/BurnedMatch.material.xml"},
}};

constexpr char kComponentSeparator = ',';
constexpr std::int32_t kNotFound = -1;

// A table must list all N names: std::array fills missing ones with null pointers, which
// strcasecmp must not be given.
template <std::size_t N>
std::int32_t IndexOfNoCase(const std::array<const char*, N>& names, const char* text)
{
    for (std::size_t i = 0; i < N; ++i)
    {
        if (strcasecmp(names[i], text) == 0)
            return static_cast<std::int32_t>(i);
    }
    return kNotFound;
}

// Spelled out rather than left to isspace, which depends on the locale and does not accept
// negative char values.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The first character of the next component after a separator, or null when the list ends here.
const char* NextComponent(const char* text)
{
    while (IsBlank(*text))
        ++text;
    return *text == kComponentSeparator ? text + 1 : nullptr;
}
} // namespace

ParameterType ParseParameterType(const char* text)
{
    const std::int32_t code = text != nullptr ? IndexOfNoCase(kTypeNames, text) : kNotFound;
    // Both 0 and kNotFound end as None; "vector3" matches index 3 and becomes Vector3.
    return code > 0 ? static_cast<ParameterType>(code) : ParameterType::None;
}

std::int32_t ComponentCount(ParameterType type)
{
    switch (type)
    {
    case ParameterType::Float:
    case ParameterType::Vector2:
    case ParameterType::Vector3:
    case ParameterType::Vector4:
        // The codes 1 to 4 equal the component counts, so renumbering these types would break this
        // cast.
        return static_cast<std::int32_t>(type);
    case ParameterType::Color:
        return 4;
    default:
        return 0;
    }
}

// The slot alone does not tell the two kinds apart: "MAP_TYPE_DIFFUSE1" and "CUBE_MAP_TYPE1" both
// give 1, so the caller needs the parameter's type as well.
std::int32_t ParseTextureChannel(const char* text)
{
    if (text == nullptr)
        return NO_CHANNEL;
    std::int32_t slot = IndexOfNoCase(kChannelNames, text);
    if (slot == kNotFound)
        slot = IndexOfNoCase(kCubeChannelNames, text);
    return slot != kNotFound ? slot : NO_CHANNEL;
}

// Unlike the name lookups, this comparison minds letter case: "True" does not publish, nor does a
// missing attribute.
bool PublishesShaderMaterial(const char* registerValue)
{
    return registerValue != nullptr && std::strcmp(registerValue, "true") == 0;
}

// The values array must have room for count floats. With a count of 4, "1, 0.5" fills 1, 0.5, 0, 0
// and returns 2; "1 2" stops after the 1, because no comma follows it. A null text gives only
// zeros.
std::int32_t ReadDefaultValues(const char* text, float* values, std::int32_t count)
{
    std::int32_t read = 0;
    for (; read < count && text != nullptr; ++read)
    {
        const char* end = text;
        if (!ReadFloat(text, values[read], end))
            break;
        text = NextComponent(end);
    }
    // Starts at the component that failed, so nothing a failed read may have left there survives.
    for (std::int32_t i = read; i < count; ++i)
        values[i] = 0.0f;
    return read;
}

std::span<const StandardDefinition> GetStandardDefinitions()
{
    return kStandardDefinitions;
}
} // namespace MaterialDefinitionFormat
