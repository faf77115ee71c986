#pragma once

#include <cstddef>
#include <cstdint>

// The types of the Swf Flash player stand-in (see Swf.h): result codes, handles, the allocator record
// and the callbacks the library calls.

// Result codes. Every call that reports one answers SWF_OK (0) on success.
constexpr std::int32_t SWF_OK = 0;
constexpr std::int32_t SWF_ERROR_NOT_INITIALISED = 1;
constexpr std::int32_t SWF_ERROR_INVALID_ARGUMENT = 2;
constexpr std::int32_t SWF_ERROR_OUT_OF_MEMORY = 3;
// The library cannot shut down while players or libraries live.
constexpr std::int32_t SWF_ERROR_BUSY = 4;
// The movie's bytes: fewer than a header holds, a signature other than "FWS" or "CWS", a file length
// that disagrees with the bytes, a broken zlib stream, a tag that runs past the end (or no end tag), a
// damaged declaration (see SwfDeclarationReader.h).
constexpr std::int32_t SWF_ERROR_SHORT_HEADER = 10;
constexpr std::int32_t SWF_ERROR_SIGNATURE = 11;
constexpr std::int32_t SWF_ERROR_LENGTH = 12;
constexpr std::int32_t SWF_ERROR_INFLATE = 13;
constexpr std::int32_t SWF_ERROR_TAG = 14;
constexpr std::int32_t SWF_ERROR_DECLARATION = 15;
// A player call out of order: ticking before the first frame, drawing without a SwfDraw context.
constexpr std::int32_t SWF_ERROR_NOT_READY = 20;
constexpr std::int32_t SWF_ERROR_NO_RENDERER = 21;

struct SwfPlayer;
struct SwfLibrary;
struct SwfValuePath;
struct SwfWarning;
struct SwfDrawContext;

// How the library takes and gives back memory: every block of a player or library comes from allocate
// and goes back through free. Allocate may hand out more than asked and says how much in actualSize.
struct SwfAllocator
{
    void* userData;
    void* (*allocate)(void* userData, std::size_t size, std::size_t* actualSize);
    void (*free)(void* userData, void* block);
};

// A warning of a player (null for warnings of the library itself) with its code.
using SwfWarningCallback = void (*)(void* userData, SwfPlayer* player, std::int32_t code, const SwfWarning* warning);
// The text a movie traces, in UTF-8.
using SwfTraceCallbackUTF8 = void (*)(void* userData, SwfPlayer* player, const char* text);

// What a movie's header says about it.
struct SwfMovieProperties
{
    // The frame rectangle in pixels.
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t frameCount;
    float frameRate;
    // frameCount / frameRate; 0 for a movie with frame rate 0.
    float lengthSeconds;
    std::uint8_t version;
};
