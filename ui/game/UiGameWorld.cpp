/*
 * Finds the game world for the menus and answers character id questions from a fixed table; the
 * base creates no characters, so callers must expect null.
 */
#include "ui/game/UiGameWorld.h"

#include "foundation/text/CharacterIdTable.h"
#include "ui/game/UiCharacter.h"

#include <algorithm>

UiGameWorld& UiGameWorld::Current()
{
    // Never destroyed: screens torn down at the program's exit (after the function's statics) still
    // reach it.
    static UiGameWorld* const defaults = new UiGameWorld();
    UiGameWorld* installed = GetInstance();
    return installed != nullptr ? *installed : *defaults;
}

const std::array<const char*, UiGameWorld::CHARACTER_COUNT>& UiGameWorld::GetCharacterIdList()
{
    return CharacterIdTable::CHARACTERS;
}

std::int32_t UiGameWorld::GetCharacterIndex(const String& id)
{
    const auto& ids = GetCharacterIdList();
    const auto found = std::find_if(ids.begin(), ids.end(), [&](const char* listed) { return id == listed; });
    // An unlisted id gives 1, which is also the index of a listed character, so 1 does not prove a
    // match.
    return found != ids.end() ? static_cast<std::int32_t>(found - ids.begin()) : UNKNOWN_CHARACTER_INDEX;
}

bool UiGameWorld::IsFemaleCharacter(const String& id)
{
    return CharacterIdTable::IsFemale(id.GetCString());
}

std::unique_ptr<UiCharacter> UiGameWorld::CreateCharacter(const String&, const String&, const String&)
{
    return nullptr;
}

std::unique_lock<std::recursive_mutex> UiGameWorld::LockCharacterBuild()
{
    std::recursive_mutex* lock = GetCharacterBuildLock();
    // The caller must keep the returned lock for the whole build, since dropping it unlocks at
    // once; the empty one owns no mutex.
    return lock != nullptr ? std::unique_lock<std::recursive_mutex>(*lock) : std::unique_lock<std::recursive_mutex>();
}
