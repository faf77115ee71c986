#pragma once

#include "platform/swf/SwfTypes.h"

#include <cstdint>

// The Swf Flash player (stand-in): headless and deterministic. It reads real ".swf" movies (see
// SwfFormat.h: the header, a zlib-compressed body, the tag list) and holds what a movie has for the game
// as its declaration describes it (SwfDeclarationReader.h), which travels in the movie's metadata tag; a
// movie without one is an empty permissive movie. A player ticks on the platform clock
// (platform/windows/Clock.h) at its movie's frame rate and draws through SwfDraw (SwfDraw.h). Every
// block of memory of players and libraries comes from the allocator record handed to SwfInit.
//
// A movie's values are set and read through SwfValues.h. Its root functions and methods run as its
// declaration says: a call emits the declared callback strings, in order, through the external-function
// callback. When its first frame runs, each text field's content is offered to the translation
// callback; when it first draws a bitmap it exports, the texture-create callback may substitute a
// texture, which the texture-destroy callback gets back when the player goes.
//
// The library is not thread-safe: its callers serialise every call (the game's Flash lock). Calls,
// script calls, events, warnings, ticks and draws are recorded for tests (SwfStandIn.h).
//
//   SwfInit(&allocator);
//   SwfPlayer* player = SwfPlayerCreateFromMemory(bytes, size, 0, &error, message, sizeof(message));
//   SwfPlayerInitializeAndTickRS(player);
//   SwfPlayerPlay(player);
//   if (SwfPlayerReadyToTick(player)) SwfPlayerTickRS(player);

// The library. SwfInit keeps a copy of the record; SWF_ERROR_BUSY when already initialised.
// SwfShutdown answers SWF_ERROR_BUSY (and stays up) while players or libraries live.
std::int32_t SwfInit(const SwfAllocator* allocator);
std::int32_t SwfShutdown();
// Callbacks and the renderer; each replaces the previous one, null removes it.
void SwfSetWarningCallback(SwfWarningCallback callback, void* userData);
void SwfSetTraceCallbackUTF8(SwfTraceCallbackUTF8 callback, void* userData);
void SwfSetSwfDraw(SwfDrawContext* context);
void SwfSetAS3ExternalFunctionCallbackUTF8(SwfExternalFunctionCallbackUTF8 callback);
void SwfSetRuntimeTranslationFunctionUTF16(SwfTranslateCallbackUTF16 translate,
                                           SwfReleaseTranslationCallbackUTF16 release);
void SwfSetTextureSubstitutionCallbacks(SwfTextureCreateCallback create, SwfTextureDestroyCallback destroy);
// "Warning <code>: <text>" into the buffer (cut to its capacity, always terminated); the length
// written.
std::int32_t SwfGetWarningStringUTF8(const SwfWarning* warning, std::uint32_t capacity, char* buffer);

// Libraries: movies whose fonts and symbols other movies share. The bytes may be freed once the call
// returns. On failure null, the error in *error and its text in the message buffer.
SwfLibrary* SwfLibraryCreateFromMemory(const char* name, const void* bytes, std::uint32_t size, std::uint32_t flags,
                                       std::int32_t* error, char* message, std::uint32_t messageCapacity);
std::int32_t SwfLibraryDestroy(SwfLibrary* library);

// Players. The bytes may be freed once SwfPlayerCreateFromMemory returns; on failure it answers null
// with the error in *error and its text in the message buffer.
SwfPlayer* SwfPlayerCreateFromMemory(const void* bytes, std::uint32_t size, std::uint32_t flags, std::int32_t* error,
                                     char* message, std::uint32_t messageCapacity);
// Runs the first frame: the text fields come up, translated where the translation callback says so.
std::int32_t SwfPlayerInitializeAndTickRS(SwfPlayer* player);
// Starts playback: the next frame is due one frame period later.
std::int32_t SwfPlayerPlay(SwfPlayer* player);
// The path of the movie's root object; owned by the player.
SwfValuePath* SwfPlayerRootPath(SwfPlayer* player);
// True when playback runs and the clock has reached the next frame. A movie with frame rate 0 never
// becomes ready. A player that fell behind catches up at most SwfFrameClock::MAXIMUM_BACKLOG frames.
bool SwfPlayerReadyToTick(SwfPlayer* player);
// Runs exactly one frame.
std::int32_t SwfPlayerTickRS(SwfPlayer* player);
// The size the movie is drawn at, in pixels.
std::int32_t SwfPlayerSetDisplaySize(SwfPlayer* player, std::uint32_t width, std::uint32_t height);
// Draws through the SwfDraw context into its surfaces at its tile origin. The movie's bitmaps not yet
// drawn are first offered to the texture-create callback.
std::int32_t SwfPlayerDraw(SwfPlayer* player);
// The movie's width, height, frame count, frame rate and length in seconds.
std::int32_t SwfPlayerGetMovieProperties(SwfPlayer* player, SwfMovieProperties* properties);
// Gives every substituted texture handle back through the texture-destroy callback, then frees the
// player.
void SwfPlayerDestroy(SwfPlayer* player);

// A name for repeated calls, kept by the player (asking for the same name again gives the same one);
// an empty fast name for a null player or text.
SwfFastName SwfPlayerCreateFastNameUTF8(SwfPlayer* player, const char* name, std::uint32_t length);
// Calls a root function, or a method of the object a path names (the stand-in's movies declare methods
// of the root object only). The call is recorded with the movie's variables as they are, then the
// declared callback strings are emitted. A strict movie refuses functions it does not declare
// (SWF_ERROR_UNKNOWN_NAME); a permissive one answers SWF_OK without doing anything. The stand-in's
// functions take no arguments (SWF_ERROR_INVALID_ARGUMENT otherwise); a result, which may be null, is
// always undefined.
std::int32_t SwfPlayerCallFunctionRS(SwfPlayer* player, SwfScriptValue* result, SwfFastName name,
                                     std::uint32_t argumentCount, const SwfScriptValue* arguments);
std::int32_t SwfPlayerCallMethodRS(SwfPlayer* player, SwfScriptValue* result, const SwfValuePath* object,
                                   SwfFastName name, std::uint32_t argumentCount, const SwfScriptValue* arguments);

// Input events. The player records each event it is sent; the stand-in's movies take none (the output,
// which may be null, says not handled).
void SwfMakeEventNone(SwfEvent* event);
void SwfMakeEventMouseMove(SwfEvent* event, std::int32_t x, std::int32_t y);
void SwfMakeEventMouseButton(SwfEvent* event, std::uint32_t button);
std::int32_t SwfPlayerDispatchEventRS(SwfPlayer* player, const SwfEvent* event, SwfEventOutput* output);
