#pragma once

#include "audio/voice/VoiceOverId.h"
#include "foundation/diagnostics/Log.h"
#include "minigames/framework/MiniGameSaveData.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>

class MiniGame;

// Writes the driver's transcript (the line format is described in MiniGameRun.h). The states entered
// and the events that took transitions come through the log, the voice-overs from the game's voice
// apparatus, the sounds from the sound library stand-in's play log, points and HUD writes are looked at
// after each frame; statistics come from the run's save data. While it lives it is the log's sink
// (messages go on to the previous sink).
class RunTranscript final : private LogSink
{
public:
    RunTranscript(std::ostream& out, bool verbose);
    ~RunTranscript() override;
    RunTranscript(const RunTranscript&) = delete;
    RunTranscript& operator=(const RunTranscript&) = delete;

    // Listens to the game's voice apparatus.
    void Attach(MiniGame& game);
    // Lines written from now on carry the frame and its time.
    void SetFrame(std::int64_t frame);
    // What the frame left behind: sounds started, points changed, HUD writes and draws (verbose).
    void EndFrame(const MiniGame& game);
    void Line(const std::string& what);

    std::int64_t GetFrame() const { return m_frame; }
    double GetSeconds() const;

private:
    void Write(const char* message) override;
    void OnVoiceOver(VoiceOverId id, std::int32_t side);
    void WriteSounds();
    void WritePoints(const MiniGame& game);
    void WriteMovieActivity(const MiniGame& game);

    std::ostream& m_out;
    bool m_verbose;
    LogSink* m_previous;
    std::int64_t m_frame = 0;
    std::string m_pendingEvent;
    std::size_t m_soundsSeen = 0;
    std::uint64_t m_writesSeen = 0;
    std::uint64_t m_callsSeen = 0;
    std::int32_t m_points[2] = {0, 0};
    std::uint64_t m_drawnBefore = 0;
};

// The run's save data: statistics kept and written to the transcript, the quiz record of the game preset
// (seed, index 0, not aborted) so that its question order follows the run's seed, and a save routine that
// is always idle and saves nothing.
class RunSaveData final : public MiniGameSaveData
{
public:
    RunSaveData(RunTranscript& transcript, std::int32_t quizSeed) : m_transcript(transcript) { m_preset.seed = quizSeed; }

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

    RunTranscript& m_transcript;
    std::map<std::string, std::int32_t> m_ints;
    std::map<std::string, float> m_floats;
    std::map<std::string, QuizRecord> m_quiz;
    QuizRecord m_preset;
};
