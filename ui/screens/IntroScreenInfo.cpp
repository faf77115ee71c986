/*
 * Binds the intro's stage layout to a data set, so that one Serialize method serves both reading
 * and writing. Load creates the object, registers it with the data set and then has the file read;
 * Serialize raises the changed flag that tells the intro to place its characters. Unload undoes
 * this in reverse order.
 */
#include "ui/screens/IntroScreenInfo.h"

#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/HintPassing.h"
#include "data/serialization/Serializer.h"
#include "data/serialization/SerializerHints.h"
#include "foundation/diagnostics/Log.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr std::int32_t kIntroScreenInfoStatic = 1;
// The longest text built below, the tooltip for the right side, has 41 characters and a
// terminator.
constexpr std::size_t kIntroScreenInfoNameSize = 64;
constexpr const char* kSideNames[] = {"left", "right"};
} // namespace

IntroScreenInfo::IntroScreenInfo() : Object(String(DATA_SET))
{
}

IntroScreenInfo* IntroScreenInfo::Load()
{
    auto* info = new IntroScreenInfo();
    CastManager* manager = CastManager::GetInstance();
    Cast* cast = manager->GetOrCreateCast(DATA_SET, kIntroScreenInfoStatic);
    cast->SetFileName(DATA_SET_FILE);
    // The object has to be a member before LoadCast runs, so that the read has an object to fill.
    cast->CreateMember(info, kIntroScreenInfoStatic);
    if (!manager->LoadCast(String(DATA_SET))) // data problems reach standard error as well as the log
        LogDataProblem("IntroScreenInfo::Load: could not read %s", DATA_SET_FILE);
    return info;
}

void IntroScreenInfo::Unload(IntroScreenInfo*& info)
{
    // The data set refers to the object, so it is removed before the object is deleted.
    CastManager::GetInstance()->RemoveCast(String(DATA_SET));
    delete info;
    info = nullptr;
}

void IntroScreenInfo::Serialize(Serializer& serializer)
{
    char name[kIntroScreenInfoNameSize];
    for (std::size_t side = 0; side < m_positions.size(); ++side)
    {
        for (std::int32_t n = 1; n <= SIDE_POSITIONS; ++n)
        {
            std::snprintf(name, sizeof(name), "Position of the %d. character on the %s", n, kSideNames[side]);
            SerializerHintToolTip tooltip{String(name)};
            PassHint(serializer, tooltip, 0);
            // This text is the value's name in the data set, so rewording it would lose the
            // positions in existing files. It counts from 1 while the array counts from 0:
            // "Character 1 Position left" is m_positions[0][0].
            std::snprintf(name, sizeof(name), "Character %d Position %s", n, kSideNames[side]);
            serializer.Serialize(name, m_positions[side][static_cast<std::size_t>(n - 1)]);
        }
    }
    SerializerHintToolTip hostTooltip{String("Position of the host character")};
    PassHint(serializer, hostTooltip, 0);
    serializer.Serialize("Host Character Position", m_hostPosition);
    serializer.Serialize("LightSetup", m_lightSetup);
    // Reading or writing (the editor saving a moved character) both ask the intro to place again.
    m_changed = true;
}

const Vector3& IntroScreenInfo::GetPosition(Side side, std::int32_t slot) const
{
    // Slot 5 becomes 3 and slot -1 becomes 0.
    const auto index = static_cast<std::size_t>(std::clamp(slot, 0, SIDE_POSITIONS - 1));
    return m_positions[side == RIGHT ? 1 : 0][index];
}
