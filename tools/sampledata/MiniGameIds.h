#pragma once

#include <cstdint>
#include <string_view>

// The "Id" each game's description (Info.xml) carries in the sample data, one of 0 to 24 for each of the
// 25 game classes. The Id picks the game's tutorial texts (Id x 100 + 100 + offset) and its tie-breaker
// message, which exists only for the Ids 1, 14, 16, 17 and 19 to 24: those go to the ten games that show
// the tie-breaker message (crossbow, shuffleboard, tree felling, toy railway, slingshot, tire rolling,
// candle lighting, card duel, air hockey and the true-or-false quiz); the other fifteen take the rest.
// The framework's sample minigames are described only in the tests' data folder, never beside these.
//
//   const std::int32_t id = SampleMiniGameId("ArmbrustschiessenMiniGame");   // 1
struct SampleMiniGameIdEntry
{
    std::string_view className;
    std::int32_t id;
    bool showsTieBreaker;
};

inline constexpr SampleMiniGameIdEntry kSampleMiniGameIds[] = {
    {"KnoepfchenDrueckenMiniGame", 0, false},
    {"ArmbrustschiessenMiniGame", 1, true},
    {"SpaghettiMiniGame", 2, false},
    {"ToveskMiniGame", 3, false},
    {"AutokennzeichenMiniGame", 4, false},
    {"SchaetzenMiniGame", 5, false},
    {"KopfrechnenMiniGame", 6, false},
    {"WoLiegtWasMiniGame", 7, false},
    {"WasIstDasMiniGame", 8, false},
    {"FehlerbilderMiniGame", 9, false},
    {"FremdsprachenMiniGame", 10, false},
    {"WerWeissMehrMiniGame", 11, false},
    {"WerLuegtMiniGame", 12, false},
    {"BuchstabensalatMiniGame", 13, false},
    {"ShuffleboardMiniGame", 14, true},
    {"KofferPackenMiniGame", 15, false},
    {"BaeumeFaellenMiniGame", 16, true},
    {"EisenbahnMiniGame", 17, true},
    {"SortierenMiniGame", 18, false},
    {"FlitschenMiniGame", 19, true},
    {"AutoreifenMiniGame", 20, true},
    {"KerzenAnzuendenMiniGame", 21, true},
    {"KartenduellMiniGame", 22, true},
    {"AirhockeyMiniGame", 23, true},
    {"StimmtsMiniGame", 24, true},
};

// The Id of the game class, or -1 for a class the table lacks.
constexpr std::int32_t SampleMiniGameId(std::string_view className)
{
    for (const SampleMiniGameIdEntry& entry : kSampleMiniGameIds)
        if (entry.className == className)
            return entry.id;
    return -1;
}

// The table holds each Id once, in order, and gives exactly the Ids with a tie-breaker message to the
// games that show one.
constexpr bool SampleMiniGameIdsAreConsistent()
{
    constexpr std::int32_t kTieBreakerIds[] = {1, 14, 16, 17, 19, 20, 21, 22, 23, 24};
    std::int32_t expected = 0;
    for (const SampleMiniGameIdEntry& entry : kSampleMiniGameIds)
    {
        if (entry.id != expected++)
            return false;
        bool hasTieBreakerText = false;
        for (const std::int32_t id : kTieBreakerIds)
            hasTieBreakerText = hasTieBreakerText || id == entry.id;
        if (hasTieBreakerText != entry.showsTieBreaker)
            return false;
    }
    return expected == 25;
}
static_assert(SampleMiniGameIdsAreConsistent(), "the sample minigame Ids must be 0 to 24 with the tie-breaker Ids where a tie-breaker shows");
