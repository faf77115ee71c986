#pragma once

#include <string>

// The statement quiz's question table "WerLuegtMiniGame/Questions.csv" (";" between cells, CR LF after
// each row, no header; 24 columns: the question, its recording, two unused cells, three correct and
// seven wrong answers, then the ten answers' recordings). The sample data and the question-row fuzz
// target's seeds take it from here.
std::string WerLuegtQuestionsCsv();
