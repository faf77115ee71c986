#pragma once

#include <string>

// The spot-the-difference game's sample question table (FehlerbilderMiniGameData.cpp): per row the
// picture difficulty, an empty cell, the picture name, 0, and the difference's x and y on the pictures'
// 1024-wide scale.
std::string FehlerbilderQuestionsCsv();
