#pragma once

#include "foundation/text/String.h"

#include <array>
#include <cstdint>

class QuizSystem;

// The four answers of a buzzer quiz's current question in the order the answers widget shows them
// (the question system's order, shuffled or not), with their texts and which is right. Read from the
// question system alone, without HUD, sound or files, so that a damaged question table can be tried
// on it directly.
//
//   const BuzzerQuizAnswers answers = ReadBuzzerQuizAnswers(game.GetQuizSystem());
//   highlight(answers.FirstRight());
struct BuzzerQuizAnswers
{
    static constexpr std::int32_t COUNT = 4;

    std::array<String, COUNT> texts;
    std::array<bool, COUNT> correct{};

    // The first right answer's index; -1 when none is right.
    std::int32_t FirstRight() const;
};

// Answers missing from a short row read as empty.
BuzzerQuizAnswers ReadBuzzerQuizAnswers(const QuizSystem& questions);

// The question system's cell as text; an absent cell is empty.
String BuzzerQuizCell(const char* cell);
// The file of a picture named by a cell: the name trimmed of white space at both ends, put into "%s.png".
String BuzzerQuizPictureFile(const String& pictureName);
