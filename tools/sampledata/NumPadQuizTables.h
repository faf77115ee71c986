#pragma once

#include <string>

// The question tables of the two numpad quizzes as their folders hold them (";" between cells, CR LF after
// each row, no header, 8 cells a row). "SchaetzenMiniGame/Questions.csv": the question, its recording's
// name, two empty cells, the right whole number, the lowest and highest plausible numbers (a range that
// holds it) and the solution's recording. "KopfrechnenMiniGame/Questions.csv": the task written as text,
// the solution's recording, an empty cell, the spread of the computer's wrong results in percent (some
// 0, which means 20), the result and three near misses that fill the row. The sample data and the
// question-row fuzz target's seeds take them from here.
std::string SchaetzenQuestionsCsv();
std::string KopfrechnenQuestionsCsv();
