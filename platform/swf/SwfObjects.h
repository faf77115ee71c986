#pragma once

#include "platform/swf/SwfDeclaration.h"
#include "platform/swf/SwfFrameClock.h"
#include "platform/swf/SwfTypes.h"

#include <cstdint>

// The objects behind the library's handles (inside the stand-in).

// A place among a player's values: for now an object of its movie (the root path names the root).
struct SwfValuePath
{
    SwfPlayer* player = nullptr;
    std::uint32_t object = SwfDeclaration::ROOT;
};

struct SwfPlayer
{
    std::uint32_t number = 0;
    SwfMovieProperties properties{};
    std::uint16_t frameRate = 0;
    // The movie's live state: its declared values, functions, bitmaps and text fields.
    SwfDeclaration declaration;
    SwfValuePath root;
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
