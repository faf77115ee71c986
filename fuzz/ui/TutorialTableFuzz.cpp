// Reads arbitrary bytes as the in-game tutorial table. Every page must come from a "pc" row, hold one or
// two hints (two exactly when its second icon is above 0), and no page may come from a row of fewer than
// four cells.
#include "data/xml/CsvTable.h"
#include "ui/screens/TutorialPages.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
constexpr std::size_t kMaximumTableBytes = 1u << 16;

const std::string& TablePath()
{
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("velmora_tutorials_fuzz_" + std::to_string(getpid()) + ".csv"))
            .string();
    return path;
}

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
    std::ofstream(TablePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    CsvTable table;
    table.Load(String(TablePath().c_str()), false);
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
