#include "foundation/diagnostics/CallStack.h"

#include "foundation/text/FormatString.h"
#include "platform/crash/SourceLines.h"
#include "platform/crash/StackWalk.h"
#include "platform/crash/Symbols.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr const char* kSymbolNotFound = "symbol not found";
constexpr const char* kBlockStart = "CallStack_s(";
constexpr const char* kBlockEnd = "CallStack_e: }";
// The unwinder walks the calling thread from here, inside the fault handler on its alternate stack,
// into a buffer on that stack (the handler allocates nothing), and the instruction's frame is searched
// for in it. So a capture sees no frame deeper than this, whatever capacity a caller passes; the
// faulting instruction always lies a few frames below the handler's own.
constexpr std::uint32_t kMaximumWalkedFrames = 256;
constexpr std::uint32_t kTextCallStackCapacity = 32;
constexpr std::size_t kLookupBufferSize = 256;

// Whether symbols are ready. It is the one flag for the lookups and the capture alike: a copy cached by
// the capture would stay set after ReleaseSymbols, so a capture would take released symbols for ready
// and skip the start that every lookup makes again.
std::atomic<bool> g_symbolsReady{false};
std::atomic<bool> g_signalSafeLookups{false};

void CopyText(const char* text, char* buffer, std::size_t size)
{
    if (size == 0)
        return;
    const std::size_t length = std::min(std::strlen(text), size - 1);
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
}

// The value of the hexadecimal digits from begin on, up to end or the first other character.
std::uintptr_t ParseHexDigits(const char* begin, const char* end)
{
    std::uintptr_t value = 0;
    for (const char* digit = begin; digit < end && std::isxdigit(static_cast<unsigned char>(*digit)); ++digit)
    {
        const int character = std::tolower(static_cast<unsigned char>(*digit));
        value = value * 16 + static_cast<std::uintptr_t>(character <= '9' ? character - '0' : character - 'a' + 10);
    }
    return value;
}

// One frame line of the text form into the buffer; returns its length.
std::int32_t FormatFrame(std::uintptr_t address, char* buffer, std::int32_t size)
{
    char name[kLookupBufferSize];
    char file[kLookupBufferSize];
    std::int32_t line = 0;
    LookupSymbolName(address, name, sizeof(name));
    if (!g_signalSafeLookups.load())
        LookupSourceLine(address, file, sizeof(file), line);
    else if (!FindModuleOffset(address, file, sizeof(file)))
        CopyText(kSymbolNotFound, file, sizeof(file));
    return FormatString(buffer, size, "  [%p] %-50s    (%s line %d)\n", reinterpret_cast<void*>(address), name, file,
                        line);
}
} // namespace

bool InitSymbols()
{
    if (g_symbolsReady.load())
        return true;
    // The first walk and lookup load what the unwinder and the loader keep for later ones. The lookup
    // is of an address in the C library: any module binds the loader's lookup, and a lookup in the
    // program would scan all its exported symbols at every start.
    std::uintptr_t frames[4];
    WalkStack(frames, 4);
    char name[kLookupBufferSize];
    FindModuleOffset(reinterpret_cast<std::uintptr_t>(&std::abort), name, sizeof(name));
    g_symbolsReady.store(true);
    return true;
}

bool InitSymbols(std::int32_t flag)
{
    if (flag == 1)
        return InitSymbols();
    g_symbolsReady.store(true);
    return true;
}

void ReleaseSymbols()
{
    g_symbolsReady.store(false);
}

void UseSignalSafeLookups(bool signalSafe)
{
    g_signalSafeLookups.store(signalSafe);
}

bool LookupSymbolName(std::uintptr_t address, char* buffer, std::size_t size)
{
    InitSymbols();
    if (FindSymbolName(address, buffer, size, !g_signalSafeLookups.load()))
        return true;
    CopyText(kSymbolNotFound, buffer, size);
    return false;
}

bool LookupSourceLine(std::uintptr_t address, char* buffer, std::size_t size, std::int32_t& line)
{
    InitSymbols();
    if (FindSourceLine(address, buffer, size, line))
        return true;
    CopyText(kSymbolNotFound, buffer, size);
    line = 0;
    return false;
}

std::uint32_t CaptureCallStack(std::uintptr_t instructionAddress, std::uintptr_t, std::uintptr_t* addresses,
                               std::uint32_t capacity, std::uint32_t skip)
{
    InitSymbols();
    std::fill(addresses, addresses + capacity, 0);

    std::uintptr_t walked[kMaximumWalkedFrames];
    const std::uint32_t walkedCount = WalkStack(walked, kMaximumWalkedFrames);
    const std::uintptr_t* first = std::find(walked, walked + walkedCount, instructionAddress);
    const std::uintptr_t* last = walked + walkedCount;
    if (first == last)
    {
        walked[0] = instructionAddress;
        first = walked;
        last = walked + 1;
    }
    std::uint32_t stored = 0;
    for (const std::uintptr_t* frame = first + std::min<std::ptrdiff_t>(skip, last - first);
         frame < last && stored < capacity; ++frame)
        addresses[stored++] = *frame;
    return stored;
}

__attribute__((noinline)) std::uint32_t CaptureCurrentCallStack(std::uintptr_t* addresses, std::uint32_t capacity)
{
    const auto returnAddress = reinterpret_cast<std::uintptr_t>(__builtin_extract_return_addr(__builtin_return_address(0)));
    const auto frameAddress = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    return CaptureCallStack(returnAddress, frameAddress, addresses, capacity, 1);
}

__attribute__((noinline)) void GetCallStackText(String& result)
{
    std::uintptr_t addresses[kTextCallStackCapacity];
    const std::uint32_t count = CaptureCurrentCallStack(addresses, kTextCallStackCapacity);
    result.Empty();
    FormatCallStack(count > 0 ? addresses + 1 : addresses, count > 0 ? count - 1 : 0, result);
}

void FormatCallStack(const std::uintptr_t* addresses, std::uint32_t count, String& result)
{
    char line[2 * kLookupBufferSize + 64];
    FormatString(line, sizeof(line), "CallStack_s(%u): {\n", count);
    result.Append(line);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        FormatFrame(addresses[i], line, sizeof(line));
        result.Append(line);
    }
    result.Append(kBlockEnd);
    result.Append("\n");
}

std::int32_t FormatCallStack(const std::uintptr_t* addresses, std::uint32_t count, char* buffer, std::int32_t size)
{
    if (size <= 0)
        return 0;
    std::int32_t length = 0;
    auto advance = [&](int written) { length += std::min(std::max(written, 0), size - 1 - length); };

    advance(FormatString(buffer, size, "CallStack_s(%u): {\n", count));
    for (std::uint32_t i = 0; i < count && length < size - 1; ++i)
        advance(FormatFrame(addresses[i], buffer + length, size - length));
    advance(FormatString(buffer + length, size - length, "%s\n", kBlockEnd));
    return length;
}

std::uint32_t ParseCallStack(std::uintptr_t* addresses, std::uint32_t capacity, const char* text,
                             std::int32_t& position, std::int32_t& end)
{
    const auto textLength = static_cast<std::int32_t>(std::strlen(text));
    if (position < 0 || position >= textLength)
        return 0;
    const char* blockStart = std::strstr(text + position, kBlockStart);
    const char* blockEndMarker = blockStart != nullptr ? std::strstr(blockStart, kBlockEnd) : nullptr;
    if (blockEndMarker == nullptr)
        return 0;
    const char* blockEnd = blockEndMarker + std::strlen(kBlockEnd);
    position = static_cast<std::int32_t>(blockStart - text);
    // The block lies within the text, so end is at most the text's length, never beyond it; reading on
    // from there finds no further block.
    end = static_cast<std::int32_t>(blockEnd - text);

    std::uint32_t stored = 0;
    const char* cursor = blockStart;
    while (cursor < blockEnd && stored < capacity)
    {
        // One word: up to the next blank or tab.
        const char* wordEnd = cursor;
        while (wordEnd < blockEnd && *wordEnd != ' ' && *wordEnd != '\t')
            ++wordEnd;
        // Its parts between square brackets; the first that begins with "0x" holds the address.
        for (const char* part = cursor; part < wordEnd;)
        {
            const char* partEnd = part;
            while (partEnd < wordEnd && *partEnd != '[' && *partEnd != ']')
                ++partEnd;
            if (partEnd - part >= 2 && part[0] == '0' && part[1] == 'x')
            {
                const std::uintptr_t value = ParseHexDigits(part + 2, partEnd);
                if (value != 0)
                    addresses[stored++] = value;
                break;
            }
            part = partEnd + 1;
        }
        cursor = wordEnd + 1;
    }
    return stored;
}
