/*
 * Copies fields between objects by a round trip through memory: the source writes itself as binary
 * XML, and the target reads those bytes with its own Serialize. Both passes must open the same
 * section name, and a writer error ends the copy before the target is touched.
 */
#include "data/serialization/ObjectCopy.h"

#include "data/files/MemoryInputStream.h"
#include "data/files/MemoryOutputStream.h"
#include "data/serialization/BinXmlSerializerFromObject.h"
#include "data/serialization/BinXmlSerializerToObject.h"
#include "data/serialization/Object.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/memory/Memory.h"

#include <vector>

void CopyObject(Object& source, Object& target)
{
    // Both passes use the source's name, so the target may bear another one.
    const String sectionName = source.GetName();
    MemoryOutputStream output;
    {
        // The writer is destroyed at the end of this block, before its output is read.
        BinXmlSerializerFromObject writer(&output, Serializer::FLAG_HINT_OUTPUT);
        writer.BeginSection(sectionName.GetCString());
        source.Serialize(writer);
        writer.EndSection();
        // What the writer refused would read back as nothing or half: the target keeps its fields.
        if (writer.HasError())
        {
            LogDataProblem("CopyObject: '%s' cannot be copied; the copy keeps its fields\n", sectionName.GetCString());
            return;
        }
    }
    std::vector<std::uint8_t> bytes(output.GetData(), output.GetData() + output.Tell());
    MemoryInputStream input(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    BinXmlSerializerToObject reader(input, Memory::DefaultHeapId, 0);
    reader.BeginSection(sectionName.GetCString());
    target.Serialize(reader);
    reader.EndSection();
}
