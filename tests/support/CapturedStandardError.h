#pragma once

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

// Sends what the process writes on standard error into the file while it lives; Finish ends that and
// returns what was written. For tests that check the lines a player sees (run them in a fresh process:
// the problem lines on standard error are counted per process).
//
//   CapturedStandardError captured(folder / "stderr.txt");
//   LogDataProblem("Could not load '%s'", path);
//   EXPECT_EQ(captured.Finish(), "velmora: Could not load '...'\n");
class CapturedStandardError
{
public:
    explicit CapturedStandardError(std::string file) : m_file(std::move(file))
    {
        std::fflush(stderr);
        m_standardError = dup(STDERR_FILENO);
        const int output = open(m_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(output, STDERR_FILENO);
        close(output);
    }
    ~CapturedStandardError() { Finish(); }
    CapturedStandardError(const CapturedStandardError&) = delete;
    CapturedStandardError& operator=(const CapturedStandardError&) = delete;

    std::string Finish()
    {
        if (m_standardError >= 0)
        {
            std::fflush(stderr);
            dup2(m_standardError, STDERR_FILENO);
            close(m_standardError);
            m_standardError = -1;
        }
        std::ifstream in(m_file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string m_file;
    int m_standardError = -1;
};
