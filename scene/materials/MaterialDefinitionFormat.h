#pragma once

#include <cstdint>
#include <span>

// The fixed tables of material definition files ("*.material.xml"): the codes of a "Parameter"'s
// "type", the texture slots of its "channel", when a definition publishes its ShaderMaterial, how the
// default value text is read, and the standard definitions the editor offers. Texts are compared in
// the "C" locale, numbers read independently of the process locale.
//
//   const ParameterType type = ParseParameterType(node->GetAttribute("type"));
//   float values[4];
//   ReadDefaultValues(node->GetValue(), values, ComponentCount(type));
namespace MaterialDefinitionFormat
{
// The value type of a "Parameter", by its code.
enum class ParameterType : std::int32_t
{
    None = 0,
    Float = 1,
    Vector2 = 2,
    Vector3 = 3,
    Vector4 = 4,
    Color = 5,
    Matrix4 = 6,
    Texture2D = 7,
    TextureCube = 8,
};

// The "channel" of a texture parameter that names no slot.
inline constexpr std::int32_t NO_CHANNEL = -1;

// "Float" ... "TextureCube" without regard to letter case; "None" and every other text give None.
ParameterType ParseParameterType(const char* text);
// The float components of a type with a default value: 1 to 4 for Float to Vector4, 4 for Color, 0 for
// the others.
std::int32_t ComponentCount(ParameterType type);

// The slot of a channel name without regard to letter case: the fourteen 2D names first (slots 0 to
// 13), then the two cube names (slots 0 and 1); NO_CHANNEL for any other text.
std::int32_t ParseTextureChannel(const char* text);

// A "ShaderMaterial" element's "register" publishes the material only when it is exactly "true".
bool PublishesShaderMaterial(const char* registerValue);

// Reads up to count comma-separated decimal numbers; white space may surround each number and comma.
// Reading stops at the first text that does not continue the list; the components it leaves out are 0.
// Returns the number of components read.
std::int32_t ReadDefaultValues(const char* text, float* values, std::int32_t count);

// A definition the editor offers by display name; path is what a material stores.
struct StandardDefinition
{
    const char* displayName;
    const char* path;
};

// The seventeen standard definitions in the editor's order.
std::span<const StandardDefinition> GetStandardDefinitions();
} // namespace MaterialDefinitionFormat
