// Reads arbitrary bytes as the credits table "Credits_PC.csv" of the end screen and hands every page of
// it on to the credits movie, to two empty pages past its last entry (cells converted to wide texts).
// Whatever the table holds, the pages must neither crash nor read outside its cells.
#include "audio/music/MusicManager.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInputFile.h"
#include "fuzz/gameflow/FlashFuzzWorld.h"
#include "foundation/text/String.h"
#include "gameflow/gameend/GameEndState.h"
#include "tools/sampledata/CreditsData.h"

#include <cstddef>
#include <cstdint>

namespace
{
// The Flash player with the credits movie, made once for the run.
struct CreditsFuzzWorld
{
    // The end screen's voice-overs duck the music through the program's music manager, as the game has one.
    CreditsFuzzWorld()
    {
        flash.WriteMovie("Gui/menu/Credits_Pc.swf", CreditsData::MOVIE);
        MusicManager::SetInstance(&music);
    }

    FlashFuzzWorld flash{"credits"};
    MusicManager music;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kFuzzInputLimit)
        return 0;
    static CreditsFuzzWorld world;
    static FuzzInputFile file("credits", ".csv");
    GameEndState state;
    state.LoadCreditsTable(String(file.Write(data, size).c_str()));
    state.LoadCreditsMovie();
    const std::uint32_t end = state.GetCreditsEntryCount() + 8;
    while (state.GetCreditsCursor() < end)
        state.FillNextCreditsPage();
    FuzzCheck(state.GetCreditsCursor() < end + GameEndState::CREDITS_PAGE_SLOTS);
    return 0;
}
