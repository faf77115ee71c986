#pragma once

#include "foundation/text/String.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// The file a quiz fuzz target writes its input into as a "Questions.csv", in a folder of its own below
// the system's temporary folder, removed at exit.
//
//   static QuizTableFuzzFile file("velmora_questions_fuzz_");
//   questions.AddQuestionFile(file.Write(data, size));
class QuizTableFuzzFile
{
public:
    explicit QuizTableFuzzFile(const char* folderPrefix)
        : m_folder(std::filesystem::temp_directory_path() / (folderPrefix + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_folder);
    }
    ~QuizTableFuzzFile() { std::filesystem::remove_all(m_folder); }
    QuizTableFuzzFile(const QuizTableFuzzFile&) = delete;
    QuizTableFuzzFile& operator=(const QuizTableFuzzFile&) = delete;

    // The bytes as the whole file; its path.
    String Write(const std::uint8_t* data, std::size_t size) const
    {
        const std::filesystem::path file = m_folder / "Questions.csv";
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return String(file.string().c_str());
    }

private:
    std::filesystem::path m_folder;
};
