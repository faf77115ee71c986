#include "platform/windows/MessageBox.h"

#include <cstdio>
#include <mutex>

namespace
{
std::mutex g_lock;

std::vector<MessageBoxRecord>& Records()
{
    static std::vector<MessageBoxRecord> records;
    return records;
}
} // namespace

int MessageBoxA(void*, const char* text, const char* caption, unsigned type)
{
    std::fprintf(stderr, "MessageBox [%s]: %s\n", caption, text);
    std::lock_guard<std::mutex> guard(g_lock);
    Records().push_back(MessageBoxRecord{text, caption, type});
    return IDOK;
}

std::vector<MessageBoxRecord> ShownMessageBoxes()
{
    std::lock_guard<std::mutex> guard(g_lock);
    return Records();
}

void ClearShownMessageBoxes()
{
    std::lock_guard<std::mutex> guard(g_lock);
    Records().clear();
}
