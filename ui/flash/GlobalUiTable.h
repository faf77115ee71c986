#pragma once

#include "foundation/core/Delegate.h"
#include "foundation/text/String.h"

#include <cstddef>

// The Flash integration's process-wide table of named handlers: each key holds one delegate and the
// objects registered under it. The main menu empties it when it comes up, so nothing a state left
// behind answers there any more. Guarded by its own lock.
//
//   RegisterGlobalUiEntry("ShopClosed", handler, this);
//   ClearGlobalUiTable();
using GlobalUiHandler = Delegate<void, const String&>;

// Sets the key's delegate and adds the object (may be null) to the key's list.
void RegisterGlobalUiEntry(const String& key, const GlobalUiHandler& handler, void* object);
void ClearGlobalUiTable();
std::size_t GetGlobalUiEntryCount();
