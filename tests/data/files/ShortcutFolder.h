#pragma once

#include "data/files/FileSystem.h"
#include "tests/data/files/TemporaryFolder.h"

#include <string>
#include <utility>

// A temporary folder that the file system reaches through a shortcut while it lives, so that a test
// writes files into it and opens them as "[SHORTCUT]/Name.gr2".
//
//   ShortcutFolder m_folder{"[PP]"};
//   m_folder.WriteFile("Models/Hans.gr2", bytes);
class ShortcutFolder : public TemporaryFolder
{
public:
    explicit ShortcutFolder(std::string shortcut) : m_shortcut(std::move(shortcut))
    {
        FileSystem::GetInstance()->AddShortcut(m_shortcut.c_str(), Path().c_str());
    }
    ~ShortcutFolder() { FileSystem::GetInstance()->RemoveShortcut(m_shortcut.c_str()); }

private:
    std::string m_shortcut;
};
