/*
 * Writes a run's events as lines stamped with frame and time, and keeps the statistics and quiz
 * records the games read and set. The constructor notes how far the sound log, movie records and
 * random draws have come. After that, EndFrame writes what was added since the last call and moves
 * those positions on, so it belongs once at the end of each frame. Statistics set through
 * RunSaveData go into the same transcript at once.
 */
#include "tools/minigamerun/RunTranscript.h"

#include "minigames/framework/minigame/MiniGame.h"
#include "platform/crt/RandomSequence.h"
#include "platform/sndlib/SndlibStandIn.h"
#include "platform/swf/SwfStandIn.h"
#include "tools/minigamerun/StatisticSides.h"
#include "ui/base/UiBase.h"
#include "ui/flash/FlashFile.h"
#include "world/players/Player.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <ostream>

namespace
{
constexpr double kFrameSeconds = 1.0 / 60.0;
// A line's stamp: the frame as six digits at least, the time with four decimals.
constexpr std::size_t kFrameDigits = 6;
constexpr std::int64_t kTenThousand = 10000;
constexpr std::int64_t kSix = 6;
// Half the divisor, added before the integer division so that it rounds to nearest instead of
// down.
constexpr std::int64_t kHalfOfSix = 3;
// Six times the ten-thousandths of a second a frame of 1/60 s lasts.
constexpr std::int64_t kTenThousandthsPerFrameTimesSix = 1000;

std::string DataPath(std::string path)
{
    // Both kinds of separator become '/', so the searches below need to look for only one.
    for (char& c : path)
        c = c == '\\' ? '/' : c;
    const std::string root = "/DvdPc/";
    const std::size_t found = path.find(root);
    // Keeps the part below the root, so the line doesn't depend on where the data is installed:
    // "C:\Game\DvdPc\Sound\a.wav" becomes "[PP]/Sound/a.wav". Without the root only the file name
    // stays. A path with no '/' stays whole, since npos + 1 wraps to 0.
    return found == std::string::npos ? path.substr(path.find_last_of('/') + 1) : "[PP]/" + path.substr(found + root.size());
}

std::string FileNameOf(const String& path)
{
    const std::string name = path.GetCString();
    const std::size_t separator = name.find_last_of("/\\");
    return separator == std::string::npos ? name : name.substr(separator + 1);
}

// The file name of the HUD movie the stand-in numbers so; empty for another player.
std::string MovieName(const MiniGame& game, std::uint32_t player)
{
    for (const auto& element : game.GetHudElements())
    {
        const FlashFile* file = element->GetMovie();
        if (file != nullptr && file->GetPlayer() != nullptr && SwfStandIn::GetPlayerNumber(file->GetPlayer()) == player)
            return FileNameOf(file->GetName());
    }
    // A player that belongs to none of the game's HUD elements is named by its number, such as
    // "movie7".
    return "movie" + std::to_string(player);
}
} // namespace

RunTranscript::RunTranscript(std::ostream& out, bool verbose)
    : m_out(out), m_verbose(verbose), m_soundsSeen(SndlibStandIn::GetPlayLog().size()),
      m_drawnBefore(GetRandomNumbersDrawn())
{
    // The returned records are dropped: these two calls only move the positions past what earlier
    // activity left, so the first frame doesn't report it.
    SwfStandIn::GetValueWritesSince(m_writesSeen);
    SwfStandIn::GetScriptCallsSince(m_callsSeen);
    // The listener captures this, so the transcript must stay at its address as long as the writer
    // can call it.
    m_writer.AddListener([this](std::int64_t frame, std::string_view event) { Print(frame, event); });
}

void RunTranscript::SetFrame(std::int64_t frame)
{
    m_writer.SetFrame(frame);
}

double RunTranscript::GetSeconds() const
{
    return static_cast<double>(GetFrame()) * kFrameSeconds;
}

// Integer arithmetic keeps the stamp exact for long runs. Frame 100 gives (100000 + 3) / 6 =
// 16667, which prints as "000100 1.6667 ".
std::string RunTranscript::Stamp(std::int64_t frame)
{
    // The time in ten-thousandths of a second, rounded: frame / 60 s is a whole number of them and a third
    // or two, never halfway between two.
    const std::int64_t tenThousandths = (frame * kTenThousandthsPerFrameTimesSix + kHalfOfSix) / kSix;
    std::string frameDigits = std::to_string(frame);
    if (frameDigits.size() < kFrameDigits)
        frameDigits.insert(0, kFrameDigits - frameDigits.size(), '0');
    // Adding 10000 keeps the leading zeros, and substr(1) drops the extra 1: 167 becomes "10167",
    // then "0167".
    const std::string fraction = std::to_string(tenThousandths % kTenThousand + kTenThousand);
    return frameDigits + ' ' + std::to_string(tenThousandths / kTenThousand) + '.' + fraction.substr(1) + ' ';
}

void RunTranscript::Print(std::int64_t frame, std::string_view event)
{
    const std::string stamp = Stamp(frame);
    m_out.write(stamp.data(), static_cast<std::streamsize>(stamp.size()));
    m_out.write(event.data(), static_cast<std::streamsize>(event.size()));
    m_out.put('\n');
}

void RunTranscript::EndFrame(const MiniGame& game)
{
    WriteSounds();
    WritePoints(game);
    if (m_verbose)
        WriteMovieActivity(game);
    const std::uint64_t drawn = GetRandomNumbersDrawn();
    if (m_verbose && drawn != m_drawnBefore)
        Line("draws " + std::to_string(drawn - m_drawnBefore));
    // Updated even when not verbose, so the difference always covers one frame only.
    m_drawnBefore = drawn;
}

void RunTranscript::WriteSounds()
{
    // A log of the size seen holds nothing after it.
    const std::optional<std::vector<SndlibStandIn::PlayEvent>> log = SndlibStandIn::GetPlayLogUnlessSized(m_soundsSeen);
    // No value means the log hasn't grown since the last frame.
    if (!log.has_value())
        return;
    for (std::size_t i = m_soundsSeen; i < log->size(); ++i)
    {
        if ((*log)[i].kind == SndlibStandIn::EventKind::Start)
            Line("sound " + DataPath((*log)[i].file));
    }
    // Events other than starts write no line but count as seen, so they aren't looked at again.
    m_soundsSeen = log->size();
}

void RunTranscript::WritePoints(const MiniGame& game)
{
    const Player* first = game.GetPlayer(0);
    const Player* second = game.GetPlayer(1);
    // A missing player counts as 0 points, so the line always has two numbers.
    const std::int32_t points[2] = {first != nullptr ? first->GetPoints() : 0, second != nullptr ? second->GetPoints() : 0};
    // Only a change writes a line, and one line covers both sides even if both score in the same
    // frame.
    if (points[0] == m_points[0] && points[1] == m_points[1])
        return;
    m_points[0] = points[0];
    m_points[1] = points[1];
    Line("points " + std::to_string(points[0]) + " " + std::to_string(points[1]));
}

void RunTranscript::WriteMovieActivity(const MiniGame& game)
{
    // All value writes come before all script calls, so the order of lines doesn't show how the
    // two kinds interleaved within the frame.
    for (const SwfValueWriteRecord& write : SwfStandIn::GetValueWritesSince(m_writesSeen))
        Line("hud " + MovieName(game, write.player) + " " + write.path + " " + write.value);
    for (const SwfScriptCallRecord& call : SwfStandIn::GetScriptCallsSince(m_callsSeen))
        Line("call " + MovieName(game, call.player) + " " + call.name);
}

std::int32_t RunSaveData::GetStatisticInt(const String& name) const
{
    const auto found = m_ints.find(name.GetCString());
    // A name never set reads 0, and the lookup adds no entry for it.
    return found != m_ints.end() ? found->second : 0;
}

void RunSaveData::SetStatisticInt(const String& name, std::int32_t value)
{
    m_ints[name.GetCString()] = value;
    // Each set writes a line, even when the value stays the same.
    WriteLine(name.GetCString(), std::to_string(value));
}

float RunSaveData::GetStatisticFloat(const String& name) const
{
    const auto found = m_floats.find(name.GetCString());
    return found != m_floats.end() ? found->second : 0.0f;
}

void RunSaveData::SetStatisticFloat(const String& name, float value)
{
    m_floats[name.GetCString()] = value;
    char text[32];
    // Only the transcript's text is rounded to four decimals; the stored value keeps its full
    // precision.
    std::snprintf(text, sizeof(text), "%.4f", static_cast<double>(value));
    WriteLine(name.GetCString(), text);
}

void RunSaveData::WriteLine(const std::string& name, const std::string& value)
{
    const std::int32_t side = StatisticSides::CountedSide(m_game, name);
    // A statistic that counts for neither side is marked "-" in place of the side's number.
    m_transcript.Line("statistic " + name + " " + value + " for " + (side == StatisticSides::NO_SIDE ? "-" : std::to_string(side)));
}

RunSaveData::QuizRecord& RunSaveData::Record(const String& game)
{
    // The first access copies the preset into a new record; later ones return that record with its
    // changes, as try_emplace leaves an existing entry alone.
    return m_quiz.try_emplace(game.GetCString(), m_preset).first->second;
}

// Reading creates no record: an unknown game gets the preset itself, the same values Record would
// start it with.
const RunSaveData::QuizRecord& RunSaveData::Find(const String& game) const
{
    const auto found = m_quiz.find(game.GetCString());
    return found != m_quiz.end() ? found->second : m_preset;
}

std::int32_t RunSaveData::GetQuizValueSeed(const String& game) const
{
    return Find(game).seed;
}

std::int32_t RunSaveData::GetQuizValueIdx(const String& game) const
{
    return Find(game).index;
}

bool RunSaveData::IsQuizAborted(const String& game) const
{
    return Find(game).aborted;
}
