#include "minigames/framework/quiz/QuizSystem.h"

#include "foundation/core/BoundedWait.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/diagnostics/Log.h"
#include "minigames/framework/MiniGameSaveData.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "platform/crt/RandomSequence.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

namespace
{
constexpr std::int32_t EXTRA_TEXT_COLUMN = 8;
constexpr std::int32_t LOGGED_QUESTIONS = 5;
// The generator goes on after the question shuffle from a number drawn below this.
constexpr std::int32_t RESUME_SEED_LIMIT = 2147483647;

// Column 3's decimal integer; 0 when the text does not start with one.
std::int32_t ReadValue(const char* text)
{
    const long value = std::strtol(text, nullptr, 10);
    return static_cast<std::int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

// Whether any row fills one of the answer columns; a table whose rows all end before them asks
// nothing that can be answered.
bool HasAnyAnswer(const CsvTable& table, std::int32_t answerCount)
{
    for (std::int32_t row = 0; row < table.GetRowCount(); ++row)
    {
        const std::int32_t cells = std::min(table.GetCellCount(row), QuizSystem::QUESTION_COLUMNS + answerCount);
        for (std::int32_t column = QuizSystem::QUESTION_COLUMNS; column < cells; ++column)
            if (table.GetCell(row, column)[0] != '\0')
                return true;
    }
    return false;
}
} // namespace

QuizSystem::QuizSystem() : m_table(std::make_unique<CsvTable>()) {}

QuizSystem::~QuizSystem() = default;

void QuizSystem::AddQuestionFile(const String& fileName)
{
    m_questionFiles.push_back(fileName);
}

std::int32_t QuizSystem::TimeOfDaySeed()
{
    const DateTime now = DateTime::Now();
    return now.hour * 3600000 + now.minute * 60000 + now.second * 1000 + now.millisecond;
}

bool QuizSystem::InitQuestions(std::int32_t answerCount, std::int32_t lastCorrect)
{
    m_question.firstCorrect = 1;
    m_question.lastCorrect = lastCorrect;
    auto table = std::make_unique<CsvTable>();
    // A quiz without its question table asks nothing: a problem with the game's data, which reaches
    // standard error even with logging off, so that the player learns which file is missing.
    if (!table->LoadFirst(m_questionFiles, false))
    {
        LogDataProblem("QuizSystem::InitQuestions: the question table '%s' cannot be read; the quiz has no questions",
                       m_questionFiles.empty() ? "" : m_questionFiles.front().GetCString());
        return false;
    }
    const std::int32_t rows = table->GetRowCount();
    if (answerCount == -1)
        answerCount = table->GetColumnCount() - QuizSystem::QUESTION_COLUMNS;
    // Without rows the saved place cannot wrap (a modulo by zero); with fewer than one answer the list
    // of answers cannot be sized (a table with fewer than four columns gives a negative count). Either
    // is a problem with the file, which reaches standard error as every such problem.
    if (rows == 0 || answerCount < 1)
    {
        LogDataProblem("QuizSystem::InitQuestions: '%s' has %d questions with %d answers; the quiz has no questions",
                       m_questionFiles.front().GetCString(), rows, answerCount);
        return false;
    }
    // The games and the quiz opponent pick among the answers a question gives; from none they would
    // read past an empty list.
    if (!HasAnyAnswer(*table, answerCount))
    {
        LogDataProblem("QuizSystem::InitQuestions: none of the %d questions of '%s' has an answer; the quiz has no questions",
                       rows, m_questionFiles.front().GetCString());
        return false;
    }

    m_table = std::move(table);
    m_question = QuizQuestion{};
    m_question.firstCorrect = 1;
    m_question.lastCorrect = lastCorrect;
    m_answerCount = answerCount;
    m_answers.assign(static_cast<std::size_t>(answerCount), QuizAnswer{});

    const String& name = m_host->GetCurrentName();
    MiniGameSaveData& save = MiniGameSaveData::Current();
    std::int32_t seed = save.GetQuizValueSeed(name);
    const bool aborted = save.IsQuizAborted(name);
    if (seed == 0 || aborted)
    {
        Log("Creating new seed (old seed = %d, aborted = %s)", seed, aborted ? "true" : "false");
        seed = TimeOfDaySeed();
        save.SetQuizValueSeed(name, seed);
    }

    {
        // The order depends on the seed alone: no other thread draws in between.
        const RandomSequenceLock stretch;
        const std::int32_t resumeSeed = g_randomGenerator->GetIndex(RESUME_SEED_LIMIT);
        g_randomGenerator->SetSeed(static_cast<std::uint32_t>(seed));
        m_table->ShuffleRows();
        g_randomGenerator->SetSeed(static_cast<std::uint32_t>(resumeSeed));
    }
    Log("Seed %d", seed);

    // A damaged or hand-edited save may hold a negative index.
    m_index = (save.GetQuizValueIdx(name) % rows + rows) % rows;

    save.SetQuizAborted(name, true);
    // Bounded like every wait of the program on another thread, so that a save routine that hangs does
    // not hang the quiz with it. Giving up only leaves this save out; the save routine keeps what it
    // writes.
    BoundedWait idle("QuizSystem: the save routine");
    if (idle.Until([&save] { return save.IsIdle(); }, SAVE_POLL_MILLISECONDS))
        save.SaveCurrent();

    for (std::int32_t i = 0; i < LOGGED_QUESTIONS; ++i)
        Log("Question %s", GetCell((m_index + i) % rows, 0));

    ReadCurrentRow();
    return true;
}

void QuizSystem::NextQuestion()
{
    const std::int32_t rows = m_table->GetRowCount();
    // Without a table (InitQuestions failed or was not called) there is no row to move to: going on
    // would read row 0 past the end of the empty table, through a host that may not be there.
    if (rows == 0)
        return;
    const String& name = m_host->GetCurrentName();
    MiniGameSaveData& save = MiniGameSaveData::Current();
    std::int32_t next = m_index + 1;
    if (next >= rows)
    {
        m_table->ShuffleRows();
        save.SetQuizValueSeed(name, TimeOfDaySeed());
        next = 0;
    }
    save.SetQuizValueIdx(name, next);
    m_index = next;
    ReadCurrentRow();
}

QuizAnswer QuizSystem::GetAnswer(std::int32_t i) const
{
    // The games count answers from what they show (buttons, a player's pick), not from the table: a
    // number past the answers, or any before InitQuestions, would read past the end of the list.
    if (i < 0 || i >= static_cast<std::int32_t>(m_answers.size()))
        return QuizAnswer{};
    return m_answers[static_cast<std::size_t>(i)];
}

const char* QuizSystem::GetCell(std::int32_t row, std::int32_t column) const
{
    return m_table->GetCell(row, column);
}

void QuizSystem::ReadCurrentRow()
{
    const std::int32_t columns = m_table->GetColumnCount();
    m_question.text = GetCell(m_index, 0);
    m_question.text1 = GetCell(m_index, TEXT1_COLUMN);
    m_question.text2 = GetCell(m_index, 2);
    m_question.value = ReadValue(GetCell(m_index, 3));
    m_question.extraText = columns > EXTRA_TEXT_COLUMN ? GetCell(m_index, EXTRA_TEXT_COLUMN) : nullptr;

    const bool secondTexts = columns >= 2 * m_answerCount + QUESTION_COLUMNS;
    std::int32_t filled = 0;
    for (std::int32_t p = 1; p <= m_answerCount; ++p)
    {
        QuizAnswer& answer = m_answers[static_cast<std::size_t>(p - 1)];
        answer.number = p;
        answer.text = GetCell(m_index, GetAnswerColumn(p));
        answer.secondText = secondTexts ? GetCell(m_index, GetSecondTextColumn(p)) : nullptr;
        answer.correct = m_question.firstCorrect <= p && p <= m_question.lastCorrect;
        filled += answer.text[0] != '\0' ? 1 : 0;
    }
    if (m_shuffleAnswers)
        ShuffleAnswers(filled);
}

// The runtime library's random shuffle: entry i swaps with entry r mod (i + 1), r put together from as
// many 15-bit numbers as the range needs.
void QuizSystem::ShuffleAnswers(std::int32_t count)
{
    for (std::int32_t i = 1; i < count; ++i)
    {
        std::uint32_t r = 0;
        for (std::uint32_t range = 0; range < static_cast<std::uint32_t>(i); range = (range << 15) | 0x7FFF)
            r = (r << 15) | static_cast<std::uint32_t>(g_randomGenerator->GetInt(0, 0x8000));
        std::swap(m_answers[static_cast<std::size_t>(i)],
                  m_answers[static_cast<std::size_t>(r % static_cast<std::uint32_t>(i + 1))]);
    }
}
