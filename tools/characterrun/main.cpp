// characterrun [--frames=N] [--script=FILE] [--character=ID [--variation=NAME]] DATA_FOLDER
//
// Runs the sample character of the generated sample data (the folder holding "DvdPc") headless for N
// frames of 1/60 s (default 420) under a script of state requests, parameter values and events
// (CharacterScript.h; by default the one below) and prints the transcript: per frame the current state or
// transition of the character's root state machine and a checksum of its world pose, then what the
// stand-in Direct3D device recorded when the character, deformed on the worker thread, was drawn.
//
// With --character, the game-world character of that id (in the outfit NAME, default "Default") plays
// clips instead under a script of clip plays, queued clips, events, mood changes and talking (by default
// the second one below), and the transcript gives per frame the controls with their weights, the events
// that fired and a checksum of the world pose (ClipRun.h).
#include "data/files/FileSystem.h"
#include "models/gr2/Gr2ConversionTables.h"
#include "models/gr2/Gr2Startup.h"
#include "tools/characterrun/CharacterRun.h"
#include "tools/characterrun/ClipRun.h"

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

// The generic clips: standing, a win queued to cross-fade in as the stand ends, its idle behind it,
// talking, a stressed buzzer hit and a normal think by mood, a clip that was never registered, and a
// last cross-faded stand.
constexpr const char* DefaultClipScript = R"(0 register [CHARP]/Animation/Tamo/Generic stand01 loop
0 register [CHARP]/Animation/Tamo/Generic standWin once
0 register [CHARP]/Animation/Tamo/Generic standWinIdle loop
0 register [CHARP]/Animation/Tamo/Test thinkNormal once
0 register [CHARP]/Animation/Tamo/Test buzzerStressedHit once
0 play stand01 cut
30 queue standWin -0.3
30 queue standWinIdle -0.3
30 mark won 0
60 talk
100 silent
200 mood 3
200 moodplay buzzerHit 0
200 mark buzzed -0.1
230 mood 2
230 moodplay think -0.3
230 mark thought 0
240 play missing fade
380 play stand01 fade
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
    std::cerr << "usage: characterrun [--frames=N] [--script=FILE] [--character=ID [--variation=NAME]] DATA_FOLDER\n";
    return 2;
}

int Run(std::int32_t frames, const std::string& scriptText, const std::string& id, const std::string& variation)
{
    std::vector<CharacterCommand> script;
    std::string error;
    if (!ParseCharacterScript(scriptText, script, error))
    {
        std::cerr << "characterrun: script " << error << "\n";
        return 1;
    }
    if (!id.empty())
    {
        ClipRun clips;
        if (!clips.Load(id, variation, error))
        {
            std::cerr << "characterrun: " << error << "\n";
            return 1;
        }
        for (std::int32_t frame = 0; frame < frames; ++frame)
            clips.RunFrame(frame, script, std::cout);
        return 0;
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
    std::string scriptText;
    bool scriptGiven = false;
    std::string dataFolder;
    std::string id;
    std::string variation = "Default";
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
            scriptGiven = true;
        }
        else if (StartsWith(argument, "--character=", value))
            id = value;
        else if (StartsWith(argument, "--variation=", value))
            variation = value;
        else if (dataFolder.empty() && argument.rfind("--", 0) != 0)
            dataFolder = argument;
        else
            return Usage();
    }
    if (dataFolder.empty() || frames < 0)
        return Usage();
    if (!scriptGiven)
        scriptText = id.empty() ? DefaultScript : DefaultClipScript;

    FileSystem& files = *FileSystem::GetInstance();
    files.AddShortcut("[PP]", (dataFolder + "/DvdPc").c_str());
    files.AddShortcut("[CHARP]", "[PP]/Common/Characters");
    files.AddShortcut("[MP]", "[PP]/Common/Materials/Definitions");
    InitializeGr2();
    Gr2Conversion::InitTables();
    return Run(frames, scriptText, id, variation);
}
