#pragma once

#include "data/files/FileSystem.h"
#include "data/files/MemoryFileImpl.h"
#include "foundation/text/String.h"
#include "tests/data/files/OpenOnlyFileDevice.h"

#include <cstddef>
#include <cstdint>
#include <limits>

// The fuzz input as a file for readers that open it by name through the engine's file system: a device
// asked before every other serves the current input's bytes under one name, straight from memory, so
// that no input goes to disk (FuzzInputFile writes each input to a temporary file instead). The bytes
// stay the caller's: Set them before the reading, and keep them until it ends. One per name and
// process.
//
//   static FuzzMemoryFile file("Questions.csv");
//   questions.AddQuestionFile(file.Set(data, size));
class FuzzMemoryFile
{
public:
    explicit FuzzMemoryFile(const char* name)
        : m_device(new Device(Singleton<FileSystem>::GetInstance()->ResolvePath(String("velmora_fuzz_input/") + name)))
    {
        Singleton<FileSystem>::GetInstance()->AddDevice(m_device, std::numeric_limits<std::int32_t>::max());
    }
    FuzzMemoryFile(const FuzzMemoryFile&) = delete;
    FuzzMemoryFile& operator=(const FuzzMemoryFile&) = delete;

    // The bytes as the whole file; the file's name.
    const String& Set(const std::uint8_t* data, std::size_t size)
    {
        m_device->data = data;
        m_device->size = static_cast<std::uint32_t>(size);
        return m_device->path;
    }

private:
    // Owned by the file system. It knows the one file and nothing else.
    class Device final : public OpenOnlyFileDevice
    {
    public:
        explicit Device(const String& resolved) : path(resolved) {}

        FileImpl* Open(const String& name, int mode) override
        {
            if (name != path || (mode & FileMode::Write) != 0)
                return nullptr;
            // A memory file without a block counts as closed: an empty input opens over a byte of its own.
            static std::uint8_t empty = 0;
            auto* file = new MemoryFileImpl();
            file->Attach(size > 0 ? const_cast<std::uint8_t*>(data) : &empty, size, false);
            return file;
        }
        bool FileExists(const String& name) override { return name == path; }
        std::uint32_t GetFileSize(const String& name) override { return name == path ? size : 0; }

        const String path;
        const std::uint8_t* data = nullptr;
        std::uint32_t size = 0;
    };

    Device* m_device;
};
