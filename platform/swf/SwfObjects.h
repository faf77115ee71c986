#pragma once

#include "platform/swf/SwfDeclaration.h"
#include "platform/swf/SwfFrameClock.h"
#include "platform/swf/SwfTypes.h"

#include <cstdint>

// The objects behind the library's handles (inside the stand-in).

// A bitmap of the movie as drawing found it: asked for a substitute on its first draw.
struct SwfBitmapState
{
    bool asked = false;
    SwfDrawTexture* handle = nullptr;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

struct SwfPlayer
{
    std::uint32_t number = 0;
    SwfMovieProperties properties{};
    std::uint16_t frameRate = 0;
    // The movie's live state: its declared values, functions, bitmaps and text fields.
    SwfDeclaration declaration;
    SwfValuePath root;
    // By the declaration's bitmaps and text fields; a field shows its content or its translation.
    SwfVector<SwfBitmapState> bitmaps;
    SwfVector<SwfU16String> fieldTexts;
    SwfVector<SwfString> fastNames;
    bool initialised = false;
    bool playing = false;
    SwfFrameClock clock;
    std::uint32_t displayWidth = 0;
    std::uint32_t displayHeight = 0;
};

// The stand-in reads and checks a library's movie but keeps nothing of it: no player draws from it.
struct SwfLibrary
{
    std::uint32_t number = 0;
};

struct SwfWarning
{
    std::int32_t code = 0;
    const char* text = "";
};
