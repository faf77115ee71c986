#pragma once

#include "foundation/diagnostics/Transcript.h"
#include "minigames/framework/MiniGameSaveData.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>

class MiniGame;

// Writes the driver's transcript (the line format is described in MiniGameRun.h): the run's transcript
// (Transcript.h) opened in memory, each of its events written out as it comes with the frame and the
// simulated time. Whatever the game records comes in (the states of the minigame, the voice-overs, the
// saves); after each frame the run adds the sounds started on the sound library stand-in, the points
// that changed and, when verbose, the HUD writes and calls and the random numbers drawn.
class RunTranscript
{
public:
    RunTranscript(std::ostream& out, bool verbose);
    RunTranscript(const RunTranscript&) = delete;
    RunTranscript& operator=(const RunTranscript&) = delete;

    // Whether the run's transcript could be opened (another one is open elsewhere).
    bool IsOpen() const { return m_writer.IsOpen(); }
    // Told every event after it is written.
    void AddListener(TranscriptWriter::Listener listener) { m_writer.AddListener(std::move(listener)); }
    // Events recorded from now on happen in the frame.
    void SetFrame(std::int64_t frame);
    // What the frame left behind: sounds started, points changed, HUD activity and draws (verbose).
    void EndFrame(const MiniGame& game);
    void Line(const std::string& what) { m_writer.Write(what); }

    std::int64_t GetFrame() const { return m_writer.GetFrame(); }
    double GetSeconds() const;

    // The start of a line of the frame: the frame as six digits at least and the simulated time with four
    // decimals, as "%06lld %.4f " prints them, then a blank ("000042 0.7000 "). Not negative.
    static std::string Stamp(std::int64_t frame);

private:
    void Print(std::int64_t frame, std::string_view event);
    void WriteSounds();
    void WritePoints(const MiniGame& game);
    void WriteMovieActivity(const MiniGame& game);

    std::ostream& m_out;
    bool m_verbose;
    TranscriptWriter m_writer{""};
    std::size_t m_soundsSeen = 0;
    std::uint64_t m_writesSeen = 0;
    std::uint64_t m_callsSeen = 0;
    std::int32_t m_points[2] = {0, 0};
    std::uint64_t m_drawnBefore = 0;
};

// The run's save data: statistics kept and written to the transcript with the side they are counted for
// ("statistic <name> <value> for <side>", the side 0, 1 or "-" as StatisticSides.h reads it from the
// game), the quiz record of the game preset (seed, index 0, not aborted) so that its question order
// follows the run's seed, and a save routine that is always idle and saves nothing.
class RunSaveData final : public MiniGameSaveData
{
public:
    RunSaveData(RunTranscript& transcript, const MiniGame& game, std::int32_t quizSeed)
        : m_transcript(transcript), m_game(game)
    {
        m_preset.seed = quizSeed;
    }

    std::int32_t GetStatisticInt(const String& name) const override;
    void SetStatisticInt(const String& name, std::int32_t value) override;
    float GetStatisticFloat(const String& name) const override;
    void SetStatisticFloat(const String& name, float value) override;

    std::int32_t GetQuizValueSeed(const String& game) const override;
    std::int32_t GetQuizValueIdx(const String& game) const override;
    bool IsQuizAborted(const String& game) const override;
    void SetQuizValueSeed(const String& game, std::int32_t seed) override { Record(game).seed = seed; }
    void SetQuizValueIdx(const String& game, std::int32_t index) override { Record(game).index = index; }
    void SetQuizAborted(const String& game, bool aborted) override { Record(game).aborted = aborted; }

private:
    struct QuizRecord
    {
        std::int32_t seed = 0;
        std::int32_t index = 0;
        bool aborted = false;
    };
    // The game's record, the preset one when the game has none yet.
    QuizRecord& Record(const String& game);
    const QuizRecord& Find(const String& game) const;
    void WriteLine(const std::string& name, const std::string& value);

    RunTranscript& m_transcript;
    const MiniGame& m_game;
    std::map<std::string, std::int32_t> m_ints;
    std::map<std::string, float> m_floats;
    std::map<std::string, QuizRecord> m_quiz;
    QuizRecord m_preset;
};
