// Reads arbitrary bytes as one quiz game's "Questions.csv" and hands each question to that game's own row
// reading. Byte 0 picks the game (modulo the games below); the rest is the table. The question system
// runs with the game's answer count, right-answer count and shuffle flag and loads every row once and
// the first of the new order after them (at most 40 rows) with NextQuestion; each row becomes the
// round's data as the game reads it (answers, solution voice-over, picture and the voice-over it picks;
// the photo quiz's picture; the board of fifteen answers; the statement with its truth and solution texts; the estimation question with the computer's estimates and the outcomes, the
// arithmetic task with the computer's range and answers; an object to pack with its voice-over; nine
// words in order with the two end labels of their scale; the map quiz's target and pins, on the same
// bytes read as its region map; the letter scramble's word, its scramble and the host's drops; the
// picture difficulty, the two pictures and the converted difference; the twelve languages' words and
// voice-overs and the four answers in an order of their own) without HUD, sound or files. The numpad quizzes
// also read the row's question text as what a player typed, as the numpad widget passes
// "numPadValueChanged:<text>" on. Whatever the table holds, nothing reads outside its buffers and every
// round keeps the game's rules.
#include "foundation/core/RandomGenerator.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzMemoryFile.h"
#include "fuzz/FuzzRenderDevice.h"
#include "minigames/framework/MiniGameManager.h"
#include "minigames/framework/MiniGameSaveData.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/framework/quiz/QuizAi.h"
#include "minigames/quiz/autokennzeichen/AutokennzeichenRound.h"
#include "minigames/quiz/buchstabensalat/BuchstabensalatAi.h"
#include "minigames/quiz/buchstabensalat/BuchstabensalatMiniGameInfo.h"
#include "minigames/quiz/buchstabensalat/BuchstabensalatWord.h"
#include "minigames/quiz/fehlerbilder/FehlerbilderRound.h"
#include "minigames/quiz/fremdsprachen/FremdsprachenQuestion.h"
#include "minigames/quiz/kofferpacken/KofferPackenRules.h"
#include "minigames/quiz/kopfrechnen/KopfrechnenTask.h"
#include "minigames/quiz/schaetzen/SchaetzenRound.h"
#include "minigames/quiz/sortieren/SortierenRules.h"
#include "minigames/quiz/stimmts/StimmtsStatement.h"
#include "minigames/quiz/tovesk/ToveskRound.h"
#include "minigames/quiz/wasistdas/WasIstDasRound.h"
#include "minigames/quiz/werluegt/WerLuegtMiniGameInfo.h"
#include "minigames/quiz/werluegt/WerLuegtRound.h"
#include "minigames/quiz/werweissmehr/WerWeissMehrBoard.h"
#include "fuzz/minigames/quiz/WoLiegtWasPinChecks.h"
#include "minigames/quiz/woliegtwas/WoLiegtWasRegionMap.h"
#include "minigames/quiz/woliegtwas/WoLiegtWasRound.h"
#include "ui/hud/HudCallbacks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <array>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// One quiz record in memory, installed as the save data.
class QuizRowsSaveData final : public MiniGameSaveData
{
public:
    QuizRowsSaveData() { SetInstance(this); }
    ~QuizRowsSaveData() override { SetInstance(nullptr); }
    QuizRowsSaveData(const QuizRowsSaveData&) = delete;
    QuizRowsSaveData& operator=(const QuizRowsSaveData&) = delete;

    std::int32_t GetQuizValueSeed(const String& /*game*/) const override { return seed; }
    std::int32_t GetQuizValueIdx(const String& /*game*/) const override { return 0; }
    void SetQuizValueSeed(const String& /*game*/, std::int32_t value) override { seed = value; }

    std::int32_t seed = 1;
};

// Every text of a round lies within the table.
void CheckQuizRowsText(const String& text, std::size_t size)
{
    FuzzCheck(std::strlen(text.GetCString()) <= size);
}

void CheckQuizRowsAnswers(const BuzzerQuizAnswers& answers, std::size_t size)
{
    for (const String& text : answers.texts)
        CheckQuizRowsText(text, size);
    FuzzCheck(answers.FirstRight() >= -1 && answers.FirstRight() < BuzzerQuizAnswers::COUNT);
}

void ReadToveskRows(const QuizSystem& questions, std::size_t size)
{
    const ToveskRound round = ReadToveskRound(questions);
    CheckQuizRowsText(round.questionText, size);
    CheckQuizRowsText(round.questionVoiceOver, size);
    const std::int32_t id = round.solutionId.GetLength();
    // The solution id is whatever of its five characters the recording's name holds; the solution's
    // recording is named whatever the id is.
    FuzzCheck(id >= 0 && id <= static_cast<std::int32_t>(ToveskRound::SOLUTION_ID_LENGTH));
    FuzzCheck(!round.GetSolutionVoiceOver().IsEmpty());
    CheckQuizRowsAnswers(round.answers, size);
}

void ReadAutokennzeichenRows(const QuizSystem& questions, std::size_t size)
{
    const AutokennzeichenRound round = ReadAutokennzeichenRound(questions);
    CheckQuizRowsText(round.questionText, size);
    CheckQuizRowsText(round.solutionVoiceOver, size);
    FuzzCheck(round.pictureFile.GetLength() >= 4 && round.pictureFile.Right(4) == String(".png"));
    const char first = round.pictureName.GetCString()[0];
    FuzzCheck(round.questionVoiceOver.has_value() == (first == 'D' || first == 'A' || first == 'S'));
    CheckQuizRowsAnswers(round.answers, size);
}

// The photo quiz's picture file stays a ".png" of the picture's name.
void ReadWasIstDasRows(const QuizSystem& questions, std::size_t size)
{
    const WasIstDasRound round = ReadWasIstDasRound(questions);
    CheckQuizRowsText(round.pictureName, size);
    FuzzCheck(round.pictureFile.GetLength() >= 4 && round.pictureFile.Right(4) == String(".png"));
    CheckQuizRowsAnswers(round.answers, size);
}

// The statement quiz's ten answers: numbers 1 to 10 once each, the first three correct, and the host's
// plan at every difficulty on an answer of the kind it aimed at, or none.
void ReadWerLuegtRows(const QuizSystem& questions, std::size_t size)
{
    const std::vector<WerLuegtAnswer> board = ReadWerLuegtAnswers(questions);
    FuzzCheck(board.size() == 10);
    std::uint32_t seen = 0;
    for (const WerLuegtAnswer& answer : board)
    {
        CheckQuizRowsText(answer.text, size);
        CheckQuizRowsText(answer.voiceOver, size);
        FuzzCheck(answer.number >= 1 && answer.number <= 10);
        FuzzCheck(answer.correct == (answer.number <= 3));
        seen |= 1u << answer.number;
    }
    FuzzCheck(seen == 0x7FEu);
    const WerLuegtMiniGameInfo tunables;
    for (std::int32_t difficulty = 0; difficulty < WerLuegtMiniGameInfo::DIFFICULTY_COUNT; ++difficulty)
    {
        const WerLuegtPlan plan = PlanWerLuegtRound(board, tunables, difficulty, *g_randomGenerator);
        if (plan.plannedNumber == -1)
            continue;
        FuzzCheck(plan.aim != WerLuegtPlan::Aim::None && plan.aim != WerLuegtPlan::Aim::NoCandidate);
        const auto planned = std::find_if(board.begin(), board.end(),
                                          [&](const WerLuegtAnswer& answer) { return answer.number == plan.plannedNumber; });
        FuzzCheck(planned != board.end() && planned->correct == (plan.aim != WerLuegtPlan::Aim::Wrong));
    }
}

void ReadWerWeissMehrRows(const QuizSystem& questions, std::size_t size)
{
    const WerWeissMehrBoard board = ReadWerWeissMehrBoard(questions);
    CheckQuizRowsText(board.question, size);
    CheckQuizRowsText(board.voiceOver, size);
    for (const String& text : board.texts)
        CheckQuizRowsText(text, size);
    if (!board.usable)
    {
        FuzzCheck(board.right.empty() && board.wrong.empty());
        return;
    }
    FuzzCheck(board.right.size() == 10u && board.wrong.size() == 5u);
    std::array<bool, WerWeissMehrBoard::ANSWER_COUNT> seen{};
    for (const std::vector<std::int32_t>* list : {&board.right, &board.wrong})
        for (const std::int32_t index : *list)
        {
            FuzzCheck(index >= 0 && index < WerWeissMehrBoard::ANSWER_COUNT && !seen[static_cast<std::size_t>(index)]);
            seen[static_cast<std::size_t>(index)] = true;
            FuzzCheck(!board.texts[static_cast<std::size_t>(index)].IsEmpty());
        }
}

void ReadStimmtsRows(const QuizSystem& questions, std::size_t size)
{
    const StimmtsStatement row = ReadStimmtsStatement(questions);
    CheckQuizRowsText(row.statement, size);
    CheckQuizRowsText(row.voiceOver, size);
    CheckQuizRowsText(row.solution, size);
    CheckQuizRowsText(row.solutionVoiceOver, size);
    FuzzCheck(row.IsTrue() == (row.truthValue != 0));
}

// The text as the numpad widget hands it to a game: what follows "numPadValueChanged:".
String QuizRowsTyped(const String& text)
{
    String typed;
    FuzzCheck(HudCallbacks::TextAfterSeparator(String("numPadValueChanged:") + text, typed));
    return typed;
}

// The computer's estimate stays in the plausible range (its highest end when the range is reversed), and
// the outcome of any two estimates is consistent.
void ReadSchaetzenRows(const QuizSystem& questions, std::size_t size)
{
    const SchaetzenRound round = ReadSchaetzenRound(questions);
    CheckQuizRowsText(round.question, size);
    CheckQuizRowsText(round.voiceOver, size);
    CheckQuizRowsText(round.solutionVoiceOver, size);
    for (const double percent : {0.0, 5.0, 60.0, 100.0, 250.0})
    {
        const SchaetzenMiss miss = SchaetzenMissCandidates(round.answer, round.lowest, round.highest, percent);
        for (const double value : {miss.up, miss.down})
        {
            const std::int32_t estimate = SchaetzenRoundEstimate(value, round.lowest, round.highest);
            FuzzCheck(round.lowest > round.highest ? estimate == round.highest
                                                   : estimate >= round.lowest && estimate <= round.highest);
        }
    }
    const std::int32_t typed = SchaetzenEstimateOf(QuizRowsTyped(round.question));
    FuzzCheck(!round.question.IsEmpty() || typed == SCHAETZEN_GAVE_UP);
    for (const std::int32_t other : {round.answer, round.lowest, round.highest, SCHAETZEN_GAVE_UP})
    {
        const SchaetzenOutcome outcome = DecideSchaetzen(typed, other, round.answer);
        const bool won = outcome.verdict == SchaetzenVerdict::FirstWins || outcome.verdict == SchaetzenVerdict::SecondWins;
        FuzzCheck(!outcome.exact || won);
        FuzzCheck((outcome.verdict == SchaetzenVerdict::TieFirstGaveUp) == (!outcome.shown[0] && outcome.distance[0] == outcome.distance[1]));
        FuzzCheck(outcome.distance[0] >= 0 && outcome.distance[1] >= 0);
    }
}

// The computer's answers lie around the result and are wrong unless it hits.
constexpr std::int64_t QUIZ_ROWS_DRAWN_RANGE = 2000;
void ReadKopfrechnenRows(const QuizSystem& questions, std::size_t size)
{
    const KopfrechnenTask task = ReadKopfrechnenTask(questions);
    CheckQuizRowsText(task.task, size);
    CheckQuizRowsText(task.solutionVoiceOver, size);
    FuzzCheck(QuizRowsTyped(task.task).ToInt() == task.task.ToInt());
    const KopfrechnenAnswerRange range = KopfrechnenRange(task.result, task.spreadPercent);
    FuzzCheck(range.lowest < range.highest);
    FuzzCheck(static_cast<std::int64_t>(range.highest) - range.lowest <= 2 * KOPFRECHNEN_MAX_RADIUS);
    // The opponent draws from every number of the range; wide ranges only cost time here.
    if (static_cast<std::int64_t>(range.highest) - range.lowest > QUIZ_ROWS_DRAWN_RANGE)
        return;
    QuizAi ai(0);
    ai.SetAnswerRange(range.lowest, range.highest);
    ai.SetRightAnswer(task.result);
    ai.GetDifficultySettings(0).hitChance = 0;
    const std::int32_t wrong = ai.ChooseAnswer();
    FuzzCheck(wrong >= range.lowest && wrong <= range.highest && wrong != task.result);
    ai.GetDifficultySettings(0).hitChance = 100;
    FuzzCheck(ai.ChooseAnswer() == task.result);
}

void ReadKofferPackenRows(const QuizSystem& questions, std::size_t size)
{
    const KofferPackenObject object = ReadKofferPackenObject(questions);
    CheckQuizRowsText(object.name, size);
    CheckQuizRowsText(object.voiceOver, size);
}

// A row is usable exactly when all nine words are there.
void ReadSortierenRows(const QuizSystem& questions, std::size_t size)
{
    const SortierenQuestion question = ReadSortierenQuestion(questions);
    CheckQuizRowsText(question.question, size);
    CheckQuizRowsText(question.voiceOver, size);
    bool allWords = true;
    for (const String& word : question.words)
    {
        CheckQuizRowsText(word, size);
        allWords = allWords && !word.IsEmpty();
    }
    for (const String& label : question.labels)
        CheckQuizRowsText(label, size);
    FuzzCheck(question.usable == allWords);
}

// The map quiz reads the same bytes as its region map "CodedMap.raw" as well (a short file: the rest is
// sea).
WoLiegtWasRegionMap& QuizRowsRegionMap()
{
    static WoLiegtWasRegionMap map;
    return map;
}

// The map quiz's round: the target on the map, and every pin the game forms from it (the host's at each
// difficulty, a pin moved from the target either way) looked up on the map, at a distance in whole tens
// of kilometres.
void ReadWoLiegtWasRows(const QuizSystem& questions, std::size_t size)
{
    const WoLiegtWasRound round = ReadWoLiegtWasRound(questions);
    CheckQuizRowsText(round.question, size);
    CheckQuizRowsText(round.questionVoiceOver, size);
    CheckQuizRowsText(round.solution, size);
    CheckQuizRowsText(round.solutionVoiceOver, size);
    FuzzCheck(InsideWoLiegtWasMap(round.target));
    CheckWoLiegtWasPins(QuizRowsRegionMap(), round.target);
}

// The letter scramble's word: a usable one is scrambled into the same letters, and the host plays it to
// its end at each difficulty, one letter per drop.
void ReadBuchstabensalatRows(const QuizSystem& questions, std::size_t size)
{
    const BuchstabensalatWord word = ReadBuchstabensalatWord(questions);
    CheckQuizRowsText(word.clue, size);
    FuzzCheck(word.solution.size() <= size);
    FuzzCheck(word.solution.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos);
    if (!word.IsUsable())
        return;
    const std::string scrambled = ScrambleBuchstabensalatWord(word.solution);
    std::string sortedWord = word.solution;
    std::string sortedScrambled = scrambled;
    std::sort(sortedWord.begin(), sortedWord.end());
    std::sort(sortedScrambled.begin(), sortedScrambled.end());
    FuzzCheck(sortedWord == sortedScrambled);
    const BuchstabensalatMiniGameInfo tunables;
    QuizSystem hostQuestions;
    for (std::int32_t difficulty = 0; difficulty < BuchstabensalatMiniGameInfo::DIFFICULTY_COUNT; ++difficulty)
    {
        BuchstabensalatAi host(hostQuestions, tunables);
        host.SetDifficulty(difficulty);
        host.SetSolution(String(word.solution));
        host.SetLetters(String(scrambled));
        std::size_t drops = 0;
        while (host.ChooseLetter() && host.ChoosePosition())
        {
            FuzzCheck(++drops <= word.solution.size());
            FuzzCheck(host.GetChosenPosition() >= 0 && static_cast<std::size_t>(host.GetChosenPosition()) < word.solution.size());
            FuzzCheck(host.GetBonus() <= BuchstabensalatAi::BONUS_LIMIT);
        }
        FuzzCheck(host.GetFreeLetters().find_first_not_of(BuchstabensalatAi::BLANK) == std::string::npos);
    }
}

// The spot-the-difference row: a difficulty of 0 to 2, the first picture "<cell>.png" and the second the
// same name with its first "FEHLER" made "FEHLERF".
void ReadFehlerbilderRows(const QuizSystem& questions, std::size_t size)
{
    const FehlerbilderRound round = ReadFehlerbilderRound(questions);
    FuzzCheck(round.pictureDifficulty >= 0 && round.pictureDifficulty <= 2);
    FuzzCheck(std::strlen(round.firstPicture.GetCString()) <= size + 4);
    FuzzCheck(round.firstPicture.GetLength() >= 4 && round.firstPicture.Right(4) == String(".png"));
    const std::int32_t fehler = round.firstPicture.Find("FEHLER");
    FuzzCheck(round.secondPicture.GetLength() == round.firstPicture.GetLength() + (fehler >= 0 ? 1 : 0));
    FuzzCheck(round.secondPicture == FehlerbilderSecondPicture(round.firstPicture));
    const Vector2i mark = ChooseFehlerbilderAiMark(round.solution, 0, *g_randomGenerator);
    FuzzCheck(!IsFehlerbilderMarkCorrect(round.solution, mark));
}

// The foreign-words row: every word and voice-over within the table, and the answers' order a
// permutation that keeps the right one findable.
void ReadFremdsprachenRows(const QuizSystem& questions, std::size_t size)
{
    const FremdsprachenQuestion question = ReadFremdsprachenQuestion(questions);
    CheckQuizRowsText(question.solutionVoiceOver, size);
    for (std::size_t i = 0; i < question.words.size(); ++i)
    {
        CheckQuizRowsText(question.words[i], size);
        CheckQuizRowsText(question.voiceOvers[i], size);
    }
    FuzzCheck(question.answers[0].correct);
    std::uint32_t seen = 0;
    for (const std::int32_t position : ShuffledFremdsprachenOrder(FremdsprachenRules::ANSWER_COUNT))
    {
        FuzzCheck(position >= 0 && position < FremdsprachenRules::ANSWER_COUNT);
        seen |= 1u << position;
        FuzzCheck(question.answers[static_cast<std::size_t>(position)].correct == (position == 0));
    }
    FuzzCheck(seen == 0xFu);
}

// The quiz games built so far, each with its question system's numbers and its row reading.
struct QuizRowsGame
{
    const char* name;
    std::int32_t answers;
    std::int32_t lastCorrect;
    bool shuffle;
    void (*read)(const QuizSystem& questions, std::size_t size);
};

constexpr QuizRowsGame kQuizRowsGames[] = {
    {"ToveskMiniGame", 4, 1, true, &ReadToveskRows},
    {"AutokennzeichenMiniGame", 4, 1, true, &ReadAutokennzeichenRows},
    {"WerLuegtMiniGame", 10, 3, true, &ReadWerLuegtRows},
    {"WerWeissMehrMiniGame", -1, 10, true, &ReadWerWeissMehrRows},
    {"StimmtsMiniGame", 2, 1, false, &ReadStimmtsRows},
    {"WasIstDasMiniGame", 4, 1, true, &ReadWasIstDasRows},
    {"SchaetzenMiniGame", 4, 1, false, &ReadSchaetzenRows},
    {"KopfrechnenMiniGame", 4, 1, false, &ReadKopfrechnenRows},
    {"KofferPackenMiniGame", -1, 1, true, &ReadKofferPackenRows},
    {"SortierenMiniGame", 11, 1, false, &ReadSortierenRows},
    {"WoLiegtWasMiniGame", -1, 1, false, &ReadWoLiegtWasRows},
    {"BuchstabensalatMiniGame", -1, 1, false, &ReadBuchstabensalatRows},
    {"FehlerbilderMiniGame", -1, 1, false, &ReadFehlerbilderRows},
    {"FremdsprachenMiniGame", FremdsprachenRules::ROW_ANSWERS, 1, false, &ReadFremdsprachenRows},
};

// Rows read per table: each row once and the new order after the last (a small table read 40 times
// over would only repeat its rows), at most this many.
constexpr std::int32_t MAX_QUIZ_ROWS = 40;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > kFuzzInputLimit)
        return 0;
    static FuzzMemoryFile file("Questions.csv");
    static QuizRowsSaveData save;
    // The manager is made on first use, with the device open as after the program's start-up.
    static FuzzRenderDevice device(64);
    const QuizRowsGame& game = kQuizRowsGames[data[0] % std::size(kQuizRowsGames)];
    MiniGameManager::GetInstance()->SetCurrentName(game.name);
    g_randomGenerator->SetSeed(1);
    save.seed = 1;

    QuizSystem questions;
    questions.SetMiniGameHost(*MiniGameManager::GetInstance());
    questions.SetShuffleAnswers(game.shuffle);
    const String& table = file.Set(data + 1, size - 1);
    questions.AddQuestionFile(table);
    if (game.read == &ReadWoLiegtWasRows)
        QuizRowsRegionMap().Load(table);
    if (!questions.InitQuestions(game.answers, game.lastCorrect))
        return 0;
    FuzzCheck(game.answers < 0 ? questions.GetAnswerCount() >= 1 : questions.GetAnswerCount() == game.answers);
    const std::int32_t rows = std::min(MAX_QUIZ_ROWS, questions.GetQuestionCount() + 1);
    for (std::int32_t row = 0; row < rows; ++row)
    {
        questions.NextQuestion();
        game.read(questions, size);
    }
    return 0;
}
