// Writes the seed corpus of the display-mode file's fuzz target into the folder named on the command
// line: files of the launcher's own writer for a few modes, one of them with the largest numbers.
#include "app/DisplayModeFile.h"
#include "fuzz/SeedCorpus.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    const std::filesystem::path corpus = folder;
    const std::filesystem::path user = corpus / "user";
    const StoredDisplayMode modes[] = {
        {1280, 720, 60}, {1920, 1080, 0}, {800, 600, 75}, {2147483647, -2147483647 - 1, -1}};
    int index = 0;
    for (const StoredDisplayMode& mode : modes)
    {
        WriteDisplayModeFile(String(user.c_str()), mode);
        std::error_code error;
        std::filesystem::rename(user / "ZMK3.ini", corpus / ("mode" + std::to_string(index++) + ".ini"), error);
        if (error)
        {
            std::fprintf(stderr, "could not write the seeds into %s\n", folder);
            return 1;
        }
    }
    std::filesystem::remove_all(user);
    return 0;
}
