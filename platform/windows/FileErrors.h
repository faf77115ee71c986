#pragma once

#include <cstdint>

// System error codes of the file and folder calls of the Windows services layer (GetLastError).
inline constexpr std::uint32_t ERROR_FILE_NOT_FOUND = 2;
inline constexpr std::uint32_t ERROR_PATH_NOT_FOUND = 3;
inline constexpr std::uint32_t ERROR_ACCESS_DENIED = 5;
inline constexpr std::uint32_t ERROR_NO_MORE_FILES = 18;
inline constexpr std::uint32_t ERROR_SHARING_VIOLATION = 32;
inline constexpr std::uint32_t ERROR_HANDLE_EOF = 38;
inline constexpr std::uint32_t ERROR_FILE_EXISTS = 80;
inline constexpr std::uint32_t ERROR_DISK_FULL = 112;
inline constexpr std::uint32_t ERROR_DIR_NOT_EMPTY = 145;
inline constexpr std::uint32_t ERROR_ALREADY_EXISTS = 183;
inline constexpr std::uint32_t ERROR_IO_INCOMPLETE = 996;
inline constexpr std::uint32_t ERROR_IO_PENDING = 997;
// Any other failure of the system below the layer.
inline constexpr std::uint32_t ERROR_GEN_FAILURE = 31;

// Sets the calling thread's last error from the C library's errno value.
void SetLastErrorFromErrno(int errorNumber);

// A few words saying what the error code means, for messages to the player: "access denied".
const char* DescribeFileError(std::uint32_t code);
