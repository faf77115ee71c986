#pragma once

#include "tools/minigamerun/MiniGameRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

// What the games' driver tests share: one whole run over the build's sample data, and counting lines in
// its transcript.
//
//   MiniGameRunStatus status;  std::int64_t frames = 0;
//   const std::string transcript = PlayRunToEnd(options, status, frames);
//   EXPECT_EQ(CountInTranscript(transcript, " quiz buzz 0"), 3u);

// Loads the run (a failed load fails the test) and plays it; the transcript, the run's end and its frames.
inline std::string PlayRunToEnd(const MiniGameRunOptions& options, MiniGameRunStatus& status, std::int64_t& frames)
{
    MiniGameRun run(MiniGameRun::SampleDataFolder(), MiniGameRun::SampleGamesFolder());
    std::string error;
    EXPECT_TRUE(run.Load(options, error)) << error;
    std::ostringstream transcript;
    status = run.Play(transcript);
    frames = run.GetFrame();
    return transcript.str();
}

// How often the text stands in the transcript.
inline std::int32_t CountInTranscript(const std::string& transcript, const std::string& text)
{
    std::int32_t count = 0;
    for (std::size_t at = transcript.find(text); at != std::string::npos; at = transcript.find(text, at + 1))
        ++count;
    return count;
}
