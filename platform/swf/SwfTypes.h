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
// Values and calls: a name a strict movie does not declare (or nothing under a name that is read), a
// value of another type than asked (or an object or array where a value is meant), an array element
// past the end.
constexpr std::int32_t SWF_ERROR_UNKNOWN_NAME = 30;
constexpr std::int32_t SWF_ERROR_TYPE = 31;
constexpr std::int32_t SWF_ERROR_INDEX = 32;

struct SwfPlayer;
struct SwfLibrary;
struct SwfWarning;
struct SwfDrawContext;
struct SwfDrawTexture;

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

// The text a movie passes to the game through its external function, in UTF-8: the function's name
// (the game's whole message; arguments are not handed on).
struct SwfExternalCallUTF8
{
    const char* name;
    std::uint32_t nameLength;
};
// Answers whether the game handled the call.
using SwfExternalFunctionCallbackUTF8 = bool (*)(SwfPlayer* player, const SwfExternalCallUTF8* call);

// Asked for the content of each text field when its movie's first frame runs: true with the text the
// field shows instead (which stays the game's; the player copies it and then calls the release
// function with it), false to keep the content.
using SwfTranslateCallbackUTF16 = bool (*)(const char16_t* text, std::uint32_t length, const char16_t** translated,
                                           std::uint32_t* translatedLength);
using SwfReleaseTranslationCallbackUTF16 = void (*)(const char16_t* translated);

// Asked for a bitmap the movie exports, by its name, when the movie first draws it: a SwfDraw texture
// handle that the bitmap is drawn with and its size, or null to draw the movie's own bitmap. Each handle
// is given back through the destroy callback when the player goes.
using SwfTextureCreateCallback = SwfDrawTexture* (*)(const char16_t* name, std::uint32_t length, std::uint32_t* width,
                                                     std::uint32_t* height);
using SwfTextureDestroyCallback = void (*)(SwfDrawTexture* handle);

// A place among a player's values: the root object (SwfPlayerRootPath), a named member below a path,
// or an element of an array member (SwfValuePath.h). The caller keeps made paths; the fields are the
// player's business.
struct SwfValuePath
{
    static constexpr std::uint32_t NO_MEMBER = 0xFFFFFFFFu;

    SwfPlayer* player = nullptr;
    // SWF_OK, or why the path leads nowhere: what every use of the path then answers.
    std::int32_t error = SWF_ERROR_INVALID_ARGUMENT;
    // The object the path names, or the one holding the member it names.
    std::uint32_t object = 0;
    std::uint32_t member = NO_MEMBER;
    bool element = false;
    std::uint32_t index = 0;
};

// A name made once for repeated calls (SwfPlayerCreateFastNameUTF8); valid while its player lives.
struct SwfFastName
{
    static constexpr std::uint32_t NONE = 0xFFFFFFFFu;

    SwfPlayer* player = nullptr;
    std::uint32_t index = NONE;
};

// A value handed to or back from a script call. The stand-in's functions take no arguments and return
// nothing: a result is always undefined.
struct SwfScriptValue
{
    bool defined = false;
};

// Input for a movie (SwfMakeEvent*). Mouse positions are display pixels; buttons are
// SWF_MOUSE_BUTTON_PRESS and SWF_MOUSE_BUTTON_RELEASE.
enum class SwfEventType : std::uint8_t
{
    None,
    MouseMove,
    MouseButton,
};

struct SwfEvent
{
    SwfEventType type = SwfEventType::None;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t button = 0;

    bool operator==(const SwfEvent&) const = default;
};

constexpr std::uint32_t SWF_MOUSE_BUTTON_PRESS = 1;
constexpr std::uint32_t SWF_MOUSE_BUTTON_RELEASE = 2;

// What a movie did with an event: whether one of its objects took it.
struct SwfEventOutput
{
    bool handled = false;
};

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
