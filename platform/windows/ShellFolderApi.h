#pragma once

#include "platform/windows/KernelObject.h"
#include "platform/windows/ResultCodes.h"

#include <cstdint>

class Window;

// The shell's special folders. The only one the engine asks for is the user's documents folder, which
// on Linux is the user's data folder: $XDG_DATA_HOME, else $HOME/.local/share. The folder is created
// when it is missing, as a documents folder always exists.

inline constexpr std::int32_t CSIDL_PERSONAL = 0x0005;
inline constexpr std::uint32_t SHGFP_TYPE_CURRENT = 0;

// Writes the folder, without a trailing separator, into path (MAX_PATH bytes). E_FAIL, and path
// empty, for any other folder, when neither variable is set, when the folder is longer than
// MAX_PATH - 1 characters or when it cannot be created. The owner window and the token are ignored.
HRESULT SHGetFolderPathA(Window* owner, std::int32_t folder, HANDLE token, std::uint32_t flags, char* path);
