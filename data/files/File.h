#pragma once

#include "data/files/FileImpl.h"
#include "foundation/text/String.h"

#include <cstdint>

// The handle through which the program reads and writes every file. It holds one counted reference
// to a FileImpl: a real file opened through the FileSystem, or a block of memory. Copies share the
// implementation; the handle that drops the last reference closes it.
//
// Operations on an empty handle (never opened, failed to open, or closed) fail: transfers report
// TransferResult::Failed and move nothing, IsEOF answers true and the sizes answer 0. Callers learn of a
// missing file from these results rather than testing IsOpen first, so forwarding them to an absent
// implementation would crash on a file that merely was not there; IsEOF answers true so that a loop
// reading until the end stops at once instead of spinning on a handle that can never deliver a byte.
class File
{
public:
    // Bytes File::Printf formats at most (one more for the terminator).
    static constexpr std::int32_t PRINTF_BUFFER_SIZE = 8192;

    File() = default;
    File(const String& name, int mode);
    File(const File& other);
    File& operator=(const File& other);
    ~File();

    // Opens through FileSystem::OpenFile with FileMode bits. An empty name fails at once and the handle
    // keeps what it holds; otherwise whatever was attached before is released first.
    bool Open(const String& name, int mode);
    bool IsOpen() const;
    void Close();

    int BeginRead(void* buffer, std::uint32_t length);
    int BeginWrite(const void* data, std::uint32_t length);
    int Poll();
    std::uint32_t GetTransferred() const;
    bool IsEOF() const;
    std::uint32_t Tell() const;
    void Seek(std::int32_t offset, int origin);
    std::uint32_t GetSize() const;

    // Polls the transfer every millisecond until it is no longer pending: TransferResult::Completed or
    // Failed. With a time-out of 0 or more seconds, TransferResult::TimedOut once that time has passed;
    // the transfer then stays pending and a later wait continues it. A negative time-out waits without
    // limit.
    int Wait(float timeoutSeconds);

    // Whole transfers: the bytes moved, 0 when the transfer failed.
    std::uint32_t Read(void* buffer, std::uint32_t length);
    std::uint32_t Write(const void* data, std::uint32_t length);

    // Reads one line of at most maximum bytes into the buffer (which holds maximum + 1 bytes) and
    // terminates it. The line keeps its "\n"; a "\r\n" ending becomes "\n". Null at the end of the file.
    char* ReadLine(char* buffer, std::uint32_t maximum);

    // Formats with the engine's formatter (at most PRINTF_BUFFER_SIZE - 1 characters) and writes the
    // text. Returns the bytes written, or the negative start result or failed wait result.
    int Printf(const char* format, ...);

    // Attaches a memory file over the caller's block. With owns set the block, which must come from
    // AllocateFileBlock, is freed when the memory file closes. False (and an empty handle) when the
    // memory file cannot be created.
    bool OpenMemory(void* data, std::uint32_t length, bool owns);
    // Attaches a memory file holding a private copy of the whole source, in a 32-byte aligned block
    // whose size is raised to a multiple of 32. False when the block cannot be allocated.
    bool LoadIntoMemory(File& source);
    // The block of an attached memory file (OpenMemory, LoadIntoMemory), so that its bytes can be used
    // in place; GetSize bytes of it are the file. Null for a real file or an empty handle.
    const void* GetMemoryData() const;

private:
    // Takes over the caller's reference to the implementation (may be null).
    void Attach(FileImpl* implementation);
    // The result of a whole transfer once started.
    std::uint32_t Complete(int startResult);

    FileImpl* m_impl = nullptr;
};
