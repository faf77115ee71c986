// Reads arbitrary bytes as the in-game tutorial table. Every page must come from a "pc" row, hold one or
// two hints (two exactly when its second icon is above 0), and no page may come from a row of fewer than
// four cells.
#include "fuzz/FuzzCheck.h"
#include "fuzz/ui/CsvTableFuzzInput.h"
#include "ui/screens/TutorialPages.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CsvTable table;
    if (!ReadCsvTableFuzzInput(data, size, table))
        return 0;
    std::int32_t usableRows = 0;
    for (std::int32_t row = 0; row < table.GetRowCount(); ++row)
        usableRows += table.GetCellCount(row) >= TutorialPages::MINIMUM_CELLS ? 1 : 0;

    const std::vector<TutorialPage> pages = TutorialPages::Read(table);
    FuzzCheck(static_cast<std::int32_t>(pages.size()) <= usableRows);
    for (const TutorialPage& page : pages)
    {
        FuzzCheck(page.platform == TutorialPages::PC_PLATFORM);
        FuzzCheck(page.count == (page.icons[1] > 0 ? 2 : 1));
    }
    return 0;
}
