// The mirror settings and planes as a stage's data set and the editor read and write them.
#include "scene/mirrors/MirrorMapper.h"

#include "data/serialization/HintPassing.h"
#include "data/serialization/Serializer.h"
#include "data/serialization/SerializerHintCallback.h"
#include "foundation/diagnostics/Log.h"

#include <vector>

namespace
{
constexpr std::uint8_t kMirrorMapperSerializeHintIndex = 0;
constexpr const char* kMirrorMapperSerializeButtonText = "Button is here -->";

struct PlaneValues
{
    Vector3 normal;
    float constant = 0.0f;
    std::int32_t frequency = 0;
    std::int32_t phase = 0;
};

void HintButton(Serializer& serializer, const SerializerHintCallback::Callback& callback)
{
    SerializerHintCallback button(callback);
    PassHint(serializer, button, kMirrorMapperSerializeHintIndex);
}

// The values of one "Plane %d" section; the remove button is bound to the entry (none while reading).
void SerializePlane(Serializer& serializer, PlaneValues& values, MirrorMapper::MirrorEntry* entry)
{
    serializer.Serialize("Normal", values.normal);
    serializer.Serialize("Constant", values.constant);
    serializer.Serialize("Update Frequence", values.frequency);
    serializer.Serialize("Update Phase", values.phase);
    if (entry != nullptr)
        HintButton(serializer, SerializerHintCallback::Callback(entry, &MirrorMapper::MirrorEntry::Remove));
    String text(kMirrorMapperSerializeButtonText);
    serializer.Serialize("Remove this plane", text);
}
} // namespace

void MirrorMapper::Serialize(Serializer& serializer)
{
    serializer.Serialize("Enable Mapping", m_enableMapping);
    bool sizesRead = serializer.Serialize("Reflection Map Width", m_sizes.x);
    sizesRead |= serializer.Serialize("Reflection Map Height", m_sizes.y);
    sizesRead |= serializer.Serialize("Use Downsampling", m_useDownsampling);
    sizesRead |= serializer.Serialize("Downsampled Width", m_sizes.z);
    sizesRead |= serializer.Serialize("Downsampled Height", m_sizes.w);
    SerializePlanes(serializer);
    if (sizesRead)
        RebuildTargets();
    m_clearPending = true;
}

void MirrorMapper::SerializePlanes(Serializer& serializer)
{
    HintButton(serializer, SerializerHintCallback::Callback(this, &MirrorMapper::OnAddPlaneButton));
    std::uint32_t count = static_cast<std::uint32_t>(m_entries.size());
    serializer.Serialize("Reflection Planes", count);
    if (serializer.IsReading() && count > MAX_PLANES)
    {
        Log("MirrorMapper::Serialize: %u reflection planes asked for, %u read!\n", count, MAX_PLANES);
        count = MAX_PLANES;
    }
    // A value the data leaves out keeps the plane's current one (0 for a new plane), as every value read
    // does that the data does not name; so data without planes keeps the planes there are.
    std::vector<PlaneValues> planes(count);
    for (std::uint32_t index = 0; index < count; ++index)
    {
        MirrorEntry* entry = index < m_entries.size() ? m_entries[index].get() : nullptr;
        if (entry != nullptr)
            planes[index] = {Vector3(entry->m_plane.x, entry->m_plane.y, entry->m_plane.z), entry->m_plane.w,
                             entry->m_frequency, entry->m_phase};
        serializer.BeginSection(String::Format("Plane %d", static_cast<int>(index)).GetCString());
        SerializePlane(serializer, planes[index], serializer.IsReading() ? nullptr : entry);
        serializer.EndSection();
    }
    if (!serializer.IsReading())
        return;
    ClearPlanes();
    for (const PlaneValues& plane : planes)
        AddPlane(Vector4(plane.normal, plane.constant), plane.frequency, plane.phase);
}

void MirrorMapper::OnAddPlaneButton(const String& /*parameter*/)
{
    AddDefaultPlane();
}
