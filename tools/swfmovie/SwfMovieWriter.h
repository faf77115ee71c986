#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// The header of a movie to write.
struct SwfMovieSettings
{
    // The frame rectangle in pixels.
    std::uint32_t width = 1280;
    std::uint32_t height = 720;
    // Frames per second, stored in 8.8 fixed point (rounded; at most 255.99).
    float frameRate = 30.0f;
    std::uint16_t frameCount = 1;
    std::uint8_t version = 10;
    // "CWS": everything after the first 8 bytes as one zlib stream.
    bool compressed = false;
};

// Writes movies the Flash player stand-in reads (platform/swf/SwfFormat.h): the header, a
// file-attributes tag, the declaration (when there is one) in a metadata tag, one show-frame tag per
// frame and the end tag. The declaration is written as it is given; the tool checks it first.
//
//   std::vector<std::uint8_t> bytes = SwfMovieWriter::Write({}, "swfdecl 1\nvar points s32 0\n");
class SwfMovieWriter
{
public:
    // The largest width or height the frame rectangle holds.
    static constexpr std::uint32_t MAXIMUM_SIZE = 0x3FFFFFFF / 20;

    // An empty declaration writes no metadata tag: an empty permissive movie. Sizes above MAXIMUM_SIZE
    // are cut to it.
    static std::vector<std::uint8_t> Write(const SwfMovieSettings& settings, std::string_view declaration);
};
