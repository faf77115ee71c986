#pragma once

#include <string>

// The question tables of the answer-picking quiz and the true-or-false quiz as their folders hold them
// (";" between cells, CR LF after each row, no header). "WerWeissMehrMiniGame/Questions.csv": 19 columns,
// the question, its recording's name, two empty cells, ten right answers and five wrong ones that can be
// told apart from them. "StimmtsMiniGame/Questions.csv": the statement, its recording's name, an empty
// cell, its truth (1 true, 0 false), the solution text and the solution's recording. The sample data and
// the question-row fuzz target's seeds take them from here.
std::string WerWeissMehrQuestionsCsv();
std::string StimmtsQuestionsCsv();
