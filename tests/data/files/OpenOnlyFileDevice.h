#pragma once

#include "data/files/FileDevice.h"

#include <cstdint>
#include <vector>

// A test device that only opens files: it has no folders, attributes or times and finds nothing. Test
// devices derive from it and give Open (and whatever else they watch).
class OpenOnlyFileDevice : public FileDevice
{
public:
    bool DirectoryExists(const String&) override { return false; }
    String GetCurrentDirectory() override { return String(); }
    bool SetCurrentDirectory(const String&) override { return false; }
    bool CreateDirectory(const String&) override { return false; }
    bool DeleteDirectory(const String&) override { return false; }
    bool DeleteFile(const String&) override { return false; }
    std::uint32_t GetAttributes(const String&) override { return 0; }
    bool SetAttributes(const String&, std::uint32_t) override { return false; }
    DateTime GetFileTime(const String&) override { return DateTime(); }
    void FindFiles(std::vector<String>& paths, const String&, const String&, bool, int, bool) override { paths.clear(); }
};
