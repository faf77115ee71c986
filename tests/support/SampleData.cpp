#include "tests/support/SampleData.h"

// The folder is compiled into this file alone: it differs between clones, and a compiler cache shared by
// clones would otherwise miss every file of a program that names it.
std::string SampleDataPath(std::string_view relative)
{
    std::string path = VELMORA_SAMPLE_DATA_DIR;
    path += relative;
    return path;
}

std::string TestDataPath(std::string_view relative)
{
    std::string path = VELMORA_TEST_DATA_DIR;
    path += relative;
    return path;
}
