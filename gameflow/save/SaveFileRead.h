#pragma once

#include "foundation/text/String.h"

#include <cstdint>

// Reads a file of the save folder from its start into the buffer, up to size bytes. False when the file
// cannot be opened: error then says why (ERROR_FILE_NOT_FOUND when it is not there). Otherwise true, with
// the bytes read and, in error, why the read failed, or ERROR_SUCCESS: a file shorter than size, an empty
// one included, is read as far as it goes without an error (it is short, not unreadable).
//
//   std::uint32_t read = 0;
//   std::uint32_t error = ERROR_SUCCESS;
//   if (ReadSaveFile(path, image, size, read, error) && error == ERROR_SUCCESS && read == size) check(image);
bool ReadSaveFile(const String& path, void* buffer, std::uint32_t size, std::uint32_t& read, std::uint32_t& error);

// The reason given for a file of the save folder that is a folder.
inline constexpr const char* SAVE_FOLDER_IN_PLACE = "a folder is in its place";

// Whether a folder stands where the file of the path should be.
bool IsFolderInPlaceOf(const String& path);

// Why a file of the save folder cannot be read or written, in the words the player is told: a folder in
// its place is named as such (the system calls it "access denied"), any other failure by the system
// error's words.
const char* DescribeSaveFileFailure(std::uint32_t error, bool folderInPlace);
