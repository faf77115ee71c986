#pragma once

#include "data/files/FileImpl.h"
#include "platform/windows/FileApi.h"

// A real file, opened for overlapped transfers through the Windows services layer. Files are limited
// to 4 GB: positions are 32-bit.
class StdFileImpl final : public FileImpl
{
public:
    StdFileImpl() = default;
    ~StdFileImpl() override;

    // Mode bits of FileMode. Read alone opens an existing file; with the write bit the file is created
    // when missing and, with FileMode::Create, truncated. False (and logged) on failure.
    bool Open(const char* path, int mode);

    bool Close() override;
    bool IsOpen() const override;
    int BeginRead(void* buffer, std::uint32_t length) override;
    int BeginWrite(const void* data, std::uint32_t length) override;
    int Poll() override;
    std::uint32_t GetTransferred() const override;
    bool IsEOF() const override;
    std::uint32_t Tell() const override;
    // Only moves the position; origin SeekOrigin::End counts from the size. A position before the
    // start becomes 0, one past 4 GB stays at 4 GB.
    void Seek(std::int32_t offset, int origin) override;
    std::uint32_t GetSize() const override;

private:
    // Shared outcome of ReadFile and WriteFile.
    int FinishStart(bool succeeded, std::uint32_t reported, std::uint32_t length);

    std::uint32_t m_transferred = 0;
    HANDLE m_handle = nullptr;
    OVERLAPPED m_overlapped{};
    bool m_pending = false;
    std::uint32_t m_position = 0;
};
