#pragma once

#include "foundation/core/NonCopyable.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class AutoPlayer;
class MiniGame;

// Plays one minigame headless, the way the show runs it, and writes what happened as a transcript. The
// driver tools/minigamerun is this library behind a command line; tests use the library directly, their
// program linking it whole so that every autoplayer registers:
//
//   target_link_libraries(minigames_action_tests PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,minigamerun_frames>")
//
//   MiniGameRunOptions options;
//   options.game = "SampleAction01MiniGame";
//   options.seed = 7;
//   MiniGameRun run(MiniGameRun::SampleDataFolder(), MiniGameRun::SampleGamesFolder());
//   std::string error;
//   if (!run.Load(options, error)) ...       // unknown name, missing autoplayer, unreadable script
//   const MiniGameRunStatus status = run.Play(std::cout);
//
// or frame by frame, looking at the game in between:
//
//   run.Begin(transcript);
//   while (run.Step()) { if (IsInState(*run.GetGame(), "NEW BOLT")) ...; }
//   const MiniGameRunStatus status = run.Finish();
//
// Load creates the game and its settings object by class name through the two registries (the settings
// filled from the game's settings data set), and loads it as the minigame manager does: its data, then
// Initialize with Init inline (LoadContent, LoadSounds, LoadAnimations); Play starts it (Start, the
// first frame, the intro) and steps frames of exactly 1/60 s on the program's replay clock
// (platform/windows/ReplayClock.h) until the game is over (run state 4) or the frame bound is reached.
// Worker threads run inline and the sound library stand-in runs on the same clock. Nothing reads the wall
// clock: the engine's generator is seeded from the run's seed, and the clock starts at the replay clock's
// default day at the seed's milliseconds of the day, so the framework's re-seeds from the time of day
// repeat with the seed.
//
// Human sides: the driver confirms the ready-up for every human side (action 0x40574006 on its
// controller) and otherwise plays each side as its option says: idle (nothing), a script (the input
// script format of platform/input) or the game's autoplayer (AutoPlayer.h). Player two is the game's
// own computer opponent unless told otherwise.
//
// The transcript is the run's transcript (foundation/diagnostics/Transcript.h) with the simulated time
// after the frame: one line per happening, in order, "<frame> <seconds> <event>", the frame number as six
// digits and the time with four decimals. The game records what both the program and the driver know:
//   minigame enters <name>       a state of the game is entered
//   minigame event <name>        the event that took the transition into the state on the next line
//   voice <description> <side>   a voice-over asked for, for side 0 or 1
//   save ...                     the save data written (as in the program)
// and the driver adds, after each frame:
//   sound <file>                 a sound or music stream started on the sound library ([PP]-relative)
//   points <first> <second>      the sides' points after they changed
//   statistic <name> <value> for <side>   a statistic written to the save data (when it is written),
//                                with the side it is counted for (0, 1, "-": StatisticSides.h)
//   script line <n>: <action>    an action of a side's input script taken
//   minigame over winner <side>  the framework's decision, when the game is over
// and, with verbose, "hud <movie> <path> <value>" for each HUD variable written, "call <movie> <name>"
// for each HUD function called and "draws <count>" for the random numbers drawn in a frame that drew.
// The last line sums up: "summary frames <n> seconds <s> points <first>:<second> winner <side>", or
// "... unfinished in <state>". Nothing in it varies between two runs of one seed.
//
// A side's script is an input script (platform/input/InputScript.h) played from the first frame: its
// "action" and "motion" entries, pointer moves (on the side's controller) and callbacks reach the game;
// keys, pad and mouse buttons do not, since the driver answers game actions itself; "on" entries wait
// for the events above. The script's seed and start time are not used: the run's seed decides.
enum class MiniGameRunStatus : std::int32_t
{
    GameOver = 0,
    FrameBound = 1,
};

struct MiniGameSide
{
    enum class Kind
    {
        Idle,
        Script,
        Auto,
        Computer,
    };
    Kind kind = Kind::Idle;
    // The script's path for Kind::Script.
    std::string script;
};

struct MiniGameRunOptions
{
    static constexpr std::int64_t DEFAULT_MAX_FRAMES = 60 * 60 * 20;

    std::string game;
    std::uint32_t seed = 1;
    std::int32_t difficulty = 1;
    bool tryout = false;
    // 0 show, 1 team, 2 practice (the minigame manager's modes).
    std::int32_t mode = 2;
    MiniGameSide first{MiniGameSide::Kind::Idle, {}};
    MiniGameSide second{MiniGameSide::Kind::Computer, {}};
    std::int64_t maxFrames = DEFAULT_MAX_FRAMES;
    // The render slots run every renderEvery-th frame; 0 never.
    std::int32_t renderEvery = 1;
    bool verbose = false;
    // The game's loads run on their own threads, as in the program (for the thread sanitizer): Load waits
    // for the game's Init on its loader thread while the shown movies keep ticking, as the program's
    // loading screen does, and the loads a game starts while it plays end when their threads do. The
    // transcript of such a run may differ from another run of its seed.
    bool threaded = false;
};

// The stand-in screen the render slots draw to.
struct MiniGameRunScreen
{
    std::int32_t width = 640;
    std::int32_t height = 480;
};

// The moments of a frame that a benchmark times, in order: the game's update begins (after the sides'
// inputs), the game's update has ended (Update and LateUpdate), and the game's frame has ended (the shown
// HUD movies' frame and, in a frame that draws, the render slots). In between, and outside the frames as
// well, each piece of work the program does on another thread (loads, decodes) begins and ends: the run
// does it inline, where the game hands it over, and it is no part of the game's frame.
enum class MiniGameFrameMark : std::int32_t
{
    UpdateBegins,
    UpdateEnds,
    FrameEnds,
    InlineWorkBegins,
    InlineWorkEnds,
};

class MiniGameRun : public NonCopyable
{
public:
    static constexpr float FRAME_SECONDS = 1.0f / 60.0f;

    // Sets up the engine's services over the sample data below the folder (the one holding "DvdPc") and
    // the sample minigames' data folder, drawing to the screen; undone by the destructor, which restores
    // every process-wide state it touched.
    MiniGameRun(const std::string& dataFolder, const std::string& sampleGamesFolder, MiniGameRunScreen screen = {});
    ~MiniGameRun();

    // False with a message when the game cannot be created (the registry's error text and the
    // registered names), has no description, or a side's autoplayer or script is missing.
    bool Load(const MiniGameRunOptions& options, std::string& error);
    // Begin, every Step, Finish.
    MiniGameRunStatus Play(std::ostream& transcript);
    // Starts the loaded game (frame 0: Start, the first frame, the intro) writing to the transcript.
    void Begin(std::ostream& transcript);
    // One frame; false (and no frame) once the game is over or the frame bound is reached.
    bool Step();
    // Writes the winner and the summary line.
    MiniGameRunStatus Finish();
    // Ends the loaded game at once, as the minigame manager does when the show leaves it (the game's Exit,
    // then it is deleted); the run's world stays for the next Load.
    void Exit();
    // Plays the side (0 or 1) by the player instead of what the options said (after Load; a side that
    // is the computer's stays the computer's); for tests with their own rules.
    void SetAutoPlayer(std::int32_t side, std::unique_ptr<AutoPlayer> player);
    // Called at each moment of every following frame (empty: none); it must not touch the game.
    void SetFrameMarks(std::function<void(MiniGameFrameMark)> marks);

    // The game while loaded.
    MiniGame* GetGame() const;
    std::int64_t GetFrame() const;

    // Where the build writes the sample data (the folder holding "DvdPc") and the sample minigames' data
    // folders.
    static std::string SampleDataFolder();
    static std::string SampleGamesFolder();

    // The names of the minigame registry, sorted; the sample minigames apart.
    static std::vector<std::string> GetGameNames(bool samples);

private:
    struct World;
    std::unique_ptr<World> m_world;
};
