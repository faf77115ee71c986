#pragma once

#include "audio/engine/SoundStreamData.h"
#include "audio/music/MusicManager.h"
#include "audio/voice/SpeakingCharacter.h"
#include "audio/voice/VoiceApparatus.h"
#include "audio/voice/VoiceApparatusSettings.h"
#include "audio/voice/VoiceOverPlayer.h"
#include "audio/voice/VoiceOverWorld.h"
#include "tests/audio/SoundManagerFixture.h"
#include "tools/voicetable/VoiceTableWriter.h"

#include <optional>
#include <string>
#include <vector>

// A character that writes what is done to it into a shared diary: "Tamo: talks", "Tamo: stops",
// "Tamo: label 3.0 VoiceOver - ...".
class RecordingCharacter final : public SpeakingCharacter
{
public:
    RecordingCharacter(const char* id, std::vector<std::string>& diary) : m_id(id), m_diary(diary) {}

    String GetCharacterId() const override { return String(m_id); }
    void StartChinWag() override
    {
        talking = true;
        Write("talks");
    }
    void StopChinWag() override
    {
        talking = false;
        Write("stops");
    }
    void SetSpeechLabel(const String& text, float seconds) override
    {
        label = text.GetCString();
        labelSeconds = seconds;
        Write("label " + label);
    }

    bool talking = false;
    std::string label;
    float labelSeconds = 0.0f;

private:
    void Write(const std::string& entry) { m_diary.push_back(std::string(m_id) + ": " + entry); }

    const char* m_id;
    std::vector<std::string>& m_diary;
};

class FakePlayer final : public VoiceOverPlayer
{
public:
    std::int32_t GetNameNumber() const override { return nameNumber; }
    bool IsFemale() const override { return female; }
    SpeakingCharacter* GetMainCharacter() const override { return main; }
    SpeakingCharacter* GetOverrideCharacter() const override { return overrideCharacter; }
    bool UsesOverrideCharacter() const override { return usesOverride; }

    std::int32_t nameNumber = 1;
    bool female = false;
    SpeakingCharacter* main = nullptr;
    SpeakingCharacter* overrideCharacter = nullptr;
    bool usesOverride = false;
};

// The game around the voice-overs as a test scripts it: a fast-forward flag, a save data that holds
// counters (or none), and an asset loader that loads at once or when the test says so.
class FakeVoiceOverWorld final : public VoiceOverWorld
{
public:
    bool IsFastForwarding() const override { return fastForward; }
    SoundStreamData* RequestSoundStream(const String& path) override
    {
        requested.push_back(path.GetCString());
        if (!deferLoading)
            return VoiceOverWorld::RequestSoundStream(path);
        SoundStreamData* data = SoundEngine::GetInstance()->GetStream(path);
        data->AddReference();
        pending.push_back(data);
        return data;
    }
    void RestoreIndexList(std::vector<std::uint32_t>& list) override
    {
        if (saved)
            CopyIndexList(*saved, list);
    }
    void StoreIndexList(const std::vector<std::uint32_t>& list) override { saved = list; }

    // The asset loader's thread: loads what was requested since.
    void LoadPending()
    {
        for (SoundStreamData* data : pending)
        {
            SoundEngine::GetInstance()->LoadData(data);
            data->Release();
        }
        pending.clear();
    }

    bool fastForward = false;
    bool deferLoading = false;
    std::optional<std::vector<std::uint32_t>> saved;
    std::vector<std::string> requested;
    std::vector<SoundStreamData*> pending;
};

// The sound engine on the stand-in library (SoundManagerFixture) with the voice channel, the music manager
// the voice-overs duck, the fake world installed, the moderator and two players (a man and a woman with their characters), and voice-over
// tables written into "[CP]/MiniGames/Common/VoiceOvers/" with the table writer.
class VoiceApparatusFixture : public SoundManagerFixture
{
protected:
    static constexpr const char* kFolder = "[CP]/MiniGames/Common/VoiceOvers";
    static constexpr const char* kTable = "[CP]/MiniGames/Common/VoiceOvers/Table.csv";
    // Every recording the tests write is half a second long.
    static constexpr std::uint32_t kVoiceMilliseconds = 500;

    VoiceApparatusFixture()
    {
        Engine().CreateChannel(VoiceApparatus::VOICE_CHANNEL);
        MusicManager::SetInstance(&m_music);
        VoiceOverWorld::SetInstance(&m_world);
        m_savedPropability = VoiceApparatusSettings::Get().namePropability;
        m_man.main = &m_strongGuy;
        m_man.nameNumber = 1;
        m_woman.main = &m_hippyGirl;
        m_woman.female = true;
        m_woman.nameNumber = 2;
    }

    ~VoiceApparatusFixture() override
    {
        m_world.LoadPending();
        VoiceApparatusSettings::Get().namePropability = m_savedPropability;
        VoiceOverWorld::SetInstance(nullptr);
        MusicManager::SetInstance(nullptr);
    }

    // Writes the table, with further raw text after its rows, and a recording for each of its rows.
    void WriteTable(const std::vector<VoiceTableWriter::Row>& rows, const std::string& raw = "")
    {
        for (const VoiceTableWriter::Row& row : rows)
            WriteVoice(row.file);
        WriteFile("Data/Common/MiniGames/Common/VoiceOvers/Table.csv", VoiceTableWriter::Write(rows) + raw);
    }
    void WriteVoice(const std::string& name)
    {
        if (!name.empty())
            WriteWav("MiniGames/Common/VoiceOvers/" + name + ".wav", kVoiceMilliseconds);
    }

    // An apparatus with the moderator and the two players, its table loaded.
    void Load(VoiceApparatus& voice, const std::vector<VoiceTableWriter::Row>& rows)
    {
        WriteTable(rows);
        voice.SetSpeakers(&m_moderator, &m_man, &m_woman);
        ASSERT_TRUE(voice.LoadVoiceOvers(kTable, kFolder, false));
    }

    // The queued voice-overs, as "<text> @<offset in ms>", from the log lines.
    std::vector<std::string> Queued() const
    {
        const std::string prefix = "Queueing VoiceOver (Offset: ";
        std::vector<std::string> queued;
        for (const std::string& message : m_log.Messages())
        {
            if (message.rfind(prefix, 0) != 0)
                continue;
            const std::size_t offsetEnd = message.find("ms Text: ");
            const std::size_t textStart = message.find(") ", offsetEnd) + 2;
            queued.push_back(message.substr(textStart, message.size() - textStart - 1) + " @" +
                             message.substr(prefix.size(), offsetEnd - prefix.size()));
        }
        return queued;
    }

    std::vector<std::string> m_diary;
    RecordingCharacter m_moderator{"Moderator", m_diary};
    RecordingCharacter m_tamo{"Tamo", m_diary};
    RecordingCharacter m_strongGuy{"StrongGuy", m_diary};
    RecordingCharacter m_hippyGirl{"HippyGirl", m_diary};
    FakePlayer m_man;
    FakePlayer m_woman;
    FakeVoiceOverWorld m_world;
    MusicManager m_music;

private:
    float m_savedPropability = 0.0f;
};
