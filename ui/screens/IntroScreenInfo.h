#pragma once

#include "data/serialization/Object.h"
#include "foundation/math/Vector3.h"

#include <array>
#include <cstdint>

// Where the show intro places both sides and the host on the stage, and its lighting set-up, read from
// the data set "IntroScreenInfo" ("[CP]/Utils/IntroScreen.xml"): four positions per side ("Character %d
// Position left" and "... right"), the "Host Character Position" and the "LightSetup" name. Every read
// sets the changed flag, which the intro clears once it has placed the scene. Values the file does not
// give keep their defaults (the origin, no set-up). Writing sets the flag as well.
//
//   IntroScreenInfo* info = IntroScreenInfo::Load();   // owned by the caller, a member of the data set
//   if (info->IsChanged()) { place(info->GetPosition(IntroScreenInfo::LEFT, 0)); info->ClearChanged(); }
//   IntroScreenInfo::Unload(info);
class IntroScreenInfo : public Object
{
public:
    OBJECT_CLASS_NAME(IntroScreenInfo)

    static constexpr std::int32_t SIDE_POSITIONS = 4;
    static constexpr const char* DATA_SET = "IntroScreenInfo";
    static constexpr const char* DATA_SET_FILE = "[CP]/Utils/IntroScreen.xml";

    enum Side : std::int32_t
    {
        LEFT = 0,
        RIGHT = 1,
    };

    IntroScreenInfo();

    // A new object made a member of the data set, whose file is then read (a missing file or cast
    // manager is logged and leaves the defaults).
    static IntroScreenInfo* Load();
    // Removes the data set and deletes the object.
    static void Unload(IntroScreenInfo*& info);

    void Serialize(Serializer& serializer) override;

    // Slots 0 to 3 of a side; a slot outside them reads the side's last one. A side may hold more than
    // four (the side character joins after the members), and a slot past the four would read beyond them.
    const Vector3& GetPosition(Side side, std::int32_t slot) const;
    const Vector3& GetHostPosition() const { return m_hostPosition; }
    const String& GetLightSetup() const { return m_lightSetup; }
    bool IsChanged() const { return m_changed; }
    void ClearChanged() { m_changed = false; }

private:
    std::array<std::array<Vector3, SIDE_POSITIONS>, 2> m_positions{};
    Vector3 m_hostPosition;
    bool m_changed = false;
    String m_lightSetup;
};
