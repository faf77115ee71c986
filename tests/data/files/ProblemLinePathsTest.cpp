#include "data/files/FileSystem.h"
#include "foundation/diagnostics/Log.h"
#include "tests/data/files/ShortcutFolder.h"
#include "tests/support/CapturedStandardError.h"
#include "tests/support/ThreadsafeDeathTests.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// A problem as the engine words it, and the line standard error shows for it; "{}" stands for the
// folder on disk that the shortcut "[TP]" names.
struct ProblemLineCase
{
    const char* message;
    const char* shown;
};

constexpr ProblemLineCase kProblemLineCases[] = {
    {"CastTree::Load: Could not load cast from <[TP]/Games/Info.xml>",
     "CastTree::Load: Could not load cast from <{}/Games/Info.xml>"},
    // The engine's separators, the shortcut in other letters, names spelt otherwise than on disk.
    {"MiniGameManager::LoadDescription: '[tp]\\GAMES\\info.XML' cannot be opened; the minigame is skipped",
     "MiniGameManager::LoadDescription: '{}/Games/Info.xml' cannot be opened; the minigame is skipped"},
    // A file that is not there keeps its spelling; the sentence's punctuation stays beside the path.
    {"FlashCursor: could not load [TP]/Gui\\Cursor.swf; the game runs without a Flash cursor",
     "FlashCursor: could not load {}/Gui/Cursor.swf; the game runs without a Flash cursor"},
    {"Pre-compiled shader [TP]\\Shaders\\\\vertex\\ScreenSpace.q7 is damaged.",
     "Pre-compiled shader {}/Shaders/vertex/ScreenSpace.q7 is damaged."},
    // A path relative to the folder the game runs in.
    {"Texture 'DvdPc\\Common\\Gui\\Logo.tga' could not be loaded.", "Texture 'DvdPc/Common/Gui/Logo.tga' could not be loaded."},
    // Words that are no path of the engine's form stay as they are.
    {"Settings: 'Q7Input/Windows/tabletInput' is 'fals' (row [3]), neither \"true\" nor \"false\"",
     "Settings: 'Q7Input/Windows/tabletInput' is 'fals' (row [3]), neither \"true\" nor \"false\""},
};

std::string WithFolder(const std::string& text, const std::string& folder)
{
    std::string result = text;
    for (std::size_t at = result.find("{}"); at != std::string::npos; at = result.find("{}", at + folder.size()))
        result.replace(at, 2, folder);
    return result;
}

// Whether standard error shows each case's line, and only those; says what it showed when not.
bool ProblemLinesNameFilesOnDisk()
{
    const ShortcutFolder folder("[TP]");
    folder.WriteFile("Games/Info.xml", "<Info/>");
    std::string expected;
    for (const ProblemLineCase& problem : kProblemLineCases)
        expected += "velmora: " + WithFolder(problem.shown, folder.Path().lexically_normal().string()) + "\n";

    CapturedStandardError captured(folder / "stderr.txt");
    EnableLogToStandardError(false);
    for (const ProblemLineCase& problem : kProblemLineCases)
        LogDataProblem("%s", problem.message);
    const std::string shown = captured.Finish();
    if (shown == expected)
        return true;
    std::fprintf(stderr, "expected:\n%sshown:\n%s", expected.c_str(), shown.c_str());
    return false;
}
} // namespace

TEST(ProblemLinePaths, StandardErrorNamesEachFileAsItLiesOnDisk)
{
    // In a fresh process: one forked from here would carry the problem lines earlier tests wrote.
    const ScopedThreadsafeDeathTests threadsafe;
    EXPECT_EXIT(std::exit(ProblemLinesNameFilesOnDisk() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}
