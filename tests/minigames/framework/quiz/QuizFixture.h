/*
 * Lets quiz tests run against save data held in memory, a clock set by hand, a fixed random seed
 * and real question files on disk. The save object installs itself as the shared instance, so quiz
 * code reaches it through the MiniGameSaveData interface while a test reads and changes its maps
 * directly. Its records are keyed by the minigame's name, which the fixture sets on the manager
 * before the test body runs. The manager's name and the generator are global, so the fixture's
 * destructor has to undo both.
 */
#pragma once

#include "foundation/core/RandomGenerator.h"
#include "foundation/text/String.h"
#include "minigames/framework/MiniGameManager.h"
#include "minigames/framework/MiniGameSaveData.h"
#include "platform/windows/ManualClock.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

// Quiz records and integer statistics kept in memory, installed as the save data while it lives; counts
// the saves started.
class QuizSaveData final : public MiniGameSaveData
{
public:
    // The shared instance is a plain pointer to this object, and the destructor sets it to null
    // rather than to an earlier one. Two of these must therefore not live at once.
    QuizSaveData() { SetInstance(this); }
    ~QuizSaveData() override { SetInstance(nullptr); }
    QuizSaveData(const QuizSaveData&) = delete;
    QuizSaveData& operator=(const QuizSaveData&) = delete;

    // The defaults are also what a game without a record reads: seed 0, index 0, not aborted.
    struct Entry
    {
        std::int32_t seed = 0;
        std::int32_t index = 0;
        bool aborted = false;
    };

    std::int32_t GetQuizValueSeed(const String& game) const override { return Find(game).seed; }
    std::int32_t GetQuizValueIdx(const String& game) const override { return Find(game).index; }
    bool IsQuizAborted(const String& game) const override { return Find(game).aborted; }
    // The setters create the record if there is none, while the getters go through Find and leave
    // the map as it is. Tests rely on this when they count records.
    void SetQuizValueSeed(const String& game, std::int32_t seed) override { entries[game.GetCString()].seed = seed; }
    void SetQuizValueIdx(const String& game, std::int32_t index) override { entries[game.GetCString()].index = index; }
    void SetQuizAborted(const String& game, bool aborted) override { entries[game.GetCString()].aborted = aborted; }
    bool SaveCurrent() override
    {
        // Values are in the maps as soon as they are set; the counter is what lets a test tell a
        // value set from a value saved.
        ++saves;
        return true;
    }
    // Busy for the first busyPolls questions, then idle.
    bool IsIdle() const override
    {
        if (busyPolls == 0)
            return true;
        // With busyPolls at 2 the answers are false, false, then true. The count changes inside a
        // const method, hence the mutable field.
        --busyPolls;
        return false;
    }
    std::int32_t GetStatisticInt(const String& name) const override
    {
        const auto found = ints.find(name.GetCString());
        return found != ints.end() ? found->second : 0;
    }
    void SetStatisticInt(const String& name, std::int32_t value) override { ints[name.GetCString()] = value; }

    std::map<std::string, Entry> entries;
    std::map<std::string, std::int32_t> ints;
    std::int32_t saves = 0;
    mutable std::int32_t busyPolls = 0;

private:
    Entry Find(const String& game) const
    {
        const auto found = entries.find(game.GetCString());
        return found != entries.end() ? found->second : Entry{};
    }
};

// A quiz minigame's surroundings: the current minigame's name, its save data, the clock at 13:09:05.250
// local time and a seeded generator, all put back afterwards; question files in a temporary folder.
class QuizFixture : public testing::Test
{
protected:
    static constexpr const char* GAME = "SampleQuiz01MiniGame";
    // Milliseconds since local midnight for the clock time set below: 46800000 + 540000 + 5000 +
    // 250 = 47345250.
    static constexpr std::int32_t CLOCK_SEED = 13 * 3600000 + 9 * 60000 + 5 * 1000 + 250;

    // The old name is taken in the initializer list, before the body overwrites it.
    QuizFixture() : m_previousName(MiniGameManager::GetInstance()->GetCurrentName())
    {
        MiniGameManager::GetInstance()->SetCurrentName(GAME);
        m_clock.SetLocalTime({2026, 12, 2, 15, 13, 9, 5, 250});
        g_randomGenerator->SetSeed(4242);
    }
    ~QuizFixture() override
    {
        MiniGameManager::GetInstance()->SetCurrentName(m_previousName);
        g_randomGenerator->SetSeed(1);
    }

    // Writes the file and answers its path.
    String WriteQuestions(const std::string& bytes, const std::string& name = "Questions.csv") const
    {
        m_folder.WriteFile(name, bytes);
        return String((m_folder / name).c_str());
    }

    // Rows "Q<k>;first<k>;second<k>;<k>;A<k>1;…;A<k>4" joined by CR LF.
    static std::string TenQuestions()
    {
        // Eight cells a row: the question, two more texts, a number and four answers.
        std::string text;
        for (int k = 0; k < 10; ++k)
        {
            const std::string n = std::to_string(k);
            text += "Q" + n + ";first" + n + ";second" + n + ";" + n + ";A" + n + "1;A" + n + "2;A" + n + "3;A" + n + "4\r\n";
        }
        return text;
    }

    QuizSaveData m_save;
    ManualClock m_clock;
    CapturedLog m_log;
    TemporaryFolder m_folder;

private:
    String m_previousName;
};
