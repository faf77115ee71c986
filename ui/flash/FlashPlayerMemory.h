#pragma once

#include "platform/swf/SwfTypes.h"

// The allocator record the player gets from FlashFile::Initialize: its blocks come from the Flash heap
// (falling back to DEFAULT when it is full), rounded up to FlashFile::PLAYER_BLOCK_GRANULE bytes and
// aligned to FlashFile::PLAYER_BLOCK_ALIGNMENT; freeing goes through the engine allocator.
SwfAllocator MakePlayerAllocator();
