#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Whether the text is a table as the game's readers expect one: UTF-8, every row ended by CR LF and
// holding as many cells as the first (cells separated by ";", a quoted cell may hold ";", CR, LF and
// doubled quotes). An empty text is an empty table. False with the reason and its row (from 1).
bool CheckCsvShape(const std::string& text, std::string& problem);

// The folder the sample data is written into. Paths are given as the game names them below the data
// folder, with "/" separators ("DvdPc/Common/Config/Engine.xml"); missing folders are created.
class SampleFolder
{
public:
    explicit SampleFolder(std::filesystem::path root) : m_root(std::move(root)) {}

    // Writes the text as the whole file, replacing an older one. False (and a message on standard
    // error) when the file cannot be written, or when a ".csv" file is not a sound table (CheckCsvShape).
    // A model or state-graph file of the common tree ("DvdPc/Common/….gr2", "….gsf") is written to the PC
    // tree too ("DvdPc/Pc/….gr2"): the game loads them from there, the tests (which map no paths) from here.
    bool WriteText(const std::string& path, const std::string& text) const;
    // The same for a file of bytes (a model, state-graph, movie or picture file).
    bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) const;

    const std::filesystem::path& GetRoot() const { return m_root; }

private:
    std::filesystem::path m_root;
};
