// characterrun [--frames=N] [--script=FILE] DATA_FOLDER
//
// Runs the sample character of the generated sample data (the folder holding "DvdPc") headless for N
// frames of 1/60 s (default 420) under a script of state requests, parameter values and events
// (CharacterScript.h; by default the one below) and prints the transcript: per frame the current state or
// transition of the character's root state machine and a checksum of its world pose, then what the
// stand-in Direct3D device recorded when the character, deformed on the worker thread, was drawn.
#include "data/files/FileSystem.h"
#include "models/gr2/Gr2ConversionTables.h"
#include "models/gr2/Gr2Startup.h"
#include "models/modelfile/Gr2LookupTables.h"
#include "tools/characterrun/CharacterRun.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace
{
constexpr std::int32_t DefaultFrames = 420;

// Standing, walking off and stopping; a wave on the event (a request while its transition runs is
// refused); a cheer on request; then a forced, an immediate and a named change.
constexpr const char* DefaultScript = R"(30 parameter Parameters Speed 0.8
90 parameter Parameters Speed 0
150 event Events Wave
152 request Cheer
280 request Cheer
330 force Think
360 immediate Idle
370 transition Lose
)";

CharacterRunPaths SampleCharacter()
{
    CharacterRunPaths paths;
    paths.model = "[CHARP]/SchoolTeacher/SchoolTeacher.gr2";
    paths.graph = "[CHARP]/Animation/SchoolTeacher/General/SchoolTeacherGeneral.gsf";
    paths.animationFolder = "[CHARP]/Animation/SchoolTeacher/General/";
    return paths;
}

bool StartsWith(const std::string& text, const char* prefix, std::string& rest)
{
    const std::string start = prefix;
    if (text.compare(0, start.size(), start) != 0)
        return false;
    rest = text.substr(start.size());
    return true;
}

int Usage()
{
    std::cerr << "usage: characterrun [--frames=N] [--script=FILE] DATA_FOLDER\n";
    return 2;
}

int Run(std::int32_t frames, const std::string& scriptText)
{
    std::vector<CharacterCommand> script;
    std::string error;
    if (!ParseCharacterScript(scriptText, script, error))
    {
        std::cerr << "characterrun: script " << error << "\n";
        return 1;
    }
    CharacterRun run;
    if (!run.Load(SampleCharacter(), error))
    {
        std::cerr << "characterrun: " << error << "\n";
        return 1;
    }
    for (std::int32_t frame = 0; frame < frames; ++frame)
        run.RunFrame(frame, script, std::cout);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    std::int32_t frames = DefaultFrames;
    std::string scriptText = DefaultScript;
    std::string dataFolder;
    for (int a = 1; a < argc; ++a)
    {
        const std::string argument = argv[a];
        std::string value;
        if (StartsWith(argument, "--frames=", value))
            frames = std::atoi(value.c_str());
        else if (StartsWith(argument, "--script=", value))
        {
            std::ifstream file(value);
            if (!file)
                return Usage();
            scriptText.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
        else if (dataFolder.empty() && argument.rfind("--", 0) != 0)
            dataFolder = argument;
        else
            return Usage();
    }
    if (dataFolder.empty() || frames < 0)
        return Usage();

    FileSystem& files = *FileSystem::GetInstance();
    files.AddShortcut("[PP]", (dataFolder + "/DvdPc").c_str());
    files.AddShortcut("[CHARP]", "[PP]/Common/Characters");
    InitializeGr2();
    Gr2LookupTables conversionTables;
    Gr2Conversion::FillTables(conversionTables);
    conversionTables.Install();
    return Run(frames, scriptText);
}
