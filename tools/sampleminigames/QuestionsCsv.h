#pragma once

#include <cstdint>
#include <string>

// The text of a sample quiz's "Questions.csv": one question per row, cells separated by ";" and rows
// ended by CR LF, in UTF-8. A row holds the question, a hint, a topic, a value (10 times the row), the
// answers ("Answer <row>.<n>", the first one right) and, when asked for, the second texts
// ("Note <row>.<n>"). The first answer of row 0 is a quoted cell that holds a ";". With shortRow the
// last row holds the question and its hint only.
//
//   const std::string table = QuestionsCsv(10, 4, false, false);
std::string QuestionsCsv(std::int32_t rows, std::int32_t answers, bool secondTexts, bool shortRow);
