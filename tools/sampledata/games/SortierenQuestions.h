#pragma once

#include <string>

// The word-sorting game's question table "SortierenMiniGame/Questions.csv" (";" between cells, CR LF
// after each row, no header; 15 columns: the question, its recording, two unused cells, nine words in
// their right order and the two end labels of the scale). The sample data and the question-row fuzz
// target's seeds take it from here.
std::string SortierenQuestionsCsv();
