#include "data/files/File.h"

#include "data/files/FileBlock.h"
#include "data/files/FileSystem.h"
#include "data/files/MemoryFileImpl.h"
#include "foundation/core/UnboundedWait.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/text/FormatString.h"
#include "platform/windows/Clock.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <utility>

File::File(const String& name, int mode)
{
    Open(name, mode);
}

File::File(const File& other) : m_impl(other.m_impl)
{
    if (m_impl != nullptr)
        m_impl->AddReference();
}

File& File::operator=(const File& other)
{
    if (other.m_impl != nullptr)
        other.m_impl->AddReference();
    Attach(other.m_impl);
    return *this;
}

File::~File()
{
    Close();
}

void File::Attach(FileImpl* implementation)
{
    Close();
    m_impl = implementation;
}

bool File::Open(const String& name, int mode)
{
    Log("Open filename=%s mode=%x\n", name.GetCString(), mode);
    if (name.IsEmpty())
        return false;
    Close();
    m_impl = Singleton<FileSystem>::GetInstance()->OpenFile(name, mode);
    return m_impl != nullptr;
}

bool File::IsOpen() const
{
    return m_impl != nullptr && m_impl->IsOpen();
}

void File::Close()
{
    if (m_impl == nullptr)
        return;
    if (m_impl->GetReferenceCount() == 1)
        m_impl->Close();
    m_impl->Release();
    m_impl = nullptr;
}

// A handle whose open failed, or that was closed, holds no implementation, and callers that skip the
// open's result still read, seek and size it: it acts as an empty file instead of going through null.
int File::BeginRead(void* buffer, std::uint32_t length)
{
    return m_impl != nullptr ? m_impl->BeginRead(buffer, length) : TransferResult::Failed;
}

int File::BeginWrite(const void* data, std::uint32_t length)
{
    return m_impl != nullptr ? m_impl->BeginWrite(data, length) : TransferResult::Failed;
}

int File::Poll()
{
    return m_impl != nullptr ? m_impl->Poll() : TransferResult::Failed;
}

std::uint32_t File::GetTransferred() const
{
    return m_impl != nullptr ? m_impl->GetTransferred() : 0;
}

bool File::IsEOF() const
{
    return m_impl == nullptr || m_impl->IsEOF();
}

std::uint32_t File::Tell() const
{
    return m_impl != nullptr ? m_impl->Tell() : 0;
}

void File::Seek(std::int32_t offset, int origin)
{
    if (m_impl != nullptr)
        m_impl->Seek(offset, origin);
}

std::uint32_t File::GetSize() const
{
    return m_impl != nullptr ? m_impl->GetSize() : 0;
}

int File::Wait(float timeoutSeconds)
{
    std::int64_t frequency = 1;
    std::int64_t start = 0;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    int result = Poll();
    // A negative time-out waits until the transfer completes: a caller that gave up would free or reuse
    // its buffer while the transfer stays pending on the file, and the next poll would still move bytes
    // into it. Past the wait limit the wait reports one line and goes on: no wait of the program passes
    // unseen, and a transfer that stalls for minutes is a fault someone must be able to find.
    UnboundedWait wait("File: a transfer");
    bool firstLook = true;
    wait.Until([&] {
        if (result != TransferResult::Pending)
            return true;
        // Until looks once before its first 1 ms sleep; the time-out and the next poll come after it.
        if (std::exchange(firstLook, false))
            return false;
        if (timeoutSeconds >= 0.0f)
        {
            std::int64_t now = 0;
            QueryPerformanceCounter(&now);
            const double elapsed = static_cast<double>(now - start) / static_cast<double>(frequency);
            if (timeoutSeconds < elapsed)
            {
                result = TransferResult::TimedOut;
                return true;
            }
        }
        result = Poll();
        return result != TransferResult::Pending;
    });
    return result;
}

std::uint32_t File::Complete(int startResult)
{
    if (startResult < 0 || Wait(-1.0f) != TransferResult::Completed)
        return 0;
    return GetTransferred();
}

std::uint32_t File::Read(void* buffer, std::uint32_t length)
{
    return Complete(BeginRead(buffer, length));
}

std::uint32_t File::Write(const void* data, std::uint32_t length)
{
    return Complete(BeginWrite(data, length));
}

char* File::ReadLine(char* buffer, std::uint32_t maximum)
{
    const std::uint32_t start = Tell();
    const std::uint32_t size = GetSize();
    const std::uint32_t limit = std::min(maximum, start < size ? size - start : 0);
    const std::uint32_t count = limit > 0 ? Read(buffer, limit) : 0;
    if (count == 0)
    {
        buffer[0] = '\0';
        return nullptr;
    }
    const void* newline = std::memchr(buffer, '\n', count);
    const std::uint32_t lineLength =
        newline != nullptr ? static_cast<std::uint32_t>(static_cast<const char*>(newline) - buffer) + 1 : count;
    Seek(static_cast<std::int32_t>(start), SeekOrigin::Begin);
    const std::uint32_t length = Read(buffer, lineLength);
    buffer[length] = '\0';
    // Only a real "\r\n" becomes "\n": a last line without a line feed keeps its final character.
    if (length > 1 && buffer[length - 2] == '\r' && buffer[length - 1] == '\n')
    {
        buffer[length - 2] = '\n';
        buffer[length - 1] = '\0';
    }
    return buffer;
}

int File::Printf(const char* format, ...)
{
    char text[PRINTF_BUFFER_SIZE];
    va_list arguments;
    va_start(arguments, format);
    FormatStringV(text, PRINTF_BUFFER_SIZE, format, arguments);
    va_end(arguments);
    text[PRINTF_BUFFER_SIZE - 1] = '\0';
    const int started = BeginWrite(text, static_cast<std::uint32_t>(std::strlen(text)));
    if (started < 0)
        return started;
    const int waited = Wait(-1.0f);
    if (waited != TransferResult::Completed)
        return waited;
    return static_cast<int>(GetTransferred());
}

bool File::OpenMemory(void* data, std::uint32_t length, bool owns)
{
    MemoryFileImpl* memory = new MemoryFileImpl();
    if (memory != nullptr)
        memory->Attach(data, length, owns);
    Attach(memory);
    return memory != nullptr;
}

bool File::LoadIntoMemory(File& source)
{
    const std::uint32_t size = source.GetSize();
    std::uint32_t rounded = 0;
    // A file within 32 bytes of 4 GB would round past 32 bits and wrap to a tiny block: the copy would
    // then hold nothing of the file yet be reported as loaded. Failing is the honest answer.
    if (!RoundUpToFileBlockSize(size, &rounded))
        return false;
    void* block = AllocateFileBlock(rounded);
    // Allocations answer null when memory runs out, and their callers test it: copying into null would
    // crash, so the load fails and the handle stays empty.
    if (block == nullptr)
        return false;
    source.Seek(0, SeekOrigin::Begin);
    const std::uint32_t count = source.Read(block, rounded);
    if (!OpenMemory(block, count, true))
    {
        FreeFileBlock(block);
        return false;
    }
    return true;
}

const void* File::GetMemoryData() const
{
    const auto* memory = dynamic_cast<const MemoryFileImpl*>(m_impl);
    return memory != nullptr ? memory->GetData() : nullptr;
}
