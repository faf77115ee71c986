#include "tools/sampledata/VoiceOverData.h"

#include "tools/sampledata/SampleFolder.h"
#include "tools/voicetable/VoiceTableWriter.h"
#include "tools/wavwriter/WavWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{
constexpr WavWriter::Format kVoiceFormat{22050, 1};
constexpr const char* kTablePath = "DvdPc/Common/MiniGames/Common/General.csv";
constexpr const char* kVoiceFolder = "DvdPc/Common/MiniGames/Common/VoiceOvers/";
constexpr const char* kSettingsPath = "DvdPc/Common/MetaData/VoiceApparatus.xml";

// The characters a player can play; their own recordings of the player lines lie in folders named
// after them.
constexpr const char* kPlayerCharacters[] = {"SchoolTeacher", "StrongGuy", "HippyGirl", "Beau", "HipGuy", "Marvik"};

// Whose recording a row has.
enum class Recording
{
    None,
    Moderator,
    // One per player character (a 'y' line said by "Male/Female").
    PlayerCharacters,
};

struct GeneralRow
{
    VoiceTableWriter::Row cells;
    Recording recording;
    std::uint32_t milliseconds;
};

// The rows of General.csv in file order: descriptions with single and numbered lines (ID_PWIN has
// lines for men, for women and for the host, the second with a further part), a player line in the
// player's own voice, the names the lines may start with, and the menus' default team and player names.
const std::vector<GeneralRow>& GeneralRows()
{
    static const std::vector<GeneralRow> rows = {
        {{"STARTUP", "0", "", "startup_01", "Willkommen zur Show!", "Orvand", "", ""}, Recording::Moderator, 1500},
        {{"GAMINTRO", "1", "", "gamintro_01", "Das naechste Spiel:", "", "", ""}, Recording::Moderator, 1000},
        {{"GAMINTRO", "1", "", "gamintro_01b", "Viel Glueck!", "", "", ""}, Recording::Moderator, 800},
        {{"GAMINTRO", "2", "", "gamintro_02", "Auf geht's!", "", "", ""}, Recording::Moderator, 900},
        {{"PWIN", "1", "y", "pwin_01", "Gewonnen, mein Herr!", "", "m", "X"}, Recording::Moderator, 1200},
        {{"PWIN", "2", "y", "pwin_02", "Gewonnen, meine Dame!", "", "f", "X"}, Recording::Moderator, 1200},
        {{"PWIN", "2", "y", "pwin_02b", "Bravo!", "", "f", ""}, Recording::Moderator, 600},
        {{"PWIN", "3", "x", "pwin_03", "Der Gastgeber gewinnt.", "", "", ""}, Recording::Moderator, 1300},
        {{"PWIN", "4", "", "pwin_04", "Ein Sieg!", "", "", "s"}, Recording::Moderator, 700},
        {{"YOURTURN", "0", "y", "yourturn_01", "Ich bin dran!", "Male/Female", "", ""},
         Recording::PlayerCharacters,
         800},
        {{"BYE", "0", "", "bye_01", "Auf Wiedersehen!", "", "", ""}, Recording::Moderator, 1000},
        // The show's lines: its opening, the start of a practice game and the results between games.
        {{"INTRO_SHOW", "0", "", "intro_show_01", "Willkommen zur grossen Show!", "", "", ""}, Recording::Moderator, 600},
        {{"INTROUEB", "0", "", "introueb_01", "Zeit zum Ueben!", "", "", ""}, Recording::Moderator, 400},
        {{"INTRESULT", "0", "", "intresult_01", "Der Zwischenstand:", "", "", ""}, Recording::Moderator, 400},
        // The player names: each has a recording, so players choose from these.
        {{"NAME", "", "", "GEN_NAME_1", "Anna", "", "f", ""}, Recording::Moderator, 500},
        {{"NAME", "", "", "GEN_NAME_2", "Bernd", "", "m", ""}, Recording::Moderator, 500},
        {{"NAME", "", "", "GEN_NAME_3", "Clara", "", "f", ""}, Recording::Moderator, 500},
        {{"NAME", "", "", "GEN_NAME_4", "Dieter", "", "m", ""}, Recording::Moderator, 500},
        {{"NAME", "", "", "GEN_SNAME_1", "Anni", "", "f", ""}, Recording::Moderator, 300},
        {{"NAME", "", "", "GEN_SNAME_2", "Berni", "", "m", ""}, Recording::Moderator, 300},
        // The menus' default team names (the two rows after the first "TEAM" row) and player names.
        {{"TEAM", "", "", "GEN_TEAM", "Teams", "", "", ""}, Recording::None, 0},
        {{"TEAM", "", "", "GEN_TEAM_1", "Die Blitze", "", "", ""}, Recording::None, 0},
        {{"TEAM", "", "", "GEN_TEAM_2", "Die Kometen", "", "", ""}, Recording::None, 0},
        {{"PLAYER", "", "", "GEN_PLAYER_1", "Spieler 1", "", "", ""}, Recording::None, 0},
        {{"PLAYER", "", "", "GEN_PLAYER_2", "Spieler 2", "", "", ""}, Recording::None, 0},
        {{"PLAYER", "", "", "GEN_PLAYER_3", "Spieler 3", "", "", ""}, Recording::None, 0},
        {{"PLAYER", "", "", "GEN_PLAYER_4", "Spieler 4", "", "", ""}, Recording::None, 0},
        // What every minigame's standard states say: the intro, the rules or the try-out, the host's win
        // and the end of a try-out.
        {{"INTRO", "0", "", "intro_01", "Willkommen zum Spiel!", "", "", ""}, Recording::Moderator, 400},
        {{"RULES", "0", "", "rules_01", "Die Regeln sind einfach.", "", "", ""}, Recording::Moderator, 400},
        {{"PROBE", "0", "", "probe_01", "Erst einmal zur Probe.", "", "", ""}, Recording::Moderator, 400},
        {{"TWIN", "0", "", "twin_01", "Tamo gewinnt!", "", "", ""}, Recording::Moderator, 400},
        {{"PROBEFIN", "0", "", "probefin_01", "Die Probe ist vorbei.", "", "", ""}, Recording::Moderator, 400},
        // What several minigames say alike: rounds and turns, time-outs, solutions, points, ties.
        {{"NEXT", "0", "", "next_01", "Die naechste Runde.", "", "", ""}, Recording::Moderator, 400},
        {{"FIRST", "0", "", "first_01", "Die erste Runde.", "", "", ""}, Recording::Moderator, 400},
        {{"TIMEOUT1", "0", "", "timeout1_01", "Die Zeit laeuft.", "", "", ""}, Recording::Moderator, 400},
        {{"TIMEOUT2", "0", "", "timeout2_01", "Die Zeit ist um.", "", "", ""}, Recording::Moderator, 400},
        {{"TIMEOUT3", "0", "", "timeout3_01", "Zu spaet!", "", "", ""}, Recording::Moderator, 400},
        {{"GEN_SOLUTION", "0", "", "gen_solution_01", "Die Loesung ist:", "", "", ""}, Recording::Moderator, 400},
        {{"CORR", "0", "", "corr_01", "Richtig!", "", "", ""}, Recording::Moderator, 400},
        {{"PWIN1", "0", "", "pwin1_01", "Ein Punkt fuer dich.", "", "", ""}, Recording::Moderator, 400},
        {{"PWIN2", "0", "", "pwin2_01", "Zwei Punkte fuer dich.", "", "", ""}, Recording::Moderator, 400},
        {{"TWIN1", "0", "", "twin1_01", "Ein Punkt fuer Tamo.", "", "", ""}, Recording::Moderator, 400},
        {{"TWIN2", "0", "", "twin2_01", "Zwei Punkte fuer Tamo.", "", "", ""}, Recording::Moderator, 400},
        {{"WRONGPPOINT", "0", "", "wrongppoint_01", "Falsch, der Punkt geht an den Gegner.", "", "", ""}, Recording::Moderator, 400},
        {{"TIENOPOINT", "0", "", "tienopoint_01", "Unentschieden, kein Punkt.", "", "", ""}, Recording::Moderator, 400},
        {{"TIE", "0", "", "tie_01", "Gleichstand!", "", "", ""}, Recording::Moderator, 400},
        {{"GAMETIE", "0", "", "gametie_01", "Gleichstand, es geht ins Stechen.", "", "", ""}, Recording::Moderator, 400},
        {{"PANSWEROK", "0", "", "panswerok_01", "Das stimmt.", "", "", ""}, Recording::Moderator, 400},
        {{"PANSWERNO", "0", "", "panswerno_01", "Das stimmt nicht.", "", "", ""}, Recording::Moderator, 400},
        {{"WAIT", "0", "", "wait_01", "Einen Moment.", "", "", ""}, Recording::Moderator, 400},
        {{"COMMENT", "0", "", "comment_01", "Spannend!", "", "", ""}, Recording::Moderator, 400},
        {{"1TURN", "0", "", "1turn_01", "Die erste Runde beginnt.", "", "", ""}, Recording::Moderator, 400},
        {{"10POINTS", "0", "", "10points_01", "Zehn Punkte!", "", "", ""}, Recording::Moderator, 400},
        {{"HALF", "0", "", "half_01", "Halbzeit!", "", "", ""}, Recording::Moderator, 400},
        // The end of the show: a player's, the host's and a team's win.
        {{"WINPLAYER", "0", "", "winplayer_01", "Du hast die Show gewonnen!", "", "", ""}, Recording::Moderator, 1200},
        {{"WINTAMO", "0", "", "wintamo_01", "Tamo gewinnt die Show!", "", "", ""}, Recording::Moderator, 1200},
        {{"WINTEAM", "0", "", "winteam_01", "Das Team hat gewonnen!", "", "", ""}, Recording::Moderator, 1200},
    };
    return rows;
}

constexpr const char* kSettings = R"(<?xml version="1.0" encoding="utf-8"?>
<Root><Section id="Cast"><Section id="CastManager">
<Section id="Cast_0"><T id="Name" val="MetaData/VoiceApparatus"/><I id="CastType" val="0"/>
<Section id="Cast"><Section id="VoiceApparatus">
<Section id="Member_0"><T id="Name" val="VoiceApparatusSettings"/><T id="Type" val="VoiceApparatusSettings"/>
<I id="MemberType" val="0"/><Section id="Object"><F id="Name Propability" val="50"/></Section></Section>
</Section></Section></Section>
</Section></Section></Root>
)";

bool WriteRecordings(const SampleFolder& folder, const GeneralRow& row)
{
    const std::string silence = WavWriter::Silence(kVoiceFormat, row.milliseconds);
    const std::string file = row.cells.file + ".wav";
    switch (row.recording)
    {
    case Recording::None:
        return true;
    case Recording::Moderator:
        return folder.WriteText(kVoiceFolder + file, silence);
    case Recording::PlayerCharacters:
        for (const char* character : kPlayerCharacters)
        {
            if (!folder.WriteText(std::string(kVoiceFolder) + character + "/" + file, silence))
                return false;
        }
        return true;
    }
    return false;
}
} // namespace

// Silent lines "<name>_01.wav" to "<name>_<count>.wav" of half a second in the voice folder.
bool WriteNumberedLines(const SampleFolder& folder, const std::string& name, std::int32_t count)
{
    constexpr std::uint32_t kLineMilliseconds = 500;
    const std::string silence = WavWriter::Silence(kVoiceFormat, kLineMilliseconds);
    for (std::int32_t number = 1; number <= count; ++number)
    {
        const std::string digits = std::to_string(100 + number).substr(1);
        if (!folder.WriteText(std::string(kVoiceFolder) + name + "_" + digits + ".wav", silence))
            return false;
    }
    return true;
}

// The main menu's lines: the greetings "GEN_STARTUP_01.wav" to "_24", spoken by the moderator; on the
// way to the team selection "GEN_PLAYERNR" (10); on the team and character selection "GEN_CHOOSENAMES"
// and "GEN_CHOOSENAMEP" (10 each), "GEN_PLAYERWHO" (22), "GEN_CHARCHOS" (15), and every contestant's
// "<id>/PLAYER_SELECTED" (15).
bool WriteMenuLines(const SampleFolder& folder)
{
    if (!WriteNumberedLines(folder, "GEN_STARTUP", 24) || !WriteNumberedLines(folder, "GEN_PLAYERNR", 10) ||
        !WriteNumberedLines(folder, "GEN_CHOOSENAMES", 10) ||
        !WriteNumberedLines(folder, "GEN_CHOOSENAMEP", 10) || !WriteNumberedLines(folder, "GEN_PLAYERWHO", 22) ||
        !WriteNumberedLines(folder, "GEN_CHARCHOS", 15))
        return false;
    for (const char* id : {"SchoolTeacher", "StrongGuy", "HippyGirl", "Beau", "HipGuy"})
        if (!WriteNumberedLines(folder, std::string(id) + "/PLAYER_SELECTED", 15))
            return false;
    return true;
}

bool WriteVoiceOverData(const SampleFolder& folder)
{
    if (!WriteMenuLines(folder))
        return false;
    std::vector<VoiceTableWriter::Row> cells;
    for (const GeneralRow& row : GeneralRows())
    {
        if (!WriteRecordings(folder, row))
            return false;
        cells.push_back(row.cells);
    }
    return folder.WriteText(kTablePath, VoiceTableWriter::Write(cells)) && folder.WriteText(kSettingsPath, kSettings);
}
