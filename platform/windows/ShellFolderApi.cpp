/*
 * Finds the user's data folder from the environment, creates it if needed and hands it out as the
 * documents folder. The path is emptied first and filled only after every check has passed, so a
 * failure leaves it empty.
 */
#include "platform/windows/ShellFolderApi.h"

#include "platform/windows/FolderApi.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
std::string DataHome()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] != '\0')
        return dataHome;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0')
        return std::string(home) + "/.local/share";
    return std::string();
}

// Creates every missing folder of the path; true when the whole path is a folder afterwards.
bool MakeFolders(const std::string& path)
{
    // Starts at 1 to skip the leading slash. Errors are ignored here, since most parents already
    // exist; the checks below decide.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0755);
    if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
        return false;
    // EEXIST is also reported for a plain file of that name, so the type must be checked.
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}
} // namespace

HRESULT SHGetFolderPathA(Window*, std::int32_t folder, HANDLE, std::uint32_t, char* path)
{
    path[0] = '\0';
    if (folder != CSIDL_PERSONAL)
        return E_FAIL;
    std::string documents = DataHome();
    // Turns "/data//" into "/data" but leaves "/" whole.
    while (documents.size() > 1 && documents.back() == '/')
        documents.pop_back();
    if (documents.empty() || documents.size() >= MAX_PATH || !MakeFolders(documents))
        return E_FAIL;
    std::memcpy(path, documents.c_str(), documents.size() + 1);
    return S_OK;
}
