#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// A folder of its own below the test's temporary directory, removed with everything in it when the test ends.
class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test programs that run at the same time on one machine apart.
        m_path = std::filesystem::path(testing::TempDir()) / (std::string("velmora_") + std::to_string(getpid()) + "_" +
                                                              test->test_suite_name() + "_" + test->name());
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TemporaryFolder() { std::filesystem::remove_all(m_path); }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // The Linux path of a file in the folder.
    std::string operator/(const std::string& relative) const { return (m_path / relative).string(); }

    // Writes the bytes into the file, creating its folders.
    void WriteFile(const std::string& relative, const std::string& bytes) const
    {
        const std::filesystem::path file = m_path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    std::string ReadFile(const std::string& relative) const
    {
        std::ifstream in(m_path / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path m_path;
};
