#pragma once

#include <string>

// The packing-list game's question table "KofferPackenMiniGame/Questions.csv" (";" between cells, CR LF
// after each row, no header; 5 columns: an object to pack, its recording, two unused cells and the
// object once more as the row's only answer, so that the question system finds one answer column).
// The sample data and the question-row fuzz target's seeds take it from here.
std::string KofferPackenQuestionsCsv();
