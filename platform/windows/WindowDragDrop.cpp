/*
 * Keeps dropped file lists alive while a window reads them. DropFilesOnWindow stores a copy of the
 * paths in a shared list and posts the record's address as the message parameter; DragQueryFileA
 * reads through that address until DragFinish frees the record. The list is changed and counted
 * under one mutex.
 */
#include "platform/windows/WindowDragDrop.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

struct DropFiles
{
    std::vector<std::string> paths;
};

namespace
{
std::mutex g_windowDragDropLock;

// Holding each record by unique_ptr keeps its address, which serves as the handle, unchanged when
// the vector grows.
std::vector<std::unique_ptr<DropFiles>>& OpenDrops()
{
    static std::vector<std::unique_ptr<DropFiles>> drops;
    return drops;
}
} // namespace

void DragAcceptFiles(Window* window, bool accept)
{
    if (window != nullptr)
        WindowAccess::SetAcceptsFiles(*window, accept);
}

std::uint32_t DragQueryFileA(HDROP drop, std::uint32_t index, char* buffer, std::uint32_t size)
{
    if (drop == nullptr)
        return 0;
    if (index == DROP_QUERY_COUNT)
        return static_cast<std::uint32_t>(drop->paths.size());
    if (index >= drop->paths.size())
        return 0;
    const std::string& path = drop->paths[index];
    if (buffer == nullptr)
        return static_cast<std::uint32_t>(path.size());
    if (size == 0)
        return 0;
    // Size 0 has returned above, so size - 1 cannot wrap. A 10-character path with size 4 copies
    // 3, terminates at buffer[3] and returns 3.
    const std::size_t copied = std::min<std::size_t>(path.size(), size - 1);
    std::memcpy(buffer, path.data(), copied);
    buffer[copied] = '\0';
    return static_cast<std::uint32_t>(copied);
}

void DragFinish(HDROP drop)
{
    std::lock_guard<std::mutex> guard(g_windowDragDropLock);
    // The handle is only compared, not dereferenced, so null removes nothing.
    std::erase_if(OpenDrops(), [drop](const std::unique_ptr<DropFiles>& open) { return open.get() == drop; });
}

bool DropFilesOnWindow(Window* window, const std::vector<std::string>& paths)
{
    if (window == nullptr || !window->AcceptsFiles())
        return false;
    HDROP drop = nullptr;
    {
        std::lock_guard<std::mutex> guard(g_windowDragDropLock);
        OpenDrops().push_back(std::make_unique<DropFiles>(DropFiles{paths}));
        drop = OpenDrops().back().get();
    }
    PostMessageA(window, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    return true;
}

std::int32_t GetOpenDropCount()
{
    std::lock_guard<std::mutex> guard(g_windowDragDropLock);
    return static_cast<std::int32_t>(OpenDrops().size());
}
