#pragma once

#include "foundation/core/RandomGenerator.h"
#include "minigames/framework/MiniGameSaveData.h"
#include "platform/windows/ManualClock.h"
#include "tests/minigames/framework/samples/SampleGameFixture.h"
#include "tests/minigames/quiz/common/QuizDataFolder.h"
#include "ui/flash/FlashFile.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Quiz records and statistics (integer and float) kept in memory.
class QuizGameSaveData final : public MiniGameSaveData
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

// A quiz game of the class Game made by its registered name over a copy of its sample-data folder behind
// "[PP]" (whose question table a test may replace), loaded as the manager loads it, through the intro and ready-up into
// its first state. Player 1 is a human on controller 0; player 2 the computer unless a test makes it a
// human on controller 1. The save data presets the question seed, so the question order is fixed.
// Frames are FRAME long; the clock of the states' entries is kept in Trace.
template <class Game>
class QuizGameFixture : public SampleGameFixture
{
protected:
    static constexpr std::int32_t QUESTION_SEED = 4711;
    static constexpr std::uint32_t PLAY_SEED = 2024;

    QuizGameFixture() : m_flashInput(FlashFile::IsInputEnabled())
    {
        MiniGameSaveData::SetInstance(&m_quizSave);
        m_clock.SetLocalTime({2026, 12, 2, 15, 13, 9, 5, 250});
        g_randomGenerator->SetSeed(2024);
    }
    ~QuizGameFixture() override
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
        return m_folder.WriteGame(name, questions);
    }

    // Creates and loads the game (its questions from the sample data unless given).
    Game& Load(const char* name, const std::optional<std::string>& questions = std::nullopt,
                             bool tryout = false)
    {
        return LoadFrom(name, WriteFolder(name, questions), tryout);
    }

    // Creates the game and loads it under a name whose settings are of no known kind, as a show whose
    // data lacks the game's settings would.
    Game& LoadWithoutItsSettings(const char* name)
    {
        return LoadFrom(name, WriteFolder(name, std::nullopt), false, "PlainMiniGame");
    }

    // Creates and loads the game from the folder, with the settings of its own name unless another is
    // given.
    Game& LoadFrom(const char* name, const String& folder, bool tryout = false, const char* settingsName = nullptr)
    {
        Manager().SetCurrentName(name);
        m_quizSave.records[name] = {QUESTION_SEED, 0, false};
        std::unique_ptr<MiniGame> created = Create(name);
        m_game.reset(dynamic_cast<Game*>(created.release()));
        EXPECT_NE(m_game, nullptr) << name;
        m_game->SetTryout(tryout);
        LoadAndInitialize(*m_game, settingsName != nullptr ? settingsName : name, folder);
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

    Game& Start(const char* name, const std::optional<std::string>& questions = std::nullopt,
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
        if (m_tickMovies)
        {
            m_clock.AdvanceTicks(static_cast<std::int64_t>(FRAME * ManualClock::FREQUENCY));
            FlashFile::TickAll();
        }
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

    // The time of the first entry of the state since the question began; -1 when it was not entered.
    float EnteredAt(const std::string& state) const
    {
        for (const auto& [time, name] : m_trace)
            if (name == state)
                return time;
        return -1.0f;
    }

    const bool m_flashInput;
    // The shown movies tick after each frame, as in the program, the clock moving on by a frame (for
    // games whose boards' movie behaviours the test installs).
    bool m_tickMovies = false;
    QuizGameSaveData m_quizSave;
    ManualClock m_clock;
    QuizDataFolder m_folder;
    std::unique_ptr<Game> m_game;
    float m_time = 0.0f;
    std::vector<std::pair<float, std::string>> m_trace;
};
