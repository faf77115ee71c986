/*
 * Plays an input script into a run and gathers what the run did. Start loads the settings, script
 * and transcript, then hooks the frame start; from there each frame stamps the transcript, notes
 * the place, clears the held actions and lets the player act. Transcript events come back through
 * listeners that feed the summary, the record of activity and the player. Finish has to come after
 * the last frame and before PrintSummary and the exit status, since it makes the save line and the
 * stall text they read.
 */
#include "exe/pc/ScriptedRun.h"

#include "data/files/File.h"
#include "data/xml/Settings.h"
#include "exe/pc/RunPlace.h"
#include "foundation/core/ThreadingMode.h"
#include "foundation/diagnostics/Transcript.h"
#include "gameflow/save/SaveFileRead.h"
#include "input/InputController.h"
#include "input/mappers/InputMapperHeldActions.h"
#include "platform/common/WholeFile.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/swf/SwfStandIn.h"
#include "platform/windows/ReplayClock.h"
#include "platform/windows/Window.h"
#include "ui/flash/FlashFile.h"

#include <zlib.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace
{
constexpr const char* kSaveFileName = "ZMK3.SAV";

// The script's seed as a settings override: it answers "Debug/Random/seed" over the engine's configuration,
// which the engine reads after it.
void SetSeedSetting(std::uint32_t seed)
{
    // Static because the settings document is read in place, so the text must outlive this call. A
    // ten-digit seed gives 59 characters, which fits.
    static char text[96];
    std::snprintf(text, sizeof(text), "<Config><Debug><Random seed=\"%" PRIu32 "\"/></Debug></Config>", seed);
    File file;
    if (file.OpenMemory(text, static_cast<std::uint32_t>(std::strlen(text)), false))
        Settings::Instance()->LoadOverride(file);
}

// The settings file as an override of the built-in configuration. Its text stays for the program's
// lifetime (the document is read in place). False, with the reason, when the file cannot be read or is
// not well-formed XML.
bool LoadSettingsOverride(const std::string& path, std::string& reason)
{
    static std::string text;
    if (!ReadWholeFile(path, text, reason))
    {
        reason = "the file cannot be read (" + reason + ")";
        return false;
    }
    File file;
    if (!file.OpenMemory(text.data(), static_cast<std::uint32_t>(text.size()), false) ||
        !Settings::Instance()->LoadOverride(file))
    {
        reason = "the file is not well-formed XML";
        return false;
    }
    return true;
}

// The option comes with its equals sign, so that option and value join to the text as typed:
// "--settings=" and "a.xml" print as '--settings=a.xml'.
void RefuseOption(const char* option, const std::string& value, const std::string& reason)
{
    std::fprintf(stderr, "velmora: option '%s%s': %s\n", option, value.c_str(), reason.c_str());
}

// The mapper that answers the script's held game actions, registered on first use (the input controller
// owns it).
InputMapperHeldActions& HeldActions()
{
    InputController& input = *InputController::GetInstance();
    // The cast gives null both when nothing is registered under the name and when the mapper found
    // there is of another type; either way a new one is registered.
    auto* held = dynamic_cast<InputMapperHeldActions*>(input.FindMapper(InputMapperHeldActions::NAME));
    if (held == nullptr)
    {
        held = new InputMapperHeldActions();
        input.RegisterInputMapper(InputMapperHeldActions::NAME, held);
    }
    return *held;
}

bool FireMovieCallback(const std::string& movie, const std::string& name)
{
    FlashFile* file = FlashFile::FindLoaded(String(movie.c_str()));
    return file != nullptr && SwfStandIn::FireExternalCall(file->GetPlayer(), name.c_str());
}
} // namespace

ScriptedRun::ScriptedRun() = default;

ScriptedRun::~ScriptedRun()
{
    // The hook captures this object, so it is taken out before the members it uses are destroyed.
    SetFrameStartHook(nullptr);
}

// Every step that can fail comes before the replay clock, the inline threading and the frame hook
// are set up, so a refused start leaves those alone. A settings override may already be loaded by
// then.
bool ScriptedRun::Start(const CommandLineCheck& check)
{
    m_scriptPath = check.inputScript;
    m_transcriptPath = check.transcript;
    std::string reason;
    if (!check.settings.empty() && !LoadSettingsOverride(check.settings, reason))
    {
        RefuseOption("--settings=", check.settings, reason);
        return false;
    }
    if (!m_scriptPath.empty())
    {
        InputScriptError error;
        if (!ReadInputScriptFile(m_scriptPath, m_script, error))
        {
            if (error.line == 0)
                RefuseOption("--input-script=", m_scriptPath, "the file " + error.message);
            else
                std::fprintf(stderr, "velmora: input script refused: %s\n",
                             DescribeInputScriptError(m_scriptPath, error).c_str());
            return false;
        }
    }
    // A script waits for the transcript's events: they are recorded also when no file is asked for. The
    // run keeps only what its summary tells of them.
    if (!m_transcriptPath.empty() || !m_scriptPath.empty())
    {
        m_transcript = std::make_unique<TranscriptWriter>(m_transcriptPath, TranscriptWriter::Lines::NotKept);
        if (!m_transcript->IsOpen())
        {
            RefuseOption("--transcript=", m_transcriptPath, "the file cannot be written");
            return false;
        }
        m_transcript->AddListener([this](std::int64_t, std::string_view event) { m_summary.Add(event); });
    }
    if (!m_scriptPath.empty())
    {
        // The clock and the threading mode are held in members, so both last beyond the game
        // session, which ends inside RunGame while this object still lives.
        m_clock = std::make_unique<ReplayClock>(m_script.start.value_or(ReplayClock::DEFAULT_START));
        m_threading = std::make_unique<ScopedThreadingMode>(ThreadingMode::Inline);
        if (m_script.seed.has_value())
            SetSeedSetting(*m_script.seed);
        m_player = std::make_unique<InputScriptPlayer>(m_script);
        m_player->SetCallbackFirer(&FireMovieCallback);
        m_player->SetActionHolder([](std::uint32_t action, std::uint32_t controller, float value) {
            HeldActions().Hold(action, static_cast<std::int32_t>(controller), value);
        });
        // Actions reported once the player has quit do not replace the last action, which the
        // stall line may quote. The text is a view without a promised terminator, hence the
        // explicit length when it is recorded.
        m_player->SetReport([this](std::string_view text) {
            ++m_actionsTaken;
            if (!m_player->HasQuit())
                m_lastAction = text;
            // The script's key presses, beside what the screen shows in the headless run's transcript (Transcript.h).
            Transcript::Record("%.*s", static_cast<int>(text.size()), text.data());
        });
        // NoteActivity ignores events after the quit, so it runs before the player handles the
        // event: should handling it lead to the quit, the event still counts. The player exists by
        // now, which both calls rely on.
        m_transcript->AddListener([this](std::int64_t frame, std::string_view event) {
            NoteActivity(frame);
            m_player->OnEvent(frame, event);
        });
    }
    // Without a script or transcript no hook is set, so a frame observer is not called either and
    // the frame count stays 0.
    if (m_player == nullptr && m_transcript == nullptr)
        return true;
    SetFrameStartHook([this](std::int64_t frame) {
        m_frames = frame;
        // Set before the player acts, so that what its actions record belongs to this frame.
        if (m_transcript != nullptr)
            m_transcript->SetFrame(frame);
        if (m_player != nullptr)
        {
            // Read before this frame's actions change anything: the hook of frame 101 notes the
            // place under frame 100.
            m_place.Note(frame - 1, ReadRunPlace());
            // Clearing comes before the player's turn, so an action stays held past a frame start
            // only if the player holds it again there. The other order would wipe the holds just
            // made.
            HeldActions().Clear();
            m_player->OnFrameStart(frame);
        }
        if (m_frameObserver)
            m_frameObserver(frame);
    });
    return true;
}

void ScriptedRun::Finish(const std::string& userFolder)
{
    if (m_player == nullptr && m_transcript == nullptr)
        return;
    std::string path = userFolder;
    std::replace(path.begin(), path.end(), '\\', '/');
    // The folder "user\data" becomes "user/data/ZMK3.SAV". An empty folder gets no slash, which
    // would otherwise point at the root; the bare name is then looked up in the current folder.
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += kSaveFileName;
    std::string bytes;
    std::string reason;
    std::error_code error;
    // This form of the query does not throw; if it fails it returns false, and the save reads as
    // not written.
    if (!std::filesystem::exists(path, error))
        m_saveSummary = std::string(kSaveFileName) + " not written";
    else if (!ReadWholeFile(path, bytes, reason))
        m_saveSummary = std::string(kSaveFileName) + " cannot be read (" +
                        (std::filesystem::is_directory(path, error) ? SAVE_FOLDER_IN_PLACE : reason) + ")";
    else
    {
        // The inner call with Z_NULL yields zlib's starting value. The sum is printed with leading
        // zeros, so 1a2b appears as 00001a2b.
        const unsigned long crc =
            crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
        char text[96];
        std::snprintf(text, sizeof(text), "%s %zu bytes crc32 %08lx", kSaveFileName, bytes.size(), crc);
        m_saveSummary = text;
    }
    // The save the run leaves behind, for the headless run's transcript (Transcript.h).
    Transcript::Record("end %s", m_saveSummary.c_str());
    // Comes after the end record, which may itself count as activity in the last frame;
    // DescribeStall allows for that.
    m_stall = DescribeStall();
}

void ScriptedRun::NoteActivity(std::int64_t frame)
{
    // Keeps the last two different frames that had events: events in frames 10, 25 and 25 leave 25
    // as the last and 10 as the one before. Without the test for an equal frame the second event
    // of 25 would overwrite the 10, and a long still stretch before the end would be lost.
    if (m_player->HasQuit() || frame == m_lastActivity)
        return;
    m_activityBefore = m_lastActivity;
    m_lastActivity = frame;
}

std::string ScriptedRun::DescribeStall() const
{
    if (m_player == nullptr)
        return {};
    // Activity in the final frame is passed over in favour of the one before. With 9000 frames,
    // events in the last frame and before that in 5000, the run was still for 4000 frames, which
    // reaches the limit of 3600; with 6000 in place of 5000 it was 3000, and no stall is reported.
    const std::int64_t stillSince = m_lastActivity >= m_frames ? m_activityBefore : m_lastActivity;
    const InputScriptEntry* waiting = m_player->FindWaitingEntry();
    if (m_frames - stillSince < SCRIPT_STALL_FRAMES || waiting == nullptr)
        return {};
    std::string line = "input script stalled: " + m_scriptPath + ":" + std::to_string(waiting->line) +
                       ": the entry waits for the event \"" + waiting->event + "\" (to take " + waiting->action.text +
                       "), which never came; nothing happened in the run's last " + std::to_string(m_frames - stillSince) +
                       " frames";
    // A callback that found no movie is the likeliest cause: the screen the script meant was not there.
    constexpr std::string_view kNoMovie = ": no such movie";
    if (m_lastAction.ends_with(kNoMovie))
        line += " (the last action taken: " + m_lastAction + ")";
    const std::string place = m_place.Describe();
    if (!place.empty())
        line += "; the run stands at " + place;
    return line;
}

// Counts the event, then tries it against two fixed formats; an event that fits neither adds to
// the count alone.
void RunSummary::Add(std::string_view event)
{
    ++m_events;
    const std::string text(event);
    char name[128];
    int first = 0;
    int second = 0;
    // The width of 127 leaves room for the terminator in name. "minigame end Foo points 1 6" adds
    // "Foo 1:6".
    if (std::sscanf(text.c_str(), "minigame end %127s points %d %d", name, &first, &second) == 3)
    {
        m_games += (m_games.empty() ? "" : ", ") + std::string(name) + " " + std::to_string(first) + ":" + std::to_string(second);
        return;
    }
    int games = 0;
    int side = 0;
    int nameStart = 0;
    // The position stored by %n is not part of the returned count, so nameStart starts at 0 to
    // show whether the scan got that far. The rest of the line is the winner, spaces included:
    // "show score games 11 points 2 64 winner 2 Orvand" gives "11 games played, 2:64 points,
    // winner Orvand (side 2)".
    if (std::sscanf(text.c_str(), "show score games %d points %d %d winner %d %n", &games, &first, &second, &side, &nameStart) != 4 ||
        nameStart == 0)
        return;
    const std::string winner = text.substr(static_cast<std::size_t>(nameStart));
    m_shows += (m_shows.empty() ? "" : "; ") + std::to_string(games) + " games played, " + std::to_string(first) + ":" +
               std::to_string(second) + " points, winner " + (winner.empty() ? "" : winner + " ") + "(side " +
               std::to_string(side) + ")";
}

void ScriptedRun::PrintSummary() const
{
    if (m_player != nullptr)
    {
        // The temporary string made for the seed lives until the printf call has ended, so its
        // pointer is valid throughout.
        std::printf("Script: %s, %zu of %zu entries played, %" PRId64 " actions taken, seed %s\n", m_scriptPath.c_str(),
                    m_player->GetPlayedEntryCount(), m_script.entries.size(), m_actionsTaken,
                    m_script.seed.has_value() ? std::to_string(*m_script.seed).c_str() : "of the settings");
    }
    if (!m_transcriptPath.empty())
        std::printf("Transcript: %s, %" PRId64 " events\n", m_transcriptPath.c_str(), m_summary.GetEventCount());
    // Also reached with a script alone, since Start then opens a transcript without a file.
    if (m_transcript != nullptr)
    {
        const std::string& games = m_summary.GetGames();
        std::printf("Games: %s\n", games.empty() ? "none played" : games.c_str());
        if (!m_summary.GetShows().empty())
            std::printf("Show: %s\n", m_summary.GetShows().c_str());
    }
    if (m_player != nullptr || m_transcript != nullptr)
        std::printf("Replay: %" PRId64 " frames, %s\n", m_frames, m_saveSummary.c_str());
    // The same text decides GetExitStatus, so this line and SCRIPT_STALLED go together.
    if (!m_stall.empty())
        std::fprintf(stderr, "velmora: %s\n", m_stall.c_str());
}
