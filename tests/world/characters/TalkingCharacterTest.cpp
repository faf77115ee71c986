#include "audio/engine/SoundEngine.h"
#include "audio/voice/VoiceApparatus.h"
#include "audio/voice/VoiceOverPlayer.h"
#include "models/sampling/AnimationControl.h"
#include "platform/sndlib/SndlibStandIn.h"
#include "platform/windows/ManualClock.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/world/characters/CharacterFixture.h"
#include "tools/wavwriter/WavWriter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr float kVoiceFrame = 0.125f;

// The voice-overs on the sound stand-in with a manual clock, their recordings in a temporary folder
// behind "[VO]", spoken by the sample data's characters.
class TalkingCharacterTest : public CharacterFixture
{
protected:
    static constexpr std::int32_t SPEAKER_KIND = 1;

    TalkingCharacterTest()
    {
        SndlibStandIn::Restore();
        FileSystem::GetInstance()->AddShortcut("[VO]", m_folder.Path().string().c_str());
        SoundEngine::GetInstance()->Initialize(SoundEngine::DRIVER_SNDLIB, SPEAKER_KIND);
        SoundEngine::GetInstance()->CreateChannel(VoiceApparatus::VOICE_CHANNEL);
    }
    ~TalkingCharacterTest() override
    {
        SoundEngine::GetInstance()->Shutdown();
        FileSystem::GetInstance()->RemoveShortcut("[VO]");
        SndlibStandIn::Restore();
    }

    // One frame: the clock, the voice-overs, then the character.
    void Frame(VoiceApparatus& voice, Character& character)
    {
        m_clock.AdvanceTicks(std::llround(static_cast<double>(kVoiceFrame) * ManualClock::FREQUENCY));
        voice.Update(kVoiceFrame);
        character.Update(kVoiceFrame);
    }

    static std::vector<std::string> StartedFiles()
    {
        std::vector<std::string> files;
        for (const SndlibStandIn::PlayEvent& event : SndlibStandIn::GetPlayLog())
            if (event.kind == SndlibStandIn::EventKind::Start)
                files.push_back(event.file.substr(event.file.find_last_of("/\\") + 1));
        return files;
    }

    ManualClock m_clock;
    TemporaryFolder m_folder;
};
} // namespace

TEST_F(TalkingCharacterTest, TheJawFollowsTheLineAndTheLabelStaysThreeSeconds)
{
    m_folder.WriteFile("hello.wav", WavWriter::Silence({22050, 1}, 500));
    const std::unique_ptr<Character> presenter = Make("Marvik");
    VoiceOverPlayer nobody;
    {
        VoiceApparatus voice;
        voice.SetSpeakers(presenter.get(), &nobody, &nobody);
        voice.PlayVoiceOverFile("[VO]/hello.wav", 0.0f);

        // Frames of 1/8 s: the half-second line starts in the first and has ended by the sixth.
        Frame(voice, *presenter);
        EXPECT_EQ(StartedFiles(), std::vector<std::string>{"hello.wav"});
        EXPECT_FLOAT_EQ(presenter->GetJawControl()->GetWeight(), 0.9f) << "Marvik talks at 0.9";
        EXPECT_EQ(std::string(presenter->GetSpeechText().GetCString()), "VoiceOver - Marvik: ([VO]/hello.wav) ");
        for (std::int32_t frame = 1; frame < 6; ++frame)
            Frame(voice, *presenter);
        EXPECT_FLOAT_EQ(presenter->GetJawControl()->GetWeight(), 0.0f);
        EXPECT_FALSE(presenter->GetSpeechText().IsEmpty());
        // After three seconds of updates from the line's start (24 frames), the label is gone.
        for (std::int32_t frame = 6; frame < 23; ++frame)
            Frame(voice, *presenter);
        EXPECT_FALSE(presenter->GetSpeechText().IsEmpty());
        Frame(voice, *presenter);
        EXPECT_TRUE(presenter->GetSpeechText().IsEmpty());
    }
}
