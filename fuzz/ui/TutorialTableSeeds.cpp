// Writes the seed corpus of the tutorial table's fuzz target into the folder named on the command line:
// a table like the sample one (a header, pages for several platforms, "pc" rows of four to six cells), one
// with quoted cells and UTF-8 texts, and tables with short, broken and empty rows.
#include "fuzz/SeedCorpus.h"

#include <string>

namespace
{
struct Seed
{
    const char* name;
    std::string text;
};
} // namespace

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    const Seed seeds[] = {
        {"sample.csv", "ID;Platform;Icon 1;Text 1;Icon 2;Text 2\r\n"
                       "310;pc;3;Zielen mit der Maus;0;\r\n"
                       "310;ps3;7;Zielen mit dem Stick;0;\r\n"
                       "311;pc;5;Werfen;6;Abbrechen\r\n"
                       "311;wii;9;Werfen;0;\r\n"
                       "311;move;9;Werfen;0;\r\n"
                       "312;pc;2;Schneller\r\n"
                       "313;pc;4;Springen;0\r\n"},
        {"quoted.csv", "400;pc;1;\"Mit \"\"Leertaste\"\"; springen\";2;\"Zwei\r\nZeilen\"\r\n"
                       "401;pc;-3;\xC3\x9C" "ber;+5;F\xC3\xBCnf\r\n"},
        {"short.csv", "500;pc;1\r\n;pc;;\r\nabc;pc;1;x\r\n\r\n501\r\n2147483648;pc;99999999999;x;-1;y\r\n"},
    };
    for (const Seed& seed : seeds)
    {
        if (!WriteSeedFile(std::string(folder) + "/" + seed.name, seed.text.data(), seed.text.size()))
            return 1;
    }
    return 0;
}
