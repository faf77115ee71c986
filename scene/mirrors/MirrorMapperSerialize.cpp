// The mirror settings and planes as a stage's data set and the editor read and write them.
#include "scene/mirrors/MirrorMapper.h"

#include "data/serialization/HintPassing.h"
#include "data/serialization/Serializer.h"
#include "data/serialization/SerializerHintCallback.h"
#include "foundation/diagnostics/Log.h"

namespace
{
constexpr std::uint8_t kMirrorMapperSerializeHintIndex = 0;
constexpr const char* kMirrorMapperSerializeButtonText = "Button is here -->";

// Starting values for a read: a field the section lacks keeps the zero given here.
struct PlaneValues
{
    Vector3 normal;
    float constant = 0.0f;
    std::int32_t frequency = 0;
    std::int32_t phase = 0;
};

// Both callers pass the hint directly ahead of the value it goes with: the plane count for adding,
// the button text for removing.
void HintButton(Serializer& serializer, const SerializerHintCallback::Callback& callback)
{
    SerializerHintCallback button(callback);
    PassHint(serializer, button, kMirrorMapperSerializeHintIndex);
}

// The "Plane %d" section of one plane; the remove button is bound to the entry (none while reading).
void SerializePlane(Serializer& serializer, std::uint32_t index, PlaneValues& values, MirrorMapper::MirrorEntry* entry)
{
    serializer.BeginSection(String::Format("Plane %d", static_cast<int>(index)).GetCString());
    serializer.Serialize("Normal", values.normal);
    serializer.Serialize("Constant", values.constant);
    serializer.Serialize("Update Frequence", values.frequency);
    serializer.Serialize("Update Phase", values.phase);
    if (entry != nullptr)
        HintButton(serializer, SerializerHintCallback::Callback(entry, &MirrorMapper::MirrorEntry::Remove));
    // The text is a local copy, so whatever is read into it is dropped; the value only gives the
    // button a row.
    String text(kMirrorMapperSerializeButtonText);
    serializer.Serialize("Remove this plane", text);
    serializer.EndSection();
}
} // namespace

void MirrorMapper::Serialize(Serializer& serializer)
{
    serializer.Serialize("Enable Mapping", m_enableMapping);
    bool sizesRead = serializer.Serialize("Reflection Map Width", m_sizes.x);
    // The |= evaluates its right side every time; a short-circuiting || would skip the remaining
    // settings once one had been read.
    sizesRead |= serializer.Serialize("Reflection Map Height", m_sizes.y);
    sizesRead |= serializer.Serialize("Use Downsampling", m_useDownsampling);
    sizesRead |= serializer.Serialize("Downsampled Width", m_sizes.z);
    sizesRead |= serializer.Serialize("Downsampled Height", m_sizes.w);
    SerializePlanes(serializer);
    // Rebuilding waits until the planes are through, and happens once however many of the five
    // settings were read.
    if (sizesRead)
        RebuildTargets();
    m_clearPending = true;
}

void MirrorMapper::SerializePlanes(Serializer& serializer)
{
    HintButton(serializer, SerializerHintCallback::Callback(this, &MirrorMapper::OnAddPlaneButton));
    if (!serializer.IsReading())
    {
        std::uint32_t count = static_cast<std::uint32_t>(m_entries.size());
        serializer.Serialize("Reflection Planes", count);
        for (std::uint32_t index = 0; index < count; ++index)
        {
            MirrorEntry& entry = *m_entries[index];
            // The plane's x, y and z go out as the normal and w as the constant: (0, 1, 0, -2)
            // becomes "Normal" (0, 1, 0) and "Constant" -2. Reading joins them again in the same
            // order.
            PlaneValues values{Vector3(entry.m_plane.x, entry.m_plane.y, entry.m_plane.z), entry.m_plane.w,
                               entry.m_frequency, entry.m_phase};
            SerializePlane(serializer, index, values, &entry);
        }
        return;
    }

    // The data names every plane: the ones there were go, and a value a section leaves out is 0.
    ClearPlanes();
    // Data without a count leaves this at 0, so the stage ends up with no planes.
    std::uint32_t asked = 0;
    serializer.Serialize("Reflection Planes", asked);
    const std::uint32_t count = PlanesToRead(asked);
    for (std::uint32_t index = 0; index < count; ++index)
    {
        // Declared inside the loop so that a value missing from one section is not taken over from
        // the plane before. The entry passed is null because the plane exists only once AddPlane
        // has run.
        PlaneValues values;
        SerializePlane(serializer, index, values, nullptr);
        AddPlane(Vector4(values.normal, values.constant), values.frequency, values.phase);
    }
}

// Bounds the count before the loop uses it. Exactly MAX_PLANES passes without a message; one more
// is logged and cut, and the sections beyond the limit are not read.
std::uint32_t MirrorMapper::PlanesToRead(std::uint32_t asked)
{
    if (asked <= MAX_PLANES)
        return asked;
    LogDataProblem("MirrorMapper::Serialize: %u reflection planes asked for, more than data can hold; the first %u "
                   "are read\n",
                   asked, MAX_PLANES);
    return MAX_PLANES;
}

void MirrorMapper::OnAddPlaneButton(const String& /*parameter*/)
{
    AddDefaultPlane();
}
