/*
 * Checks a movie held in memory and extracts its header values and its declaration text. Read
 * verifies the fixed header, inflates a compressed body into a buffer of exactly the claimed size,
 * then passes the body to ReadFrame and ReadTags, with a shared position that moves forward
 * through it. ReadWithDeclaration goes on to parse the declaration if one was found. Each step
 * returns SWF_OK or an error code with a message, and the first error ends the reading. Values
 * already stored in the movie stay there after a failure, so they count only on SWF_OK.
 */
#include "platform/swf/SwfMovieReader.h"

#include "platform/common/ByteOrder.h"
#include "platform/swf/SwfDeclarationReader.h"
#include "platform/swf/SwfFormat.h"

#include <zlib.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace
{
// Formats the message and hands the error code back, so that a caller can report and return in one
// statement. Text beyond 255 characters is cut off. The format attribute lets the compiler check
// the arguments.
std::int32_t Fail(SwfString& message, std::int32_t error, const char* format, ...) __attribute__((format(printf, 3, 4)));

std::int32_t Fail(SwfString& message, std::int32_t error, const char* format, ...)
{
    char buffer[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    va_end(arguments);
    message.assign(buffer);
    return error;
}

// Routes zlib's working memory through the library's allocator. The count is widened before the
// multiplication so that the product is not cut to 32 bits, and a null result is what zlib expects
// when memory runs out.
voidpf ZlibAllocate(voidpf, uInt items, uInt size)
{
    return SwfMemory::Allocate(static_cast<std::size_t>(items) * size);
}

void ZlibFree(voidpf, voidpf block)
{
    SwfMemory::Free(block);
}

// Reads most-significant-bit-first bit fields.
class BitReader
{
public:
    explicit BitReader(const std::uint8_t* bytes) : m_bytes(bytes) {}

    // Does not check for the end of the bytes, so the caller has to know that the bits exist. A
    // first byte of 0x68 (01101000) read with 5 bits gives 01101, or 13.
    std::uint32_t ReadUnsigned(std::uint32_t bits)
    {
        std::uint32_t value = 0;
        for (std::uint32_t index = 0; index < bits; ++index, ++m_position)
            value = value << 1 | ((m_bytes[m_position / 8] >> (7 - m_position % 8)) & 1u);
        return value;
    }

    // Up to 31 bits, sign-extended.
    std::int32_t ReadSigned(std::uint32_t bits)
    {
        std::uint32_t value = ReadUnsigned(bits);
        // Fills the bits above the field with ones when its top bit is set: the 5-bit value 11110
        // (30) becomes -2. A width of 0 is left out because the shift by bits - 1 would be
        // undefined.
        if (bits > 0 && (value >> (bits - 1)) != 0)
            value |= ~0u << bits;
        return static_cast<std::int32_t>(value);
    }

private:
    const std::uint8_t* m_bytes;
    std::uint32_t m_position = 0;
};

// The body must already have the size the header claims; it is both the output buffer and the
// measure the result is checked against.
std::int32_t Inflate(const std::uint8_t* source, std::size_t sourceSize, SwfVector<std::uint8_t>& body,
                     SwfString& message)
{
    z_stream stream{};
    stream.zalloc = &ZlibAllocate;
    stream.zfree = &ZlibFree;
    if (inflateInit(&stream) != Z_OK)
        return Fail(message, SWF_ERROR_OUT_OF_MEMORY, "no memory to inflate the movie");
    stream.next_in = const_cast<Bytef*>(source);
    stream.avail_in = static_cast<uInt>(sourceSize);
    stream.next_out = body.data();
    stream.avail_out = static_cast<uInt>(body.size());
    // Z_FINISH asks for the whole stream in a single call, so a result other than Z_STREAM_END
    // means that it was damaged, cut short or too big for the body.
    const int result = inflate(&stream, Z_FINISH);
    const uLong produced = stream.total_out;
    const uInt unread = stream.avail_in;
    const uInt room = stream.avail_out;
    inflateEnd(&stream);

    if (result == Z_MEM_ERROR)
        return Fail(message, SWF_ERROR_OUT_OF_MEMORY, "no memory to inflate the movie");
    // A full body with input left over: the stream holds more; with none left it was cut short.
    if ((result == Z_BUF_ERROR || result == Z_OK) && room == 0 && unread > 0)
        return Fail(message, SWF_ERROR_LENGTH, "the zlib stream holds more than the header's length %u",
                    static_cast<unsigned>(body.size() + SwfFormat::HEADER_SIZE));
    if (result != Z_STREAM_END)
        return Fail(message, SWF_ERROR_INFLATE, "the zlib stream is broken (%d)", result);
    // The stream can also end properly before the body is full, which would leave zeros at its
    // tail to be read as tags.
    if (produced != body.size())
        return Fail(message, SWF_ERROR_LENGTH, "the zlib stream holds %lu bytes, the header's length %u",
                    static_cast<unsigned long>(produced + SwfFormat::HEADER_SIZE),
                    static_cast<unsigned>(body.size() + SwfFormat::HEADER_SIZE));
    if (unread != 0)
        return Fail(message, SWF_ERROR_LENGTH, "%u bytes follow the zlib stream", static_cast<unsigned>(unread));
    return SWF_OK;
}

std::int32_t ReadFrame(const std::uint8_t* body, std::size_t size, SwfMovie& movie, std::size_t& position,
                       SwfString& message)
{
    if (size == 0)
        return Fail(message, SWF_ERROR_SHORT_HEADER, "the movie ends before its frame rectangle");
    BitReader bits(body);
    const std::uint32_t width = bits.ReadUnsigned(SwfFormat::RECT_BITS_FIELD);
    // The size of the rectangle in bytes, rounded up: a width of 15 gives (5 + 60 + 7) / 8 = 9.
    // The widest field, 31, needs 17. It is checked against the body before the four values are
    // read, since BitReader has no limit of its own.
    position = (SwfFormat::RECT_BITS_FIELD + 4 * width + 7) / 8;
    if (position > size)
        return Fail(message, SWF_ERROR_SHORT_HEADER, "the frame rectangle runs past the end");
    movie.xMin = bits.ReadSigned(width);
    movie.xMax = bits.ReadSigned(width);
    movie.yMin = bits.ReadSigned(width);
    movie.yMax = bits.ReadSigned(width);
    // The position is at most size after the check above, so this subtraction cannot wrap around.
    if (size - position < 4)
        return Fail(message, SWF_ERROR_SHORT_HEADER, "the movie ends before its frame rate and count");
    movie.frameRate = static_cast<std::uint16_t>(ReadUInt16LittleEndian(body + position));
    movie.frameCount = static_cast<std::uint16_t>(ReadUInt16LittleEndian(body + position + 2));
    position += 4;
    return SWF_OK;
}

void TakeMetadata(const std::uint8_t* bytes, std::size_t length, SwfMovie& movie)
{
    // The text ends at its first zero byte, or at the end of the tag when there is none, so it
    // never reaches into the next tag.
    const void* end = std::memchr(bytes, 0, length);
    const std::size_t textLength = end != nullptr ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - bytes) : length;
    const std::string_view text(reinterpret_cast<const char*>(bytes), textLength);
    // The first metadata that is a declaration wins; later ones and other metadata are passed
    // over.
    if (movie.hasDeclaration || !SwfDeclarationReader::IsDeclaration(text))
        return;
    movie.hasDeclaration = true;
    movie.declaration.assign(text);
}

std::int32_t ReadTags(const std::uint8_t* body, std::size_t size, std::size_t position, SwfMovie& movie,
                      SwfString& message)
{
    while (true)
    {
        // The position never exceeds size in this loop, so comparing what is left cannot wrap,
        // whereas adding a large length to the position could.
        if (size - position < 2)
            return Fail(message, SWF_ERROR_TAG, "the tag list has no end tag");
        const std::uint32_t header = ReadUInt16LittleEndian(body + position);
        const std::uint32_t code = header >> SwfFormat::TAG_CODE_SHIFT;
        // A header of 0x134C splits into code 77 (0x134C >> 6) and length 12 (the low six bits).
        std::size_t length = header & SwfFormat::TAG_SHORT_LENGTH_MASK;
        position += 2;
        if (length == SwfFormat::TAG_LONG_LENGTH)
        {
            if (size - position < 4)
                return Fail(message, SWF_ERROR_TAG, "the header of tag %u runs past the end", code);
            length = ReadUInt32LittleEndian(body + position);
            position += 4;
        }
        // Checked before the tag's bytes are touched, which both TakeMetadata and the step to the
        // next tag rely on.
        if (length > size - position)
            return Fail(message, SWF_ERROR_TAG, "tag %u of %lu bytes runs past the end", code,
                        static_cast<unsigned long>(length));
        // The end tag is counted as well, so an accepted movie has at least one tag.
        ++movie.tagCount;
        if (code == SwfFormat::TAG_END)
            return SWF_OK;
        if (code == SwfFormat::TAG_METADATA)
            TakeMetadata(body + position, length, movie);
        position += length;
    }
}
} // namespace

SwfMovieProperties SwfMovie::GetProperties() const
{
    const auto pixels = [](std::int32_t low, std::int32_t high) {
        // Subtracted in 64 bits because two 31-bit values of opposite sign can differ by more than
        // 32 signed bits hold. A span of 11000 twips gives 550 pixels, and an empty or reversed
        // one gives 0.
        const std::int64_t twips = static_cast<std::int64_t>(high) - low;
        return twips > 0 ? static_cast<std::uint32_t>(twips / SwfFormat::TWIPS_PER_PIXEL) : 0u;
    };
    SwfMovieProperties properties{};
    properties.width = pixels(xMin, xMax);
    properties.height = pixels(yMin, yMax);
    properties.frameCount = frameCount;
    properties.frameRate = static_cast<float>(frameRate) / static_cast<float>(SwfFormat::FRAME_RATE_ONE);
    // A stored rate of 7680 is 30 frames a second, so 90 frames last 3 seconds; a rate of 0 would
    // divide by zero and yields a length of 0 instead.
    properties.lengthSeconds = frameRate > 0 ? static_cast<float>(frameCount) / properties.frameRate : 0.0f;
    properties.version = version;
    return properties;
}

std::int32_t SwfMovieReader::Read(const void* bytes, std::size_t size, SwfMovie& movie, SwfString& message)
{
    const auto* data = static_cast<const std::uint8_t*>(bytes);
    if (data == nullptr || size < SwfFormat::HEADER_SIZE)
        return Fail(message, SWF_ERROR_SHORT_HEADER, "%lu bytes are shorter than a movie header",
                    static_cast<unsigned long>(data == nullptr ? 0 : size));
    if (std::memcmp(data, SwfFormat::SIGNATURE_PLAIN, SwfFormat::SIGNATURE_SIZE) == 0)
        movie.compressed = false;
    else if (std::memcmp(data, SwfFormat::SIGNATURE_COMPRESSED, SwfFormat::SIGNATURE_SIZE) == 0)
        movie.compressed = true;
    else
        return Fail(message, SWF_ERROR_SIGNATURE, "not a movie: unknown signature");
    movie.version = data[SwfFormat::VERSION_OFFSET];
    movie.length = ReadUInt32LittleEndian(data + SwfFormat::LENGTH_OFFSET);
    if (movie.length < SwfFormat::HEADER_SIZE || movie.length > SwfFormat::MAXIMUM_LENGTH)
        return Fail(message, SWF_ERROR_LENGTH, "the header's length %u is out of range", movie.length);

    const std::uint8_t* body = data + SwfFormat::HEADER_SIZE;
    const std::size_t stored = size - SwfFormat::HEADER_SIZE;
    const std::size_t bodySize = movie.length - SwfFormat::HEADER_SIZE;
    SwfVector<std::uint8_t> inflated;
    // A plain movie has to match its claimed length exactly, which is what lets bodySize stand for
    // the bytes really present from here on.
    if (!movie.compressed && movie.length != size)
        return Fail(message, SWF_ERROR_LENGTH, "the header's length %u disagrees with the %lu bytes", movie.length,
                    static_cast<unsigned long>(size));
    if (movie.compressed)
    {
        // Tested before the buffer is made, so that a few bytes cannot claim a huge one: 10 stored
        // bytes allow a body of at most 11351, because 11352 / 1032 is 11. The cap on stored also
        // keeps it within zlib's 32-bit count.
        if (bodySize / SwfFormat::MAXIMUM_INFLATE_RATIO > stored || stored > SwfFormat::MAXIMUM_LENGTH)
            return Fail(message, SWF_ERROR_LENGTH, "the header's length %u is more than %lu compressed bytes hold",
                        movie.length, static_cast<unsigned long>(size));
        inflated.resize(bodySize);
        if (const std::int32_t error = Inflate(body, stored, inflated, message); error != SWF_OK)
            return error;
        body = inflated.data();
    }
    std::size_t position = 0;
    if (const std::int32_t error = ReadFrame(body, bodySize, movie, position, message); error != SWF_OK)
        return error;
    return ReadTags(body, bodySize, position, movie, message);
}

std::int32_t SwfMovieReader::ReadWithDeclaration(const void* bytes, std::size_t size, SwfMovie& movie,
                                                 SwfDeclaration& declaration, SwfString& message)
{
    if (const std::int32_t error = Read(bytes, size, movie, message); error != SWF_OK)
        return error;
    // A movie without a declaration is accepted, and the caller's declaration stays as it was
    // passed in.
    if (!movie.hasDeclaration)
        return SWF_OK;
    return SwfDeclarationReader::Read(movie.declaration, declaration, message);
}
