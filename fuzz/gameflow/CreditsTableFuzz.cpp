// Reads arbitrary bytes as the credits table "Credits_PC.csv" and runs the credits roll over it to the
// end: every page filled (cells converted to wide texts) and every refill asked, without a movie.
// Whatever the table holds, the roll must neither crash nor read outside its cells, and it must finish
// two empty pages after its last entry.
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInputFile.h"
#include "foundation/text/String.h"
#include "gameflow/gameend/GameEndCredits.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kFuzzInputLimit)
        return 0;
    static FuzzInputFile file("credits", ".csv");
    GameEndCredits credits;
    credits.LoadTable(String(file.Write(data, size).c_str()));
    const std::uint32_t pages = (credits.GetEntryCount() + 8) / GameEndCredits::PAGE_SLOTS + 1;
    bool finished = false;
    for (std::uint32_t page = 0; page <= pages && !finished; ++page)
    {
        credits.OnCreditsCallback("UpdateSecondTexts");
        finished = credits.UpdateCredits(0.5f, 1.0f) || credits.UpdateCredits(0.5f, 1.0f);
    }
    FuzzCheck(finished);
    FuzzCheck(credits.GetCursor() >= credits.GetEntryCount() + 8);
    return 0;
}
