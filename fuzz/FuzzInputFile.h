#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// The fuzz input as a file for readers that open files by name: one temporary file per process,
// rewritten for every input and removed at exit.
//
//   static FuzzInputFile file("settings", ".xml");
//   Settings::Instance()->LoadFile(String(file.Write(data, size).c_str()));
class FuzzInputFile
{
public:
    FuzzInputFile(const char* purpose, const char* extension)
        : m_path((std::filesystem::temp_directory_path() /
                  ("velmora_" + std::string(purpose) + "_fuzz_" + std::to_string(getpid()) + extension))
                     .string())
    {
    }
    ~FuzzInputFile() { std::filesystem::remove(m_path); }
    FuzzInputFile(const FuzzInputFile&) = delete;
    FuzzInputFile& operator=(const FuzzInputFile&) = delete;

    // Writes the bytes as the whole file and gives its path.
    const std::string& Write(const std::uint8_t* data, std::size_t size) const
    {
        std::ofstream(m_path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return m_path;
    }

private:
    std::string m_path;
};
