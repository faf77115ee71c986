#pragma once

#include <string>
#include <vector>

// The question tables of the buzzer quizzes as their folders hold them (";" between cells, CR LF after
// each row, no header): "ToveskMiniGame/Questions.csv" (general knowledge; column 1 names the
// question's recording, whose characters 8 to 12 are the id of the solution's recording
// "VO_TOVES_<id>") and "AutokennzeichenMiniGame/Questions.csv" (the district codes of licence plates;
// column 2 names the plate's picture). The sample data and the question-row fuzz target's seeds take
// them from here.
std::string ToveskQuestionsCsv();
std::string AutokennzeichenQuestionsCsv();

// A district code, where it belongs and the land it is of: 'D' Germany, 'A' Austria, 'S' Switzerland;
// 'L' marks a country sign, whose picture name begins with a letter the moderator does not introduce.
struct BuzzerPlate
{
    const char* code;
    const char* place;
    char land;
};
const std::vector<BuzzerPlate>& BuzzerPlates();
// "<land>_<code>", the picture's name in column 2.
std::string BuzzerPlatePictureName(const BuzzerPlate& plate);
// What the plate shows.
std::string BuzzerPlateText(const BuzzerPlate& plate);
