/*
 * Translates errno values into the layer's error codes, and those codes into short phrases for
 * messages. Both mappings join several inputs into one answer and have a general fallback, so the
 * original errno cannot be recovered from the code.
 */
#include "platform/windows/FileErrors.h"

#include "platform/windows/KernelObject.h"

#include <cerrno>

void SetLastErrorFromErrno(int errorNumber)
{
    switch (errorNumber)
    {
    case ENOENT:
        SetLastError(ERROR_FILE_NOT_FOUND);
        break;
    case ENOTDIR:
        SetLastError(ERROR_PATH_NOT_FOUND);
        break;
    case EACCES:
    case EPERM:
    case EBADF:
    case EROFS:
    case EISDIR:
        SetLastError(ERROR_ACCESS_DENIED);
        break;
    // CreateHardLinkA and MoveFileExA report ERROR_FILE_EXISTS, so they test for EEXIST before
    // calling here.
    case EEXIST:
        SetLastError(ERROR_ALREADY_EXISTS);
        break;
    case ENOTEMPTY:
        SetLastError(ERROR_DIR_NOT_EMPTY);
        break;
    case ENOSPC:
    // A used-up quota counts as a full disk.
    case EDQUOT:
        SetLastError(ERROR_DISK_FULL);
        break;
    default:
        SetLastError(ERROR_GEN_FAILURE);
        break;
    }
}

const char* DescribeFileError(std::uint32_t code)
{
    switch (code)
    {
    case ERROR_FILE_NOT_FOUND:
        return "no such file";
    case ERROR_PATH_NOT_FOUND:
        return "no such folder";
    case ERROR_ACCESS_DENIED:
        return "access denied";
    case ERROR_SHARING_VIOLATION:
        return "in use";
    case ERROR_HANDLE_EOF:
        return "end of file";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return "already exists";
    case ERROR_DISK_FULL:
        return "disk full";
    case ERROR_DIR_NOT_EMPTY:
        return "folder not empty";
    // Codes without a phrase, such as ERROR_GEN_FAILURE, end here.
    default:
        return "input/output error";
    }
}
