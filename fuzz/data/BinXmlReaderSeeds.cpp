// Writes the seed corpus of the binary-XML reader's fuzz target into the folder named on the command
// line: streams written by the binary-XML writer in both byte orders, with and without hints.
#include "platform/common/ByteOrder.h"
#include "data/files/MemoryOutputStream.h"
#include "data/serialization/BinXmlSerializerFromObject.h"
#include "data/serialization/SerializerHints.h"
#include "fuzz/data/BinXmlFuzzReading.h"

#include <cstdio>
#include <string>

namespace
{
bool WriteSeed(const std::string& path, std::int32_t byteOrder, std::int32_t flags, bool filled)
{
    MemoryOutputStream stream;
    // The fuzz target takes the byte order from the first byte.
    stream.WriteUInt8(byteOrder == ByteOrder::Swapped ? 1 : 0);
    stream.SetByteOrder(byteOrder);
    BinXmlSerializerFromObject writer(&stream, flags);

    SerializableSample sample;
    Serializer::StringMap map;
    std::int32_t entries[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    if (filled)
    {
        sample.Fill();
        map = {{"a", "first"}, {"b", "second"}};
        SerializerHintRange range(0.0f, 1.0f);
        writer.Hint(range, 1);
    }
    SerializeFuzzDocument(writer, sample, map, entries);

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
    {
        return false;
    }
    const bool written = std::fwrite(stream.GetData(), 1, stream.Tell(), file) == stream.Tell();
    return std::fclose(file) == 0 && written && !writer.HasError();
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const bool written = WriteSeed(folder + "/big-endian.bml", ByteOrder::Swapped, 0, true) &&
                         WriteSeed(folder + "/native.bml", ByteOrder::Native, 0, true) &&
                         WriteSeed(folder + "/hints.bml", ByteOrder::Swapped, Serializer::FLAG_HINT_OUTPUT, true) &&
                         WriteSeed(folder + "/defaults.bml", ByteOrder::Swapped, 0, false);
    if (!written)
    {
        std::fprintf(stderr, "could not write the seeds into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
