/*
 * Writes a crash to a file as a compact binary dump and reads such a dump back. The layout is one
 * run of little-endian fields: magic, process and exception data, registers, the report, then the
 * stack with its address and length. Writer and parser each spell out this order, so a field added
 * to one must be added to the other at the same place. Parsing works on bytes in memory; the file
 * reader only loads them and hands them on.
 */
#include "platform/crash/CrashDumpFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
constexpr char kMagic[8] = {'V', 'E', 'L', 'D', 'U', 'M', 'P', '1'};
constexpr std::uint64_t kPageSize = 4096;

// Little-endian fields collected in a fixed buffer, then written in one go.
class FieldWriter
{
public:
    // Copies without a bounds check, as the integer writers do: the caller must keep the total
    // within m_buffer.
    void Bytes(const void* data, std::size_t size)
    {
        std::memcpy(m_buffer + m_length, data, size);
        m_length += size;
    }
    void U32(std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            m_buffer[m_length++] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    void U64(std::uint64_t value)
    {
        for (int i = 0; i < 8; ++i)
            m_buffer[m_length++] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    bool WriteTo(int file) const { return WriteAll(file, m_buffer, m_length); }

    // Goes on after a partial write from where it stopped, and repeats one interrupted by a
    // signal. A result of zero counts as failure, so the loop cannot spin without progress.
    static bool WriteAll(int file, const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        while (size > 0)
        {
            const ssize_t written = write(file, bytes, size);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            bytes += written;
            size -= static_cast<std::size_t>(written);
        }
        return true;
    }

private:
    // Besides the registers the header takes 44 bytes (magic 8, seven 32-bit fields 28, the
    // exception address 8), which fit in the 64 set aside.
    std::uint8_t m_buffer[64 + 8 * CRASH_DUMP_REGISTER_COUNT] = {};
    std::size_t m_length = 0;
};

// Writes the stack from its start upwards, page by page, stopping at the first page the kernel
// cannot read (write() fails with EFAULT instead of faulting). Returns the byte count written. The
// bytes go to the kernel through the raw system call: what lies on a crashed thread's stack is copied
// as it is, and a sanitizer's checks of write()'s buffer would take a guard zone there for a fault.
std::uint32_t WriteReadableStack(int file, std::uint64_t start)
{
    std::uint32_t written = 0;
    std::uint64_t address = start;
    while (written < CRASH_DUMP_MAXIMUM_STACK)
    {
        // Each write stays within one page, so an unreadable page costs none of the bytes before
        // it. From address 0x7FFE1234 the page ends at 0x7FFE2000 and the first chunk is 3532
        // bytes; later ones are whole pages unless a write comes up short.
        const std::uint64_t pageEnd = (address / kPageSize + 1) * kPageSize;
        const auto chunk = static_cast<std::size_t>(
            std::min<std::uint64_t>(pageEnd - address, CRASH_DUMP_MAXIMUM_STACK - written));
        const auto result = static_cast<ssize_t>(syscall(SYS_write, file, address, chunk));
        if (result <= 0)
            break;
        written += static_cast<std::uint32_t>(result);
        address += static_cast<std::uint64_t>(result);
    }
    return written;
}

class FieldReader
{
public:
    FieldReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool U32(std::uint32_t& value)
    {
        if (!Has(4))
            return false;
        value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(m_data[m_position++]) << (8 * i);
        return true;
    }
    bool U64(std::uint64_t& value)
    {
        if (!Has(8))
            return false;
        value = 0;
        for (int i = 0; i < 8; ++i)
            value |= static_cast<std::uint64_t>(m_data[m_position++]) << (8 * i);
        return true;
    }
    // Hands out a pointer into the reader's data, not a copy: it is valid only as long as that
    // data is.
    bool Bytes(std::size_t size, const std::uint8_t*& start)
    {
        if (!Has(size))
            return false;
        start = m_data + m_position;
        m_position += size;
        return true;
    }
    bool AtEnd() const { return m_position == m_size; }

private:
    // m_position never passes m_size, so the subtraction cannot wrap; adding size to the position
    // instead could overflow for a huge length.
    bool Has(std::size_t size) const { return size <= m_size - m_position; }

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
};
} // namespace

bool WriteCrashDumpFile(int file, std::uint32_t processId, std::uint32_t threadId, const ExceptionPointers* pointers,
                        const char* report, std::uint32_t reportLength)
{
    const ExceptionRecord* record = pointers != nullptr ? pointers->record : nullptr;
    const CrashContext* context = pointers != nullptr ? pointers->context : nullptr;
    // Without a context the registers are written as zeros, which keeps the layout the same, and
    // the zero rsp leaves the stack empty.
    const CrashContext none{};
    const CrashContext& registers = context != nullptr ? *context : none;

    FieldWriter header;
    header.Bytes(kMagic, sizeof(kMagic));
    header.U32(processId);
    header.U32(threadId);
    header.U32(record != nullptr ? record->code : 0);
    header.U32(record != nullptr ? record->flags : 0);
    header.U64(record != nullptr ? reinterpret_cast<std::uintptr_t>(record->address) : 0);
    header.U32(context != nullptr ? context->contextFlags : 0);
    header.U32(CRASH_DUMP_REGISTER_COUNT);
    // The parser gives the registers back in this order, and the list must hold exactly
    // CRASH_DUMP_REGISTER_COUNT values, the count written just before.
    for (const std::uint64_t value :
         {registers.rip, registers.rsp, registers.rbp, registers.rax, registers.rbx, registers.rcx, registers.rdx,
          registers.rsi, registers.rdi, registers.r8, registers.r9, registers.r10, registers.r11, registers.r12,
          registers.r13, registers.r14, registers.r15, registers.eflags})
        header.U64(value);
    header.U32(reportLength);
    if (!header.WriteTo(file) || !FieldWriter::WriteAll(file, report, reportLength))
        return false;

    FieldWriter stackHeader;
    stackHeader.U64(registers.rsp);
    stackHeader.U32(0);
    // The stack's length is known only once it is copied, so a zero is written first and replaced
    // at the end. Its place is 8 bytes on, past the 64-bit stack address.
    const off_t lengthOffset = lseek(file, 0, SEEK_CUR) + 8;
    if (!stackHeader.WriteTo(file))
        return false;
    // The zero length already written is then the right one, and the dump is complete.
    if (registers.rsp == 0)
        return true;
    const std::uint32_t stackLength = WriteReadableStack(file, registers.rsp);
    std::uint8_t lengthBytes[4];
    for (int i = 0; i < 4; ++i)
        lengthBytes[i] = static_cast<std::uint8_t>(stackLength >> (8 * i));
    return pwrite(file, lengthBytes, sizeof(lengthBytes), lengthOffset) == sizeof(lengthBytes);
}

// Checks each field before using it and stops at the first that does not fit, with the reason in
// error. The dump is reset only once the magic matches; a later failure leaves it partly filled.
bool ParseCrashDump(const std::uint8_t* data, std::size_t size, CrashDump& dump, std::string& error)
{
    FieldReader reader(data, size);
    const std::uint8_t* bytes = nullptr;
    if (!reader.Bytes(sizeof(kMagic), bytes) || std::memcmp(bytes, kMagic, sizeof(kMagic)) != 0)
    {
        error = "not a crash dump (bad magic)";
        return false;
    }
    dump = CrashDump{};
    std::uint32_t registerCount = 0;
    if (!reader.U32(dump.processId) || !reader.U32(dump.threadId) || !reader.U32(dump.exceptionCode) ||
        !reader.U32(dump.exceptionFlags) || !reader.U64(dump.exceptionAddress) || !reader.U32(dump.contextFlags) ||
        !reader.U32(registerCount))
    {
        error = "crash dump header is cut off";
        return false;
    }
    // Compared before the resize, so that a damaged count never decides how much memory is taken.
    if (registerCount != CRASH_DUMP_REGISTER_COUNT)
    {
        error = "crash dump has an unexpected register count";
        return false;
    }
    dump.registers.resize(registerCount);
    for (std::uint64_t& value : dump.registers)
        if (!reader.U64(value))
        {
            error = "crash dump registers are cut off";
            return false;
        }
    std::uint32_t reportLength = 0;
    // Bytes refuses a length beyond what is left, so a damaged reportLength cannot carry the
    // report past the data.
    if (!reader.U32(reportLength) || !reader.Bytes(reportLength, bytes))
    {
        error = "crash dump report is cut off";
        return false;
    }
    dump.report.assign(reinterpret_cast<const char*>(bytes), reportLength);
    std::uint32_t stackLength = 0;
    if (!reader.U64(dump.stackAddress) || !reader.U32(stackLength))
    {
        error = "crash dump stack is cut off";
        return false;
    }
    if (stackLength > CRASH_DUMP_MAXIMUM_STACK)
    {
        error = "crash dump stack is longer than a dump holds";
        return false;
    }
    if (!reader.Bytes(stackLength, bytes))
    {
        error = "crash dump stack is cut off";
        return false;
    }
    dump.stack.assign(bytes, bytes + stackLength);
    // The stack must end exactly where the data does.
    if (!reader.AtEnd())
    {
        error = "crash dump has trailing bytes";
        return false;
    }
    return true;
}

bool ReadCrashDumpFile(const char* path, CrashDump& dump, std::string& error)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
    {
        error = std::string("cannot open '") + path + "'";
        return false;
    }
    const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    return ParseCrashDump(data.data(), data.size(), dump, error);
}
