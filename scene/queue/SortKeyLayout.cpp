#include "scene/queue/SortKeyLayout.h"

#include <algorithm>

void SortKeyLayout::Clear()
{
    m_records.clear();
    m_totalWidth = 0;
    // A kind that the next layout leaves out is in no key: decoded with its old shift and mask it would
    // read the bits of another kind and look up an object that was never queued. It decodes as 0.
    std::fill(std::begin(m_shiftOf), std::end(m_shiftOf), 0);
    std::fill(std::begin(m_maskOf), std::end(m_maskOf), 0);
}

bool SortKeyLayout::Add(std::uint32_t kind, std::uint64_t width, std::uint64_t order)
{
    // The owners lay their keys out from tables of their own code (the render queue parameters read
    // only priorities from their file, never a kind or a width), so a record that does not fit is a
    // fault of the program, not of the data. It is refused all the same, since it would be handled
    // unsafely: a kind past 7 would write past the per-kind shifts and masks, a part that reaches past
    // the 64 key bits would be shifted by 64 or more (a shift the language leaves undefined), and a part
    // of 0 bits would keep every id out of the key, so that each item would be drawn with the object of
    // the item before it. No id needs more than 32 bits. Like the rest of the queue, it writes no message:
    // keeping within the key is its callers' duty.
    if (kind >= KeyPart::KIND_COUNT || width == 0 || width > MAX_WIDTH || m_totalWidth + width > KEY_BITS)
        return false;
    m_totalWidth += static_cast<std::uint32_t>(width);
    const std::uint64_t mask = (std::uint64_t{1} << width) - 1;
    m_records.push_back(Record{kind, width, order, mask, 0});
    m_maskOf[kind] = mask;
    std::sort(m_records.begin(), m_records.end(),
              [](const Record& left, const Record& right) { return left.order < right.order; });
    std::uint64_t shift = 0;
    for (Record& record : m_records)
    {
        record.shift = shift;
        m_shiftOf[record.kind] = shift;
        shift += record.width;
    }
    return true;
}

std::uint64_t SortKeyLayout::Compose(const std::uint64_t parts[KeyPart::KIND_COUNT]) const
{
    std::uint64_t key = 0;
    for (const Record& record : m_records)
        key |= (parts[KeyPart::Canonical(record.kind)] & record.mask) << record.shift;
    return key;
}
