#include "platform/crash/Symbols.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>

namespace
{
void CopyCut(const char* text, char* buffer, std::size_t size)
{
    if (size == 0)
        return;
    const std::size_t length = std::min(std::strlen(text), size - 1);
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
}
} // namespace

bool FindSymbolName(std::uintptr_t address, char* buffer, std::size_t size, bool demangle)
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(address), &info) == 0 || info.dli_sname == nullptr)
        return false;
    if (demangle)
    {
        int status = 0;
        char* readable = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
        if (status == 0 && readable != nullptr)
        {
            CopyCut(readable, buffer, size);
            std::free(readable);
            return true;
        }
        std::free(readable);
    }
    CopyCut(info.dli_sname, buffer, size);
    return true;
}
