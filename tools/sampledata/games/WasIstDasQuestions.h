#pragma once

#include <string>
#include <vector>

// The photo quiz's question table "WasIstDasMiniGame/Questions.csv" (";" between cells, CR LF after each
// row, no header; 8 columns: a label, an unused cell, the picture's name in "Images/", an unused cell,
// the right answer and three wrong ones). Every picture but "Eule" is drawn by the generator, so that
// row shows the last picture staying. The sample data and the question-row fuzz target's seeds take it
// from here.
struct WasIstDasSampleRow
{
    const char* picture;
    const char* answers[4];
};

inline const std::vector<WasIstDasSampleRow>& WasIstDasSampleRows()
{
    static const std::vector<WasIstDasSampleRow> rows = {
        {"Sonne", {"Die Sonne", "Ein Ball", "Eine Orange", "Der Mond"}},
        {"Mond", {"Der Mond", "Eine Banane", "Die Sonne", "Ein Hufeisen"}},
        {"Stern", {"Ein Stern", "Eine Blume", "Ein Schneekristall", "Ein Kreuz"}},
        {"Herz", {"Ein Herz", "Ein Apfel", "Eine Tomate", "Ein Blatt"}},
        {"Haus", {"Ein Haus", "Eine Kirche", "Ein Zelt", "Eine Scheune"}},
        {"Tanne", {"Ein Tannenbaum", "Ein Pfeil", "Ein Berg", "Eine Pyramide"}},
        {"FlaggeDeutschland", {"Die Flagge Deutschlands", "Die Flagge Belgiens", "Die Flagge Spaniens", "Die Flagge \xC3\x96sterreichs"}},
        {"Ampel", {"Eine Ampel", "Ein W\xC3\xBCrfel", "Ein K\xC3\xBChlschrank", "Ein Schrank"}},
        {"FlaggeSchweiz", {"Die Flagge der Schweiz", "Das Rote Kreuz", "Die Flagge D\xC3\xA4nemarks", "Ein Verbandskasten"}},
        {"Zielscheibe", {"Eine Zielscheibe", "Ein Rettungsring", "Ein Donut", "Eine Schallplatte"}},
        {"Schachbrett", {"Ein Schachbrett", "Eine Tischdecke", "Ein Kreuzwortr\xC3\xA4tsel", "Eine Fliese"}},
        {"Regenbogen", {"Ein Regenbogen", "Eine Br\xC3\xBC" "cke", "Ein Hufeisen", "Ein Torbogen"}},
        {"Schneemann", {"Ein Schneemann", "Eine Acht", "Eine Sanduhr", "Ein Schneeball"}},
        {"BuchstabeA", {"Der Buchstabe A", "Der Buchstabe V", "Ein Dach", "Die Zahl 4"}},
        {"Pfeil", {"Ein Pfeil nach rechts", "Ein Pfeil nach links", "Ein Fisch", "Ein Stra\xC3\x9F" "enschild"}},
        {"Pyramide", {"Eine Pyramide", "Ein Zelt", "Ein Dreieck aus Holz", "Ein Vulkan"}},
        {"Berg", {"Ein Berg mit Schnee", "Ein Vulkan", "Eine Pyramide", "Eine Welle"}},
        {"Leiter", {"Eine Leiter", "Ein Zaun", "Ein Gleis", "Ein Gitter"}},
        {"Raute", {"Eine Raute", "Ein Drachen", "Ein Quadrat", "Ein Diamant"}},
        {"Plus", {"Ein Pluszeichen", "Ein Malzeichen", "Ein Fenster", "Eine Kreuzung"}},
        {"Wuerfel", {"Ein W\xC3\xBCrfel mit f\xC3\xBCnf Augen", "Ein Dominostein", "Ein Knopf", "Eine Spielkarte"}},
        {"BuchstabeZ", {"Der Buchstabe Z", "Die Zahl 2", "Der Buchstabe N", "Ein Blitz"}},
        {"Eule", {"Eine Eule", "Ein Uhu", "Ein Adler", "Ein Papagei"}},
    };
    return rows;
}

inline std::string WasIstDasQuestionsCsv()
{
    std::string text;
    const std::vector<WasIstDasSampleRow>& rows = WasIstDasSampleRows();
    for (std::size_t r = 0; r < rows.size(); ++r)
    {
        const WasIstDasSampleRow& row = rows[r];
        text += "Bild " + std::to_string(r + 1) + ";;" + row.picture + ";";
        for (const char* answer : row.answers)
            text += std::string(";") + answer;
        text += "\r\n";
    }
    return text;
}
