#include "audio/sndlib/SndlibStreamFile.h"

#include "audio/engine/SoundEngine.h"
#include "audio/engine/SoundStreamData.h"
#include "foundation/memory/HeapLockScope.h"

#include <algorithm>
#include <cstring>

namespace
{
SndlibStreamFile& Record(void* file)
{
    return *static_cast<SndlibStreamFile*>(file);
}
} // namespace

SndlibStreamFile::~SndlibStreamFile()
{
    {
        HeapLockScope lock(m_lock);
        // The last read is done: a data whose unloading waited for this file may go now.
        SoundEngine::GetInstance()->RemovePlayer(*m_data);
        m_data->Release();
    }
}

std::int32_t SndlibStreamFile::Open(const char* name, void** file)
{
    SoundEngine& engine = *SoundEngine::GetInstance();
    SoundStreamData* data = engine.FindStreamByPath(name);
    if (data == nullptr)
        return 0;
    // The library reads the data's prefix from its own threads for as long as the file is open. As a
    // player of the data the open file puts off unloading it: unloaded, the prefix would be freed while
    // the library still reads from it.
    engine.AddPlayer(*data);
    auto* record = new SndlibStreamFile(data);
    bool opened = false;
    {
        HeapLockScope lock(record->m_lock);
        opened = record->m_file.Open(data->GetPath(), STREAM_FILE_MODE);
    }
    // The library keeps no file of an open that failed and never closes it: a record kept then would
    // hold its count on the data for ever, and the data could never unload.
    if (!opened)
    {
        delete record;
        return 0;
    }
    *file = record;
    return 1;
}

void SndlibStreamFile::Close(void* file)
{
    delete &Record(file);
}

std::int32_t SndlibStreamFile::Seek(void* file, std::int32_t offset, std::int32_t origin)
{
    SndlibStreamFile& record = Record(file);
    HeapLockScope lock(record.m_lock);
    if (origin >= SeekOrigin::Begin && origin <= SeekOrigin::End)
        record.m_file.Seek(offset, origin);
    return static_cast<std::int32_t>(record.m_file.Tell());
}

std::uint32_t SndlibStreamFile::Read(void* file, void* destination, std::uint32_t bytes)
{
    SndlibStreamFile& record = Record(file);
    // The lock guards the file's position and its reads, so it is taken before the position and size are
    // read: a seek from another of the library's threads between the reading of the position and the copy
    // would otherwise deliver bytes from a place other than the one the count was worked out for.
    HeapLockScope lock(record.m_lock);
    const std::uint32_t position = record.m_file.Tell();
    const std::uint32_t size = record.m_file.GetSize();
    if (position >= size)
        return 0;
    const std::uint32_t count = std::min(bytes, size - position);
    if (static_cast<std::uint64_t>(position) + count <= record.m_data->GetPrefixLength())
    {
        std::memcpy(destination, record.m_data->GetPrefix() + position, count);
        record.m_file.Seek(static_cast<std::int32_t>(count), SeekOrigin::Current);
        return count;
    }
    return record.m_file.Read(destination, count);
}
