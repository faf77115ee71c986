#pragma once

#include "tests/audio/SoundFixture.h"

#include "foundation/core/RandomGenerator.h"

#include <cmath>
#include <string>
#include <vector>

// The sound engine on the stand-in library (SoundFixture) with the music channel, driven frame by frame:
// each frame moves the manual clock on by the frame time and then updates the managers given. The
// engine's generator is seeded, so variant and track choices repeat.
class SoundManagerFixture : public SoundFixture
{
protected:
    static constexpr std::uint32_t SEED = 7;
    // An eighth of a second: exact in float, so sums of frames land on the times the tests name.
    static constexpr float FRAME = 0.125f;

    SoundManagerFixture()
    {
        Engine().CreateChannel(2);
        g_randomGenerator->SetSeed(SEED);
    }

    template <typename... Managers>
    void Frame(float dt, Managers&... managers)
    {
        m_clock.AdvanceTicks(std::llround(static_cast<double>(dt) * ManualClock::FREQUENCY));
        (managers.Update(dt), ...);
    }

    template <typename... Managers>
    void Frames(std::int32_t count, Managers&... managers)
    {
        for (std::int32_t i = 0; i < count; ++i)
            Frame(FRAME, managers...);
    }

    // The file name (without its folder) of a path as the engine or the stand-in holds it.
    static std::string FileName(const std::string& path)
    {
        return path.substr(path.find_last_of("/\\") + 1);
    }

    // The files the stand-in started, in order, with the platform time of each start in milliseconds.
    static std::vector<std::string> StartedFiles()
    {
        std::vector<std::string> files;
        for (const SndlibStandIn::PlayEvent& event : SndlibStandIn::GetPlayLog())
        {
            if (event.kind == SndlibStandIn::EventKind::Start)
                files.push_back(FileName(event.file));
        }
        return files;
    }
    static std::vector<std::int64_t> StartTimes()
    {
        std::vector<std::int64_t> times;
        for (const SndlibStandIn::PlayEvent& event : SndlibStandIn::GetPlayLog())
        {
            if (event.kind == SndlibStandIn::EventKind::Start)
                times.push_back(event.timeMs);
        }
        return times;
    }

    static std::int32_t PlayingVoices()
    {
        std::int32_t playing = 0;
        for (const SndlibStandIn::VoiceState& voice : SndlibStandIn::GetVoices())
            playing += voice.status == SNDLIB_STATUS_PLAYING ? 1 : 0;
        return playing;
    }

    static std::int32_t EffectControls() { return Engine().FindChannel(0)->GetControlCount(); }
};
