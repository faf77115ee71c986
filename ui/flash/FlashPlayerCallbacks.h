#pragma once

#include "platform/swf/SwfTypes.h"

#include <cstdint>

// The callbacks FlashFile::Initialize installs in the player. Each takes the Flash lock; the player
// calls them on the thread that ticks, dispatches or draws, which already holds it.

// Hands the call's name to the delegate registered for the calling movie; always handled.
bool OnFlashExternalCall(SwfPlayer* player, const SwfExternalCallUTF8* call);

// A text field's content that is a text id (see FlashTextIds.h): the text of the text manager, which
// keeps it (releasing a translation does nothing).
bool TranslateFlashTextId(const char16_t* text, std::uint32_t length, const char16_t** translated,
                          std::uint32_t* translatedLength);
void ReleaseFlashTranslation(const char16_t* translated);

// A bitmap a movie draws: the substituted texture, else the fallback texture, wrapped for the renderer
// (null when there is neither); the handles are given back when the player goes.
SwfDrawTexture* CreateFlashTextureHandle(const char16_t* name, std::uint32_t length, std::uint32_t* width,
                                         std::uint32_t* height);
void DestroyFlashTextureHandle(SwfDrawTexture* handle);
