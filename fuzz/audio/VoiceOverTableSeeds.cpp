// Writes the seed corpus of the voice-over table's fuzz target into the folder named on the command
// line, with the table writer: a table like the sample one (numbered lines with parts, mode and gender
// variants, names and short names), a table of every kind letter, and tables with short rows, quoted
// cells and rows the reader skips.
#include "fuzz/SeedCorpus.h"
#include "tools/voicetable/VoiceTableWriter.h"

#include <string>
#include <vector>

namespace
{
using Row = VoiceTableWriter::Row;

// Builds each seed as a complete table text in memory, then writes it to its own file. Most rows
// pass through the table writer, which takes eight cells a row; rows it isn't given are appended
// as raw text. The entry point asks for the folder first, then writes the seeds in list order and
// stops at the first one that fails.
struct Seed
{
    // Joined to the folder with a slash, so it has to work as a plain file name there.
    const char* name;
    std::string text;
};

// The tables differ in what they stress: "parts.csv" repeats PWIN part 2 without a gender, then
// with f and m, and lists the TIE parts as 1, 0, 1, so part numbers arrive out of order and twice.
std::vector<Seed> Seeds()
{
    // In "rows.csv" the raw tail holds rows of two to five cells, a row of separators alone and an
    // empty line. Its last row quotes a separator inside "li;ne" and doubles quotes, so by CSV
    // rules the final cell reads: a "b".
    return {
        {"sample.csv", VoiceTableWriter::Write({
                           {"STARTUP", "0", "", "line", "Willkommen!", "Orvand", "", ""},
                           {"GAMINTRO", "1", "", "line", "Das Spiel:", "", "", ""},
                           {"GAMINTRO", "1", "", "line", "Viel Glueck!", "", "", ""},
                           {"PWIN", "1", "y", "line", "Gewonnen!", "", "m", "X"},
                           {"PWIN", "2", "y", "line", "Gewonnen!", "", "f", "X"},
                           {"PWIN", "2", "y", "line", "Bravo!", "", "f", ""},
                           {"PWIN", "3", "x", "line", "Der Gastgeber.", "", "", ""},
                           {"YOURTURN", "0", "y", "line", "Ich!", "Male/Female", "", ""},
                           {"NAME", "", "", "GEN_NAME_1", "Anna", "", "f", ""},
                           {"NAME", "", "", "GEN_SNAME_1", "Anni", "", "f", ""},
                       })},
        {"kinds.csv", VoiceTableWriter::Write({
                          {"TIE", "0", "x", "line", "a", "Orvand", "f", "x"},
                          {"TIE", "0", "y", "line", "b", "Male/Female", "m", "s"},
                          {"TIE", "0", "z", "line", "c", "", "", "S"},
                          {"TIE", "-3", "", "missing", "d", "", "", "X"},
                          {"NAME", "", "", "GEN_NAME_1", "Anna", "Male/Female", "", ""},
                      })},
        {"rows.csv", VoiceTableWriter::Write({{"PWIN", "1", "", "line", "", "", "", ""},
                                              {"NAME", "", "", "OTHER", "", "", "", ""},
                                              {"NOSUCH", "1", "", "line", "", "", "", ""}}) +
                         "PWIN;1;y\r\nTIE;0;;line\r\n;;;\r\nPWIN;2\r\n\r\n\"BYE\";\"0\";;\"li;ne\";\"a \"\"b\"\"\"\r\n"},
        {"parts.csv", VoiceTableWriter::Write({{"PWIN", "1", "", "line", "", "", "", ""},
                                               {"PWIN", "2", "", "line", "", "", "", ""},
                                               {"PWIN", "2", "", "line", "", "", "f", ""},
                                               {"PWIN", "2", "", "line", "", "", "m", ""},
                                               {"TIE", "1", "", "line", "", "", "", ""},
                                               {"TIE", "0", "", "line", "", "", "", ""},
                                               {"TIE", "1", "", "line", "", "", "", ""}})},
    };
}
} // namespace

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    // Exit code 2 means no usable folder, 1 a failed write. The check must come before the loop,
    // which builds a std::string from the pointer.
    if (folder == nullptr)
        return 2;
    // The loop keeps the returned vector alive until it ends, so the references into it stay
    // valid.
    for (const Seed& seed : Seeds())
    {
        if (!WriteSeedFile(std::string(folder) + "/" + seed.name, seed.text.data(), seed.text.size()))
            return 1;
    }
    return 0;
}
