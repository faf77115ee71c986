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
// The library is not thread-safe: its callers serialise every call (the game's Flash lock). Calls,
// warnings, ticks and draws are recorded for tests (SwfStandIn.h).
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
// Runs the first frame.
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
// Draws through the SwfDraw context into its surfaces at its tile origin.
std::int32_t SwfPlayerDraw(SwfPlayer* player);
// The movie's width, height, frame count, frame rate and length in seconds.
std::int32_t SwfPlayerGetMovieProperties(SwfPlayer* player, SwfMovieProperties* properties);
void SwfPlayerDestroy(SwfPlayer* player);
