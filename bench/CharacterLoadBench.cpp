// Loading the sample character as a scene that shows it does, against copying the same files' bytes
// in memory (into a buffer on the C library's allocator), in alternating turns: its model file through
// the model resource manager, its state graph, the graph's animations bound to their files, and the
// graph instantiated on the model. "ratio" is the copy's time over the load's: the share of the wait
// that is reading bytes at all.
#include "bench/AlternatingTurns.h"
#include "bench/CLibraryAllocator.h"
#include "data/files/FileSystem.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/Gr2ResourceManager.h"
#include "models/gr2/Gr2Startup.h"
#include "models/gr2/StateGraphData.h"
#include "models/gr2/StateGraphFile.h"
#include "models/sampling/StateGraphSampler.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{
using Bytes = std::vector<char, CLibraryAllocator<char>>;

constexpr const char* kCharacterFolder = VELMORA_SAMPLE_DATA_DIR "/DvdPc/Common/Characters";
constexpr const char* kModelFile = "[CHARP]/SchoolTeacher/SchoolTeacher.gr2";
constexpr const char* kGraphFile = "[CHARP]/Animation/SchoolTeacher/General/SchoolTeacherGeneral.gsf";
constexpr const char* kAnimationFolder = "[CHARP]/Animation/SchoolTeacher/General/";
constexpr const char* kAnimationSet = "Base";
// The files the load reads, below the character folder.
constexpr const char* kFilesRead[] = {"/SchoolTeacher/SchoolTeacher.gr2",
                                      "/Animation/SchoolTeacher/General/SchoolTeacherGeneral.gsf",
                                      "/Animation/SchoolTeacher/General/SchoolTeacherGeneral.gr2"};

Bytes ReadWhole(const char* path)
{
    std::ifstream stream(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// The character on screen: every file loaded, released again at the end of the turn.
bool LoadCharacter()
{
    Gr2ResourceManager& manager = *Gr2ResourceManager::GetInstance();
    Gr2File* modelFile = manager.LoadFile(kModelFile);
    StateGraphFile* graphFile = manager.LoadStateGraphFile(kGraphFile);
    if (modelFile == nullptr || graphFile == nullptr)
        return false;
    const ModelData model = modelFile->GetModel(0);
    modelFile->Release();
    StateGraphData* data = graphFile->CreateStateGraphData();
    graphFile->Release();
    const bool bound = data->BindAnimations({}, kAnimationFolder, kAnimationSet);
    {
        StateGraphSampler sampler(*data, model, kAnimationSet);
        benchmark::DoNotOptimize(&sampler);
    }
    data->Release();
    return bound;
}

void BM_LoadCharacterAgainstCopyingItsBytes(benchmark::State& state)
{
    FileSystem::GetInstance()->AddShortcut("[CHARP]", kCharacterFolder);
    InitializeGr2();
    std::vector<Bytes> files;
    std::size_t total = 0;
    for (const char* file : kFilesRead)
    {
        files.push_back(ReadWhole((std::string(kCharacterFolder) + file).c_str()));
        total += files.back().size();
    }
    Bytes copy(total);
    if (!LoadCharacter())
        state.SkipWithError("the sample character does not load");
    TimeInAlternatingTurns(
        state, "load", "copy", 1.0, [] { LoadCharacter(); },
        [&] {
            char* at = copy.data();
            for (const Bytes& file : files)
            {
                std::memcpy(at, file.data(), file.size());
                at += file.size();
            }
            benchmark::DoNotOptimize(copy.data());
            benchmark::ClobberMemory();
        });
    state.counters["file_bytes"] = static_cast<double>(total);
    RestoreGr2RuntimeDefaults();
    FileSystem::GetInstance()->RemoveShortcut("[CHARP]");
}
} // namespace

BENCHMARK(BM_LoadCharacterAgainstCopyingItsBytes)->Unit(benchmark::kMicrosecond);
