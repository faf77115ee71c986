#include "tools/sampledata/SampleScripts.h"

#include "tools/sampledata/SampleFolder.h"

std::string ProgramRunScript()
{
    return "# The program's own run (scripts/run.sh): through the start-up screens into the main menu, a\n"
           "# look at the minigame selection, the shop and the credits, and out through the profile screen.\n"
           "start 2026-12-15 10:00:00\n"
           "\n"
           "# The last start-up screen waits for the start action.\n"
           "on \"startup ready\" key RETURN press\n"
           "on \"state loaded MainMenuState\" pointer 640 360\n"
           "\n"
           "# Profile 0; a practice game against the computer: a name, a character, the minigame selection\n"
           "# (the program ships no minigame yet, so it stays empty), then back to the main screen.\n"
           "on \"menu screen 0\" after 10 callback Profile.swf triggerProfile0\n"
           "on \"menu screen 1\" after 10 callback MainMenu.swf triggerTrainingMode\n"
           "on \"menu screen 2\" after 10 callback TeamSelection.swf selectAI\n"
           "on \"menu screen 3\" after 10 callback NameSelection.swf TriggerConfirmName\n"
           "on \"menu screen 4\" after 10 callback CharacterSelection.swf triggerCharacterConfirm\n"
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
           "on \"state loaded GameEndState\" after 120 key RETURN press\n"
           "\n"
           "# Back in the main menu: the profile screen's exit ends the game.\n"
           "on \"state loaded MainMenuState\" after 30 key ESCAPE press\n"
           "on \"menu screen 0\" after 10 callback Profile.swf triggerExit\n"
           "\n"
           "# Should a step find nothing to do, the run still ends.\n"
           "on \"state unknown\" after 30 quit\n"
           "at 20000 quit\n";
}

std::string ShowRunScript()
{
    return "# A show of the sample minigames (the show's test program links them).\n"
           "start 2026-12-15 10:00:00\n"
           "\n"
           "on \"startup ready\" key RETURN down\n"
           "on \"startup ready\" after 2 key RETURN up\n"
           "on \"state loaded MainMenuState\" after 60 quit\n"
           "at 18000 quit\n";
}

bool WriteSampleScripts(const SampleFolder& folder)
{
    return folder.WriteText("scripts/run.txt", ProgramRunScript()) &&
           folder.WriteText("scripts/show.txt", ShowRunScript());
}
