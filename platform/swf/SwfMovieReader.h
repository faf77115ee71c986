#pragma once

#include "platform/swf/SwfDeclaration.h"
#include "platform/swf/SwfMemory.h"
#include "platform/swf/SwfTypes.h"

#include <cstddef>
#include <cstdint>

// What the reader finds in a movie's bytes (see SwfFormat.h): the header and, when the movie carries
// one, the text of its declaration.
struct SwfMovie
{
    bool compressed = false;
    std::uint8_t version = 0;
    std::uint32_t length = 0;
    // The frame rectangle in twips.
    std::int32_t xMin = 0;
    std::int32_t xMax = 0;
    std::int32_t yMin = 0;
    std::int32_t yMax = 0;
    // 8.8 fixed point.
    std::uint16_t frameRate = 0;
    std::uint16_t frameCount = 0;
    // The tags up to and with the end tag.
    std::uint32_t tagCount = 0;
    bool hasDeclaration = false;
    SwfString declaration;

    // Width and height in whole pixels (0 for an inverted rectangle), the frame rate as a float.
    SwfMovieProperties GetProperties() const;
};

// Reads a movie's header, inflates a compressed body and walks the tag list up to its end tag. The
// first metadata tag whose text is a declaration (SwfDeclarationReader::IsDeclaration) gives the
// declaration; other metadata is passed over. Damaged bytes are refused with one of the movie errors of
// SwfTypes.h and a message; nothing is read outside the bytes. Memory comes from SwfMemory.
class SwfMovieReader
{
public:
    static std::int32_t Read(const void* bytes, std::size_t size, SwfMovie& movie, SwfString& message);
    // Read, then the declaration the movie carries (a fresh declaration stays empty and permissive
    // without one).
    static std::int32_t ReadWithDeclaration(const void* bytes, std::size_t size, SwfMovie& movie,
                                            SwfDeclaration& declaration, SwfString& message);
};
