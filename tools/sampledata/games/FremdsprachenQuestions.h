#pragma once

#include <string>

// The foreign-words game's sample question table (FremdsprachenMiniGameData.cpp): 32 columns per row,
// the German question, the solution's voice-over, two empty cells, four German answers (the right one
// first), then per language (Spanish, French, Norwegian, Estonian, Dutch, Romanian, Croatian,
// Portuguese, Polish, Russian, Italian, English) the word's voice-over and the word.
std::string FremdsprachenQuestionsCsv();
