/*
 * Writes small movies with SwfMovieWriter, reads them back with SwfMovieReader and compares the
 * outcome. Movie makes the bytes, PutLength edits the length in their header, and Read runs the
 * reader and copies its message into a std::string. The damage table starts from a sound movie for
 * each row and breaks it in one way, so the error code and message tell which check answered.
 * Damage meant for a later check must keep the header's length in step with the bytes, or the
 * length check refuses the movie first.
 */
#include "platform/swf/SwfMovieReader.h"

#include "platform/swf/SwfFormat.h"
#include "tools/swfmovie/SwfMovieWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

constexpr const char* DECLARATION = "swfdecl 1\nvar points s32 5\n";

// Stores the length low byte first, so 200 becomes C8 00 00 00. Nothing here grows the vector: it
// must already reach four bytes past LENGTH_OFFSET.
void PutLength(Bytes& bytes, std::uint32_t length)
{
    for (std::size_t index = 0; index < 4; ++index)
        bytes[SwfFormat::LENGTH_OFFSET + index] = static_cast<std::uint8_t>(length >> (8 * index));
}

Bytes Movie(bool compressed, const char* declaration = DECLARATION)
{
    SwfMovieSettings settings;
    settings.compressed = compressed;
    return SwfMovieWriter::Write(settings, declaration);
}

std::int32_t Read(const Bytes& bytes, SwfMovie& movie, std::string& message)
{
    SwfString text;
    const std::int32_t result = SwfMovieReader::Read(bytes.data(), bytes.size(), movie, text);
    message = text.c_str();
    return result;
}
} // namespace

TEST(SwfMovieReaderTest, ReadsTheHeaderAndTheDeclarationOfWrittenMovies)
{
    struct Case
    {
        SwfMovieSettings settings;
        float lengthSeconds;
    };
    // The expected seconds are frames divided by rate: 60 / 30 = 2, 12 / 24 = 0.5 and 3 / 0.5 = 6.
    // A rate of zero has to give 0 seconds, not a division by zero. These values are exact in
    // binary, which is why a plain EXPECT_EQ on floats holds.
    const Case cases[] = {
        {{1280, 720, 30.0f, 60, 10, false}, 2.0f},
        {{640, 360, 24.0f, 12, 9, true}, 0.5f},
        {{1, 1, 0.5f, 3, 8, true}, 6.0f},
        {{4000, 3000, 0.0f, 0, 10, false}, 0.0f},
    };
    for (const Case& row : cases)
    {
        const Bytes bytes = SwfMovieWriter::Write(row.settings, DECLARATION);
        SwfMovie movie;
        std::string message;
        ASSERT_EQ(Read(bytes, movie, message), SWF_OK) << message;
        const SwfMovieProperties properties = movie.GetProperties();
        EXPECT_EQ(movie.compressed, row.settings.compressed);
        EXPECT_EQ(properties.width, row.settings.width);
        EXPECT_EQ(properties.height, row.settings.height);
        EXPECT_EQ(properties.frameCount, row.settings.frameCount);
        EXPECT_EQ(properties.frameRate, row.settings.frameRate);
        EXPECT_EQ(properties.lengthSeconds, row.lengthSeconds);
        EXPECT_EQ(properties.version, row.settings.version);
        // File attributes, metadata, one show-frame tag per frame and the end tag.
        EXPECT_EQ(movie.tagCount, row.settings.frameCount + 3u);
        EXPECT_TRUE(movie.hasDeclaration);
        EXPECT_EQ(std::string(movie.declaration.c_str()), DECLARATION);
    }
}

TEST(SwfMovieReaderTest, MetadataThatIsNoDeclarationIsPassedOver)
{
    // "swfdeclare" starts with the same letters as a declaration's first line, so matching that
    // prefix alone is not enough to accept the metadata.
    for (const char* metadata : {"", "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'/>", "swfdeclare"})
    {
        SwfMovie movie;
        std::string message;
        ASSERT_EQ(Read(SwfMovieWriter::Write({}, metadata), movie, message), SWF_OK) << message;
        EXPECT_FALSE(movie.hasDeclaration) << metadata;
    }
}

TEST(SwfMovieReaderTest, DamagedMoviesAreRefusedWithAMessage)
{
    struct Case
    {
        const char* what;
        bool compressed;
        std::function<void(Bytes&)> damage;
        std::int32_t error;
        const char* message;
    };
    // The cut zlib stream loses its last four bytes, which are the checksum, so complete data
    // without it is still refused. For the tag past the end, 0x4A is tag code 1 shifted left by 6
    // plus the length 10, written over the low byte of the two-byte end tag.
    const Case cases[] = {
        {"fewer bytes than a header", false, [](Bytes& b) { b.resize(7); }, SWF_ERROR_SHORT_HEADER,
         "7 bytes are shorter than a movie header"},
        {"another signature", false, [](Bytes& b) { b[0] = 'Z'; }, SWF_ERROR_SIGNATURE, "not a movie: unknown signature"},
        {"a length longer than the bytes", false, [](Bytes& b) { PutLength(b, static_cast<std::uint32_t>(b.size() + 1)); },
         SWF_ERROR_LENGTH, "disagrees with the"},
        {"bytes behind the length", false, [](Bytes& b) { b.push_back(0); }, SWF_ERROR_LENGTH, "disagrees with the"},
        {"a length below the header", false, [](Bytes& b) { PutLength(b, 4); }, SWF_ERROR_LENGTH, "out of range"},
        {"a broken zlib stream", true, [](Bytes& b) { b[SwfFormat::HEADER_SIZE] ^= 0xFF; }, SWF_ERROR_INFLATE,
         "the zlib stream is broken"},
        {"a cut zlib stream", true, [](Bytes& b) { b.erase(b.end() - 4, b.end()); }, SWF_ERROR_INFLATE,
         "the zlib stream is broken"},
        {"bytes behind the zlib stream", true, [](Bytes& b) { b.push_back(0); }, SWF_ERROR_LENGTH,
         "1 bytes follow the zlib stream"},
        {"a compressed length too long", true, [](Bytes& b) { PutLength(b, 200); }, SWF_ERROR_LENGTH,
         "the zlib stream holds"},
        {"a compressed length too short", true, [](Bytes& b) { PutLength(b, 20); }, SWF_ERROR_LENGTH,
         "the zlib stream holds more than the header's length 20"},
        {"more than the compressed bytes hold", true, [](Bytes& b) { PutLength(b, 64 * 1024 * 1024); }, SWF_ERROR_LENGTH,
         "more than"},
        {"a frame rectangle past the end", false,
         [](Bytes& b) {
             // One byte is left for the rectangle. The top five bits of 0xF8 are 31, the width of
             // each of four fields, so it needs 5 + 4 * 31 = 129 bits.
             b.resize(SwfFormat::HEADER_SIZE + 1);
             b[SwfFormat::HEADER_SIZE] = 0xF8;
             PutLength(b, static_cast<std::uint32_t>(b.size()));
         },
         SWF_ERROR_SHORT_HEADER, "the frame rectangle runs past the end"},
        {"a tag past the end", false,
         [](Bytes& b) {
             // The end tag becomes a show-frame tag of 10 bytes.
             b[b.size() - 2] = 0x4A;
         },
         SWF_ERROR_TAG, "tag 1 of 10 bytes runs past the end"},
        {"no end tag", false,
         [](Bytes& b) {
             // Takes off the two-byte end tag and then lowers the header's length to match, so the
             // reader gets as far as walking the tags.
             b.erase(b.end() - 2, b.end());
             PutLength(b, static_cast<std::uint32_t>(b.size()));
         },
         SWF_ERROR_TAG, "the tag list has no end tag"},
    };
    for (const Case& row : cases)
    {
        Bytes bytes = Movie(row.compressed);
        row.damage(bytes);
        SwfMovie movie;
        std::string message;
        EXPECT_EQ(Read(bytes, movie, message), row.error) << row.what;
        // A substring match lets a row name just the fixed part of a message whose numbers depend
        // on the size of the written movie.
        EXPECT_NE(message.find(row.message), std::string::npos) << row.what << ": " << message;
    }
}

TEST(SwfMovieReaderTest, ADamagedDeclarationRefusesTheMovie)
{
    // The movie itself is sound. The error comes from parsing its second declaration line, where
    // "five" stands in place of a number.
    const Bytes bytes = Movie(true, "swfdecl 1\nvar points s32 five\n");
    SwfMovie movie;
    SwfDeclaration declaration;
    SwfString message;
    EXPECT_EQ(SwfMovieReader::ReadWithDeclaration(bytes.data(), bytes.size(), movie, declaration, message),
              SWF_ERROR_DECLARATION);
    EXPECT_STREQ(message.c_str(), "line 2: 'five' is no value of the type");
}
