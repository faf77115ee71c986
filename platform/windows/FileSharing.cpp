/*
 * Keeps a process-wide list of the claimed file handles and tests a new claim against the records
 * of the same file. The test and the insertion happen under one lock, so two conflicting opens
 * cannot both succeed.
 */
#include "platform/windows/FileSharing.h"

#include "platform/windows/FileApi.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace
{
struct SharingRecord
{
    // Serves only as the key for removal; it is not dereferenced here.
    const FileObject* handle;
    // Device and inode together name the file, so opens through different paths or hard links
    // still meet.
    dev_t device;
    ino_t inode;
    std::uint32_t access;
    std::uint32_t shareMode;
};

std::mutex g_fileSharingMutex;
std::vector<SharingRecord> g_records;

// Whether the access is one the share mode lets others have.
bool Allows(std::uint32_t shareMode, std::uint32_t access)
{
    return ((access & GENERIC_READ) == 0 || (shareMode & FILE_SHARE_READ) != 0) &&
           ((access & GENERIC_WRITE) == 0 || (shareMode & FILE_SHARE_WRITE) != 0);
}
} // namespace

bool ClaimFileSharing(const FileObject* handle, dev_t device, ino_t inode, std::uint32_t access, std::uint32_t shareMode)
{
    std::lock_guard<std::mutex> lock(g_fileSharingMutex);
    // The test runs both ways: beside a reader that shares only reading, a second such reader
    // passes but a writer is refused.
    for (const SharingRecord& open : g_records)
        if (open.device == device && open.inode == inode &&
            (!Allows(open.shareMode, access) || !Allows(shareMode, open.access)))
            return false;
    g_records.push_back({handle, device, inode, access, shareMode});
    return true;
}

void ReleaseFileSharing(const FileObject* handle)
{
    std::lock_guard<std::mutex> lock(g_fileSharingMutex);
    g_records.erase(std::remove_if(g_records.begin(), g_records.end(),
                                   [handle](const SharingRecord& record) { return record.handle == handle; }),
                    g_records.end());
}
