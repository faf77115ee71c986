#pragma once

#include "foundation/core/ReferenceCounted.h"

#include <cstdint>

// Bits of the open mode of File::Open, FileSystem::OpenFile and FileDevice::Open. Other bits are
// ignored.
namespace FileMode
{
constexpr int Read = 0x01;
constexpr int Write = 0x02;
// Create anew (truncate) when writing.
constexpr int Create = 0x10;
} // namespace FileMode

// Origins of FileImpl::Seek.
namespace SeekOrigin
{
constexpr int Begin = 0;
constexpr int Current = 1;
constexpr int End = 2;
} // namespace SeekOrigin

// Results of starting, polling and waiting for a transfer.
namespace TransferResult
{
constexpr int Completed = 1;
constexpr int Pending = 0;
constexpr int TimedOut = -1;
constexpr int Failed = -2;
} // namespace TransferResult

// What a File handle is attached to: a real file or a block of memory. Shared through its reference
// count; the handle that drops the last reference closes it first. All transfers may complete later:
// BeginRead and BeginWrite start one at the position, Poll reports its progress.
class FileImpl : public ReferenceCounted
{
public:
    // Releases the file handle or owned memory; always true.
    virtual bool Close() = 0;
    virtual bool IsOpen() const = 0;
    // TransferResult::Completed, Pending or Failed.
    virtual int BeginRead(void* buffer, std::uint32_t length) = 0;
    virtual int BeginWrite(const void* data, std::uint32_t length) = 0;
    // TransferResult::Completed when nothing is pending any more, Pending or Failed.
    virtual int Poll() = 0;
    // Bytes moved by the last transfer.
    virtual std::uint32_t GetTransferred() const = 0;
    // Position at or behind the end.
    virtual bool IsEOF() const = 0;
    virtual std::uint32_t Tell() const = 0;
    virtual void Seek(std::int32_t offset, int origin) = 0;
    virtual std::uint32_t GetSize() const = 0;
};
