#pragma once

#include "audio/voice/VoiceApparatus.h"
#include "minigames/framework/MiniGameSaveData.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/quiz/buzzer/BuzzerQuizMiniGame.h"
#include "platform/windows/ManualClock.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/minigames/framework/samples/SampleGameFixture.h"
#include "tests/support/SampleData.h"
#include "ui/flash/FlashFile.h"
#include "ui/hud/HudAnswers.h"
#include "ui/hud/HudPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

// Quiz records and statistics (integer and float) kept in memory.
class BuzzerQuizSaveData final : public MiniGameSaveData
{
public:
    struct Record
    {
        std::int32_t seed = 0;
        std::int32_t index = 0;
        bool aborted = false;
    };

    std::int32_t GetStatisticInt(const String& name) const override { return Find(ints, name); }
    void SetStatisticInt(const String& name, std::int32_t value) override { ints[name.GetCString()] = value; }
    float GetStatisticFloat(const String& name) const override { return Find(floats, name); }
    void SetStatisticFloat(const String& name, float value) override { floats[name.GetCString()] = value; }
    std::int32_t GetQuizValueSeed(const String& game) const override { return Find(records, game).seed; }
    std::int32_t GetQuizValueIdx(const String& game) const override { return Find(records, game).index; }
    bool IsQuizAborted(const String& game) const override { return Find(records, game).aborted; }
    void SetQuizValueSeed(const String& game, std::int32_t seed) override { records[game.GetCString()].seed = seed; }
    void SetQuizValueIdx(const String& game, std::int32_t index) override { records[game.GetCString()].index = index; }
    void SetQuizAborted(const String& game, bool aborted) override { records[game.GetCString()].aborted = aborted; }
    bool SaveCurrent() override { return true; }

    std::map<std::string, std::int32_t> ints;
    std::map<std::string, float> floats;
    std::map<std::string, Record> records;

private:
    template <typename Value>
    static Value Find(const std::map<std::string, Value>& values, const String& name)
    {
        const auto found = values.find(name.GetCString());
        return found != values.end() ? found->second : Value{};
    }
};

// A buzzer quiz made by its registered name over a copy of its sample-data folder (whose question
// table a test may replace), loaded as the manager loads it, through the intro and ready-up into its
// first question. Player 1 is a human on controller 0; player 2 the computer unless a test makes it a
// human on controller 1. The save data presets the question seed, so the question order is fixed.
// Frames are FRAME long; the clock of the states' entries is kept in Trace.
class BuzzerQuizFixture : public SampleGameFixture
{
protected:
    static constexpr std::int32_t QUESTION_SEED = 4711;
    static constexpr std::uint32_t PLAY_SEED = 2024;

    BuzzerQuizFixture() : m_flashInput(FlashFile::IsInputEnabled())
    {
        MiniGameSaveData::SetInstance(&m_quizSave);
        m_clock.SetLocalTime({2026, 12, 2, 15, 13, 9, 5, 250});
        g_randomGenerator->SetSeed(2024);
    }
    ~BuzzerQuizFixture() override
    {
        if (m_game != nullptr && m_game->GetRunState() != MiniGame::RUN_STATE_EXITED)
            m_game->Exit();
        m_game.reset();
        MiniGameSaveData::SetInstance(&m_save);
        FlashFile::SetInputEnabled(m_flashInput);
    }

    void MakeSecondPlayerHuman() { m_second.SetComputer(false); }

    // Copies the game's sample folder; a given table replaces its questions.
    String WriteFolder(const char* name, const std::optional<std::string>& questions) const
    {
        const std::filesystem::path target = m_folder / name;
        std::filesystem::remove_all(target);
        std::filesystem::copy(SampleDataPath(std::string("/DvdPc/Common/MiniGames/") + name), target,
                              std::filesystem::copy_options::recursive);
        if (questions)
            m_folder.WriteFile(std::string(name) + "/Questions.csv", *questions);
        return String(target.c_str());
    }

    // Creates and loads the game (its questions from the sample data unless given).
    BuzzerQuizMiniGame& Load(const char* name, const std::optional<std::string>& questions = std::nullopt,
                             bool tryout = false)
    {
        Manager().SetCurrentName(name);
        m_quizSave.records[name] = {QUESTION_SEED, 0, false};
        std::unique_ptr<MiniGame> created = Create(name);
        m_game.reset(dynamic_cast<BuzzerQuizMiniGame*>(created.release()));
        EXPECT_NE(m_game, nullptr) << name;
        m_game->SetTryout(tryout);
        LoadAndInitialize(*m_game, name, WriteFolder(name, questions));
        return *m_game;
    }

    // Through the intro and ready-up into the game's first state; the generator is seeded anew first,
    // as loading draws by the clock.
    void Begin()
    {
        g_randomGenerator->SetSeed(PLAY_SEED);
        PlayToReadyUp(*m_game);
        if (!m_second.IsComputer())
            Frame(*m_game, Player::ACTION_CONFIRM, 1);
        m_time = 0.0f;
        m_trace.clear();
        for (std::int32_t frame = 0; frame < 32 && State() == "READY UP"; ++frame)
            Step();
    }

    BuzzerQuizMiniGame& Start(const char* name, const std::optional<std::string>& questions = std::nullopt,
                              bool tryout = false)
    {
        Load(name, questions, tryout);
        Begin();
        return *m_game;
    }

    std::string State() const
    {
        return m_game->GetCurrentState() != nullptr ? m_game->GetCurrentState()->GetName().GetCString() : std::string();
    }

    // One frame, the actions held by their controllers during it; the state entered is traced.
    void Step(std::initializer_list<std::pair<std::uint32_t, std::int32_t>> held = {})
    {
        for (const auto& [action, controller] : held)
            m_input->Set(action, controller, 1.0f);
        const std::string before = State();
        m_game->Update(FRAME);
        m_input->ReleaseAll();
        m_time += FRAME;
        if (State() != before)
            m_trace.push_back({m_time, State()});
    }

    // Frames until the state is current; on failure the states passed on the way.
    testing::AssertionResult RunUntil(const std::string& state, float seconds)
    {
        const std::size_t traced = m_trace.size();
        for (float waited = 0.0f; waited < seconds && State() != state; waited += FRAME)
            Step();
        if (State() == state)
            return testing::AssertionSuccess();
        std::string passed;
        for (std::size_t i = traced; i < m_trace.size(); ++i)
            passed += " " + std::to_string(m_trace[i].first) + " " + m_trace[i].second + ";";
        return testing::AssertionFailure() << "still in " << State() << " after" << passed;
    }

    // The player (0 or 1) buzzes for one frame.
    void Buzz(std::int32_t player) { Step({{Player::ACTION_BUTTON, player}}); }

    // The answers widget's callback for the shown answer (0 to 3), then a frame.
    void Answer(std::int32_t index)
    {
        m_game->GetAnswersHud()->OnFlashCallback(String::Format("triggerAnswer%d", index + 1));
        Step();
    }
    // The index of the first right (or wrong) answer on the widget.
    std::int32_t AnswerIndex(bool right) const
    {
        for (std::int32_t i = 0; i < BuzzerQuizMiniGame::ANSWER_COUNT; ++i)
            if (m_game->GetQuizSystem().GetAnswer(i).correct == right)
                return i;
        return -1;
    }

    // The time of the first entry of the state since the question began; -1 when it was not entered.
    float EnteredAt(const std::string& state) const
    {
        for (const auto& [time, name] : m_trace)
            if (name == state)
                return time;
        return -1.0f;
    }

    const bool m_flashInput;
    BuzzerQuizSaveData m_quizSave;
    ManualClock m_clock;
    TemporaryFolder m_folder;
    std::unique_ptr<BuzzerQuizMiniGame> m_game;
    float m_time = 0.0f;
    std::vector<std::pair<float, std::string>> m_trace;
};
