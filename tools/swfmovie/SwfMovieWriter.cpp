/*
 * Builds the bytes of an SWF movie in memory. Write first has Body lay out everything after the
 * 8-byte file header: the frame rectangle, rate, frame count and the tags. It then puts signature,
 * version and length in front, and compresses the body if asked. The body has to be complete
 * before the header, because the header states its size. Whole numbers go out low byte first,
 * while the rectangle is packed as bits, high bit first.
 */
#include "tools/swfmovie/SwfMovieWriter.h"

#include "platform/swf/SwfFormat.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace
{
void AppendU16(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void AppendU32(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    AppendU16(bytes, value & 0xFFFFu);
    AppendU16(bytes, value >> 16);
}

// Most-significant-bit-first bit fields, padded to a whole byte by Flush.
class BitWriter
{
public:
    explicit BitWriter(std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {}

    // Sends the lowest "bits" bits of value, highest first: 5 in 4 bits goes out as 0, 1, 0, 1.
    // Higher bits of value are dropped, and a field may straddle bytes.
    void Write(std::uint32_t value, std::uint32_t bits)
    {
        for (std::uint32_t index = bits; index-- > 0;)
        {
            m_current = static_cast<std::uint8_t>(m_current << 1 | ((value >> index) & 1u));
            if (++m_used == 8)
                Flush();
        }
    }

    // Moves the bits held so far to the top of the byte and fills the rest with zeros. It must be
    // called after the last field, or up to 7 bits are lost; on a byte boundary it adds nothing.
    void Flush()
    {
        if (m_used == 0)
            return;
        m_bytes.push_back(static_cast<std::uint8_t>(m_current << (8 - m_used)));
        m_current = 0;
        m_used = 0;
    }

private:
    std::vector<std::uint8_t>& m_bytes;
    std::uint8_t m_current = 0;
    std::uint32_t m_used = 0;
};

// Writes the bit width, then left, right, top and bottom in that width. At 20 twips per pixel,
// 1280x720 gives 25600 and 14400; 25600 needs 15 bits, so each field takes 16 with the sign. The
// cut to MAXIMUM_SIZE keeps the width at 31 bits or less, the most a 5-bit width field can state.
void AppendFrame(std::vector<std::uint8_t>& bytes, std::uint32_t width, std::uint32_t height)
{
    const std::uint32_t right = std::min(width, SwfMovieWriter::MAXIMUM_SIZE) * SwfFormat::TWIPS_PER_PIXEL;
    const std::uint32_t bottom = std::min(height, SwfMovieWriter::MAXIMUM_SIZE) * SwfFormat::TWIPS_PER_PIXEL;
    // A sign bit above the largest value.
    const auto bits = static_cast<std::uint32_t>(std::bit_width(std::max(right, bottom))) + 1;
    BitWriter writer(bytes);
    writer.Write(bits, SwfFormat::RECT_BITS_FIELD);
    writer.Write(0, bits);
    writer.Write(right, bits);
    writer.Write(0, bits);
    writer.Write(bottom, bits);
    writer.Flush();
}

// Packs code and length into one 16-bit word while the length is below TAG_LONG_LENGTH. That value
// itself marks the long form, so a payload of exactly that size must already use the extra 32-bit
// length.
void AppendTag(std::vector<std::uint8_t>& bytes, std::uint16_t code, const std::vector<std::uint8_t>& payload)
{
    const auto length = static_cast<std::uint32_t>(payload.size());
    if (length < SwfFormat::TAG_LONG_LENGTH)
    {
        AppendU16(bytes, static_cast<std::uint32_t>(code) << SwfFormat::TAG_CODE_SHIFT | length);
    }
    else
    {
        AppendU16(bytes, static_cast<std::uint32_t>(code) << SwfFormat::TAG_CODE_SHIFT | SwfFormat::TAG_LONG_LENGTH);
        AppendU32(bytes, length);
    }
    bytes.insert(bytes.end(), payload.begin(), payload.end());
}

// Scales to 8.8 fixed point: 30 becomes 7680, or 0x1E00. Clamping before the cast keeps a large
// rate from wrapping around.
std::uint16_t FixedFrameRate(float framesPerSecond)
{
    const float scaled = std::round(framesPerSecond * static_cast<float>(SwfFormat::FRAME_RATE_ONE));
    return static_cast<std::uint16_t>(std::clamp(scaled, 0.0f, 65535.0f));
}

std::vector<std::uint8_t> Body(const SwfMovieSettings& settings, std::string_view declaration)
{
    std::vector<std::uint8_t> body;
    AppendFrame(body, settings.width, settings.height);
    AppendU16(body, FixedFrameRate(settings.frameRate));
    AppendU16(body, settings.frameCount);

    std::vector<std::uint8_t> attributes;
    // The metadata flag and the metadata tag below depend on the same test, so they have to change
    // together.
    AppendU32(attributes, SwfFormat::ATTRIBUTE_ACTION_SCRIPT_3 |
                              (declaration.empty() ? 0u : SwfFormat::ATTRIBUTE_HAS_METADATA));
    AppendTag(body, SwfFormat::TAG_FILE_ATTRIBUTES, attributes);
    if (!declaration.empty())
    {
        std::vector<std::uint8_t> text(declaration.begin(), declaration.end());
        // Strings in SWF tags end with a zero byte, which counts towards the tag's length.
        text.push_back(0);
        AppendTag(body, SwfFormat::TAG_METADATA, text);
    }
    for (std::uint32_t frame = 0; frame < settings.frameCount; ++frame)
        AppendTag(body, SwfFormat::TAG_SHOW_FRAME, {});
    AppendTag(body, SwfFormat::TAG_END, {});
    return body;
}

std::vector<std::uint8_t> Compress(const std::vector<std::uint8_t>& body)
{
    // compressBound gives the worst-case size for the buffer; compress2 replaces it with the size
    // used, to which the buffer is then cut.
    uLongf size = compressBound(static_cast<uLong>(body.size()));
    std::vector<std::uint8_t> compressed(size);
    compress2(compressed.data(), &size, body.data(), static_cast<uLong>(body.size()), Z_BEST_COMPRESSION);
    compressed.resize(size);
    return compressed;
}
} // namespace

std::vector<std::uint8_t> SwfMovieWriter::Write(const SwfMovieSettings& settings, std::string_view declaration)
{
    const std::vector<std::uint8_t> body = Body(settings, declaration);
    std::vector<std::uint8_t> bytes(SwfFormat::SIGNATURE_COMPRESSED, SwfFormat::SIGNATURE_COMPRESSED + SwfFormat::SIGNATURE_SIZE);
    if (!settings.compressed)
        std::memcpy(bytes.data(), SwfFormat::SIGNATURE_PLAIN, SwfFormat::SIGNATURE_SIZE);
    bytes.push_back(settings.version);
    // The length is that of the uncompressed movie, header included, even when the body is stored
    // compressed.
    AppendU32(bytes, static_cast<std::uint32_t>(SwfFormat::HEADER_SIZE + body.size()));
    const std::vector<std::uint8_t> stored = settings.compressed ? Compress(body) : body;
    bytes.insert(bytes.end(), stored.begin(), stored.end());
    return bytes;
}
