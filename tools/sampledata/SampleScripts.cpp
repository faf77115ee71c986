#include "tools/sampledata/SampleScripts.h"

#include "tools/sampledata/SampleFolder.h"

std::string ProgramRunScript()
{
    return "# The program's own run (scripts/run.sh): the start-up screens, the main menu, and out again.\n"
           "start 2026-12-15 10:00:00\n"
           "\n"
           "# The last start-up screen waits for the start action.\n"
           "on \"startup ready\" key RETURN down\n"
           "on \"startup ready\" after 2 key RETURN up\n"
           "\n"
           "# Leave a minute after the main menu has come up, or at the latest after five minutes.\n"
           "on \"state loaded MainMenuState\" after 60 quit\n"
           "at 18000 quit\n";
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
