// The spot-the-difference game's folder "[PP]/Common/MiniGames/FehlerbilderMiniGame": its description,
// settings with the opponent's numbers at their defaults in all three picture groups, camera shots, the
// question table, the voice-over table "Fehlerbilder.csv" and the pictures: per row a pair
// "<name>FEHLER<n>.png" / "<name>FEHLERF<n>.png" of 1024 × 512 that differ in one disc at the row's
// coordinates, and one picture without a pair; its question text and tutorial pages.
#include "tools/sampledata/games/FehlerbilderQuestions.h"

#include "tools/sampledata/QuizFolderData.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleGames.h"
#include "tools/sampledata/SampleImages.h"
#include "tools/wavwriter/WavWriter.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr const char* kFehlerbilderVoiceOvers = "DvdPc/Common/MiniGames/FehlerbilderMiniGame/VoiceOvers/";
constexpr std::uint32_t kFehlerbilderLineMilliseconds = 600;
constexpr const char* kFehlerbilderImages = "DvdPc/Common/MiniGames/FehlerbilderMiniGame/Images/";
constexpr std::int32_t kFehlerbilderWidth = 1024;
constexpr std::int32_t kFehlerbilderHeight = 512;
constexpr std::int32_t kFehlerbilderDifferenceRadius = 22;

// A picture name (column 2), its difficulty (column 0) and the difference on the 1024 scale.
struct FehlerbilderSampleRow
{
    const char* difficulty;
    const char* name;
    std::int32_t x;
    std::int32_t y;
};

// One name holds no "FEHLER": both pictures are the same file, without a difference.
constexpr const char* kFehlerbilderUnpaired = "Hafenblick";

const std::vector<FehlerbilderSampleRow>& FehlerbilderSampleRows()
{
    static const std::vector<FehlerbilderSampleRow> rows = {
        {"EASY", "GartenFEHLER01", 180, 140},   {"EASY", "StrandFEHLER02", 820, 380},
        {"EASY", "WaldFEHLER03", 512, 256},     {"EASY", "BergFEHLER04", 90, 420},
        {"MEDIUM", "StadtFEHLER05", 700, 120},  {"MEDIUM", "KuecheFEHLER06", 300, 330},
        {"MEDIUM", "ZimmerFEHLER07", 960, 60},  {"MEDIUM", "MarktFEHLER08", 420, 470},
        {"HARD", "SeeFEHLER09", 640, 200},      {"HARD", "BahnhofFEHLER10", 60, 60},
        {"HARD", "ZirkusFEHLER11", 880, 250},   {"easy", "SchuleFEHLER12", 250, 200},
        {"MEDIUM", kFehlerbilderUnpaired, 512, 300},
    };
    return rows;
}

// A small generator of the picture's shapes, so that each picture has its own.
std::uint32_t FehlerbilderNext(std::uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

// Sky and meadow, then coloured discs and boxes of the row's own; the second picture adds one magenta
// disc at the difference.
std::vector<std::uint8_t> FehlerbilderPixels(std::size_t row, bool withDifference, std::int32_t dx, std::int32_t dy)
{
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kFehlerbilderWidth * kFehlerbilderHeight) * 4, 255);
    auto put = [&rgba](std::int32_t x, std::int32_t y, std::uint32_t colour) {
        if (x < 0 || y < 0 || x >= kFehlerbilderWidth || y >= kFehlerbilderHeight)
            return;
        const std::size_t at = static_cast<std::size_t>(y * kFehlerbilderWidth + x) * 4;
        rgba[at] = static_cast<std::uint8_t>(colour >> 16);
        rgba[at + 1] = static_cast<std::uint8_t>(colour >> 8);
        rgba[at + 2] = static_cast<std::uint8_t>(colour);
    };
    for (std::int32_t y = 0; y < kFehlerbilderHeight; ++y)
        for (std::int32_t x = 0; x < kFehlerbilderWidth; ++x)
            put(x, y, y < kFehlerbilderHeight / 2 ? 0x87CEEBu : 0x4CAF50u);
    auto disc = [&put](std::int32_t cx, std::int32_t cy, std::int32_t r, std::uint32_t colour) {
        for (std::int32_t y = -r; y <= r; ++y)
            for (std::int32_t x = -r; x <= r; ++x)
                if (x * x + y * y <= r * r)
                    put(cx + x, cy + y, colour);
    };
    std::uint32_t state = static_cast<std::uint32_t>(row) * 7919u + 17u;
    const std::uint32_t palette[] = {0xE53935u, 0xFDD835u, 0x1E88E5u, 0x8D6E63u, 0xFFFFFFu, 0x424242u};
    for (int shape = 0; shape < 14; ++shape)
    {
        const auto cx = static_cast<std::int32_t>(FehlerbilderNext(state) % kFehlerbilderWidth);
        const auto cy = static_cast<std::int32_t>(FehlerbilderNext(state) % kFehlerbilderHeight);
        const auto size = static_cast<std::int32_t>(20 + FehlerbilderNext(state) % 50);
        const std::uint32_t colour = palette[FehlerbilderNext(state) % 6];
        if (shape % 2 == 0)
            disc(cx, cy, size, colour);
        else
            for (std::int32_t y = cy - size; y < cy + size; ++y)
                for (std::int32_t x = cx - size / 2; x < cx + size / 2; ++x)
                    put(x, y, colour);
    }
    if (withDifference)
        disc(dx, dy, kFehlerbilderDifferenceRadius, 0xD81B60u);
    return rgba;
}

bool WriteFehlerbilderPictures(const SampleFolder& folder)
{
    const std::vector<FehlerbilderSampleRow>& rows = FehlerbilderSampleRows();
    for (std::size_t r = 0; r < rows.size(); ++r)
    {
        const FehlerbilderSampleRow& row = rows[r];
        const std::string name = row.name;
        const std::size_t fehler = name.find("FEHLER");
        if (!WritePngPicture(folder, std::string(kFehlerbilderImages) + name + ".png", kFehlerbilderWidth,
                             kFehlerbilderHeight, FehlerbilderPixels(r, false, 0, 0)))
            return false;
        if (fehler == std::string::npos)
            continue;
        // The pair's name: "FEHLER" becomes "FEHLERF".
        const std::string second = std::string(row.name, fehler + 6) + "F" + (row.name + fehler + 6);
        if (!WritePngPicture(folder, std::string(kFehlerbilderImages) + second + ".png", kFehlerbilderWidth,
                             kFehlerbilderHeight, FehlerbilderPixels(r, true, row.x, row.y)))
            return false;
    }
    return true;
}

std::string FehlerbilderSettingsValues()
{
    std::string settings;
    for (const char* group : {"Easy Pictures", "Medium Pictures", "Hard Pictures"})
        settings += QuizOpponentSection(group);
    return settings + "<Float id=\"No Buzzing Timeout\" val=\"30\"/>\n<Float id=\"Player Timer Delay\" val=\"7\"/>\n";
}

bool WriteFehlerbilderData(const SampleFolder& folder)
{
    const std::vector<std::pair<std::string, std::string>> lines = {
        {"FIRST", "Schauen Sie genau hin: hier ist das erste Bilderpaar."},
        {"NEXT", "Und das n\xC3\xA4" "chste Bilderpaar."},
        {"FEHL_CORR", "Genau da ist der Fehler!"},
        {"FEHL_WRONG", "Daneben, der Punkt geht an den Gegner."},
        {"TIMEOUT2", "Keiner hat den Fehler gefunden."},
        {"TIMEOUT3", "Die Zeit ist um, der Punkt geht an den Gegner."},
        {"GEN_SOLUTION", "Hier war der Fehler versteckt:"},
    };
    if (!WriteQuizFolder(folder, {"FehlerbilderMiniGame", FehlerbilderSettingsValues(), FehlerbilderQuestionsCsv(), "Fehlerbilder.csv",
                                  "fehlerbilder_", lines}))
        return false;
    // Short recordings of the host's lines, so that a line and its pause take 1.6 s rather than the
    // 4 s of a missing recording.
    for (const auto& line : lines)
        if (!folder.WriteText(std::string(kFehlerbilderVoiceOvers) + "fehlerbilder_" + line.first + ".wav",
                              WavWriter::Silence({11025, 1}, kFehlerbilderLineMilliseconds)))
            return false;
    return WriteFehlerbilderPictures(folder);
}

// The question text, and the tutorial pages: buzz, mark and confirm, the second player's buzzer.
const SampleGameRegistration fehlerbilderData{
    "FehlerbilderMiniGame", &WriteFehlerbilderData,
    {{51150, "Finde den Unterschied zwischen den beiden Bildern!"}},
    {{"1000", "pc", "5", "Buzzern, sobald du den Unterschied siehst", "0", ""},
     {"1001", "pc", "3", "Klicke auf den Unterschied und best\xC3\xA4tige", "0", ""},
     {"1002", "pc", "5", "Spieler 2: Buzzern mit der eigenen Taste", "0", ""}}};
} // namespace

std::string FehlerbilderQuestionsCsv()
{
    std::string text;
    for (const FehlerbilderSampleRow& row : FehlerbilderSampleRows())
        text += std::string(row.difficulty) + ";;" + row.name + ";0;" + std::to_string(row.x) + ";" + std::to_string(row.y) + "\r\n";
    return text;
}
