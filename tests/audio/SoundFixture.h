#pragma once

#include "audio/engine/SoundChannel.h"
#include "audio/engine/SoundControl.h"
#include "audio/engine/SoundEngine.h"
#include "audio/engine/SoundSampleData.h"
#include "audio/engine/SoundStreamData.h"
#include "data/files/FileSystem.h"
#include "foundation/text/PathUtil.h"
#include "platform/sndlib/SndlibStandIn.h"
#include "platform/windows/ManualClock.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/support/CapturedLog.h"
#include "tools/wavwriter/WavWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// The sound engine started on the stand-in sound library with a manual clock, over a temporary data
// folder: "[CP]" is its "Data/Common/" folder, and the file-name resolver maps a path to its
// compressed twin in "Data/Pc/" with the extension "cwav", as the game's does. Shutting down at the
// end, the engine must find every control and data released.
class SoundFixture : public ::testing::Test
{
protected:
    static constexpr std::int32_t SPEAKER_KIND = 1;

    SoundFixture()
    {
        SndlibStandIn::Restore();
        FileSystem::GetInstance()->AddShortcut("[CP]", String((m_folder.Path().string() + "/Data/Common/").c_str()));
        Engine().SetFileNameResolver(SoundEngine::FileNameResolver(&CompressedTwin));
        Engine().Initialize(SoundEngine::DRIVER_SNDLIB, SPEAKER_KIND);
    }

    ~SoundFixture() override
    {
        Engine().Shutdown();
        Engine().SetFileNameResolver(SoundEngine::FileNameResolver());
        FileSystem::GetInstance()->RemoveShortcut("[CP]");
        EXPECT_FALSE(m_log.Contains("Unreleased")) << "a test left a control or a data behind";
        EXPECT_EQ(SndlibStandIn::GetLiveHandleCount(), 0u);
        SndlibStandIn::Restore();
    }

    static SoundEngine& Engine() { return *SoundEngine::GetInstance(); }

    // Shuts the engine down and starts it again with another driver kind and speaker kind.
    static void Restart(std::int32_t driverKind, std::int32_t speakerKind = SPEAKER_KIND)
    {
        Engine().Shutdown();
        Engine().Initialize(driverKind, speakerKind);
    }

    // "Data\Common\" becomes "Data\Pc\", the extension "cwav".
    static String CompressedTwin(const String& path)
    {
        String twin = FileSystem::GetInstance()->ResolvePath(path);
        twin.ReplaceNoCase("\\Common\\", "\\Pc\\");
        return PathUtil::ReplaceExtension(twin, "cwav");
    }

    // Writes a mono 22050 Hz silence of the given length under "Data/Common/".
    void WriteWav(const std::string& name, std::uint32_t milliseconds)
    {
        m_folder.WriteFile("Data/Common/" + name, WavWriter::Silence({22050, 1}, milliseconds));
    }

    void WriteFile(const std::string& relative, const std::string& bytes) { m_folder.WriteFile(relative, bytes); }

    // The messages the file system logs when it opens the file.
    std::size_t OpenCount(const std::string& name) const
    {
        const std::vector<std::string> messages = m_log.Messages();
        return static_cast<std::size_t>(std::count_if(messages.begin(), messages.end(), [&name](const std::string& m) {
            return m.rfind("Open filename=", 0) == 0 && m.find(name) != std::string::npos;
        }));
    }

    // The only live handle of the stand-in.
    static SndlibStandIn::VoiceState Voice()
    {
        const std::vector<SndlibStandIn::VoiceState> voices = SndlibStandIn::GetVoices();
        EXPECT_EQ(voices.size(), 1u);
        return voices.empty() ? SndlibStandIn::VoiceState{} : voices.front();
    }

    static std::vector<SndlibStandIn::EventKind> PlayedKinds()
    {
        std::vector<SndlibStandIn::EventKind> kinds;
        for (const SndlibStandIn::PlayEvent& event : SndlibStandIn::GetPlayLog())
            kinds.push_back(event.kind);
        return kinds;
    }

    CapturedLog m_log;
    ManualClock m_clock;
    TemporaryFolder m_folder;
};
