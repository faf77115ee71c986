#include "tools/sampledata/SampleScripts.h"

#include "tools/sampledata/SampleFolder.h"

namespace
{
// The button-mashing practice game's human side: ready, then 100 presses 10 frames apart, each let go
// 5 frames later, from the start of each minute.
std::string ButtonMashingPracticeEntries()
{
    std::string entries = "on \"minigame enters READY UP\" after 10 action 0x40574006 0 1\n";
    for (int press = 0; press < 100; ++press)
    {
        const std::string after = std::to_string(5 + 10 * press);
        const std::string release = std::to_string(10 + 10 * press);
        entries += "on \"minigame enters BUTTON MASHING\" every after " + after + " action 0x40574032 0 1\n";
        entries += "on \"minigame enters BUTTON MASHING\" every after " + release + " action 0x40574033 0 1\n";
    }
    return entries;
}
} // namespace

std::string ProgramRunScript()
{
    return "# The program's own run (scripts/run.sh): through the start-up screens into the main menu, a\n"
           "# practice game of button mashing from the minigame selection, the shop and the credits, and out\n"
           "# through the profile screen.\n"
           "start 2026-12-15 10:00:00\n"
           "\n"
           "# The last start-up screen waits for the start action.\n"
           "on \"startup ready\" key RETURN press\n"
           "on \"state loaded MainMenuState\" pointer 640 360\n"
           "\n"
           "# Profile 0; a practice game against the computer: a name, a character, the minigame selection\n"
           "# (its first game, button mashing, started from its tutorial screen), then back to the main screen.\n"
           "on \"menu screen 0\" after 10 callback Profile.swf triggerProfile0\n"
           "on \"menu screen 1\" after 10 callback MainMenu.swf triggerTrainingMode\n"
           "on \"menu screen 2\" after 10 callback TeamSelection.swf selectAI\n"
           "on \"menu screen 3\" after 10 callback NameSelection.swf TriggerConfirmName\n"
           "on \"menu screen 4\" after 10 callback CharacterSelection.swf triggerCharacterConfirm\n"
           "on \"menu screen 5\" after 30 callback MinigameSelection.swf StartMinigame\n"
           "on \"manager run state 2 KnoepfchenDrueckenMiniGame\" after 300 callback Pregame.swf triggerStart\n" +
           ButtonMashingPracticeEntries() +
           "on \"menu screen 5\" after 30 key ESCAPE press\n"
           "on \"menu screen 4\" after 10 key ESCAPE press\n"
           "on \"menu screen 3\" after 10 key ESCAPE press\n"
           "on \"menu screen 2\" after 10 key ESCAPE press\n"
           "\n"
           "# The shop, left again; the options and the credits, skipped.\n"
           "on \"menu screen 1\" after 10 callback MainMenu.swf triggerUnlockables\n"
           "on \"state loaded UnlockablesMenuState\" after 60 key ESCAPE press\n"
           "on \"state pop UnlockablesMenuState\" after 30 callback MainMenu.swf triggerOptions\n"
           "on \"menu screen 7\" after 10 callback Options.swf triggerCredits\n"
           "on \"state loaded GameEndState\" after 60 key ESCAPE press\n"
           "\n"
           "# Back in the main menu: the profile screen's exit ends the game.\n"
           "on \"menu screen 1\" after 10 key ESCAPE press\n"
           "on \"menu screen 0\" after 10 callback Profile.swf triggerExit\n"
           "\n"
           "# Should a step find nothing to do, the run still ends.\n"
           "on \"state unknown\" after 30 quit\n"
           "at 20000 quit\n";
}

std::string ShowRunScript()
{
    return "# A practice game and a whole show of the sample minigames, for the program linked with them\n"
           "# (tests/exe/show): the start-up screens, profile 0, a practice game against the computer back\n"
           "# to the minigame selection, then a show of sixteen games with a pause in the middle, its score\n"
           "# screens, the end screen's credits, and out through the profile screen.\n"
           "start 2026-12-15 10:00:00\n"
           "\n"
           "on \"startup ready\" key RETURN press\n"
           "on \"state loaded MainMenuState\" pointer 640 360\n"
           "on \"menu screen 0\" after 10 callback Profile.swf triggerProfile0\n"
           "\n"
           "# Practice against the computer: the first sample game of the selection.\n"
           "on \"menu screen 1\" after 10 callback MainMenu.swf triggerTrainingMode\n"
           "on \"menu screen 2\" after 10 callback TeamSelection.swf selectAI\n"
           "on \"menu screen 3\" after 10 callback NameSelection.swf TriggerConfirmName\n"
           "on \"menu screen 4\" after 10 callback CharacterSelection.swf triggerCharacterConfirm\n"
           "on \"menu screen 5\" after 30 callback MinigameSelection.swf StartMinigame\n"
           "\n"
           "# Every game: the tutorial screen's start, the intros skipped and the players ready with the\n"
           "# action key, the score screen continued.\n"
           "on \"tutorial screen 4\" every after 5 callback Pregame.swf triggerStart\n"
           "on \"manager run state 3\" every after 30 key Z press\n"
           "on \"manager run state 3\" every after 90 key Z press\n"
           "on \"manager run state 3\" every after 150 key Z press\n"
           "on \"manager run state 3\" every after 210 key Z press\n"
           "on \"score screen\" every after 30 callback Score.swf TriggerNextGame\n"
           "\n"
           "# Back in the minigame selection after the practice game: to the main screen, and a show.\n"
           "on \"menu screen 5\" after 30 key ESCAPE press\n"
           "on \"menu screen 4\" after 10 key ESCAPE press\n"
           "on \"menu screen 3\" after 10 key ESCAPE press\n"
           "on \"menu screen 2\" after 10 key ESCAPE press\n"
           "on \"menu screen 1\" after 10 callback MainMenu.swf triggerShowMode\n"
           "on \"menu screen 2\" after 10 callback TeamSelection.swf NumberOfPlayersTeam1\n"
           "on \"menu screen 3\" after 10 callback NameSelection.swf TriggerConfirmName\n"
           "on \"menu screen 4\" after 10 callback CharacterSelection.swf triggerCharacterConfirm\n"
           "\n"
           "# The show's intro, skipped.\n"
           "on \"manager state 5\" after 30 key Z press\n"
           "\n"
           "# A pause in the eighth game: the music volume set and confirmed, then back to the game.\n"
           "on \"show game 8\" after 60 key ESCAPE press\n"
           "on \"state loaded PauseState\" every after 10 callback PauseMenu.swf triggerOptions\n"
           "on \"state loaded PauseState\" every after 20 callback PauseMenu.swf UpdateMusicVolume\n"
           "on \"state loaded PauseState\" every after 30 callback PauseMenu.swf triggerConfirm\n"
           "on \"state loaded PauseState\" every after 40 callback PauseMenu.swf triggerResume\n"
           "\n"
           "# The end screen's credits, skipped; back in the main menu, out through the profile screen.\n"
           "on \"state loaded GameEndState\" every after 60 key ESCAPE press\n"
           "on \"menu screen 1\" after 10 key ESCAPE press\n"
           "on \"menu screen 0\" after 10 callback Profile.swf triggerExit\n"
           "\n"
           "# Should a step find nothing to do, the run still ends.\n"
           "on \"state unknown\" after 30 quit\n"
           "at 40000 quit\n";
}

bool WriteSampleScripts(const SampleFolder& folder)
{
    return folder.WriteText("scripts/run.txt", ProgramRunScript()) &&
           folder.WriteText("scripts/show.txt", ShowRunScript());
}
