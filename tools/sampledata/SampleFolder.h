#pragma once

#include <filesystem>
#include <string>

// The folder the sample data is written into. Paths are given as the game names them below the data
// folder, with "/" separators ("DvdPc/Common/Config/Settings.xml"); missing folders are created.
class SampleFolder
{
public:
    explicit SampleFolder(std::filesystem::path root) : m_root(std::move(root)) {}

    // Writes the text as the whole file, replacing an older one. False (and a message on standard
    // error) when the file cannot be written.
    bool WriteText(const std::string& path, const std::string& text) const;

    const std::filesystem::path& GetRoot() const { return m_root; }

private:
    std::filesystem::path m_root;
};
