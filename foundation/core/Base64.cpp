/*
 * Turns bytes into text and back, three bytes to four characters, with each group passing through
 * one 24-bit number. Encode walks the data with EncodeBlock and appends the finished text in one
 * go. Decode looks characters up in a table built at compile time, gathers four places, has
 * DecodeBlock unpack them into a work buffer and then copies out the exact size. The calls share
 * only constant tables.
 */
#include "foundation/core/Base64.h"

#include "foundation/diagnostics/Log.h"

#include <algorithm>
#include <array>
#include <new>
#include <string>

namespace
{
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';
constexpr std::int8_t kNotInAlphabet = -1;

constexpr std::array<std::int8_t, 256> MakeDecodeTable()
{
    std::array<std::int8_t, 256> table{};
    // 0 is the value of 'A', so characters outside the alphabet need a different mark; '=' gets it
    // too, which is why Decode tests for the pad separately.
    table.fill(kNotInAlphabet);
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr std::array<std::int8_t, 256> kDecodeTable = MakeDecodeTable();
} // namespace

namespace Base64
{
void EncodeBlock(const std::uint8_t* in, std::uint32_t count, char* out)
{
    // Bytes past count are not read and their bits stay 0. The single byte 0x4D gives 0x4D0000,
    // whose top two 6-bit values are 19 and 16, so the result is "TQ==".
    const std::uint32_t group = static_cast<std::uint32_t>(in[0]) << 16 |
                                (count > 1 ? static_cast<std::uint32_t>(in[1]) << 8 : 0) |
                                (count > 2 ? static_cast<std::uint32_t>(in[2]) : 0);
    out[0] = kAlphabet[group >> 18 & 0x3F];
    out[1] = kAlphabet[group >> 12 & 0x3F];
    out[2] = count > 1 ? kAlphabet[group >> 6 & 0x3F] : kPad;
    out[3] = count > 2 ? kAlphabet[group & 0x3F] : kPad;
}

void DecodeBlock(const std::uint8_t* values, std::uint8_t* out)
{
    const std::uint32_t group = static_cast<std::uint32_t>(values[0]) << 18 |
                                static_cast<std::uint32_t>(values[1]) << 12 |
                                static_cast<std::uint32_t>(values[2]) << 6 | values[3];
    out[0] = static_cast<std::uint8_t>(group >> 16);
    out[1] = static_cast<std::uint8_t>(group >> 8);
    out[2] = static_cast<std::uint8_t>(group);
}

void Encode(String& out, const void* data, std::uint32_t length, std::uint32_t lineLength)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // At least 1, so the division below cannot be by zero; a line length of 76 gives 19 groups.
    const std::uint32_t groupsPerLine = std::max(lineLength / 4, 1u);
    std::string encoded;
    encoded.reserve((length + 2) / 3 * 4 + (lineLength != 0 ? (length + 2) / 3 / groupsPerLine + 1 : 0));
    std::uint32_t groupsOnLine = 0;
    for (std::uint32_t done = 0; done < length; done += 3)
    {
        char group[4];
        EncodeBlock(bytes + done, std::min(length - done, 3u), group);
        encoded.append(group, sizeof(group));
        if (lineLength != 0 && ++groupsOnLine == groupsPerLine)
        {
            encoded.push_back('\n');
            groupsOnLine = 0;
        }
    }
    out.Append(encoded.c_str());
}

bool Decode(std::unique_ptr<std::uint8_t[]>& buffer, std::uint32_t& length, const String& text)
{
    buffer.reset();
    length = 0;
    const auto textLength = static_cast<std::uint32_t>(text.GetLength());
    if (textLength == 0)
        return true;

    // Multiplied in 64 bits because three times a long text's length would wrap in 32. Pads and
    // skipped characters count here too, so this is an upper bound.
    const auto capacity = static_cast<std::uint32_t>(static_cast<std::uint64_t>(textLength) * 3 / 4);
    // Allocations answer null when memory runs out, and the caller tests: an empty buffer alone would
    // read as a text that decodes to nothing, so the result says that the bytes were lost.
    const std::unique_ptr<std::uint8_t[]> work(new (std::nothrow) std::uint8_t[capacity]);
    if (work == nullptr)
        return false;
    std::uint32_t produced = 0;
    const char* cursor = text.GetCString();
    const char* end = cursor + textLength;
    while (cursor < end)
    {
        std::uint8_t values[4] = {};
        std::uint32_t places = 0;
        std::uint32_t valid = 0;
        for (; cursor < end && places < 4; ++cursor)
        {
            const std::int8_t value = kDecodeTable[static_cast<unsigned char>(*cursor)];
            if (value != kNotInAlphabet)
            {
                values[places++] = static_cast<std::uint8_t>(value);
                ++valid;
            }
            else if (*cursor == kPad)
            {
                ++places; // the place keeps 0
            }
        }
        // Only pads or skipped characters were left, such as a line break after the last group.
        if (valid == 0)
            continue;
        std::uint8_t decoded[3];
        DecodeBlock(values, decoded);
        // N data characters carry N - 1 whole bytes: "TQ==" has two and gives the one byte 0x4D. A
        // lone character holds just 6 bits and gives none.
        for (std::uint32_t i = 0; i + 1 < valid; ++i)
        {
            if (produced < capacity)
            {
                work[produced++] = decoded[i];
                continue;
            }
            // Never reached by the arithmetic of the format; kept so that no input can overrun the buffer.
            Log("Invalid size for decoded Base64 String '%s'. Length given was: %d\n", text.GetCString(),
                static_cast<int>(textLength));
        }
    }
    if (produced == 0)
        return true;
    buffer.reset(new (std::nothrow) std::uint8_t[produced]);
    if (buffer == nullptr)
        return false;
    std::copy(work.get(), work.get() + produced, buffer.get());
    length = produced;
    return true;
}
} // namespace Base64
