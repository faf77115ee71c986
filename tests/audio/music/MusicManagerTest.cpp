/*
 * Checks the music manager from its track table to the volume of the voice that is heard.
 * LoadMusicCsv turns rows into tracks and groups; a play call only places a request, which the
 * next update takes up, so tests call Frame() before looking at the result. A change of track runs
 * through FadingOut, Idle and FadingIn to Playing, with ducking applied on top of the level.
 * Expected volumes follow from the frame length: the fade of 0.5 s takes four frames, so a frame
 * is 0.125 s.
 */
#include "audio/music/MusicManager.h"
#include "data/files/FileSystem.h"
#include "tests/audio/SoundManagerFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <utility>

using ::testing::ElementsAre;
using State = MusicManager::State;

namespace
{
constexpr const char* kTable = "[CP]/Music/Music.csv";
// A step's expected volume when no music voice plays.
constexpr float kSilent = -1.0f;

using Groups = std::vector<std::pair<std::string, std::vector<std::string>>>;

class MusicManagerTest : public SoundManagerFixture
{
protected:
    // The names matter: "music_menu" is part of "music_menu2", which makes a search for "menu"
    // ambiguous. Four seconds outlast the checks on a single playback, while the jingle lasts just
    // four frames.
    MusicManagerTest()
    {
        for (const char* track : {"music_menu", "music_menu2", "music_action", "music_tension_01", "music_tension_03"})
            WriteWav(std::string("Music/") + track + ".wav", 4000);
        WriteWav("Music/music_jingle.wav", 500);
    }

    // The table as the game's data holds it: a header row, then the rows.
    void WriteTable(const std::string& rows) { WriteFile("Data/Common/Music/Music.csv", "Group;File\r\n" + rows); }

    // A group holds indices into the manager's track list, not tracks. They are turned into bare
    // file names here, so that expectations do not depend on the test folder.
    static Groups GroupsOf(const MusicManager& music)
    {
        Groups groups;
        for (const MusicManager::MusicGroup& group : music.GetGroups())
        {
            std::vector<std::string> files;
            for (std::uint32_t track : group.tracks)
                files.push_back(FileName(music.GetTrack(track)->GetName().GetCString()));
            groups.emplace_back(group.name.GetCString(), files);
        }
        return groups;
    }

    // What the log says besides the file system's reports on opening files.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> messages;
        for (const std::string& message : m_log.Messages())
        {
            // Both are prefix tests. A missing file logs a line from the file system too, and
            // dropping it leaves only what the manager itself says.
            if (message.rfind("Open filename=", 0) != 0 && message.rfind("Could not open file:", 0) != 0)
                messages.push_back(message);
        }
        return messages;
    }

    // The music voice that plays: its file and volume; kSilent when none plays.
    static std::pair<std::string, float> PlayingMusic()
    {
        std::pair<std::string, float> playing{"", kSilent};
        // Goes through all voices instead of stopping at the first hit, so that two music voices
        // at once are noticed.
        for (const SndlibStandIn::VoiceState& voice : SndlibStandIn::GetVoices())
        {
            if (voice.stream && voice.status == SNDLIB_STATUS_PLAYING)
            {
                // kSilent doubles as the mark that nothing was found yet. It lies below the lowest
                // volume, so a voice playing at 0.0 still counts as playing.
                EXPECT_EQ(playing.second, kSilent) << "two music voices play";
                playing = {FileName(voice.file), voice.volume};
            }
        }
        return playing;
    }
};
} // namespace

TEST_F(MusicManagerTest, TheTableListsGroupsOfTracks)
{
    struct TableCase
    {
        const char* what;
        const char* rows; // null: no table file
        Groups groups;
        std::vector<std::string> messages;
    };
    // A table of the wrong width is refused whole, and a header without rows gets the same
    // message. In the last case "solo" and the row without a group are skipped silently. The
    // missing file is reported and its group "action" is not made at all. The repeated tension row
    // stays listed twice, and the backslashes in the lobby row lead to the same file as the menu
    // row.
    const TableCase cases[] = {
        {"no table", nullptr, {}, {"Unable to load music csv file: [CP]/Music/Music.csv"}},
        {"three columns", "menu;[CP]/Music/music_menu.wav;x\r\n", {}, {"Music csv file has to have 2 columns: [CP]/Music/Music.csv"}},
        {"no rows", "", {}, {"Music csv file has to have 2 columns: [CP]/Music/Music.csv"}},
        {"rows of all kinds",
         "menu;[CP]/Music/music_menu.wav\r\n"
         "solo\r\n"
         ";[CP]/Music/music_action.wav\r\n"
         "action;[CP]/Music/missing.wav\r\n"
         "tension;[CP]/Music/music_tension_01.wav\r\n"
         "tension;[CP]/Music/music_tension_01.wav\r\n"
         "tension;[CP]/Music/music_tension_03.wav\r\n"
         "lobby;[CP]\\Music\\music_menu.wav\r\n",
         {{"menu", {"music_menu.wav"}},
          {"tension", {"music_tension_01.wav", "music_tension_01.wav", "music_tension_03.wav"}},
          {"lobby", {"music_menu.wav"}}},
         {"Unable to load music file '[CP]/Music/missing.wav'"}},
    };
    for (const TableCase& c : cases)
    {
        // Removes the table of the case before, so that a null entry really has no file. Removing
        // a file that is not there is no error, which the first pass relies on.
        std::filesystem::remove(m_folder / "Data/Common/Music/Music.csv");
        if (c.rows != nullptr)
            WriteTable(c.rows);
        // Cleared after the table is written and before it is read, so that only the loading is
        // judged.
        m_log.Clear();
        // A new manager for each case; otherwise groups of an earlier table would still be there.
        MusicManager music;
        music.LoadMusicCsv(kTable);
        EXPECT_EQ(GroupsOf(music), c.groups) << c.what;
        EXPECT_EQ(Messages(), c.messages) << c.what;
    }
}

TEST_F(MusicManagerTest, TheFirstRowIsTheHeaderEvenWhenItNamesATrack)
{
    WriteFile("Data/Common/Music/Music.csv", "menu;[CP]/Music/music_menu.wav\r\n"
                                             "action;[CP]/Music/music_action.wav\r\n");
    MusicManager music;
    music.LoadMusicCsv(kTable);
    // The first row is gone although its path is valid, so a table without a header loses its
    // first track.
    EXPECT_EQ(GroupsOf(music), (Groups{{"action", {"music_action.wav"}}}));
    EXPECT_TRUE(Messages().empty());
}

// A row finds an earlier track only when its path is written as the track's name (the resolved path);
// through a shortcut it is another entry over the same data.
TEST_F(MusicManagerTest, ARowReusesATrackOnlyByItsNameAsWritten)
{
    const std::string resolved = FileSystem::GetInstance()->ResolvePath("[CP]/Music/music_menu.wav").GetCString();
    // Rows one and two use the shortcut, which matches no track name, and become entries 0 and 1
    // over one data with a reference each. Row three finds the track by its resolved name and adds
    // neither an entry nor a second listing in "menu". Row four gives "lobby" index 1, the later
    // of the two entries.
    WriteTable("menu;[CP]/Music/music_menu.wav\r\n"
               "menu;[CP]/Music/music_menu.wav\r\n"
               "menu;" + resolved + "\r\n"
               "lobby;" + resolved + "\r\n");
    MusicManager music;
    music.LoadMusicCsv(kTable);

    ASSERT_EQ(music.GetTrackCount(), 2u);
    EXPECT_EQ(music.GetTrack(0), music.GetTrack(1));
    EXPECT_EQ(music.GetTrack(0)->GetReferenceCount(), 2);
    ASSERT_EQ(music.GetGroups().size(), 2u);
    EXPECT_THAT(music.GetGroups()[0].tracks, ElementsAre(0u, 1u));
    EXPECT_THAT(music.GetGroups()[1].tracks, ElementsAre(1u));
}

TEST_F(MusicManagerTest, NamesAndGroupsChooseTheTrack)
{
    WriteTable("menu;[CP]/Music/music_menu2.wav\r\n"
               "menu;[CP]/Music/music_menu.wav\r\n"
               "tension;[CP]/Music/music_tension_01.wav\r\n"
               "tension;[CP]/Music/music_tension_03.wav\r\n");
    MusicManager music;
    music.LoadMusicCsv(kTable);

    // Both menu tracks contain "music_menu": the one loaded first wins.
    music.PlayMusic("menu", true);
    Frame(FRAME, music);
    EXPECT_EQ(PlayingMusic().first, "music_menu2.wav");
    EXPECT_TRUE(m_log.Contains("Start Music: "));

    m_log.Clear();
    // A request that finds nothing is logged and dropped, and the music goes on. Eight frames are
    // twice the fade time, so a change begun by mistake would show.
    music.PlayMusic("credits", true);
    music.PlayMusicGroup("nothing", true);
    EXPECT_THAT(Messages(), ElementsAre("Unable to start music 'credits'", "Unable to start music 'nothing'"));
    Frames(8, music);
    EXPECT_EQ(music.GetState(), State::Playing);
    EXPECT_EQ(PlayingMusic().first, "music_menu2.wav");

    // A group with several tracks draws one at random each time.
    std::vector<std::string> drawn;
    for (int i = 0; i < 8; ++i)
    {
        // Stops without a fade, so the next request starts on the very next frame and each pass
        // sees its own draw.
        music.StopMusic(true);
        music.PlayMusicGroup("tension", true);
        Frame(FRAME, music);
        drawn.push_back(FileName(music.GetCurrentTrack()->GetName().GetCString()));
    }
    EXPECT_THAT(drawn, testing::Contains("music_tension_01.wav"));
    EXPECT_THAT(drawn, testing::Contains("music_tension_03.wav"));

    // A caller may draw from a group itself: always one of the group's own tracks.
    for (const MusicManager::MusicGroup& group : music.GetGroups())
    {
        // Handed out as data, not as an index, so it is compared with the data behind each of the
        // group's indices.
        const SoundStreamData* picked = music.PickTrack(group);
        EXPECT_TRUE(std::any_of(group.tracks.begin(), group.tracks.end(),
                                [&](std::uint32_t track) { return music.GetTrack(track) == picked; }));
    }
}

TEST_F(MusicManagerTest, ChangesFadeOutAndInAndDuckingLowersTheLevel)
{
    WriteTable("menu;[CP]/Music/music_menu.wav\r\naction;[CP]/Music/music_action.wav\r\n");
    MusicManager music;
    music.LoadMusicCsv(kTable);
    // The action runs first, then the frames, then the check. The steps share one manager and each
    // begins where the one before ended, so inserting or dropping a step shifts those after it.
    struct Step
    {
        std::function<void(MusicManager&)> action;
        std::int32_t frames;
        // After the last frame.
        State state;
        const char* file;
        float volume;
    };
    // Builds an action that requests a track by name. It keeps only the pointer, which is enough
    // for string literals.
    const auto play = [](const char* name) { return [name](MusicManager& m) { m.PlayMusic(name, true); }; };
    // A fade moves 0.25 a frame. PlayMusic is taken up by the next update, so its first frame only
    // changes the state and the level stays 1.0; StopMusic changes the state in the call, so its
    // first frame is already at 0.75. Ducking moves 0.4 / 6 a frame: six frames reach 0.6, where
    // it stays. A pause lowers the level at the same pace, to 1 - 3 * 0.4 / 6 = 0.8 after three
    // frames.
    const Step steps[] = {
        // Idle: the request starts at volume 0 on the next update and is at full volume 0.5 s later.
        {play("menu"), 1, State::FadingIn, "music_menu.wav", 0.0f},
        {nullptr, 3, State::FadingIn, "music_menu.wav", 0.75f},
        {nullptr, 1, State::Playing, "music_menu.wav", 1.0f},
        // A change: 0.5 s out, one silent frame, 0.5 s in.
        {play("action"), 1, State::FadingOut, "music_menu.wav", 1.0f},
        {nullptr, 3, State::FadingOut, "music_menu.wav", 0.25f},
        {nullptr, 1, State::Idle, "", kSilent},
        {nullptr, 1, State::FadingIn, "music_action.wav", 0.0f},
        {nullptr, 4, State::Playing, "music_action.wav", 1.0f},
        // Ducking for a voice-over: 0.6 of the level within 0.75 s, and back as fast.
        {[](MusicManager& m) { m.SetVoiceOverDucking(true); }, 1, State::Playing, "music_action.wav", 1.0f - 0.4f / 6.0f},
        {nullptr, 5, State::Playing, "music_action.wav", 0.6f},
        {nullptr, 2, State::Playing, "music_action.wav", 0.6f},
        {[](MusicManager& m) { m.SetVoiceOverDucking(false); }, 6, State::Playing, "music_action.wav", 1.0f},
        {[](MusicManager& m) { m.SetPaused(true); }, 3, State::Playing, "music_action.wav", 0.8f},
        {[](MusicManager& m) { m.SetPaused(false); }, 3, State::Playing, "music_action.wav", 1.0f},
        // Stopping fades out; stopping again while idle does nothing.
        {[](MusicManager& m) { m.StopMusic(false); }, 1, State::FadingOut, "music_action.wav", 0.75f},
        {nullptr, 2, State::FadingOut, "music_action.wav", 0.25f},
        {nullptr, 1, State::Idle, "", kSilent},
        {[](MusicManager& m) { m.StopMusic(false); }, 2, State::Idle, "", kSilent},
        // Stopped while fading in, the music fades out from the level it has reached.
        {play("menu"), 3, State::FadingIn, "music_menu.wav", 0.5f},
        {[](MusicManager& m) { m.StopMusic(false); }, 1, State::FadingOut, "music_menu.wav", 0.25f},
        {nullptr, 1, State::Idle, "", kSilent},
    };
    std::int32_t number = 0;
    for (const Step& step : steps)
    {
        // An empty action only lets time pass.
        if (step.action)
            step.action(music);
        for (std::int32_t i = 0; i < step.frames; ++i)
            Frame(FRAME, music);
        EXPECT_EQ(music.GetState(), step.state) << "step " << number;
        const auto [file, volume] = PlayingMusic();
        EXPECT_EQ(file, step.file) << "step " << number;
        EXPECT_NEAR(volume, step.volume, 1e-6f) << "step " << number;
        ++number;
    }
    // Three starts over the whole run: ducking, pausing and fading change the level of a running
    // voice and start nothing anew.
    EXPECT_EQ(StartedFiles(), (std::vector<std::string>{"music_menu.wav", "music_action.wav", "music_menu.wav"}));
}

TEST_F(MusicManagerTest, ATrackThatEndsOrIsStoppedLeavesTheManagerIdle)
{
    WriteTable("menu;[CP]/Music/music_menu.wav\r\njingle;[CP]/Music/music_jingle.wav\r\n");
    MusicManager music;
    music.LoadMusicCsv(kTable);

    // Half a second of music, not looping: it has ended by the fifth frame.
    music.PlayMusic("jingle", false);
    // The first frame starts the jingle and three more play 0.375 s of it. The fifth brings it to
    // 0.5 s, its full length.
    Frames(4, music);
    EXPECT_TRUE(music.IsPlaying());
    Frame(FRAME, music);
    EXPECT_EQ(music.GetState(), State::Idle);
    EXPECT_FALSE(music.IsPlaying());
    // The next request starts at once, without a fade-out.
    music.PlayMusic("menu", true);
    Frame(FRAME, music);
    EXPECT_EQ(music.GetState(), State::FadingIn);
    EXPECT_EQ(PlayingMusic().first, "music_menu.wav");

    // Takes effect inside the call: no frame passes before the checks.
    music.StopMusic(true);
    EXPECT_EQ(music.GetState(), State::Idle);
    EXPECT_EQ(music.GetCurrentTrack(), nullptr);
    EXPECT_EQ(PlayingMusic().second, kSilent);
    // The back end is asked for a Stop, as when a control is paused, and not for an End.
    EXPECT_EQ(SndlibStandIn::GetPlayLog().back().kind, SndlibStandIn::EventKind::Stop);
}

TEST_F(MusicManagerTest, AFilePlayedByPathBecomesATrackOnce)
{
    MusicManager music;
    // Needs no table: a path not known yet is added to the track list.
    music.PlayMusicFile("[CP]/Music/music_jingle.wav", false);
    music.PlayMusicFile("[CP]/Music/music_jingle.wav", false);
    ASSERT_EQ(music.GetTrackCount(), 1u);
    // The second request finds the track of the first and takes no further reference, whereas a
    // table row written through the shortcut would make another entry.
    EXPECT_EQ(music.GetTrack(0)->GetReferenceCount(), 1);
    // Both requests were placed before any update, and this first frame starts the file.
    Frame(FRAME, music);
    EXPECT_EQ(PlayingMusic().first, "music_jingle.wav");
}
