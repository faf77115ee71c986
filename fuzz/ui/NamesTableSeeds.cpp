// Writes the seed corpus of the names table's fuzz target into the folder named on the command line,
// with the voice-over table writer: a sheet like the sample one (names, a team row with its two names,
// four player rows), one with names twice and out of order, and sheets whose rows are too short.
#include "fuzz/SeedCorpus.h"
#include "tools/voicetable/VoiceTableWriter.h"

#include <string>
#include <vector>

namespace
{
using Row = VoiceTableWriter::Row;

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
    const std::vector<Row> sample = {
        {"PWIN", "1", "y", "pwin_01", "Gewonnen!", "", "m", "X"},
        {"NAME", "", "", "GEN_NAME_1", "Anna", "", "f", ""},
        {"NAME", "", "", "GEN_NAME_2", "Bernd", "", "m", ""},
        {"NAME", "", "", "GEN_SNAME_1", "Anni", "", "f", ""},
        {"TEAM", "", "", "GEN_TEAM", "Teams", "", "", ""},
        {"TEAM", "", "", "GEN_TEAM_1", "Die Blitze", "", "", ""},
        {"TEAM", "", "", "GEN_TEAM_2", "Die Kometen", "", "", ""},
        {"PLAYER", "", "", "GEN_PLAYER_1", "Spieler 1", "", "", ""},
        {"PLAYER", "", "", "GEN_PLAYER_2", "Spieler 2", "", "", ""},
        {"PLAYER", "", "", "GEN_PLAYER_3", "Spieler 3", "", "", ""},
        {"PLAYER", "", "", "GEN_PLAYER_4", "Spieler 4", "", "", ""},
    };
    const std::vector<Row> twice = {
        {"NAME", "", "", "GEN_NAME_3", "Clara", "", "f", ""},
        {"NAME", "", "", "GEN_NAME_1", "Anna", "", "f", ""},
        {"NAME", "", "", "GEN_NAME_2", "Anna", "", "m", ""},
        {"NAME", "", "", "GEN_NAME_", "\xC3\x84nne", "", "x", ""},
        {"TEAM", "", "", "", "", "", "", ""},
    };
    const Seed seeds[] = {
        {"sample.csv", VoiceTableWriter::Write(sample)},
        {"twice.csv", VoiceTableWriter::Write(twice)},
        {"short.csv", "NAME;;;GEN_NAME_1\r\nNAME;;;GEN_NAME_2;Bernd\r\nTEAM\r\nPLAYER\r\n"},
        {"team_last.csv", "NAME;;;GEN_NAME_1;Anna;;f\r\nTEAM;;;;Teams\r\nX;;;;Solo\r\n"},
    };
    for (const Seed& seed : seeds)
    {
        if (!WriteSeedFile(std::string(folder) + "/" + seed.name, seed.text.data(), seed.text.size()))
            return 1;
    }
    return 0;
}
