#pragma once

#include "data/xml/CsvTable.h"
#include "foundation/text/String.h"

#include <cstdint>
#include <memory>
#include <vector>

class MiniGameHost;

// The question of the moment: the texts of the row's columns 0 to 2, the extra text of column 8 (null
// unless the table has more than 8 columns), the numbers of the right answers and column 3's value.
// The texts point into the question table and stay valid until the table is loaded again.
struct QuizQuestion
{
    const char* text = nullptr;
    const char* text1 = nullptr;
    const char* text2 = nullptr;
    const char* extraText = nullptr;
    std::int32_t firstCorrect = -1;
    std::int32_t lastCorrect = -1;
    std::int32_t value = 0;
};

// One answer of the current question: its 1-based position in the row before shuffling (-1 while not
// filled), its text, its second text (null unless the table has at least 2N + 4 columns) and whether it
// is right.
struct QuizAnswer
{
    std::int32_t number = -1;
    const char* text = nullptr;
    const char* secondText = nullptr;
    bool correct = false;
};

// The questions of one quiz minigame: its "Questions.csv" (";" between cells, CR LF between rows; per
// row the question's texts in columns 0 to 2, a value in column 3, then N answer texts and optionally N
// second texts) dealt in an order shuffled from a seed. The seed, the place in that order and whether the
// last run ended properly are kept in the save data under the name of the minigame its host plays now, so
// a player meets every question before any repeats, across sessions.
//
//   QuizSystem quiz;
//   quiz.SetMiniGameHost(GetMiniGameHost());
//   quiz.AddQuestionFile("[PP]/Common/MiniGames/StimmtsMiniGame/Questions.csv");
//   if (quiz.InitQuestions(-1, 1)) Ask(quiz.GetCurrentQuestion().text, quiz.GetAnswer(0).text);
//   quiz.NextQuestion();
class QuizSystem
{
public:
    // How often InitQuestions looks whether the save routine is idle, sleeping on the game's clock.
    static constexpr std::uint32_t SAVE_POLL_MILLISECONDS = 10;
    // The column of a question's text1.
    static constexpr std::int32_t TEXT1_COLUMN = 1;
    // The columns before the answers: the texts and the value.
    static constexpr std::int32_t QUESTION_COLUMNS = 4;

    // The column of the text of answer `number` (1-based, its place in the row before shuffling).
    static constexpr std::int32_t GetAnswerColumn(std::int32_t number) { return QUESTION_COLUMNS - 1 + number; }

    QuizSystem();
    virtual ~QuizSystem();
    QuizSystem(const QuizSystem&) = delete;
    QuizSystem& operator=(const QuizSystem&) = delete;

    // The host of the quiz minigame: its current minigame's name keys the saved place in the questions.
    void SetMiniGameHost(const MiniGameHost& host) { m_host = &host; }
    // Only the first file added is read. The quiz games add theirs in their constructors, a path under
    // "[PP]" that is resolved when InitQuestions reads it.
    void AddQuestionFile(const String& fileName);
    // The file InitQuestions reads (the first one added); empty before any was added.
    String GetQuestionFile() const { return m_questionFiles.empty() ? String() : m_questionFiles.front(); }
    // Loads the table (replacing an earlier one) and goes to the saved place in the saved order, making
    // and saving a new seed on the first start or after a run that did not end properly; marks this run
    // unfinished in the save data and starts a save. answerCount -1 takes every column after the first
    // four; the answers 1 to lastCorrect are the right ones. False, with nothing changed, for a file that
    // cannot be read, a table without rows, an answer count below 1, a table whose rows all lack the
    // answer cells (too short, or empty there). The game sets the host before it loads its content.
    virtual bool InitQuestions(std::int32_t answerCount, std::int32_t lastCorrect);
    // Goes to the next question; after the last one the order is shuffled anew and play starts over.
    virtual void NextQuestion();

    const QuizQuestion& GetCurrentQuestion() const { return m_question; }
    // A copy of answer i, 0 <= i < GetAnswerCount(); an empty answer out of range.
    QuizAnswer GetAnswer(std::int32_t i) const;
    std::int32_t GetAnswerCount() const { return m_answerCount; }
    // The column of the second text of answer `number` (1-based), by the answer count of the loaded table.
    std::int32_t GetSecondTextColumn(std::int32_t number) const { return GetAnswerColumn(m_answerCount + number); }
    std::int32_t GetIndex() const { return m_index; }
    // The rows of the loaded table; 0 before a table is loaded.
    std::int32_t GetQuestionCount() const { return m_table != nullptr ? m_table->GetRowCount() : 0; }
    // Column `column` of row `row` of the loaded table (0 <= row < GetQuestionCount()), in the order the
    // rows have now: InitQuestions shuffles the table's rows in place (and NextQuestion again after the
    // last one), so after it this is the shuffled order, not the file's. A cell missing from a short row is reported by the table as a problem with
    // the data and reads as "".
    const char* GetCell(std::int32_t row, std::int32_t column) const;
    // On at construction; off keeps the answers in their row order.
    void SetShuffleAnswers(bool shuffle) { m_shuffleAnswers = shuffle; }
    bool GetShuffleAnswers() const { return m_shuffleAnswers; }

private:
    // The time of day in milliseconds of the services clock.
    static std::int32_t TimeOfDaySeed();
    void ReadCurrentRow();
    void ShuffleAnswers(std::int32_t count);

    QuizQuestion m_question;
    std::vector<QuizAnswer> m_answers;
    std::unique_ptr<CsvTable> m_table;
    std::int32_t m_index = 0;
    std::int32_t m_answerCount = 0;
    bool m_shuffleAnswers = true;
    std::vector<String> m_questionFiles;
    const MiniGameHost* m_host = nullptr;
};
