// Streaming a 10 MB sound file through the Sndlib read callback (its prefix from memory, the rest from
// the file) against reading the same file directly with File::Read, in the same chunk sizes.
#include "audio/engine/SoundEngine.h"
#include "audio/engine/SoundStreamData.h"
#include "data/files/File.h"
#include "data/files/FileSystem.h"
#include "platform/sndlib/SndlibStandIn.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
constexpr std::uint32_t kFileBytes = 10 * 1024 * 1024;

// The engine on the Sndlib driver with one loaded stream of kFileBytes in a temporary folder.
class StreamedFile
{
public:
    StreamedFile() : m_folder(std::filesystem::temp_directory_path() / "velmora_sndlib_stream_bench")
    {
        std::filesystem::create_directories(m_folder);
        // The temporary stream closes at the end of this statement, so the whole file is on disk
        // before LoadStream opens it. Its content is one repeated byte, without a wave header.
        std::ofstream(m_folder / "stream.wav", std::ios::binary) << std::string(kFileBytes, '\x5A');
        // The shortcut has to exist before LoadStream below, whose path starts with it.
        FileSystem::GetInstance()->AddShortcut("[BENCH]", String((m_folder.string() + "/").c_str()));
        SoundEngine& engine = *SoundEngine::GetInstance();
        engine.Initialize(SoundEngine::DRIVER_SNDLIB, 1);
        m_data = engine.LoadStream("[BENCH]/stream.wav");
    }

    ~StreamedFile()
    {
        // Teardown runs backwards: the stream is released while the engine still runs, and the
        // folder goes last.
        m_data->Release();
        SoundEngine::GetInstance()->Shutdown();
        FileSystem::GetInstance()->RemoveShortcut("[BENCH]");
        std::filesystem::remove_all(m_folder);
    }

    const String& GetPath() const { return m_data->GetPath(); }

private:
    std::filesystem::path m_folder;
    SoundStreamData* m_data = nullptr;
};

StreamedFile& Streamed()
{
    // Built on the first call and shared by both benchmarks and all chunk sizes. That call comes
    // before the timed loops, so writing and loading the file is not measured.
    static StreamedFile file;
    return file;
}

void BM_SndlibReadCallback(benchmark::State& state)
{
    const String& path = Streamed().GetPath();
    const SndlibStandIn::FileCallbacks callbacks = SndlibStandIn::GetFileCallbacks();
    std::vector<char> chunk(static_cast<std::size_t>(state.range(0)));
    void* file = nullptr;
    callbacks.open(path.GetCString(), &file);
    for (auto _ : state)
    {
        // Without the rewind, every pass after the first would start at the end of the file and
        // read nothing.
        callbacks.seek(file, 0, 0);
        // With full chunks of 4096 bytes a pass takes 2560 reads, with 65536 bytes 160, plus the
        // one that returns 0 and ends the loop.
        while (callbacks.read(file, chunk.data(), static_cast<std::uint32_t>(chunk.size())) > 0)
            benchmark::DoNotOptimize(chunk.data());
    }
    callbacks.close(file);
    // Multiplied in 64 bits, as 410 passes already exceed 32.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFileBytes);
}
BENCHMARK(BM_SndlibReadCallback)->Arg(4096)->Arg(65536);

void BM_FileReadDirect(benchmark::State& state)
{
    File file(Streamed().GetPath(), FileMode::Read);
    std::vector<char> chunk(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
    {
        file.Seek(0, SeekOrigin::Begin);
        while (file.Read(chunk.data(), static_cast<std::uint32_t>(chunk.size())) > 0)
            benchmark::DoNotOptimize(chunk.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFileBytes);
}
// Same sizes as for the callback, so that the results compare pair by pair.
BENCHMARK(BM_FileReadDirect)->Arg(4096)->Arg(65536);
} // namespace
