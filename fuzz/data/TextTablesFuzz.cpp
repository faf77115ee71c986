// Reads arbitrary bytes as each of the semicolon-separated text files the game reads: a CSV table, a
// text sheet and the text manager's text file, and asks every cell and text they hold and some they do
// not. Nothing may crash or reach outside the file's buffer.
#include "data/xml/CsvTable.h"
#include "data/xml/TextManager.h"
#include "data/xml/TextSheet.h"
#include "foundation/text/Text.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInputFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
constexpr std::int32_t kCellsAsked = 16;


void ReadTable(const String& path)
{
    CsvTable table;
    FuzzCheck(table.Load(path, false));
    for (std::int32_t row = -1; row <= table.GetRowCount(); ++row)
        for (std::int32_t column = -1; column <= table.GetCellCount(row); ++column)
            FuzzCheck(table.GetCell(row, column) != nullptr);
    table.ShuffleRows();
}

void ReadSheet(const String& path)
{
    TextSheet sheet;
    FuzzCheck(sheet.Load(path));
    Text text;
    for (std::int32_t row = -1; row < kCellsAsked; ++row)
        for (std::int32_t column = -1; column < kCellsAsked; ++column)
            sheet.GetCellText(text, row, column);
}

void ReadTexts(const String& path)
{
    TextManager& texts = *Singleton<TextManager>::GetInstance();
    FuzzCheck(texts.LoadTextFile(path, "fuzz", true));
    std::vector<const TextManager::Row*> rows;
    for (std::int32_t id = -1; id < kCellsAsked; ++id)
    {
        static_cast<void>(texts.GetText(id, 1));
        static_cast<void>(texts.HasText(id, 0));
        texts.GetRows(id, rows);
    }
    texts.UnloadGroup("fuzz");
    texts.UnloadAll();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kFuzzInputLimit)
        return 0;
    static const FuzzInputFile file("texts", ".csv");
    const String path(file.Write(data, size).c_str());
    ReadTable(path);
    ReadSheet(path);
    ReadTexts(path);
    return 0;
}
