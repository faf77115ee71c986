// Writes the seed corpus of the input-script reader's fuzz target into the folder named on the command
// line: the two sample scripts as the sample data has them and a minigame side's script with held game
// actions and raw motion (as the minigame driver plays them), each as written, as the script writer
// writes it, and cut short.
#include "fuzz/SeedCorpus.h"
#include "platform/input/InputScript.h"
#include "tools/sampledata/SampleScripts.h"

#include <string>

namespace
{
// A side of a sample quiz: buzz half a second into each question, answer with the second direction, and
// swing the mouse once.
constexpr const char* kMiniGameSideScript = "# player one\n"
                                            "on \"minigame enters QUESTION\" every after 30 action 0x40574007 0 1\n"
                                            "on \"minigame enters ANSWER\" every after 2 action 0x40554005 0 1 for 2\n"
                                            "at 600 motion 0 25.5 -4 for 12\n"
                                            "at 700 pointer 639 359\n"
                                            "at 701 callback HudPlayerLeft.swf onClick\n";
} // namespace

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    const std::string scripts[] = {ProgramRunScript(1), PracticeRunScript(), ShowRunScript(1), kMiniGameSideScript};
    int index = 0;
    for (const std::string& text : scripts)
    {
        InputScript script;
        InputScriptError error;
        if (!ReadInputScript(text, script, error))
            return 1;
        const std::string written = FormatInputScript(script);
        const std::string stem = std::string(folder) + "/script" + std::to_string(index++);
        if (!WriteSeedFile(stem + ".txt", text.data(), text.size()) ||
            !WriteSeedFile(stem + "-written.txt", written.data(), written.size()) ||
            !WriteSeedFile(stem + "-cut.txt", text.data(), text.size() / 2))
            return 1;
    }
    return 0;
}
