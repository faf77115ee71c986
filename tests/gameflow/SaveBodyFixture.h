#pragma once

#include "data/files/File.h"
#include "data/serialization/BinXmlSerializerFromObject.h"
#include "data/serialization/BinXmlSerializerToObject.h"
#include "foundation/memory/Memory.h"

#include <cstdint>
#include <functional>
#include <vector>

// A binary-XML body written by hand (the sections a test wants, no more) and read into an object.
//
//   ReadHandWrittenBody([](Serializer& out) { out.BeginSection("VoiceOverIds"); ... }, data);
inline std::vector<std::uint8_t> WriteBody(const std::function<void(Serializer&)>& write)
{
    std::vector<std::uint8_t> body(65524, 0);
    File file;
    file.OpenMemory(body.data(), static_cast<std::uint32_t>(body.size()), false);
    {
        BinXmlSerializerFromObject writer(file);
        write(writer);
    }
    body.resize(file.Tell());
    return body;
}

template <typename Target>
void ReadBody(std::vector<std::uint8_t> body, Target& target, const std::function<void(Serializer&, Target&)>& read)
{
    File file;
    file.OpenMemory(body.data(), static_cast<std::uint32_t>(body.size()), false);
    BinXmlSerializerToObject reader(file, Memory::DefaultHeapId);
    read(reader, target);
}

// Writes the object under a root section and reads it back into another.
template <typename Target>
void RoundTrip(Target& from, Target& to)
{
    const std::vector<std::uint8_t> body = WriteBody([&](Serializer& out) {
        out.BeginSection("Root");
        from.Serialize(out);
        out.EndSection();
    });
    ReadBody<Target>(body, to, [](Serializer& in, Target& target) {
        in.BeginSection("Root");
        target.Serialize(in);
        in.EndSection();
    });
}
