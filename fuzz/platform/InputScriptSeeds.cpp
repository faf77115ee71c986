// Writes the seed corpus of the input-script reader's fuzz target into the folder named on the command
// line: the two sample scripts as the sample data has them, as the script writer writes them, and cut
// short.
#include "fuzz/SeedCorpus.h"
#include "platform/input/InputScript.h"
#include "tools/sampledata/SampleScripts.h"

#include <string>

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    const std::string scripts[] = {ProgramRunScript(), ShowRunScript()};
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
