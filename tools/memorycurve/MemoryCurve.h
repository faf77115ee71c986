#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// What a process holds at one moment: its resident pages as the system counts them (the most since the
// last such reading as well), the engine's DEFAULT heap (the pages it took, the bytes of its blocks in
// use) and the C library's allocator (the bytes it has handed out: the stand-ins' buffers).
struct MemoryReading
{
    std::uint64_t residentBytes = 0;
    std::uint64_t residentPeakBytes = 0;
    std::uint64_t heapBytes = 0;
    std::uint64_t heapUsedBytes = 0;
    std::uint64_t mallocBytes = 0;
};

// What the flatness of a run is judged by: the process's resident memory (each show after the warm-up
// against the highest peak of the warm-up's shows), the bytes in use of the engine's DEFAULT heap or the
// bytes the C library's allocator has handed out (each later show's end against the first show's end).
// The two counts of bytes in use are the ones to use where resident memory holds more than the program's
// own blocks: under the address sanitizer it also holds the sanitizer's quarantine of freed blocks, which
// grows for a long while whatever the program does; and in any build the heap's pages become resident as
// they are first touched, so resident memory climbs towards the pages the heap took for many shows
// without a byte more in use.
enum class MemoryMeasure
{
    Resident,
    HeapInUse,
    MallocInUse,
};

// One show of a run: the frame its score came in, the frame the main menu had loaded again after it,
// the memory then and the most the process held since the end of the show before (since the start for
// the first show).
struct ShowMemory
{
    std::int64_t scoreFrame = 0;
    std::int64_t endFrame = 0;
    MemoryReading end;
};

// The memory curve of the shows a run plays, from the run's transcript events (Transcript.h): a show
// ends with its score ("show score ..."); it is measured when the main menu has loaded after it ("state
// loaded MainMenuState"), and the reading starts the next show's peak.
//
//   MemoryCurve curve(&ReadProcessMemory);
//   transcript.AddListener([&](std::int64_t frame, std::string_view event) { curve.OnEvent(frame, event); });
//   ... the run ...
//   for (std::size_t show : curve.ShowsAboveBaseline(MemoryMeasure::Resident, 0.03)) ...
class MemoryCurve
{
public:
    // Reads the memory and starts the resident peak anew.
    using Reader = std::function<MemoryReading()>;

    explicit MemoryCurve(Reader reader) : m_reader(std::move(reader)) {}

    void OnEvent(std::int64_t frame, std::string_view event);
    const std::vector<ShowMemory>& GetShows() const { return m_shows; }
    // The first shows of a run, whose resident peaks together make the resident baseline: the engine's
    // heap takes its pages a segment (some 0.8 MB) at a time while the working set of all the games first
    // comes together, and a run's first show does not play every game; a segment taken in the second or
    // third show is no growth, though it alone lies beyond 3 % of a small program's first peak.
    static constexpr std::size_t RESIDENT_WARM_UP_SHOWS = 3;

    // What the later shows' ends are held to by the measure (bytes): the first show's end by a count of
    // bytes in use, or the highest resident peak of the warm-up's shows (of all shows when the run has no
    // more).
    double GetBaseline(MemoryMeasure measure) const;
    // The shows after the first (bytes in use) or after the warm-up (resident), numbered from 1, whose end
    // lies more than the tolerance (a fraction) above the measure's baseline.
    std::vector<std::size_t> ShowsAboveBaseline(MemoryMeasure measure, double tolerance) const;

private:
    Reader m_reader;
    // The frame of the latest show's score while the main menu has not loaded after it; 0 otherwise.
    std::int64_t m_scoreFrame = 0;
    std::vector<ShowMemory> m_shows;
};

// The reading of this process: resident memory from /proc/self, the heaps' statistics, the C library's
// counts; resets the resident peak.
MemoryReading ReadProcessMemory();
