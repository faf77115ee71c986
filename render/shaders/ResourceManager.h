#pragma once

#include "foundation/core/Singleton.h"
#include "foundation/text/String.h"

#include <cstdint>
#include <vector>

// Fixed names for blocks of bytes that are part of the program itself (the missing-texture picture and
// the libraries of the built-in shaders), so that the engine can always draw something. Filled by static
// initialisers before the program's entry point and only read afterwards.
class ResourceManager : public Singleton<ResourceManager, 4, 0>
{
public:
    // Appends a record (the bytes are not copied and must live as long as the program); a repeated name
    // adds a record that lookups never reach. Always true.
    bool Register(const String& name, const std::uint8_t* data, std::int32_t size);

    bool Exists(const String& name) const;
    // Null and 0 for a name that is not registered. Names compare byte for byte; the first record wins.
    const std::uint8_t* GetData(const String& name) const;
    std::int32_t GetSize(const String& name) const;

private:
    struct Record
    {
        String name;
        const std::uint8_t* data;
        std::int32_t size;
    };

    const Record* Find(const String& name) const;

    std::vector<Record> m_records;
};
