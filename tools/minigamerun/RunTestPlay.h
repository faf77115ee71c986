#pragma once

#include "tools/minigamerun/MiniGameRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// For the driver's tests: one whole run of the options over the build's sample data and sample
// minigames (its transcript as text, its status and, when asked, the frames it played), two runs of a
// scripted player one compared, the summary's points and counting lines in a transcript.
//
//   MiniGameRunStatus status = MiniGameRunStatus::FrameBound;
//   const std::string transcript = PlayRunTranscript(options, status);
//   EXPECT_EQ(CountInTranscript(transcript, " quiz buzz 0"), 3);
inline std::string PlayRunTranscript(const MiniGameRunOptions& options, MiniGameRunStatus& status,
                                     std::int64_t* frames = nullptr)
{
    MiniGameRun run(MiniGameRun::SampleDataFolder(), MiniGameRun::SampleGamesFolder());
    std::string error;
    EXPECT_TRUE(run.Load(options, error)) << error;
    std::ostringstream transcript;
    status = run.Play(transcript);
    if (frames != nullptr)
        *frames = run.GetFrame();
    return transcript.str();
}

// Player one played by the input script's text (written to a temporary file of the name) in two runs of
// the options: both reach game over with the same transcript, which is returned.
//
//   const std::string transcript = PlayScriptedRunTwice(options, "fremdsprachen", "on \"quiz language\" ...\n");
inline std::string PlayScriptedRunTwice(MiniGameRunOptions options, const std::string& name, const std::string& script)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("velmora_" + name + "_run_" + std::to_string(getpid()) + ".script");
    std::ofstream(file, std::ios::trunc) << script;
    options.first = {MiniGameSide::Kind::Script, file.string()};
    MiniGameRunStatus status[2] = {MiniGameRunStatus::FrameBound, MiniGameRunStatus::FrameBound};
    const std::string once = PlayRunTranscript(options, status[0]);
    const std::string again = PlayRunTranscript(options, status[1]);
    std::filesystem::remove(file);
    EXPECT_EQ(status[0], MiniGameRunStatus::GameOver);
    EXPECT_EQ(status[1], MiniGameRunStatus::GameOver);
    EXPECT_EQ(once, again);
    return once;
}

// The points of the transcript's summary line ("summary frames <n> seconds <s> points <a>:<b> ..."); false
// without one.
inline bool SummaryPointsInTranscript(const std::string& transcript, int& first, int& second)
{
    const std::size_t summary = transcript.find(" summary frames ");
    if (summary == std::string::npos)
        return false;
    return std::sscanf(transcript.c_str() + transcript.find(" points ", summary), " points %d:%d", &first, &second) == 2;
}

// How often the text stands in the transcript.
inline std::int32_t CountInTranscript(const std::string& transcript, const std::string& text)
{
    std::int32_t count = 0;
    for (std::size_t at = transcript.find(text); at != std::string::npos; at = transcript.find(text, at + 1))
        ++count;
    return count;
}
