/*
 * Turns transcript events into a list of shows with one memory reading each, and holds the later
 * shows against the early ones. A score event leaves its frame pending; the next main menu load
 * takes the reading and stores the show. Baselines and limits are worked out from that list at
 * each call, so they can still move while the run goes on.
 */
#include "tools/memorycurve/MemoryCurve.h"

#include "foundation/memory/Memory.h"
#include "tools/memorycurve/ResidentMemory.h"

#include <malloc.h>

#include <algorithm>

namespace
{
constexpr std::string_view kShowScore = "show score ";
constexpr std::string_view kMainMenuLoaded = "state loaded MainMenuState";

std::uint64_t EndBytes(const MemoryReading& end, MemoryMeasure measure)
{
    switch (measure)
    {
    case MemoryMeasure::Resident: return end.residentBytes;
    case MemoryMeasure::HeapInUse: return end.heapUsedBytes;
    case MemoryMeasure::MallocInUse: return end.mallocBytes;
    }
    return 0;
}
} // namespace

void MemoryCurve::OnEvent(std::int64_t frame, std::string_view event)
{
    if (event.starts_with(kShowScore))
    {
        m_scoreFrame = frame;
        return;
    }
    // With no score pending, a menu load takes no reading, which would restart the resident peak
    // in the middle of a show.
    if (m_scoreFrame == 0 || event != kMainMenuLoaded)
        return;
    m_shows.push_back(ShowMemory{m_scoreFrame, frame, m_reader()});
    m_scoreFrame = 0;
}

double MemoryCurve::GetBaseline(MemoryMeasure measure) const
{
    if (m_shows.empty())
        return 0.0;
    if (measure != MemoryMeasure::Resident)
        return static_cast<double>(EndBytes(m_shows.front().end, measure));
    std::uint64_t peak = 0;
    // The smaller bound keeps a run shorter than the warm-up inside the vector.
    for (std::size_t show = 0; show < std::min(RESIDENT_WARM_UP_SHOWS, m_shows.size()); ++show)
        peak = std::max(peak, m_shows[show].end.residentPeakBytes);
    return static_cast<double>(peak);
}

std::vector<std::size_t> MemoryCurve::ShowsAboveBaseline(MemoryMeasure measure, double tolerance) const
{
    std::vector<std::size_t> above;
    const double limit = GetBaseline(measure) * (1.0 + tolerance);
    // Indices count from 0, reported shows from 1: with a 200 MB resident baseline and a tolerance
    // of 0.05, index 3 ending at 212 MB passes the 210 MB limit and is listed as 4.
    for (std::size_t show = measure == MemoryMeasure::Resident ? RESIDENT_WARM_UP_SHOWS : 1; show < m_shows.size(); ++show)
    {
        if (static_cast<double>(EndBytes(m_shows[show].end, measure)) > limit)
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
    // Must follow the reading above, or the peak of the show just ended would be lost.
    ResetResidentPeak();
    HeapStatistics heap{};
    Memory::GetHeapStatistics(Memory::DefaultHeapId, &heap);
    reading.heapBytes = heap.total;
    reading.heapUsedBytes = heap.used;
    const struct mallinfo2 counts = mallinfo2();
    // Blocks the allocator maps on their own are counted in hblkhd, not in uordblks, so large
    // buffers need the sum.
    reading.mallocBytes = counts.uordblks + counts.hblkhd;
    return reading;
}
