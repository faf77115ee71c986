#pragma once

#include "tests/data/files/TemporaryFolder.h"
#include "tests/support/SampleData.h"

#include <fstream>
#include <iterator>
#include <string>

// Copies a file of the generated sample data ("DvdPc/" + path) into a test's folder under the same
// path, so that the tests use the movies and settings the program runs on.
inline void CopySampleFile(const TemporaryFolder& folder, const std::string& path)
{
    // Appended in steps: a chain of operator+ on temporaries draws a false -Warray-bounds from GCC 12.
    std::string source = SampleDataPath();
    source += "/DvdPc/";
    source += path;
    std::ifstream file(source, std::ios::binary);
    folder.WriteFile(path, std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
}
