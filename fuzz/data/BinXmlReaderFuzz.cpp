// Feeds arbitrary bytes to the binary-XML reader. The first byte chooses the byte order; the rest is
// the stream.
#include "platform/common/ByteOrder.h"
#include "data/files/MemoryInputStream.h"
#include "data/serialization/BinXmlSerializerToObject.h"
#include "fuzz/data/BinXmlFuzzReading.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > (1u << 20))
    {
        return 0;
    }
    MemoryInputStream stream(data + 1, static_cast<std::uint32_t>(size - 1));
    stream.SetByteOrder(data[0] & 1 ? ByteOrder::Swapped : ByteOrder::Native);
    BinXmlSerializerToObject reader(stream, 0, 0);

    SerializableSample sample;
    Serializer::StringMap map;
    std::int32_t entries[8] = {};
    SerializeFuzzDocument(reader, sample, map, entries);
    // Read it a second time over the values of the first read.
    SerializeFuzzDocument(reader, sample, map, entries);
    return 0;
}
