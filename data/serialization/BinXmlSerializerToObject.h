#pragma once

#include "data/serialization/BinXmlReader.h"
#include "data/serialization/Serializer.h"

#include <cstdint>
#include <deque>

// Reads objects from binary XML (see BinXmlFormat.h). Sections, containers and values are found by type
// and name in the current section: the search starts at the current position and wraps around once to
// the section's start, so fields read in the written order are read sequentially. A section or container
// that ends takes the search back to the start of the enclosing section, so n sibling sections cost in
// the order of n squared tokens, and a name written twice among siblings is found at its first place
// (names are meant to be unique). A section that is not found reads as empty; hints are skipped.
//
//   BinXmlSerializerToObject reader(file, Memory::DefaultHeapId);
//   SerializeObject(reader, object);
class BinXmlSerializerToObject final : public Serializer, public BinXmlReader
{
public:
    // Reads the whole open file (big-endian).
    BinXmlSerializerToObject(File& file, std::int32_t heapId);
    // Reads the caller's stream from its current position, in the stream's byte order.
    BinXmlSerializerToObject(MemoryInputStream& stream, std::int32_t heapId, std::int32_t flags);

    void BeginSection(const char* name) override;
    bool EndSection() override;

    SERIALIZER_VALUE_OVERRIDES
    bool SerializeBlob(const char* name, std::uint8_t*& data, std::uint32_t& size) override;

    // Returns the number of entries found in the container (name definitions not counted); 0 when the
    // container is missing.
    std::uint32_t BeginContainer(const char* name, std::uint32_t count, std::int32_t kind) override;
    bool EndContainer() override;

private:
    struct Frame
    {
        // Where the section's content starts; -1 for a section that was not found.
        std::int32_t contentStart;
        bool changed;
    };

    // Finds a token of the type and name in the current section (wrapping around once); logs a value
    // that is not there.
    bool FindValue(std::uint8_t type, std::uint16_t index, const char* name);
    // Looks the value up and leaves the stream at its payload.
    bool LocateValue(std::uint8_t type, const char* name);
    // Stores the value read into the field; true (and the section marked changed) when that changed it.
    template <typename T>
    bool Store(T& field, const T& value);
    // Marks the innermost section as changed.
    void MarkChanged();
    template <typename T, typename Read>
    bool ReadValue(std::uint8_t type, const char* name, T& field, Read read);
    void PushMissingFrame(const char* name, const char* what);
    // Enters a section or container: its frame here and its name on the reader's name stack.
    void PushFrame(std::int32_t contentStart, std::uint16_t nameIndex);
    // Leaves the innermost section or container: the search goes back to the enclosing section's start
    // (the stream's first token at the top; where it stands when the enclosing section is missing).
    bool EndScope();

    // The heap that sections and containers allocate in.
    const std::int32_t m_heapId;
    std::deque<Frame> m_frames;
};
