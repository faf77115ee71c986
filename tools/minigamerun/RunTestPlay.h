#pragma once

#include "tools/minigamerun/MiniGameRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

// For the driver's tests: one whole run of the options over the build's sample data and sample
// minigames; its transcript as text, its status and, when asked, the frames it played.
//
//   MiniGameRunStatus status = MiniGameRunStatus::FrameBound;
//   const std::string transcript = PlayRunTranscript(options, status);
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
