#pragma once

#include "tests/data/files/TemporaryFolder.h"
#include "tests/support/SampleData.h"

#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>

// The sample data's "DvdPc" folder as links in a temporary folder, less the files named (relative to
// "DvdPc"): what a test maps "[PP]" to for data that lacks them, the sample data itself left alone.
//
//   const SampleDataWithout data({"Common/MiniGames/EisenbahnMiniGame/Ball.material.xml"});
//   FileSystem::GetInstance()->AddShortcut("[PP]", data.Path().c_str());
class SampleDataWithout
{
public:
    explicit SampleDataWithout(std::initializer_list<std::string> missing) : m_missing(missing.begin(), missing.end())
    {
        for (const std::filesystem::path& relative : m_missing)
            Leave(relative);
    }

    std::string Path() const { return m_folder.Path().string(); }

private:
    // Every folder on the way to the file becomes a real one holding links to the rest of its entries.
    void Leave(const std::filesystem::path& relative)
    {
        const std::filesystem::path sample = SampleDataPath("/DvdPc");
        std::filesystem::path folder;
        for (const std::filesystem::path& part : relative)
        {
            std::filesystem::create_directories(m_folder.Path() / folder);
            for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(sample / folder))
            {
                const std::filesystem::path name = folder / entry.path().filename();
                const std::filesystem::file_status status = std::filesystem::symlink_status(m_folder.Path() / name);
                if (entry.path().filename() == part && std::filesystem::is_symlink(status))
                    std::filesystem::remove(m_folder.Path() / name);
                else if (entry.path().filename() != part && !std::filesystem::exists(status) && m_missing.count(name) == 0)
                    std::filesystem::create_symlink(entry.path(), m_folder.Path() / name);
            }
            folder /= part;
        }
    }

    std::set<std::filesystem::path> m_missing;
    TemporaryFolder m_folder;
};
