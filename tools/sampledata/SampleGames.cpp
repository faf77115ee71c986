/*
 * Collects what the minigames register and hands it to the generator. Registration objects fill
 * one map keyed by class name, and the writers and row builders walk that map, so files and rows
 * come out in class-name order whatever the order of registration. A game shows up only if its
 * registration object was constructed before the call.
 */
#include "tools/sampledata/SampleGames.h"

#include "tools/sampledata/SampleFolder.h"

#include <algorithm>
#include <map>

namespace
{
std::map<std::string, SampleGame>& Registered()
{
    // Built at the first call, so that a registration object constructed ahead of this file's own
    // statics still finds a map to enter itself in.
    static std::map<std::string, SampleGame> games;
    return games;
}

// The text in quotes, its quotes doubled.
std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// A CSV cell: quoted when it holds ";", a quote or a line end.
std::string Cell(const std::string& text)
{
    return text.find_first_of(";\"\r\n") == std::string::npos ? text : Quoted(text);
}
} // namespace

SampleGameRegistration::SampleGameRegistration(const char* className, bool (*write)(const SampleFolder& folder),
                                               std::vector<SampleTextRow> texts, std::vector<SampleTutorialRow> tutorials)
{
    // A second registration under the same class name replaces the first.
    Registered()[className] = SampleGame{className, write, std::move(texts), std::move(tutorials)};
}

std::vector<SampleGame> GetSampleGames()
{
    std::vector<SampleGame> games;
    for (const auto& [name, game] : Registered())
        games.push_back(game);
    return games;
}

bool WriteSampleGames(const SampleFolder& folder)
{
    return std::all_of(Registered().begin(), Registered().end(),
                       [&folder](const auto& entry) { return entry.second.write(folder); });
}

std::string SampleGameTextRows()
{
    std::string rows;
    for (const auto& [name, game] : Registered())
        for (const SampleTextRow& row : game.texts)
        {
            // Appended piece by piece: g++ 12 at -O3 takes the chained sum for an overlapping copy.
            rows += std::to_string(row.id);
            rows += ';';
            rows += Quoted(row.text);
            rows += "\r\n";
        }
    return rows;
}

std::string SampleGameTutorialRows()
{
    std::string rows;
    for (const auto& [name, game] : Registered())
        for (const SampleTutorialRow& row : game.tutorials)
        {
            // An empty cell still gets its separator, so a row has six cells and five ";" even
            // when its last text is empty.
            for (std::size_t cell = 0; cell < row.size(); ++cell)
            {
                if (cell != 0)
                    rows += ';';
                rows += Cell(row[cell]);
            }
            rows += "\r\n";
        }
    return rows;
}
