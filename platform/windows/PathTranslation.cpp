/*
 * Turns a Windows path into one that Linux can open. Backslashes become slashes, a drive letter is
 * replaced by its mapped folder, and if the result does not exist as spelled, its components are
 * looked up one by one without regard to letter case. Parts that cannot be found keep their
 * spelling, so paths of files yet to be created also work. The drive table is shared by all
 * threads under one lock.
 */
#include "platform/windows/PathTranslation.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cctype>
#include <map>
#include <mutex>
#include <vector>

namespace
{
std::mutex g_driveLock;

// A function-local static is built on first use, so the table is ready even for calls made during
// static initialisation.
std::map<char, std::string>& DriveFolders()
{
    static std::map<char, std::string> folders;
    return folders;
}

char DriveKey(char driveLetter)
{
    return static_cast<char>(std::toupper(static_cast<unsigned char>(driveLetter)));
}

bool Exists(const std::string& path)
{
    struct stat status;
    // lstat does not follow links, so a link whose target is missing still counts as existing.
    return lstat(path.c_str(), &status) == 0;
}

std::string WithSlashes(const char* path)
{
    std::string result(path);
    for (char& ch : result)
    {
        if (ch == '\\')
            ch = '/';
    }
    return result;
}

std::string ReplaceDrive(const std::string& path)
{
    if (path.size() < 2 || path[1] != ':' || !std::isalpha(static_cast<unsigned char>(path[0])))
        return path;
    std::string folder;
    {
        std::lock_guard<std::mutex> lock(g_driveLock);
        auto found = DriveFolders().find(DriveKey(path[0]));
        if (found != DriveFolders().end())
            folder = found->second;
    }
    // Trailing slashes go so that the join has exactly one: with C mapped to "/data/", "C:/save"
    // gives "/data/save". An unmapped drive leaves the folder empty and gives "/save".
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    // "C:" and "C:save" have no slash after the colon, so one is added; both are taken from the
    // mapped folder.
    if (path.size() == 2 || path[2] != '/')
        folder += '/';
    return folder.append(path, 2);
}

// The name of the entry of the folder that equals the name but for letter case, or "".
std::string FindEntryNoCase(const std::string& folder, const std::string& name)
{
    DIR* directory = opendir(folder.empty() ? "." : folder.c_str());
    if (directory == nullptr)
        return std::string();
    std::string match;
    while (const dirent* entry = readdir(directory))
    {
        // If several entries differ only in case, the first one the directory lists wins.
        if (strcasecmp(entry->d_name, name.c_str()) == 0)
        {
            match = entry->d_name;
            break;
        }
    }
    closedir(directory);
    return match;
}

std::vector<std::string> SplitComponents(const std::string& path)
{
    std::vector<std::string> components;
    std::size_t start = 0;
    while (start <= path.size())
    {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        // Empty components from leading, doubled or trailing slashes are dropped.
        if (end > start)
            components.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return components;
}

// The number of leading components known to exist as spelled: all but the last when their folder does
// (the system resolves a path only through existing folders). Most paths that miss name a file missing
// from a folder spelled right, and one look at that folder spares a look at each of its parents.
std::size_t CountExistingFolders(const std::vector<std::string>& components, bool absolute)
{
    if (components.size() < 2)
        return 0;
    std::string folder = absolute ? "/" : "";
    for (std::size_t i = 0; i + 1 < components.size(); ++i)
    {
        folder += components[i];
        folder += '/';
    }
    folder.pop_back();
    return Exists(folder) ? components.size() - 1 : 0;
}

std::string LookUpNoCase(const std::string& path)
{
    const bool absolute = !path.empty() && path[0] == '/';
    const bool trailingSlash = path.size() > 1 && path.back() == '/';
    std::string result = absolute ? "/" : "";
    bool searching = true;
    const std::vector<std::string> components = SplitComponents(path);
    const std::size_t existing = CountExistingFolders(components, absolute);
    for (std::size_t i = 0; i < components.size(); ++i)
    {
        const std::string& component = components[i];
        std::string name = component;
        // For "/Data/save/New.txt" with only "/data/save" on disk, "Data" is corrected to "data",
        // "save" is kept, and "New.txt" finds no match and stays as spelled. After such a miss
        // nothing below can exist, so searching stops.
        if (searching && i >= existing && component != "." && component != ".." && !Exists(result + component))
        {
            std::string match = FindEntryNoCase(result, component);
            if (match.empty())
                searching = false;
            else
                name = match;
        }
        result += name;
        result += '/';
    }
    // The loop ends each component with a slash; the last one stays only if the path had it.
    if (!trailingSlash && result.size() > 1)
        result.pop_back();
    return result;
}
} // namespace

void MapDriveToFolder(char driveLetter, const std::string& folder)
{
    std::lock_guard<std::mutex> lock(g_driveLock);
    // An empty folder removes the drive's mapping.
    if (folder.empty())
        DriveFolders().erase(DriveKey(driveLetter));
    else
        DriveFolders()[DriveKey(driveLetter)] = folder;
}

std::string TranslatePath(const char* path)
{
    std::string translated = ReplaceDrive(WithSlashes(path));
    // An exact spelling wins and costs only one lookup.
    if (translated.empty() || Exists(translated))
        return translated;
    return LookUpNoCase(translated);
}
