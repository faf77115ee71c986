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

// Reads the text "%dx%dx%d" as the C library's scan reads it (white space and a sign allowed before
// each number, anything after the third ignored); a number outside 32 bits saturates. False, with the
// mode untouched, unless all three numbers were read.
bool ParseDisplayModeText(const char* text, StoredDisplayMode& mode);

// Whether the numbers can be a display mode: a width and height from 1 on and a rate from 0 on (0: any).
bool IsDisplayMode(const StoredDisplayMode& mode);

// The file's path: the user folder, a separator and "ZMK3.ini"; the name alone when the user folder is
// empty (no documents folder).
String GetDisplayModeFilePath(const String& userFolder);

// All three 0 when the file is missing, empty or does not start with three numbers, and without a user
// folder (the working directory is any folder the player's shell stands in, so it is never read). A file
// that is there but does not hold three numbers is reported as a problem of the data (the launcher's
// choice then replaces it). Only the file's first 4,096 bytes are read, so that a huge file in the
// player's folder cannot take the memory: the line the launcher writes is far shorter.
StoredDisplayMode ReadDisplayModeFile(const String& userFolder);
// Creates the user folder if needed and replaces the file: written whole into "ZMK3.ini.tmp" beside it,
// flushed and renamed over it, so that it is never left half-written. A step that fails is named on
// standard error with the reason (a full disk), the old file staying as it was; without a user folder
// nothing is written (logged), so that the file never lands in whatever folder the shell stands in.
void WriteDisplayModeFile(const String& userFolder, const StoredDisplayMode& mode);
// Removes what a write that did not end (a crash, a kill) left beside the file: "ZMK3.ini.tmp". Run at
// the start, before the launcher reads the file.
void RemoveInterruptedDisplayModeWrite(const String& userFolder);
