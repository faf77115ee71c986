// Loading a Flash movie of the generated sample data (the main menu's) into the player and unloading it,
// against copying the same bytes in memory (into a buffer on the C library's allocator), in alternating
// turns. "ratio" is the copy's time over the load's.
#include "bench/AlternatingTurns.h"
#include "bench/CLibraryAllocator.h"
#include "bench/HeadlessDevice.h"
#include "data/files/FileSystem.h"
#include "platform/swf/SwfStandIn.h"
#include "ui/flash/FlashFile.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{
using Bytes = std::vector<char, CLibraryAllocator<char>>;

constexpr const char* kMovie = "[PP]/Common/Gui/menu/MainMenu.swf";
constexpr const char* kMovieFile = VELMORA_SAMPLE_DATA_DIR "/DvdPc/Common/Gui/menu/MainMenu.swf";

void BM_LoadFlashMovieAgainstCopyingItsBytes(benchmark::State& state)
{
    SwfStandIn::Restore();
    HeadlessDevice device;
    FileSystem::GetInstance()->AddShortcut("[PP]", VELMORA_SAMPLE_DATA_DIR "/DvdPc");
    FlashFile::CreateHeap();
    FlashFile::Initialize();
    std::ifstream stream(kMovieFile, std::ios::binary);
    const Bytes bytes(std::istreambuf_iterator<char>(stream), (std::istreambuf_iterator<char>()));
    Bytes copy(bytes.size());
    if (FlashFile* movie = FlashFile::Load(kMovie); movie != nullptr)
        FlashFile::Unload(movie);
    else
        state.SkipWithError("the movie does not load");
    TimeInAlternatingTurns(
        state, "load", "copy", 1.0,
        [] {
            FlashFile* movie = FlashFile::Load(kMovie);
            benchmark::DoNotOptimize(movie);
            FlashFile::Unload(movie);
        },
        [&] {
            std::memcpy(copy.data(), bytes.data(), bytes.size());
            benchmark::DoNotOptimize(copy.data());
            benchmark::ClobberMemory();
        });
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
    FlashFile::Shutdown();
    FlashFile::DestroyHeap();
    FileSystem::GetInstance()->RemoveShortcut("[PP]");
    SwfStandIn::Restore();
}
} // namespace

BENCHMARK(BM_LoadFlashMovieAgainstCopyingItsBytes)->Unit(benchmark::kMicrosecond);
