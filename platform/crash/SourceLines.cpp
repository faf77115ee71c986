#include "platform/crash/SourceLines.h"

#include <elfutils/libdwfl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace
{
// Debug information is read from the modules themselves only: no separate debug files are searched
// for, and nothing is fetched from elsewhere.
int NoSeparateDebugInfo(Dwfl_Module*, void**, const char*, Dwarf_Addr, const char*, const char*, GElf_Word, char**)
{
    return -1;
}

const Dwfl_Callbacks kCallbacks = {
    dwfl_linux_proc_find_elf,
    NoSeparateDebugInfo,
    nullptr,
    nullptr,
};

std::mutex g_mutex;
// Kept for the whole run: the modules' line tables are cached in it.
Dwfl* g_session = nullptr;

// Reports the process's modules; the caller holds the mutex.
Dwfl* Session()
{
    if (g_session != nullptr)
        return g_session;
    g_session = dwfl_begin(&kCallbacks);
    if (g_session == nullptr)
        return nullptr;
    if (dwfl_linux_proc_report(g_session, getpid()) != 0 || dwfl_report_end(g_session, nullptr, nullptr) != 0)
    {
        dwfl_end(g_session);
        g_session = nullptr;
    }
    return g_session;
}
} // namespace

bool FindSourceLine(std::uintptr_t address, char* buffer, std::size_t size, std::int32_t& line)
{
    std::lock_guard<std::mutex> lock(g_mutex);

    Dwfl* session = Session();
    Dwfl_Module* module = session != nullptr ? dwfl_addrmodule(session, address) : nullptr;
    Dwfl_Line* entry = module != nullptr ? dwfl_module_getsrc(module, address) : nullptr;
    int number = 0;
    const char* file = entry != nullptr ? dwfl_lineinfo(entry, nullptr, &number, nullptr, nullptr, nullptr) : nullptr;
    if (file == nullptr)
        return false;
    if (size > 0)
    {
        const std::size_t length = std::min(std::strlen(file), size - 1);
        std::memcpy(buffer, file, length);
        buffer[length] = '\0';
    }
    line = number;
    return true;
}
