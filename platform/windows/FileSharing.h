#pragma once

#include <cstdint>
#include <sys/types.h>

class FileObject;

// The share modes of the open file handles of the process. A handle opened with some access and share
// mode is compatible with those already open on the same file when each one's access is allowed by the
// other's share mode (reading by FILE_SHARE_READ, writing by FILE_SHARE_WRITE).

// Records the handle's access and share mode for the file (device and inode), unless it conflicts with
// a handle already open on it: then nothing is recorded and the result is false.
bool ClaimFileSharing(const FileObject* handle, dev_t device, ino_t inode, std::uint32_t access, std::uint32_t shareMode);
// Forgets the handle's record (a handle without one is ignored).
void ReleaseFileSharing(const FileObject* handle);
