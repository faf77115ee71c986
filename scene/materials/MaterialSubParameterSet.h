#pragma once

#include "foundation/text/String.h"

#include <cstdint>
#include <vector>

class Serializer;
class ShaderMaterial;
class XmlNode;

// A "SubParameter" piece of a numeric parameter: components offset ... offset + size - 1 of the
// constant under their own label, optionally with named choices ("Entry" children, read only when the
// element has a "hint" attribute).
struct MaterialSubParameter
{
    struct Entry
    {
        String displayName;
        float value = 0.0f;
    };

    std::int32_t offset = 0;
    std::int32_t size = 1;
    String displayName;
    String hintText;
    String hint;
    bool hasHint = false;
    std::vector<Entry> entries;
};

// The pieces that split one numeric constant into separately labelled parts for the editor; the
// constant itself stays one value of componentCount floats. Pieces take the components in document
// order; a piece that would reach past the last component is reported and left out.
class MaterialSubParameterSet
{
public:
    MaterialSubParameterSet(const XmlNode& parameter, ShaderMaterial* shaderMaterial, const String& name,
                            std::int32_t componentCount);

    // Each piece under its display name; when any was read, the whole constant is set again.
    void Serialize(Serializer& serializer);
    // The components of the piece of that display name (without regard to letter case), through the
    // whole constant. False when no piece has the name.
    bool SetPieceValues(const String& displayName, const float* values);
    bool GetPieceValues(float* out, const String& displayName) const;

    void SetShaderMaterial(ShaderMaterial* shaderMaterial) { m_shaderMaterial = shaderMaterial; }
    const std::vector<MaterialSubParameter>& GetPieces() const { return m_pieces; }

private:
    static constexpr std::int32_t MOST_COMPONENTS = 4;

    // The constant's components; zeros when it is absent.
    void ReadValue(float (&value)[MOST_COMPONENTS]) const;
    const MaterialSubParameter* FindPiece(const String& displayName) const;

    ShaderMaterial* m_shaderMaterial;
    String m_name;
    std::int32_t m_componentCount;
    std::vector<MaterialSubParameter> m_pieces;
};
