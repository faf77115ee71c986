/*
 * Builds the quiz table as one string in memory, row by row, without touching a file.
 */
#include "tools/sampleminigames/QuestionsCsv.h"

std::string QuestionsCsv(std::int32_t rows, std::int32_t answers, bool secondTexts, bool shortRow)
{
    std::string text;
    for (std::int32_t row = 0; row < rows; ++row)
    {
        const std::string number = std::to_string(row);
        // The literal is split after \xBC because a hex escape would otherwise take in the "be"
        // that follows.
        text += "Question " + number + " \xC3\xBC" + "ber alles?;Hint " + number;
        if (shortRow && row == rows - 1)
        {
            text += "\r\n";
            break;
        }
        text += ";Topic;" + std::to_string(row * 10);
        for (std::int32_t n = 1; n <= answers; ++n)
        {
            const std::string answer = "Answer " + number + "." + std::to_string(n);
            // With row 0 this gives "Answer 0.1; really" in quotes, which tests a separator inside
            // a cell.
            text += row == 0 && n == 1 ? ";\"" + answer + "; really\"" : ";" + answer;
        }
        for (std::int32_t n = 1; secondTexts && n <= answers; ++n)
            text += ";Note " + number + "." + std::to_string(n);
        text += "\r\n";
    }
    return text;
}
