#pragma once

#include "foundation/text/String.h"

#include <cstdint>

enum class SaveFileWriteResult
{
    Written,
    // The temporary file could not be created.
    OpenFailed,
    // Fewer bytes were written, the file could not be flushed or put in place, or the file in place
    // cannot be read (the old file stays); or the new file is in place but its folder could not be synced.
    Failed,
};

// Replaces folder + name by the image so that a crash at any instant leaves the old or the new file
// whole, never a mixed or short one:
// 1. the image goes whole into name + ".tmp" (created anew), which is flushed to the disk and closed;
// 2. the current file, when it passes the header check, becomes the backup name + ".bak" (a hard link
//    renamed into place, or a copy), a backup that fails the check or is of a newer version being kept
//    aside first as the file is; a current file that fails the check, or is of a newer version, is
//    kept aside as name + ".corrupt" (then ".corrupt2", ...; never overwritten) with a log line; a
//    current file that is there but cannot be read is never replaced: the save fails;
// 3. the temporary file is renamed over the file and the folder synced.
// The backup is there so that a file that later fails its check (a disk that lost its last blocks, a copy
// cut short) costs the player only what the last save added: the load falls back to it. Without it the
// game would play on the defaults after such a file, and its next saves would write them in the file's
// place: the player's whole progress lost for good. A rejected file is kept aside rather than written
// over because it may still hold the player's progress: a newer game reads a newer version, and a
// damaged file can be mended by hand. The file in place is never removed
// first, only replaced by the rename, so that it is there whole at every instant: a missing file is one
// the player removed, and the load takes it for a fresh start.
// Every step that fails is reported as a problem of the data (standard error even with logging off),
// naming the file and the reason. written receives the bytes written to the temporary file.
SaveFileWriteResult WriteSaveFileSafely(const String& folder, const String& name, const void* image,
                                        std::uint32_t size, std::uint32_t& written);

// Removes what a save that did not end (a crash, a kill) left beside the file: its temporary file, the
// backup's link and a copy of the backup that was not yet renamed into place. Folders of those names are
// left alone. Run at the start, before the first save.
void RemoveInterruptedSave(const String& folder, const String& name);

// The names beside the save file.
String GetSaveBackupName(const String& name);
String GetSaveTemporaryName(const String& name);
// The n-th name (from 1) under which a rejected file is kept aside.
String GetSaveCorruptName(const String& name, std::int32_t number);
