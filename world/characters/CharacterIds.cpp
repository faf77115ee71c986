#include "world/characters/CharacterIds.h"

#include "foundation/core/RandomGenerator.h"
#include "foundation/text/CharacterIdTable.h"

#include <algorithm>

namespace
{
template <std::size_t Count>
std::vector<String> ListOf(const std::array<const char*, Count>& texts)
{
    return std::vector<String>(texts.begin(), texts.end());
}

// The index of the first entry equal to the id, or the fallback.
std::int32_t FindIn(const std::vector<String>& list, const String& id, bool ignoreCase, std::int32_t fallback)
{
    const auto found = std::find_if(list.begin(), list.end(), [&](const String& listed) {
        return ignoreCase ? id.CompareNoCase(listed.GetCString()) == 0 : id == listed;
    });
    return found != list.end() ? static_cast<std::int32_t>(found - list.begin()) : fallback;
}
} // namespace

// Each id is made on first use rather than as a global: static initialisers of other files read them, and
// the order in which files are initialised is not fixed, so a global could be read before it exists.
const String& GetTamoCharacterId()
{
    static const String id(CharacterIdTable::TAMO);
    return id;
}

const String& GetOrvandCharacterId()
{
    static const String id(CharacterIdTable::ORVAND);
    return id;
}

const String& GetMarvikCharacterId()
{
    static const String id(CharacterIdTable::MARVIK);
    return id;
}

const String& GetDorelCharacterId()
{
    static const String id(CharacterIdTable::DOREL);
    return id;
}

const String& GetSchoolTeacherCharacterId()
{
    static const String id(CharacterIdTable::SCHOOL_TEACHER);
    return id;
}

bool IsFemaleCharacter(const String& id)
{
    return CharacterIdTable::IsFemale(id.GetCString());
}

bool IsContestantCharacter(const String& id)
{
    for (const char* host : {CharacterIdTable::MARVIK, CharacterIdTable::TAMO, CharacterIdTable::DOREL})
    {
        if (id.CompareNoCase(host) == 0)
            return false;
    }
    return true;
}

String GetCharacterVariation(const String& id)
{
    return String(id == CharacterIdTable::HIPPY_GIRL ? "Dark" : "Default");
}

std::int32_t GetContestantIndex(const String& id)
{
    return FindIn(GetContestantIdList(), id, true, CONTESTANT_INDEX_NONE);
}

const std::vector<String>& GetContestantIdList()
{
    static const std::vector<String> list = ListOf(CharacterIdTable::CONTESTANTS);
    return list;
}

const std::vector<String>& GetCharacterIdList()
{
    static const std::vector<String> list = ListOf(CharacterIdTable::CHARACTERS);
    return list;
}

std::int32_t GetCharacterIdIndex(const String& id)
{
    return FindIn(GetCharacterIdList(), id, false, CHARACTER_INDEX_NONE);
}

const String& GetRandomContestantId()
{
    const std::vector<String>& list = GetContestantIdList();
    return list[static_cast<std::size_t>(g_randomGenerator->GetIndex(static_cast<std::int32_t>(list.size())))];
}
