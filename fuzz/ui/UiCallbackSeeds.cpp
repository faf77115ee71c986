// Writes the seed corpus of the UiBase callback fuzz target into the folder named on the command line:
// for the plain element, lists of the messages movies send (one a line), with hotspots on rows and
// columns, numbers that name no hotspot, commands without their separators and words that are no
// command; for every HUD widget, its movie's callback names with numbers inside and outside what the
// widget takes. Each seed starts with the byte that chooses its element (UiCallbackTargets.h).
#include "fuzz/SeedCorpus.h"
#include "fuzz/ui/UiCallbackTargets.h"

#include <string>

namespace
{
struct Seed
{
    UiCallbackTarget target;
    const char* name;
    const char* messages;
};

constexpr const char* kGrid = "RegisterHotspot:100;100\nRegisterHotspot:300;100\nRegisterHotspot:100;300\n";

const Seed kSeeds[] = {
    {TARGET_ELEMENT, "grid", "RegisterHotspot:100;100\nRegisterHotspot:300;100\nRegisterHotspot:100;300\nRegisterHotspot:300;300\n"},
    {TARGET_ELEMENT, "column", "RegisterHotspot:100;100\nRegisterHotspot:100;300\nRegisterHotspot:105;295\nDisableHotspot:1\n"},
    {TARGET_ELEMENT, "foreign", "RegisterHotspot:10;10\nEnableHotspot:5\nDisableHotspot:-1\nEnableHotspot:99999999999\n"},
    {TARGET_ELEMENT, "separators", "RegisterHotspot:100\nRegisterHotspot:;\nEnableHotspot\nEnableHotspot3\nDisableHotspot:\n"},
    {TARGET_ELEMENT, "sounds", "playOnOverSfx\nplayOnClickSfx\nplayOnClickSfxTwice\nTriggerNextGame\n"},
    {TARGET_ELEMENT, "disabled", "RegisterHotspot:1;1\nRegisterHotspot:2;2\nDisableHotspot:0\nDisableHotspot:1\n"},
    {TARGET_ANSWERS, "answers",
     "RegisterHotspot:2147483647;1\nRegisterHotspot:100;200\ntriggerAnswer1\ntriggerAnswer4\ntriggerAnswer5\ntriggerAnswer0\n"},
    {TARGET_BUCHSTABENSALAT, "buchstabensalat",
     "letterSelected\npositionSelected\nnextActiveHotspot:3:5\nnextActiveHotspot:\nnextActiveHotspot:-2147483648:x\n"
     "RegisterHotspot:1;2\nUnregisterHotspots\n"},
    {TARGET_CANDLE, "candle", "introductionFinished\nintroductionFinished2\n"},
    {TARGET_CHECK_ANSWERS, "checkanswers", "RegisterHotspot:100;100\nRegisterHotspot:300;100\ntriggerAnswer:7\ntriggerAnswer:\ntriggerAnswer:99999999999\n"},
    {TARGET_FEHLERBILDER, "fehlerbilder", "confirmed\nconfirmed:1\n"},
    {TARGET_GENERIC, "generic", "Resume\nRegisterHotspot:5;5\nQuit\n\n"},
    {TARGET_KARTENDUELL, "kartenduell", "selectedCard:1\nselectedCard:11\nselectedCard:12\nselectedCard:0\nselectedCard:-1\nselectedCard:05\n"},
    {TARGET_KOFFERPACKEN, "kofferpacken", "triggerAnswer:14\ntriggerAnswer:-3\ntriggerAnswer\n"},
    {TARGET_NUM_PAD, "numpad", "RegisterHotspot:100;100\nRegisterHotspot:100;200\nnumPadValueChanged:12,5\nnumPadValueChanged:\ncloseNumPad\n"},
    {TARGET_SORTIEREN, "sortieren", "selectAnswer:1\nselectAnswer:8\nselectAnswer:9\nselectMarker:9\nselectMarker:10\nselectMarker:+1\n"},
    {TARGET_WO_LIEGT_WAS, "woliegtwas", "OnAnswerLockedIn\nOnClick\nOnClickX\n"},
    {TARGET_YES_NO, "yesno", "triggerYes\ntriggerNo\ntriggerMaybe\n"},
    {TARGET_PLAYER, "player", "RegisterHotspot:1;1\nplayOnOverSfx\n"},
};
} // namespace

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    for (const Seed& seed : kSeeds)
    {
        const std::string bytes = std::string(1, static_cast<char>(seed.target)) + seed.messages;
        if (!WriteSeedFile(std::string(folder) + "/" + seed.name, bytes.data(), bytes.size()))
            return 1;
    }
    // Every other widget gets the common commands, which it shares with all movies.
    for (int target = TARGET_ANGLE; target < TARGET_COUNT; ++target)
    {
        const std::string bytes = std::string(1, static_cast<char>(target)) + kGrid + "DisableHotspot:1\nunknown\n";
        if (!WriteSeedFile(std::string(folder) + "/common" + std::to_string(target), bytes.data(), bytes.size()))
            return 1;
    }
    return 0;
}
