/*
 * Reads a file in chunks through a descriptor until its end, refusing a folder or too large a
 * file. Failures leave a reason and an empty text, whether they come from opening, checking or
 * reading.
 */
#include "platform/common/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace
{
constexpr std::size_t kReadChunk = 65536;

bool Refuse(int error, std::string& reason)
{
    reason = std::strerror(error);
    return false;
}

bool ReadToEnd(int descriptor, std::string& text, std::string& reason)
{
    char chunk[kReadChunk];
    for (;;)
    {
        const ssize_t read = ::read(descriptor, chunk, sizeof(chunk));
        if (read == 0)
            return true;
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return Refuse(errno, reason);
        text.append(chunk, static_cast<std::size_t>(read));
        // Checked after the append, so text can pass the limit by up to one chunk before the
        // refusal; a file of exactly the limit is accepted.
        if (text.size() > WHOLE_FILE_LIMIT)
        {
            reason = "larger than " + std::to_string(WHOLE_FILE_LIMIT / (1024 * 1024)) + " MiB";
            return false;
        }
    }
}
} // namespace

bool ReadWholeFile(const std::string& path, std::string& text, std::string& reason)
{
    text.clear();
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return Refuse(errno, reason);
    struct stat status;
    // Opening a folder read-only succeeds, hence the S_ISDIR test. Refuse takes errno here, before
    // close can change it.
    const bool read = fstat(descriptor, &status) != 0 ? Refuse(errno, reason)
                      : S_ISDIR(status.st_mode)        ? Refuse(EISDIR, reason)
                                                       : ReadToEnd(descriptor, text, reason);
    close(descriptor);
    if (!read)
        text.clear();
    return read;
}
