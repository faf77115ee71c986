#pragma once

#include "data/files/File.h"
#include "foundation/core/CriticalSection.h"

#include <cstdint>

class SoundStreamData;

// One file the sound library opens through the engine's file callbacks: the stream data it belongs to
// (one reference held, so the data outlives every control on it), the file opened on the data's path,
// and a lock around every seek and read, which the library makes from its own threads. Reads inside
// the data's prefix are served from memory.
//
// The four callbacks are what SndlibSoundDriver installs in the library.
class SndlibStreamFile
{
public:
    // File mode of stream files: reading, with a flag the standard file device ignores.
    static constexpr int STREAM_FILE_MODE = 0x21;

    // Finds the loaded stream data of the path; 1 with the record in *file, or 0 and no record.
    static std::int32_t Open(const char* name, void** file);
    static void Close(void* file);
    // Origins 0 (begin), 1 (current), 2 (end); any other origin does not move. Answers the position.
    static std::int32_t Seek(void* file, std::int32_t offset, std::int32_t origin);
    // Answers the bytes delivered: 0 at or past the end. A read that lies wholly inside the prefix
    // comes from memory, any other from the file.
    static std::uint32_t Read(void* file, void* destination, std::uint32_t bytes);

private:
    explicit SndlibStreamFile(SoundStreamData* data) : m_data(data) {}
    ~SndlibStreamFile();

    SoundStreamData* m_data;
    // Declared before the lock, so that a closing record destroys its lock first and then closes the
    // file.
    File m_file;
    CriticalSection m_lock;
};
