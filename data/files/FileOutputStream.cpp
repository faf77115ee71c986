/*
 * Passes position and writes straight to a File, which must be non-null and outlive the stream.
 */
#include "data/files/FileOutputStream.h"

#include "data/files/File.h"

FileOutputStream::FileOutputStream(File* file) : m_file(file)
{
}

std::uint32_t FileOutputStream::Tell() const
{
    return m_file->Tell();
}

bool FileOutputStream::WriteBytes(const void* data, std::uint32_t length)
{
    return m_file->Write(data, length) == length;
}
