/*
 * Reads the menu's character placement and light position from a data set into this object. Load
 * registers the object as a member of the cast, names the file and hands over to the tree loader;
 * the values themselves go through Serialize, which addresses each one by a text name. Unload
 * removes the cast by the same data set name.
 */
#include "ui/menu/MainMenuInfo.h"

#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/CastTree.h"
#include "data/serialization/HintPassing.h"
#include "data/serialization/Serializer.h"
#include "data/serialization/SerializerHints.h"

#include <cstdio>

namespace
{
constexpr std::int32_t kMainMenuInfoStatic = 1;
// The index the hints are passed with.
constexpr std::uint8_t kHintIndex = 0;
constexpr std::size_t kNameSize = 64;
} // namespace

MainMenuInfo::MainMenuInfo() : Object(String(OBJECT_NAME))
{
}

bool MainMenuInfo::Load()
{
    Cast* cast = CastManager::GetInstance()->GetOrCreateCast(DATA_SET, kMainMenuInfoStatic);
    // GetOrCreateCast can return a cast that already holds this object, so a repeated Load must
    // not add it a second time.
    if (cast->FindMemberByObject(this) == nullptr)
        cast->CreateMember(this, kMainMenuInfoStatic);
    cast->SetFileName(DATA_SET_FILE);
    return CastTree::Load(cast);
}

void MainMenuInfo::Unload()
{
    if (CastManager* manager = CastManager::GetInstance())
        manager->RemoveCast(String(DATA_SET));
}

void MainMenuInfo::Serialize(Serializer& serializer)
{
    char name[kNameSize];
    char tooltip[kNameSize];
    // The names count from 1 and the arrays from 0: "Character 1 Position" goes to index 0,
    // "Character 7 Position" to index 6.
    for (std::int32_t n = 1; n <= CHARACTER_COUNT; ++n)
    {
        const auto slot = static_cast<std::size_t>(n - 1);
        std::snprintf(tooltip, sizeof(tooltip), "Position of the %d. character", n);
        SerializerHintToolTip positionHint{String(tooltip)};
        // Passed before the value it describes; the rotation gets no tooltip.
        PassHint(serializer, positionHint, kHintIndex);
        std::snprintf(name, sizeof(name), "Character %d Position", n);
        serializer.Serialize(name, m_positions[slot]);
        std::snprintf(name, sizeof(name), "Character %d Rotation", n);
        serializer.Serialize(name, m_rotations[slot]);
    }
    SerializerHintToolTip lightHint{String("Position of the selection Light")};
    PassHint(serializer, lightHint, kHintIndex);
    serializer.Serialize("Selection Light", m_selectionLight);
    m_loaded = true;
}

const Vector3& MainMenuInfo::GetCharacterPosition(std::int32_t slot) const
{
    return m_positions[static_cast<std::size_t>(slot)];
}

const Quaternion& MainMenuInfo::GetCharacterRotation(std::int32_t slot) const
{
    return m_rotations[static_cast<std::size_t>(slot)];
}
