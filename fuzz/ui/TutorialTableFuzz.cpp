// Reads arbitrary bytes as the in-game tutorial table. Every page must come from a "pc" row, hold one or
// two hints (two exactly when its second icon is above 0), and no page may come from a row of fewer than
// four cells.
#include "data/xml/CsvTable.h"
#include "fuzz/FuzzInputFile.h"
#include "ui/screens/TutorialPages.h"

#include <cstddef>
#include <cstdint>

namespace
{
constexpr std::size_t kMaximumTableBytes = 1u << 16;

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaximumTableBytes)
        return 0;
    static const FuzzInputFile file("tutorials", ".csv");
    CsvTable table;
    table.Load(String(file.Write(data, size).c_str()), false);
    std::int32_t usableRows = 0;
    for (std::int32_t row = 0; row < table.GetRowCount(); ++row)
        usableRows += table.GetCellCount(row) >= TutorialPages::MINIMUM_CELLS ? 1 : 0;

    const std::vector<TutorialPage> pages = TutorialPages::Read(table);
    Check(static_cast<std::int32_t>(pages.size()) <= usableRows);
    for (const TutorialPage& page : pages)
    {
        Check(page.platform == TutorialPages::PC_PLATFORM);
        Check(page.count == (page.icons[1] > 0 ? 2 : 1));
    }
    return 0;
}
