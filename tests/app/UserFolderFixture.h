/*
 * Gives each test an empty folder of its own and helpers that take file names relative to it.
 */
#pragma once

#include "foundation/text/String.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A fresh user folder under the system's temporary folder, removed with the fixture.
class UserFolderFixture : public ::testing::Test
{
protected:
    UserFolderFixture()
    {
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char pattern[] = "/tmp/velmora-user-XXXXXX";
        m_folder = mkdtemp(pattern);
    }

    ~UserFolderFixture() override { std::filesystem::remove_all(m_folder); }

    String Folder() const { return String(m_folder.c_str()); }
    std::string FilePath(const char* name) const { return m_folder + "/" + name; }

    void WriteFile(const char* name, const std::string& bytes) const
    {
        // The temporary stream closes at the end of the statement, so a following read sees all
        // the bytes.
        std::ofstream(FilePath(name), std::ios::binary) << bytes;
    }

    std::string ReadFile(const char* name) const
    {
        // A missing file reads as empty; FileExists tells the two apart.
        std::ifstream file(FilePath(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    bool FileExists(const char* name) const { return std::filesystem::exists(FilePath(name)); }

private:
    std::string m_folder;
};
