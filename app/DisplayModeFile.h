#pragma once

#include "foundation/text/String.h"

#include <cstdint>

// The display mode the player chose in the launcher, remembered in "ZMK3.ini" in the user folder: one
// line "%dx%dx%d" (width, height, refresh rate) without a line end, e.g. "1280x720x60".
struct StoredDisplayMode
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t refreshRate = 0;
};

// The file's path: the user folder, a separator and "ZMK3.ini"; the name alone when the user folder is
// empty (no documents folder).
String GetDisplayModeFilePath(const String& userFolder);

// All three 0 when the file is missing, empty or does not start with three numbers, and without a user
// folder (the current folder is never read).
StoredDisplayMode ReadDisplayModeFile(const String& userFolder);
// Creates the user folder if needed and replaces the file (written beside it and copied over it, so it
// is never left half-written). A file that cannot be written is skipped without a message; without a
// user folder nothing is written (logged), so that the file never lands in the current folder.
void WriteDisplayModeFile(const String& userFolder, const StoredDisplayMode& mode);
