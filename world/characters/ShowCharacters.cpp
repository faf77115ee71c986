/*
 * Builds a Character from an id by formatting its model path; the caller owns the result.
 */
#include "world/characters/ShowCharacters.h"

#include "world/characters/Character.h"
#include "world/characters/CharacterIds.h"

namespace
{
// The id fills both places, folder and file: "Beau" gives "[CHARP]/Beau/Beau.gr2".
constexpr const char* kShowBodyModelFormat = "[CHARP]/%s/%s.gr2";
constexpr const char* kShowArmsModelFormat = "[CHARP]/Arms%s/Arms%s.gr2";
} // namespace

std::unique_ptr<Character> MakeShowCharacter(const String& id, const String& variation)
{
    return std::make_unique<Character>(id, String::Format(kShowBodyModelFormat, id.GetCString(), id.GetCString()),
                                       variation);
}

std::unique_ptr<Character> MakeShowArms(const String& id)
{
    // An id that does not count as female, even an unknown one, gets the male arms.
    const char* sex = IsFemaleCharacter(id) ? "Female" : "Male";
    return std::make_unique<Character>(id, String::Format(kShowArmsModelFormat, sex, sex), GetCharacterVariation(id));
}
