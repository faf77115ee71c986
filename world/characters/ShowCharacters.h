#pragma once

#include "foundation/text/String.h"

#include <memory>

class Character;

// The models the show gives a character id: its body "[CHARP]/<id>/<id>.gr2" in an outfit (the empty
// outfit reads "[CHARP]/<id>/<id>.xml", "Variation0" ".../<id>Variation0.xml"), and the first-person
// arms of the id's sex, "[CHARP]/ArmsFemale/ArmsFemale.gr2" or "[CHARP]/ArmsMale/ArmsMale.gr2", in the
// id's default outfit (GetCharacterVariation). The minigame state makes its presenter and players with
// them, and so does every tool that plays a minigame as the show does, so that both read the same casts.
//
//   std::unique_ptr<Character> body = MakeShowCharacter("HippyGirl", String());
//   std::unique_ptr<Character> arms = MakeShowArms("HippyGirl"); // ArmsFemale, outfit "Dark"
std::unique_ptr<Character> MakeShowCharacter(const String& id, const String& variation);
std::unique_ptr<Character> MakeShowArms(const String& id);
