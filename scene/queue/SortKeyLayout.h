#pragma once

#include <cstdint>
#include <vector>

// The kinds of object a render queue keys its items by (also named RenderQueue::KeyPart), stored as
// unsigned 32-bit numbers. 1, 3 and 5 are accepted wherever a kind is and read the same current part as
// 0, 2 and 4.
struct KeyPart
{
    KeyPart() = delete;

    enum : std::uint32_t
    {
        ShaderMaterial = 0,
        Shader = 2,
        StatesGroup = 4,
        RenderTarget = 6,
        ViewPort = 7,
    };

    static constexpr std::uint32_t KIND_COUNT = 8;

    // The kind whose current part a layout record of this kind reads.
    static constexpr std::uint32_t Canonical(std::uint32_t kind)
    {
        return kind < RenderTarget ? kind & ~1u : kind;
    }
};

// Where each key part sits in a 64-bit sort key: records of (kind, width, order), the lowest order in
// the lowest bits. Compose packs the current parts into a key; Decode reads one part back.
//
//   layout.Add(KeyPart::RenderTarget, 8, 1);
//   layout.Add(KeyPart::ShaderMaterial, 8, 0);
//   const std::uint64_t key = layout.Compose(parts);   // target in bits 8 to 15
class SortKeyLayout
{
public:
    struct Record
    {
        std::uint32_t kind;
        std::uint64_t width;
        std::uint64_t order;
        std::uint64_t mask;
        std::uint64_t shift;
    };

    static constexpr std::uint64_t MAX_WIDTH = 32;
    static constexpr std::uint64_t KEY_BITS = 64;

    // Empties the layout; every kind's mask and shift become 0.
    void Clear();
    // Adds a record and lays all records out again by order (equal orders in no fixed order). A kind
    // outside 0 to 7, a width of 0 or above MAX_WIDTH, or a width that would not fit into the 64 key
    // bits is refused (false, without a message).
    bool Add(std::uint32_t kind, std::uint64_t width, std::uint64_t order);

    // The OR over all records of (part of the record's kind & mask) << shift; parts are indexed by the
    // canonical kind.
    std::uint64_t Compose(const std::uint64_t parts[KeyPart::KIND_COUNT]) const;
    std::uint64_t Decode(std::uint64_t key, std::uint32_t kind) const { return (key >> m_shiftOf[kind]) & m_maskOf[kind]; }

    std::uint64_t GetShift(std::uint32_t kind) const { return m_shiftOf[kind]; }
    std::uint32_t GetTotalWidth() const { return m_totalWidth; }
    const std::vector<Record>& GetRecords() const { return m_records; }

private:
    std::vector<Record> m_records;
    std::uint32_t m_totalWidth = 0;
    std::uint64_t m_shiftOf[KeyPart::KIND_COUNT] = {};
    std::uint64_t m_maskOf[KeyPart::KIND_COUNT] = {};
};
