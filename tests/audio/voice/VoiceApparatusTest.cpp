#include "audio/music/MusicManager.h"
#include "tests/audio/VoiceApparatusFixture.h"

#include <gmock/gmock.h>

#include <filesystem>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Row = VoiceTableWriter::Row;

namespace
{
// Serves as the text of the placeholder that is queued when no row of TIE fits.
constexpr const char* kNoFittingLine = "None of the voice-overs ID_TIE is for PVP mode and/or matches the gender required!";

class VoiceApparatusTest : public VoiceApparatusFixture
{
protected:
    // Frames of FRAME seconds; the events the handlers receive are written down with the time in ms.
    void Run(VoiceApparatus& voice, std::int32_t frames)
    {
        for (std::int32_t i = 0; i < frames; ++i)
        {
            // Time moves before the update, so what the first frame does is stamped 125, not 0.
            m_milliseconds += static_cast<std::int32_t>(FRAME * 1000.0f);
            Frame(FRAME, voice);
        }
    }

public:
    // The handlers, public so that the tests can bind them.
    void OnName(const String& name) { m_events.push_back(std::string(name.GetCString()) + " " + std::to_string(m_milliseconds)); }
    void OnCode(std::int32_t code) { m_events.push_back("code " + std::to_string(code) + " " + std::to_string(m_milliseconds)); }
    void OnCallback() { m_events.push_back("callback " + std::to_string(m_milliseconds)); }
    void OnNameAndQueue(const String& name)
    {
        OnName(name);
        m_queueOnName->QueueEventCode(2, 0.0f);
    }

protected:
    void BindHandlers(VoiceApparatus& voice)
    {
        voice.SetNamedEventHandler(VoiceApparatus::NamedEventHandler(this, &VoiceApparatusTest::OnName));
        voice.SetCodeEventHandler(VoiceApparatus::CodeEventHandler(this, &VoiceApparatusTest::OnCode));
    }

    // The texts of the queued voice-overs without their offsets.
    std::vector<std::string> QueuedTexts() const
    {
        // An item reads like "a1! @250.00"; the cut is at the last " @", so one inside the text
        // would stay.
        std::vector<std::string> texts;
        for (const std::string& item : Queued())
            texts.push_back(item.substr(0, item.rfind(" @")));
        return texts;
    }

    // What the log says from the first message that starts with the text on.
    std::vector<std::string> MessagesFrom(const std::string& first) const
    {
        // rfind from position 0 matches only at the start of a message. Without a match, start is
        // the end and the result is empty, so a comparison with expected messages simply fails.
        const std::vector<std::string> messages = m_log.Messages();
        auto start = std::find_if(messages.begin(), messages.end(), [&first](const std::string& m) { return m.rfind(first, 0) == 0; });
        return {start, messages.end()};
    }

    // Time since the first frame. Only Run advances it and nothing resets it, so times go on
    // across several Runs of a test.
    std::int32_t m_milliseconds = 0;
    std::vector<std::string> m_events;
    // Read unchecked by OnNameAndQueue, so it has to be set before the first named event is
    // handled.
    VoiceApparatus* m_queueOnName = nullptr;
};

// Builds a row whose text is the file name and "!", so that queued texts tell which row was
// chosen: file "A" gives "A!". An empty file gives an empty text. Gender, name and speaker come in
// another order here than in Row, which takes speaker, gender, name.
Row Line(const char* description, const char* number, const char* mode, const char* file, const char* gender = "",
         const char* name = "", const char* speaker = "")
{
    return Row{description, number, mode, file, std::string(file) == "" ? "" : std::string(file) + "!", speaker, gender, name};
}
} // namespace

// The counter points at the variant to look at next, and skipped rows move it too. Not the host,
// with modes y, x and empty: A is said and the counter is 1; B is skipped, C is said and it wraps
// to 0; A is said again, 1. For the host A is skipped and B leaves it at 2, then C at 0, then B at
// 2.
TEST_F(VoiceApparatusTest, LinesAreChosenInTurnByModeAndGender)
{
    struct ChoiceCase
    {
        const char* what;
        std::vector<Row> rows;
        bool host;
        bool female;
        // One play each.
        std::vector<std::string> spoken;
        std::uint32_t counter;
    };
    const std::vector<Row> modes = {Line("TIE", "", "y", "A"), Line("TIE", "", "x", "B"), Line("TIE", "", "", "C")};
    const std::vector<Row> genders = {Line("TIE", "", "", "M", "m"), Line("TIE", "", "", "F", "f"), Line("TIE", "", "", "N")};
    const ChoiceCase cases[] = {
        {"not the host", modes, false, false, {"A!", "C!", "A!"}, 1},
        {"the host", modes, true, false, {"B!", "C!", "B!"}, 2},
        {"a woman", genders, false, true, {"F!", "N!", "F!"}, 2},
        {"a man", genders, false, false, {"M!", "N!", "M!"}, 1},
        // Every variant looked at moves the rotation on: once round, back where it was.
        {"no line for a woman", {Line("TIE", "", "", "M", "m")}, false, true, {kNoFittingLine, kNoFittingLine}, 0},
        {"no line for the host", {Line("TIE", "", "y", "A"), Line("TIE", "", "y", "B", "m")}, true, false, {kNoFittingLine}, 0},
    };
    for (const ChoiceCase& c : cases)
    {
        // The expected counters assume a rotation that starts at the first row, so nothing saved
        // by the case before may carry over.
        m_world.saved.reset();
        VoiceApparatus voice;
        Load(voice, c.rows);
        FakePlayer player;
        player.main = c.host ? &m_tamo : &m_strongGuy;
        player.female = c.female;
        voice.SetSpeakers(&m_moderator, &player, nullptr);
        m_log.Clear();
        for (std::size_t i = 0; i < c.spoken.size(); ++i)
            voice.PlayVoiceOver(VoiceOverId::ID_TIE, 0.0f, 0);
        EXPECT_EQ(QueuedTexts(), c.spoken) << c.what;
        EXPECT_EQ(voice.GetNextVariant(VoiceOverId::ID_TIE), c.counter) << c.what;
    }
}

// The side counts only when the description has rows: TIE with side 2 is refused, while BYE, which
// has none here, queues its placeholder for the same side.
TEST_F(VoiceApparatusTest, CallsThatCannotBeServedAreLoggedOrCostAPlaceholder)
{
    VoiceApparatus voice;
    Load(voice, {Line("TIE", "", "", "A")});
    voice.SetSpeakers(&m_moderator, &m_man, nullptr);
    struct CallCase
    {
        std::int32_t id;
        std::int32_t side;
        const char* message;
    };
    const CallCase cases[] = {
        {-1, 0, "VoiceApparatus::PlayVoiceOver: There is no voice-over -1, ignored."},
        {176, 0, "VoiceApparatus::PlayVoiceOver: There is no voice-over 176, ignored."},
        {static_cast<std::int32_t>(VoiceOverId::ID_TIE), 2, "VoiceApparatus::PlayVoiceOver: No player 2 for ID_TIE, ignored."},
        {static_cast<std::int32_t>(VoiceOverId::ID_TIE), -1, "VoiceApparatus::PlayVoiceOver: No player -1 for ID_TIE, ignored."},
        // Side 1 has no player yet.
        {static_cast<std::int32_t>(VoiceOverId::ID_TIE), 1, "VoiceApparatus::PlayVoiceOver: No player 1 for ID_TIE, ignored."},
    };
    for (const CallCase& c : cases)
    {
        m_log.Clear();
        voice.PlayVoiceOver(static_cast<VoiceOverId>(c.id), 0.0f, c.side);
        EXPECT_THAT(m_log.Messages(), ElementsAre(c.message));
        EXPECT_EQ(voice.GetQueueLength(), 0u);
    }

    // A description without lines stands in for itself, with the delay, whether or not the side has a
    // player: the placeholder reads none.
    for (const std::int32_t side : {0, 1, 2})
    {
        m_log.Clear();
        voice.PlayVoiceOver(VoiceOverId::ID_BYE, 0.25f, side);
        EXPECT_THAT(m_log.Messages(), ElementsAre("Queueing VoiceOver (Offset: 250.00ms Text: VoiceOver - Moderator: () "
                                                  "Couldn't find Voice-Over description ID_BYE!)"))
            << "side " << side;
    }
}

// A row cut before its file name is still a line, one without sound: the numbered line around it and
// the rotation keep their places.
TEST_F(VoiceApparatusTest, ARowCutBeforeItsFileNameIsALineWithoutSound)
{
    for (const char* name : {"a1", "a3", "b1", "t1", "t3"})
        WriteVoice(name);
    // The cut rows have a description and a number, or a description alone. The PWIN rows with
    // number 1 are one line, said in one call; the TIE rows have no number and take turns, one per
    // call.
    WriteFile("Data/Common/MiniGames/Common/VoiceOvers/Table.csv",
              "Description;Number;Mode;File;Text;Speaker;Gender;Name\r\n"
              "PWIN;1;;a1;A1!;;;\r\nPWIN;1\r\nPWIN;1;;a3;A3!;;;\r\nPWIN;2;;b1;B1!;;;\r\n"
              "TIE;;;t1;T1!;;;\r\nTIE\r\nTIE;;;t3;T3!;;;\r\n");
    VoiceApparatus voice;
    voice.SetSpeakers(&m_moderator, &m_man, nullptr);
    ASSERT_TRUE(voice.LoadVoiceOvers(kTable, kFolder, false));
    m_log.Clear();
    voice.PlayVoiceOver(VoiceOverId::ID_PWIN, 0.0f, 0);
    EXPECT_THAT(QueuedTexts(), ElementsAre("A1!", "", "A3!"));
    // The three PWIN items are still queued; clearing the log is enough, because QueuedTexts()
    // reads what was logged since.
    m_log.Clear();
    for (std::int32_t play = 0; play < 3; ++play)
        voice.PlayVoiceOver(VoiceOverId::ID_TIE, 0.0f, 0);
    EXPECT_THAT(QueuedTexts(), ElementsAre("T1!", "", "T3!"));
}

// The kind in the name column decides: X and S put a name first even at chance 0, x and s only by
// namePropability, and an empty kind not even at 100. S and s take the GEN_SNAME row, X and x the
// GEN_NAME row, with the player's nameNumber as index from 1. The name takes over the delay of 500
// ms and the line follows with 0.
TEST_F(VoiceApparatusTest, TheNameComesFirstByKindChanceAndIndex)
{
    struct NameCase
    {
        const char* kind;
        std::int32_t nameNumber;
        float propability;
        std::vector<std::string> queued;
    };
    const NameCase cases[] = {
        {"X", 1, 0.0f, {"Anna @500.00", "Line! @0.00"}},
        {"S", 2, 0.0f, {"Berni @500.00", "Line! @0.00"}},
        // Outside the list: no name, and the line keeps the whole delay.
        {"X", 3, 100.0f, {"Line! @500.00"}},
        {"X", 0, 100.0f, {"Line! @500.00"}},
        {"x", 1, 0.0f, {"Line! @500.00"}},
        {"x", 1, 100.0f, {"Anna @500.00", "Line! @0.00"}},
        {"s", 1, 100.0f, {"Anni @500.00", "Line! @0.00"}},
        {"", 1, 100.0f, {"Line! @500.00"}},
    };
    for (const NameCase& c : cases)
    {
        VoiceApparatus voice;
        Load(voice, {{"NAME", "", "", "GEN_NAME_1", "Anna", "", "f", ""},
                     {"NAME", "", "", "GEN_SNAME_1", "Anni", "", "f", ""},
                     {"NAME", "", "", "GEN_NAME_2", "Bernd", "Male/Female", "m", ""},
                     {"NAME", "", "", "GEN_SNAME_2", "Berni", "", "m", ""},
                     Line("TIE", "", "", "Line", "", c.kind)});
        // The chance is global and read when the line is played, so it can be set after the table
        // is loaded.
        VoiceApparatusSettings::Get().namePropability = c.propability;
        m_man.nameNumber = c.nameNumber;
        m_log.Clear();
        voice.PlayVoiceOver(VoiceOverId::ID_TIE, 0.5f, 0);
        EXPECT_EQ(Queued(), c.queued) << c.kind << " " << c.nameNumber;
    }

    // A name row for "Male/Female" is said by the player's character.
    VoiceApparatus voice;
    Load(voice, {{"NAME", "", "", "GEN_NAME_1", "Anna", "", "f", ""},
                 {"NAME", "", "", "GEN_NAME_2", "Bernd", "Male/Female", "m", ""},
                 Line("TIE", "", "", "Line", "", "X")});
    m_man.nameNumber = 2;
    m_log.Clear();
    voice.PlayVoiceOver(VoiceOverId::ID_TIE, 0.0f, 0);
    EXPECT_TRUE(m_log.Contains("Text: VoiceOver - StrongGuy: ([CP]/MiniGames/Common/VoiceOvers/GEN_NAME_2.wav) Bernd)"));
}

// The expected list is made by the same rule from the same seed: one GetFloat() per play, and the
// name when it is below 50 / 100. Another draw anywhere in PlayVoiceOver would shift the sequence
// and break the comparison.
TEST_F(VoiceApparatusTest, AnOptionalNameIsDrawnWithTheEnginesGenerator)
{
    VoiceApparatus voice;
    Load(voice, {{"NAME", "", "", "GEN_NAME_1", "Anna", "", "f", ""}, Line("TIE", "", "", "Line", "", "x")});
    VoiceApparatusSettings::Get().namePropability = 50.0f;
    constexpr std::int32_t kPlays = 12;
    std::vector<std::string> expected;
    g_randomGenerator->SetSeed(SEED);
    for (std::int32_t i = 0; i < kPlays; ++i)
    {
        if (g_randomGenerator->GetFloat() < 0.5f)
            expected.push_back("Anna!");
        expected.push_back("Line!");
    }
    // With 12 plays the list has 12 to 24 entries. These two checks make sure the seed gives at
    // least one play with the name and one without, or the comparison would prove little.
    ASSERT_THAT(expected, testing::Contains("Anna!"));
    ASSERT_LT(expected.size(), 2u * kPlays);

    g_randomGenerator->SetSeed(SEED);
    m_log.Clear();
    for (std::int32_t i = 0; i < kPlays; ++i)
        voice.PlayVoiceOver(VoiceOverId::ID_TIE, 0.0f, 0);
    std::vector<std::string> spoken = QueuedTexts();
    // The name row's text is "Anna", without the "!" that Line() adds and the expected list uses
    // for both.
    std::replace(spoken.begin(), spoken.end(), std::string("Anna"), std::string("Anna!"));
    EXPECT_EQ(spoken, expected);
}

// Speaker and folder are decided apart. A "Male/Female" row is read from the folder of the
// character who says it; the TURN row is said by the player's character too, but its file is in
// the common folder. The row without a speaker goes to the moderator. The override replaces the
// player's character only when it is both set and in use.
TEST_F(VoiceApparatusTest, PlayerLinesAreSaidByThePlayersCharacterInItsOwnVoice)
{
    for (const char* character : {"StrongGuy", "HippyGirl"})
        WriteWav(std::string("MiniGames/Common/VoiceOvers/") + character + "/mine.wav", kVoiceMilliseconds);
    VoiceApparatus voice;
    Load(voice, {Line("YOURTURN", "", "y", "mine", "", "", "Male/Female"), Line("TURN", "", "", "turn", "", "", "Orvand"),
                 Line("TIE", "", "y", "tie")});
    struct SpeakerCase
    {
        VoiceOverId id;
        SpeakingCharacter* overrideCharacter;
        bool usesOverride;
        const char* speaker;
        const char* file;
    };
    const SpeakerCase cases[] = {
        {VoiceOverId::ID_YOURTURN, nullptr, false, "StrongGuy", "[CP]/MiniGames/Common/VoiceOvers/StrongGuy/mine.wav"},
        {VoiceOverId::ID_YOURTURN, &m_hippyGirl, true, "HippyGirl", "[CP]/MiniGames/Common/VoiceOvers/HippyGirl/mine.wav"},
        // The override is set but not in use, or in use but not set.
        {VoiceOverId::ID_YOURTURN, &m_hippyGirl, false, "StrongGuy", "[CP]/MiniGames/Common/VoiceOvers/StrongGuy/mine.wav"},
        {VoiceOverId::ID_YOURTURN, nullptr, true, "StrongGuy", "[CP]/MiniGames/Common/VoiceOvers/StrongGuy/mine.wav"},
        // The host's voice lines are said by the player's character, from the common folder.
        {VoiceOverId::ID_TURN, nullptr, false, "StrongGuy", "[CP]/MiniGames/Common/VoiceOvers/turn.wav"},
        {VoiceOverId::ID_TIE, nullptr, false, "Moderator", "[CP]/MiniGames/Common/VoiceOvers/tie.wav"},
    };
    for (const SpeakerCase& c : cases)
    {
        m_man.overrideCharacter = c.overrideCharacter;
        m_man.usesOverride = c.usesOverride;
        m_diary.clear();
        voice.PlayVoiceOver(c.id, 0.0f, 0);
        Run(voice, 1);
        // From ".../StrongGuy/mine.wav" to "mine.wav", less the 4 characters of ".wav", plus "!":
        // "mine!", the text Line() gave the row.
        const std::string text = FileName(c.file).substr(0, FileName(c.file).size() - 4) + "!";
        EXPECT_THAT(m_diary, ElementsAre(std::string(c.speaker) + ": talks",
                                         std::string(c.speaker) + ": label VoiceOver - " + c.speaker + ": (" + c.file + ") " + text));
        voice.RemoveAllVoiceOvers();
        // Removing only stops the sound; the speaker is told in the next update, so a frame is
        // needed before the diary is read and before the next case starts.
        Run(voice, 1);
        EXPECT_EQ(m_diary.back(), std::string(c.speaker) + ": stops");
    }
}

TEST_F(VoiceApparatusTest, NumberedLinesGoOnWithTheirPartsForThePlayersGender)
{
    VoiceApparatus voice;
    Load(voice, {Line("PWIN", "1", "", "a1"), Line("PWIN", "1", "", "a2", "f"), Line("PWIN", "1", "", "a3"),
                 Line("PWIN", "2", "", "b1"), Line("PWIN", "2", "", "b2"), Line("GAMINTRO", "1", "", "g1"),
                 Line("GAMINTRO", "2", "", "h1"), Line("GAMINTRO", "2", "", "h2")});
    m_log.Clear();
    voice.PlayVoiceOver(VoiceOverId::ID_PWIN, 0.25f, 0);
    voice.PlayVoiceOver(VoiceOverId::ID_PWIN, 0.25f, 0);
    voice.PlayVoiceOver(VoiceOverId::ID_PWIN, 0.25f, 1);
    // A line without further rows is said alone; the parts that end the parts list are all said.
    voice.PlayVoiceOver(VoiceOverId::ID_GAMINTRO, 0.0f, 0);
    voice.PlayVoiceOver(VoiceOverId::ID_GAMINTRO, 0.0f, 0);
    EXPECT_THAT(Queued(), ElementsAre("a1! @250.00", "a3! @0.00", "b1! @250.00", "b2! @0.00", "a1! @250.00", "a2! @0.00",
                                      "a3! @0.00", "g1! @0.00", "h1! @0.00", "h2! @0.00"));
}

// The delay of 1 s ends in the 8th frame, at 1000 ms, and a speaks until 1500. That update takes
// the first 125 ms off the 500 of b, and the other 375 are gone at 1875.
TEST_F(VoiceApparatusTest, ItemsPlayOneAfterTheOtherAndDelaysCountOnlyInSilence)
{
    VoiceApparatus voice;
    Load(voice, {Line("TIE", "", "", "a"), Line("TIE", "", "", "b")});
    voice.PlayVoiceOver(VoiceOverId::ID_TIE, 1.0f, 0);
    voice.PlayVoiceOver(VoiceOverId::ID_TIE, 0.5f, 0);
    Run(voice, 24);
    EXPECT_EQ(StartedFiles(), (std::vector<std::string>{"a.wav", "b.wav"}));
    // a speaks from 1000 to 1500 ms; the update that finds it finished counts its frame towards b's delay.
    EXPECT_EQ(StartTimes(), (std::vector<std::int64_t>{1000, 1875}));
    EXPECT_EQ(PlayingVoices(), 0);
    EXPECT_EQ(voice.GetActiveCount(), 0u);
    for (const SndlibStandIn::PlayEvent& event : SndlibStandIn::GetPlayLog())
    {
        if (event.kind == SndlibStandIn::EventKind::Start)
        {
            EXPECT_FLOAT_EQ(event.volume, 1.0f);
            EXPECT_FLOAT_EQ(event.dryLevel, 1.0f);
            EXPECT_FLOAT_EQ(event.wetLevel, 1.0f);
        }
    }
}

TEST_F(VoiceApparatusTest, EventsWaitForTheSpeechBeforeThemAndGoToTheirHandlers)
{
    VoiceApparatus voice;
    Load(voice, {Line("TIE", "", "", "a")});
    BindHandlers(voice);
    voice.PlayVoiceOver(VoiceOverId::ID_TIE, 0.0f, 0);
    voice.QueueEvent("Spoken", 0.25f);
    voice.QueueEventCode(7, 0.0f);
    voice.QueueCallback(VoiceApparatus::Callback(this, &VoiceApparatusTest::OnCallback), 0.0f);
    // An empty name goes to the code handler.
    voice.QueueEvent("", 0.0f);
    // The frame that finds a finished at 625 takes 125 ms off the 0.25 s and the next one the
    // rest, so "Spoken" comes at 750. The 12 frames end at 1500.
    Run(voice, 12);
    // a speaks from 125 to 625 ms; then 0.25 s; then one item per frame.
    EXPECT_THAT(m_events, ElementsAre("Spoken 750", "code 7 875", "callback 1000", "code 0 1125"));
    EXPECT_EQ(voice.GetQueueLength(), 0u);

    // A handler may queue further items: they follow what is queued already.
    m_events.clear();
    voice.SetNamedEventHandler(VoiceApparatus::NamedEventHandler(this, &VoiceApparatusTest::OnNameAndQueue));
    m_queueOnName = &voice;
    voice.QueueEvent("First", 0.0f);
    voice.QueueEventCode(1, 0.0f);
    // Three frames from 1500 on: the item that the handler queues at 1625 comes after code 1,
    // which was queued before it.
    Run(voice, 3);
    EXPECT_THAT(m_events, ElementsAre("First 1625", "code 1 1750", "code 2 1875"));
}

TEST_F(VoiceApparatusTest, WhileAVoiceOverSpeaksTheMusicDucksAndTheSpeakerTalks)
{
    VoiceApparatus voice;
    Load(voice, {Line("TIE", "", "", "a"), Line("PWIN", "", "", "lost")});
    std::filesystem::remove(m_folder / "Data/Common/MiniGames/Common/VoiceOvers/lost.wav");
    voice.PlayVoiceOver(VoiceOverId::ID_TIE, 0.0f, 0);
    // A missing file and a missing description: each a label and a 3-second pause.
    voice.PlayVoiceOver(VoiceOverId::ID_PWIN, 0.0f, 0);
    voice.PlayVoiceOver(VoiceOverId::ID_BYE, 0.0f, 0);
    voice.PlayVoiceOverFile("[CP]/MiniGames/Common/VoiceOvers/a.wav", 0.0f);

    Run(voice, 1);
    EXPECT_TRUE(m_moderator.talking);
    EXPECT_EQ(m_moderator.label, "VoiceOver - Moderator: ([CP]/MiniGames/Common/VoiceOvers/a.wav) a!");
    EXPECT_FLOAT_EQ(m_moderator.labelSeconds, 3.0f);
    Run(voice, 1);
    EXPECT_TRUE(m_music.IsDucked());
    Run(voice, 4);
    EXPECT_FALSE(m_moderator.talking);
    EXPECT_FALSE(m_music.IsDucked());
    EXPECT_EQ(m_moderator.label, "VoiceOver - Moderator: ([CP]/MiniGames/Common/VoiceOvers/lost.wav) lost!");
    // The clock stands at 750 and the pause for lost began at 625: 3 s and one frame later, at
    // 3750, the pause for BYE takes over. The 25 frames after that end at 6875, where a starts
    // again.
    Run(voice, 24);
    EXPECT_EQ(m_moderator.label, "VoiceOver - Moderator: () Couldn't find Voice-Over description ID_BYE!");
    Run(voice, 25);
    // A file played by its path has no text, so the label ends with the space after the bracket.
    EXPECT_EQ(m_moderator.label, "VoiceOver - Moderator: ([CP]/MiniGames/Common/VoiceOvers/a.wav) ");
    EXPECT_THAT(m_diary, ElementsAre("Moderator: talks", testing::StartsWith("Moderator: label"), "Moderator: stops",
                                     testing::StartsWith("Moderator: label"), testing::StartsWith("Moderator: label"),
                                     "Moderator: talks", testing::StartsWith("Moderator: label")));
    // a from 125 to 625 ms; then two pauses, each of 3 seconds and the frame that finds it over.
    EXPECT_EQ(StartTimes(), (std::vector<std::int64_t>{125, 6875}));
}

// The rate is set in the update, not when fastForward changes: the frame up to 375 ms still runs
// at rate 1. The 250 ms left then take 62.5 ms and end between two frames, so the next voice-over
// starts at 500.
TEST_F(VoiceApparatusTest, DuringFastForwardEverySpeakingVoiceOverRunsFourTimesAsFast)
{
    VoiceApparatus voice;
    Load(voice, {Line("TIE", "", "", "a")});
    voice.PlayVoiceOver(VoiceOverId::ID_TIE, 0.0f, 0);
    voice.PlayVoiceOverFile("[CP]/MiniGames/Common/VoiceOvers/a.wav", 0.0f);
    Run(voice, 2);
    EXPECT_FLOAT_EQ(Voice().rate, 1.0f);
    m_world.fastForward = true;
    Run(voice, 1);
    EXPECT_FLOAT_EQ(Voice().rate, 4.0f);
    // a has spoken 250 ms at rate 1; its other 250 ms take a quarter of that, and the next one starts.
    Run(voice, 1);
    EXPECT_EQ(StartTimes(), (std::vector<std::int64_t>{125, 500}));
    Run(voice, 1);
    EXPECT_FLOAT_EQ(Voice().rate, 4.0f);
}

// Files are requested when a line is queued, not when its turn comes, and each queued item asks
// for its own, even for a file requested before. An item whose request is not yet served waits,
// however many frames pass.
TEST_F(VoiceApparatusTest, AVoiceOverWaitsForItsFileAndAFailedLoadCostsAPause)
{
    m_world.deferLoading = true;
    VoiceApparatus voice;
    Load(voice, {Line("TIE", "", "", "a"), Line("PWIN", "", "", "gone")});
    voice.PlayVoiceOver(VoiceOverId::ID_TIE, 0.0f, 0);
    Run(voice, 4);
    EXPECT_THAT(StartedFiles(), IsEmpty());
    m_world.LoadPending();
    Run(voice, 1);
    EXPECT_THAT(StartedFiles(), ElementsAre("a.wav"));

    // The file is there when the line is queued, and gone when the loader reads it.
    voice.PlayVoiceOver(VoiceOverId::ID_PWIN, 0.0f, 0);
    voice.PlayVoiceOverFile("[CP]/MiniGames/Common/VoiceOvers/a.wav", 0.0f);
    EXPECT_THAT(m_world.requested, ElementsAre(testing::EndsWith("a.wav"), testing::EndsWith("gone.wav"), testing::EndsWith("a.wav")));
    std::filesystem::remove(m_folder / "Data/Common/MiniGames/Common/VoiceOvers/gone.wav");
    m_world.LoadPending();
    // 4 frames take a to its end at 1125, 1 + 24 cover the pause up to 4250, and the last one lets
    // the restarted a run on.
    Run(voice, 4 + 1 + 24 + 1);
    EXPECT_EQ(m_moderator.label, "VoiceOver - Moderator: ([CP]/MiniGames/Common/VoiceOvers/a.wav) ");
    // a from 625 to 1125 ms, gone's pause from 1125 ms, and a again 3 seconds later.
    EXPECT_EQ(StartTimes(), (std::vector<std::int64_t>{625, 4250}));
}

// The files of a table's lines are looked up as it loads, not in the frame that speaks a line (a file taken
// away afterwards shows it).
TEST_F(VoiceApparatusTest, ALineLooksItsFileUpWhenItIsSpoken)
{
    VoiceApparatus voice;
    Load(voice, {Line("TIE", "", "", "a")});
    std::filesystem::remove(m_folder / "Data/Common/MiniGames/Common/VoiceOvers/a.wav");
    // a.wav was there while the table loaded and is gone by now. No request means that this call
    // finds the file missing itself.
    voice.PlayVoiceOver(VoiceOverId::ID_TIE, 0.0f, 0);
    EXPECT_THAT(m_world.requested, testing::IsEmpty());
}

// Removal works on two places: the voice-over that speaks is stopped and marked, to be released in
// the next update, and queued ones are erased at once. Events keep their place in the queue.
TEST_F(VoiceApparatusTest, RemovingStopsWhatSpeaksAndDropsWhatWaitsButEventsStay)
{
    VoiceApparatus voice;
    Load(voice, {Line("TIE", "", "", "a"), Line("PWIN", "", "", "b")});
    BindHandlers(voice);
    voice.PlayVoiceOver(VoiceOverId::ID_TIE, 0.0f, 0);
    voice.QueueEvent("After", 0.0f);
    voice.PlayVoiceOver(VoiceOverId::ID_PWIN, 0.0f, 0);
    voice.PlayVoiceOver(VoiceOverId::ID_TIE, 0.0f, 0);
    Run(voice, 2);
    ASSERT_EQ(voice.GetActiveCount(), 1u);

    const std::string tie = std::to_string(static_cast<std::int32_t>(VoiceOverId::ID_TIE));
    const std::string a = "VoiceOver - Moderator: ([CP]/MiniGames/Common/VoiceOvers/a.wav) a!";
    // The queue holds the event, b and a second a. The speaking a is stopped and the queued one
    // erased, which leaves 2 items.
    voice.RemoveVoiceOver(VoiceOverId::ID_TIE);
    // The log was not cleared, so the lines from loading and queueing are skipped.
    EXPECT_THAT(MessagesFrom("VoiceApparatus::RemoveVoiceOver() called."),
                ElementsAre("VoiceApparatus::RemoveVoiceOver() called.",
                            "VoiceApparatus::RemoveVoiceOver() - Stopping ID " + tie + ", " + a + ".",
                            "VoiceApparatus::RemoveVoiceOver() - finished killing active sounds.",
                            "VoiceApparatus::RemoveVoiceOver() - starting to delete requests.",
                            "VoiceApparatus::RemoveVoiceOver() - Removing reference to ID " + tie + ", " + a + ".",
                            "VoiceApparatus::RemoveVoiceOver() - Erasing.",
                            "VoiceApparatus::RemoveVoiceOver() - finished deleting requests.",
                            "VoiceApparatus::RemoveVoiceOver() marking id " + tie + " for removal.",
                            "VoiceApparatus::RemoveVoiceOver() finished."));
    EXPECT_EQ(voice.GetQueueLength(), 2u);
    // Stopped early, it is released at the next update all the same; the event and b follow.
    Run(voice, 1);
    EXPECT_EQ(voice.GetActiveCount(), 0u);
    EXPECT_FALSE(m_moderator.talking);
    // The event took the frame at 375, so b starts at 500.
    Run(voice, 2);
    EXPECT_THAT(m_events, ElementsAre("After 375"));
    EXPECT_THAT(StartedFiles(), ElementsAre("a.wav", "b.wav"));

    // Everything that speaks stops, every queued voice-over goes, events stay.
    voice.PlayVoiceOver(VoiceOverId::ID_TIE, 0.0f, 0);
    voice.QueueEventCode(3, 0.0f);
    m_log.Clear();
    voice.RemoveAllVoiceOvers();
    const std::string pwin = std::to_string(static_cast<std::int32_t>(VoiceOverId::ID_PWIN));
    EXPECT_THAT(m_log.Messages(),
                ElementsAre("VoiceApparatus::RemoveAllVoiceOvers() called.",
                            "VoiceApparatus::RemoveAllVoiceOvers() - Stopping ID " + pwin +
                                ", VoiceOver - Moderator: ([CP]/MiniGames/Common/VoiceOvers/b.wav) b!.",
                            "VoiceApparatus::RemoveAllVoiceOvers() - finished killing active sounds.",
                            "VoiceApparatus::RemoveAllVoiceOvers() - starting to delete requests.",
                            "VoiceApparatus::RemoveAllVoiceOvers() - Removing reference to ID " + tie + ", " + a + ".",
                            "VoiceApparatus::RemoveAllVoiceOvers() - Erasing.",
                            "VoiceApparatus::RemoveAllVoiceOvers() - finished deleting requests.",
                            "VoiceApparatus::RemoveAllVoiceOvers() marking id " + pwin + " for removal.",
                            "VoiceApparatus::RemoveAllVoiceOvers() finished."));
    // The request for a is gone and b was cut short, so code 3 comes in the very next frame, at
    // 750.
    Run(voice, 2);
    EXPECT_THAT(m_events, ElementsAre("After 375", "code 3 750"));

    // Clearing the queue drops the events too; what speaks goes on.
    voice.PlayVoiceOver(VoiceOverId::ID_TIE, 0.0f, 0);
    Run(voice, 1);
    voice.QueueEventCode(4, 0.0f);
    voice.PlayVoiceOver(VoiceOverId::ID_PWIN, 0.0f, 0);
    m_log.Clear();
    voice.ClearQueue();
    EXPECT_THAT(m_log.Messages(), ElementsAre("Clearing Events and VoiceOvers"));
    EXPECT_EQ(voice.GetQueueLength(), 0u);
    EXPECT_EQ(voice.GetActiveCount(), 1u);
    // Eight frames take the clock from 1000 to 2000, past the end of a at 1500, so a leftover
    // event or b would have shown.
    Run(voice, 8);
    EXPECT_THAT(m_events, ElementsAre("After 375", "code 3 750"));
    EXPECT_THAT(StartedFiles(), ElementsAre("a.wav", "b.wav", "a.wav"));
}

// The block ends while a speaks and b still waits, so the destructor has to lift the ducking and
// give back the sndlib handles by itself.
TEST_F(VoiceApparatusTest, AnApparatusDestroyedWhileSpeakingReleasesEverything)
{
    {
        VoiceApparatus voice;
        Load(voice, {Line("TIE", "", "", "a"), Line("PWIN", "", "", "b")});
        voice.PlayVoiceOver(VoiceOverId::ID_TIE, 0.0f, 0);
        voice.PlayVoiceOver(VoiceOverId::ID_PWIN, 0.0f, 0);
        Run(voice, 2);
        ASSERT_TRUE(m_music.IsDucked());
    }
    EXPECT_FALSE(m_music.IsDucked());
    EXPECT_EQ(SndlibStandIn::GetLiveHandleCount(), 0u);
}

TEST_F(VoiceApparatusTest, OnTheSilentDriverAVoiceOverEndsAtOnceAndTheQueueGoesOn)
{
    constexpr std::int32_t kSilentDriver = 0;
    Restart(kSilentDriver);
    Engine().CreateChannel(VoiceApparatus::VOICE_CHANNEL);
    VoiceApparatus voice;
    Load(voice, {Line("TIE", "", "", "a")});
    BindHandlers(voice);
    voice.PlayVoiceOver(VoiceOverId::ID_TIE, 0.0f, 0);
    voice.QueueEventCode(5, 0.0f);
    // a starts at 125 and is already found finished at 250, where its 500 ms would last until 625.
    // The event comes in that same frame, as it has no delay.
    Run(voice, 3);
    EXPECT_THAT(m_events, ElementsAre("code 5 250"));
    EXPECT_THAT(m_diary, ElementsAre("Moderator: talks", testing::StartsWith("Moderator: label"), "Moderator: stops"));
}
