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
    case EEXIST:
        SetLastError(ERROR_ALREADY_EXISTS);
        break;
    case ENOTEMPTY:
        SetLastError(ERROR_DIR_NOT_EMPTY);
        break;
    case ENOSPC:
    case EDQUOT:
        SetLastError(ERROR_DISK_FULL);
        break;
    default:
        SetLastError(ERROR_GEN_FAILURE);
        break;
    }
}
