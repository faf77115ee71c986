/*
 * Splits one float constant of a ShaderMaterial into labelled runs of components that are edited
 * separately. The constructor lays the pieces out from XML, handing out components from left to
 * right. The values stay in the ShaderMaterial: reading copies the whole constant into a local
 * array, and a write changes the piece's components there and sets the whole constant back. A
 * write to one piece therefore keeps the components of the others.
 */
#include "scene/materials/MaterialSubParameterSet.h"

#include "data/serialization/HintPassing.h"
#include "data/serialization/Serializer.h"
#include "data/serialization/SerializerHintCombobox.h"
#include "data/serialization/SerializerHints.h"
#include "data/xml/XmlNode.h"
#include "foundation/diagnostics/Log.h"
#include "render/shaders/ShaderMaterial.h"
#include "scene/materials/MaterialDefinitionFormat.h"
#include "scene/materials/MaterialValueSerialization.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr std::uint8_t kMaterialSubParameterSetHintIndex = 0;

std::int32_t ReadSize(const XmlNode& piece)
{
    // Without the attribute a piece takes one component; text that is no number becomes 0 through
    // strtol, which gives a piece without components.
    if (!piece.HasAttribute("size"))
        return 1;
    return static_cast<std::int32_t>(std::strtol(piece.GetAttribute("size"), nullptr, 10));
}

MaterialSubParameter::Entry ReadEntry(const XmlNode& entry)
{
    MaterialSubParameter::Entry result;
    result.displayName = entry.GetAttribute("displayName");
    MaterialDefinitionFormat::ReadDefaultValues(entry.GetValue(), &result.value, 1);
    return result;
}
} // namespace

MaterialSubParameterSet::MaterialSubParameterSet(const XmlNode& parameter, ShaderMaterial* shaderMaterial,
                                                 const String& name, std::int32_t componentCount)
    : m_shaderMaterial(shaderMaterial), m_name(name), m_componentCount(componentCount)
{
    std::int32_t offset = 0;
    for (const XmlNode* child = parameter.FindChild("SubParameter"); child != nullptr; child = child->GetNextSibling())
    {
        if (std::strcmp(child->GetName(), "SubParameter") != 0)
            continue;
        MaterialSubParameter piece;
        piece.offset = offset;
        piece.size = ReadSize(*child);
        piece.displayName = child->GetAttribute("displayName");
        // A piece of size 0 lies within the parameter: it keeps its label and choices, covers no component
        // and leaves the next piece at the same offset. A negative size would reach before the piece's
        // first component; it is left out like a piece past the last one.
        if (piece.size < 0 || piece.size > componentCount - offset)
        {
            Log("Sub-parameter '%s' of '%s' (size %d at component %d) reaches past the %d components; skipped\n",
                piece.displayName.GetCString(), name.GetCString(), piece.size, offset, componentCount);
            // The offset moves past the rejected piece but stops at componentCount. With 4
            // components, a piece of size 2 at offset 3 gives min(4, 3 + 2) = 4, so a later piece
            // of size 1 no longer fits. A negative size moves nothing.
            offset = std::min(componentCount, offset + std::max(piece.size, 0));
            continue;
        }
        offset += piece.size;
        piece.hintText = child->GetAttribute("hintText");
        piece.hasHint = child->HasAttribute("hint");
        if (piece.hasHint)
        {
            piece.hint = child->GetAttribute("hint");
            for (const XmlNode* entry = child->FindChild("Entry"); entry != nullptr; entry = entry->GetNextSibling())
            {
                if (std::strcmp(entry->GetName(), "Entry") == 0)
                    piece.entries.push_back(ReadEntry(*entry));
            }
        }
        m_pieces.push_back(std::move(piece));
    }
}

void MaterialSubParameterSet::ReadValue(float (&value)[MOST_COMPONENTS]) const
{
    std::fill(std::begin(value), std::end(value), 0.0f);
    // The array has room for MOST_COMPONENTS floats, so m_componentCount must not be larger.
    m_shaderMaterial->GetFloatArray(m_name, value, static_cast<std::uint32_t>(m_componentCount));
}

void MaterialSubParameterSet::Serialize(Serializer& serializer)
{
    float value[MOST_COMPONENTS];
    ReadValue(value);
    bool changed = false;
    for (const MaterialSubParameter& piece : m_pieces)
    {
        // A piece of no component has no value to show or read (and its hints would go to the next
        // piece's value); the serializer's widest value would also reach past the constant's last
        // component when the piece sits at its end.
        if (piece.size == 0)
            continue;
        SerializerHintToolTip tooltip(piece.hintText);
        PassHint(serializer, tooltip, kMaterialSubParameterSetHintIndex);
        if (!piece.entries.empty())
        {
            SerializerHintCombobox choices;
            // The combobox is given whole numbers: the cast drops the fraction, and an entry of
            // 1.5 is offered as 1.
            for (const MaterialSubParameter::Entry& entry : piece.entries)
                choices.AddEntry(entry.displayName, static_cast<int>(entry.value));
            PassHint(serializer, choices, kMaterialSubParameterSetHintIndex);
        }
        // With |= the serializer is called for this piece even when an earlier one has already
        // changed, where || would skip it. A piece of size 2 at offset 1 passes value + 1 and so
        // covers components 1 and 2.
        changed |= SerializeComponents(serializer, piece.displayName.GetCString(), value + piece.offset, piece.size, false);
    }
    if (changed)
        m_shaderMaterial->SetFloatArray(m_name, value, static_cast<std::uint32_t>(m_componentCount));
}

const MaterialSubParameter* MaterialSubParameterSet::FindPiece(const String& displayName) const
{
    for (const MaterialSubParameter& piece : m_pieces)
    {
        // Of two pieces whose names differ only in case, the earlier in the document is found.
        if (piece.displayName.CompareNoCase(displayName.GetCString()) == 0)
            return &piece;
    }
    return nullptr;
}

bool MaterialSubParameterSet::SetPieceValues(const String& displayName, const float* values)
{
    const MaterialSubParameter* piece = FindPiece(displayName);
    if (piece == nullptr)
        return false;
    float value[MOST_COMPONENTS];
    ReadValue(value);
    // The caller's array must hold piece->size floats. For a constant (1, 2, 3, 4), a piece of
    // size 1 at offset 2 and the value 9 give (1, 2, 9, 4).
    std::copy(values, values + piece->size, value + piece->offset);
    m_shaderMaterial->SetFloatArray(m_name, value, static_cast<std::uint32_t>(m_componentCount));
    return true;
}

bool MaterialSubParameterSet::GetPieceValues(float* out, const String& displayName) const
{
    const MaterialSubParameter* piece = FindPiece(displayName);
    if (piece == nullptr)
        return false;
    float value[MOST_COMPONENTS];
    ReadValue(value);
    std::copy(value + piece->offset, value + piece->offset + piece->size, out);
    return true;
}
