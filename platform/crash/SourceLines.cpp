#include "platform/crash/SourceLines.h"

#include <elfutils/libdwfl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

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

// The lookup itself; the caller holds the mutex.
bool FindSourceLineHere(std::uintptr_t address, char* buffer, std::size_t size, std::int32_t& line)
{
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
} // namespace

// Reading a module's line tables keeps a few hundred kilobytes of tables on the stack, more than an
// engine thread may have left (the fatal-error screen asks from whichever thread failed): the lookup runs
// on a thread of its own, which has the system's default stack.
bool FindSourceLine(std::uintptr_t address, char* buffer, std::size_t size, std::int32_t& line)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    bool found = false;
    try
    {
        std::thread lookup([&] { found = FindSourceLineHere(address, buffer, size, line); });
        lookup.join();
    }
    catch (const std::system_error&)
    {
        return false; // no thread to be had: no line either
    }
    return found;
}
