#pragma once

#include "data/xml/CsvTable.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInputFile.h"

#include <cstddef>
#include <cstdint>

// The fuzz input read as a CSV table by the game's own reader, its first row taken as the header as the
// game reads its sheets, through a temporary file (one per process). Inputs above kFuzzInputLimit are refused (false) and leave the table as it was.
//
//   CsvTable table;
//   if (!ReadCsvTableFuzzInput(data, size, table))
//       return 0;
inline bool ReadCsvTableFuzzInput(const std::uint8_t* data, std::size_t size, CsvTable& table)
{
    static const FuzzInputFile file("table", ".csv");
    if (size > kFuzzInputLimit)
        return false;
    table.Load(String(file.Write(data, size).c_str()), true);
    return true;
}
