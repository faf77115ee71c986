#include "scene/queue/SortKeyLayout.h"

#include "foundation/diagnostics/Log.h"

#include <algorithm>

void SortKeyLayout::Clear()
{
    m_records.clear();
    m_totalWidth = 0;
    std::fill(std::begin(m_shiftOf), std::end(m_shiftOf), 0);
    std::fill(std::begin(m_maskOf), std::end(m_maskOf), 0);
}

bool SortKeyLayout::Add(std::uint32_t kind, std::uint64_t width, std::uint64_t order)
{
    if (kind >= KeyPart::KIND_COUNT || width == 0 || width > MAX_WIDTH || m_totalWidth + width > KEY_BITS)
    {
        Log("SortKeyLayout::Add: a part of kind %u and %u bits does not fit into the key (%u bits used)!\n", kind,
            static_cast<unsigned>(width), m_totalWidth);
        return false;
    }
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
