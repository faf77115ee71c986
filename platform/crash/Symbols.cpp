/*
 * Turns code addresses into text through dladdr, either as a symbol name or as a module file plus
 * offset. Both lookups write through CopyCut, which cuts the text to fit and terminates it.
 */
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

// Appends "+0x" and the offset in hexadecimal, as far as the buffer holds.
void AppendOffset(std::uintptr_t offset, char* buffer, std::size_t size)
{
    char digits[2 * sizeof(offset) + 4] = "+0x";
    std::size_t count = 0;
    char reversed[2 * sizeof(offset)];
    // Digits come out lowest first: 0x1a3 is gathered as "3a1" and turned round below. Offset 0
    // still gives "+0x0".
    do
    {
        reversed[count++] = "0123456789abcdef"[offset & 0xF];
        offset >>= 4;
    } while (offset != 0);
    for (std::size_t i = 0; i < count; ++i)
        digits[3 + i] = reversed[count - 1 - i];
    digits[3 + count] = '\0';
    const std::size_t used = std::strlen(buffer);
    // The text in the buffer is terminated within size, so used is at most size - 1 and the
    // subtraction cannot wrap.
    CopyCut(digits, buffer + used, size - used);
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
    // A name that fails to demangle, such as main, is copied raw.
    CopyCut(info.dli_sname, buffer, size);
    return true;
}

bool FindModuleOffset(std::uintptr_t address, char* buffer, std::size_t size)
{
    Dl_info info{};
    // Size 0 is refused because CopyCut would write no terminator for AppendOffset's strlen to
    // find.
    if (size == 0 || dladdr(reinterpret_cast<void*>(address), &info) == 0 || info.dli_fname == nullptr)
        return false;
    CopyCut(info.dli_fname, buffer, size);
    AppendOffset(address - reinterpret_cast<std::uintptr_t>(info.dli_fbase), buffer, size);
    return true;
}
