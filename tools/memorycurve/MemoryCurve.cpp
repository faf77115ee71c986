#include "tools/memorycurve/MemoryCurve.h"

#include "foundation/memory/Memory.h"
#include "tools/memorycurve/ResidentMemory.h"

#include <malloc.h>

namespace
{
constexpr std::string_view kShowScore = "show score ";
constexpr std::string_view kMainMenuLoaded = "state loaded MainMenuState";
} // namespace

void MemoryCurve::OnEvent(std::int64_t frame, std::string_view event)
{
    if (event.starts_with(kShowScore))
    {
        m_scoreFrame = frame;
        return;
    }
    if (m_scoreFrame == 0 || event != kMainMenuLoaded)
        return;
    m_shows.push_back(ShowMemory{m_scoreFrame, frame, m_reader()});
    m_scoreFrame = 0;
}

std::vector<std::size_t> MemoryCurve::ShowsAboveFirst(MemoryMeasure measure, double tolerance) const
{
    std::vector<std::size_t> above;
    if (m_shows.empty())
        return above;
    const MemoryReading& first = m_shows.front().end;
    const bool resident = measure == MemoryMeasure::Resident;
    const double limit = static_cast<double>(resident ? first.residentPeakBytes : first.heapUsedBytes) * (1.0 + tolerance);
    for (std::size_t show = 1; show < m_shows.size(); ++show)
    {
        const MemoryReading& end = m_shows[show].end;
        if (static_cast<double>(resident ? end.residentBytes : end.heapUsedBytes) > limit)
            above.push_back(show + 1);
    }
    return above;
}

MemoryReading ReadProcessMemory()
{
    MemoryReading reading;
    const ResidentMemory resident = ReadResidentMemory();
    reading.residentBytes = resident.currentBytes;
    reading.residentPeakBytes = resident.peakBytes;
    ResetResidentPeak();
    HeapStatistics heap{};
    Memory::GetHeapStatistics(Memory::DefaultHeapId, &heap);
    reading.heapBytes = heap.total;
    reading.heapUsedBytes = heap.used;
    const struct mallinfo2 counts = mallinfo2();
    reading.mallocBytes = counts.uordblks + counts.hblkhd;
    return reading;
}
