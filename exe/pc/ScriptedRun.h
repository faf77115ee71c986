#pragma once

#include "app/CommandLineCheck.h"
#include "exe/pc/RunPlace.h"
#include "platform/input/InputScript.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class InputScriptPlayer;
class ReplayClock;
class ScopedThreadingMode;
class TranscriptWriter;

// The scripted side of a headless run. With "--input-script=FILE" the run plays the script: the
// clock is a replay clock (every frame 1/60 s, the time of day from the script's start), the worker
// threads run inline, the random seed is the script's (else the settings'), and the script's actions
// go in through the input stand-ins as each frame starts. With "--transcript=FILE" the run's events go
// to the file (InputScript.h and Transcript.h describe both formats); "--settings=FILE" overrides the
// built-in configuration key by key (for example the random seed). Lives from before the launcher to
// after the summary.
//
//   ScriptedRun scripted;
//   if (!scripted.Start(check)) return COMMAND_LINE_REFUSED;
//   ... the game runs ...
//   scripted.Finish(GameEnvironment::GetUserFolder());
//   scripted.PrintSummary();
//   return scripted.GetExitStatus();
//
// A script can stop being played: the game waits for something the script does after an event or on a
// screen that never comes (a movie that could not be loaded, a question the script has no answer for).
// When the run ends (its frame bound, the script's own quit or the window closing) after the game and
// the script have been still for SCRIPT_STALL_FRAMES while an entry still waits for its event, the run
// names that entry and where the game stands (RunPlace.h) on standard error and ends with SCRIPT_STALLED.
inline constexpr int SCRIPT_STALLED = 3;
// A minute of the replay clock: longer than any stretch without an event in a whole show.
inline constexpr std::int64_t SCRIPT_STALL_FRAMES = 60 * 60;

// What the run summary tells of a run's transcript, gathered from its events as they come (Transcript.h),
// so that the run keeps no transcript lines in memory.
class RunSummary
{
public:
    void Add(std::string_view event);
    std::int64_t GetEventCount() const { return m_events; }
    // The games played to their end, in order, with both sides' points: "ToveskMiniGame 1:6,
    // AirhockeyMiniGame 0:6"; empty when none was.
    const std::string& GetGames() const { return m_games; }
    // Each show played to its end, in order: the games decided, both sides' points and the winner, "11 games
    // played, 2:64 points, winner Orvand (side 2)", "; " between shows; empty when none was.
    const std::string& GetShows() const { return m_shows; }

private:
    std::int64_t m_events = 0;
    std::string m_games;
    std::string m_shows;
};

class ScriptedRun
{
public:
    ScriptedRun();
    ~ScriptedRun();
    ScriptedRun(const ScriptedRun&) = delete;
    ScriptedRun& operator=(const ScriptedRun&) = delete;

    // Reads the settings and the script and opens the transcript; false, with the reason on standard
    // error, when the settings cannot be read, the script is refused or the transcript cannot be written.
    bool Start(const CommandLineCheck& check);
    // Records the end of the run: the size and CRC-32 of the save file in the user folder.
    void Finish(const std::string& userFolder);
    // The run summary's lines of the script, the transcript, the games played, the shows played to their
    // end (none without one) and the save file (none without a script or transcript); and the line of a
    // script that stopped being played, on standard error.
    void PrintSummary() const;
    // 0, or SCRIPT_STALLED when the script stopped being played.
    int GetExitStatus() const { return m_stall.empty() ? 0 : SCRIPT_STALLED; }

    // Told as each frame starts (after the script's actions of the frame), with the frame's number; for
    // measurements of a scripted run. Set before the run.
    void SetFrameObserver(std::function<void(std::int64_t frame)> observer) { m_frameObserver = std::move(observer); }
    // Null without a script or transcript.
    TranscriptWriter* GetTranscript() const { return m_transcript.get(); }

private:
    // A transcript event of a scripted run: the game or the script did something (a quit and what follows
    // it are the run's end).
    void NoteActivity(std::int64_t frame);
    // At the run's end: the stall's line when the run has been still for SCRIPT_STALL_FRAMES before its
    // last frame while an entry waits; empty otherwise.
    std::string DescribeStall() const;

    std::string m_scriptPath;
    std::string m_transcriptPath;
    InputScript m_script;
    std::unique_ptr<ReplayClock> m_clock;
    std::unique_ptr<ScopedThreadingMode> m_threading;
    std::unique_ptr<InputScriptPlayer> m_player;
    std::unique_ptr<TranscriptWriter> m_transcript;
    RunSummary m_summary;
    std::int64_t m_actionsTaken = 0;
    std::int64_t m_frames = 0;
    // The last frame in which something happened, and the one before it (the events of the last frame
    // may be those of the run's end).
    std::int64_t m_lastActivity = 0;
    std::int64_t m_activityBefore = 0;
    std::string m_lastAction;
    // Where the game stands, as each frame of a scripted run left it.
    RunPlace m_place;
    std::string m_stall;
    std::string m_saveSummary;
    std::function<void(std::int64_t)> m_frameObserver;
};
