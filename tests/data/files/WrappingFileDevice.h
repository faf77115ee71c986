#pragma once

#include "data/files/FileImpl.h"
#include "data/files/FileSystem.h"
#include "data/files/StdFileDevice.h"
#include "tests/data/files/OpenOnlyFileDevice.h"

#include <atomic>
#include <cstdint>

// A file implementation that hands every operation on to the real file it owns. Tests derive from it
// and override what they watch or change.
class ForwardingFile : public FileImpl
{
public:
    explicit ForwardingFile(FileImpl* inner) : m_inner(inner) {}
    ~ForwardingFile() override { m_inner->Release(); }

    bool Close() override { return m_inner->Close(); }
    bool IsOpen() const override { return m_inner->IsOpen(); }
    int BeginRead(void* buffer, std::uint32_t length) override { return m_inner->BeginRead(buffer, length); }
    int BeginWrite(const void* data, std::uint32_t length) override { return m_inner->BeginWrite(data, length); }
    int Poll() override { return m_inner->Poll(); }
    std::uint32_t GetTransferred() const override { return m_inner->GetTransferred(); }
    bool IsEOF() const override { return m_inner->IsEOF(); }
    std::uint32_t Tell() const override { return m_inner->Tell(); }
    void Seek(std::int32_t offset, int origin) override { m_inner->Seek(offset, origin); }
    std::uint32_t GetSize() const override { return m_inner->GetSize(); }

private:
    FileImpl* m_inner;
};

// A device over the real files that opens each through the standard device and wraps it in a File (made
// from the real file's implementation) while a test has it switched on; switched off, it has no files.
// The file system keeps its devices, so the program adds one device per File once (Add) and its tests
// switch it on and off.
//
//   WrappingFileDevice<SeekCountingFile>::Add(1000);
//   WrappingFileDevice<SeekCountingFile>::s_active = true;
template <typename File>
class WrappingFileDevice final : public OpenOnlyFileDevice
{
public:
    static inline std::atomic<bool> s_active{false};

    // Adds the device to the program's file system at the priority, the first time only.
    static void Add(std::int32_t priority)
    {
        static const bool added = (FileSystem::GetInstance()->AddDevice(new WrappingFileDevice(), priority), true);
        static_cast<void>(added);
    }

    FileImpl* Open(const String& path, int mode) override
    {
        FileImpl* inner = s_active ? m_files.Open(path, mode) : nullptr;
        return inner != nullptr ? new File(inner) : nullptr;
    }

private:
    StdFileDevice m_files;
};
