#include "data/files/FileSystem.h"
#include "data/files/FileUtil.h"
#include "data/files/File.h"
#include "scene/materials/MaterialDefinitionCache.h"

#include <benchmark/benchmark.h>
#include <rapidxml/rapidxml.hpp>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Start-up's definition work on the sample data: listing "[MP]", reading every definition and parsing
// it through the cache, against RapidXML alone parsing the same texts from memory. The cache's parse
// step alone, and listing, reading and parsing without the engine's file layer, show where the time goes.
namespace
{
void UseSampleDefinitions()
{
    static const bool installed = []() {
        FileSystem::GetInstance()->AddShortcut("[MP]", VELMORA_SAMPLE_DATA_DIR "/DvdPc/Common/Materials/Definitions");
        return true;
    }();
    static_cast<void>(installed);
}

// The definitions' texts, read once.
const std::vector<std::string>& Texts()
{
    static const std::vector<std::string> texts = []() {
        UseSampleDefinitions();
        std::vector<String> paths;
        FileUtil::FindFiles(paths, "[MP]", MaterialDefinitionCache::FILE_PATTERN, true, FindKind::Files, true);
        std::vector<std::string> read;
        for (const String& path : paths)
        {
            File file(path, FileMode::Read);
            std::string text(file.GetSize(), '\0');
            file.Read(text.data(), static_cast<std::uint32_t>(text.size()));
            read.push_back(text);
        }
        return read;
    }();
    return texts;
}

std::int64_t TotalBytes()
{
    std::int64_t bytes = 0;
    for (const std::string& text : Texts())
        bytes += static_cast<std::int64_t>(text.size());
    return bytes;
}

void BM_DefinitionCacheStartup(benchmark::State& state)
{
    UseSampleDefinitions();
    for (auto _ : state)
    {
        MaterialDefinitionCache cache;
        cache.LoadDirectory("[MP]");
        cache.LoadAllTexts();
        cache.ParseAll();
        benchmark::DoNotOptimize(cache.GetCount());
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes());
}

void BM_RapidXmlParseDefinitions(benchmark::State& state)
{
    const std::vector<std::string>& texts = Texts();
    std::vector<char> buffer;
    for (auto _ : state)
    {
        for (const std::string& text : texts)
        {
            // A private copy of the text, parsed in place, as the cache does.
            buffer.assign(text.c_str(), text.c_str() + text.size() + 1);
            auto parser = std::make_unique<rapidxml::xml_document<char>>();
            parser->parse<rapidxml::parse_default>(buffer.data());
            benchmark::DoNotOptimize(parser->first_node());
        }
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes());
}
// The cache's parse step alone, over texts it has read already: a copy of each text parsed into a
// document, the comparable share of the reference above.
void BM_DefinitionCacheParse(benchmark::State& state)
{
    UseSampleDefinitions();
    MaterialDefinitionCache cache;
    cache.LoadDirectory("[MP]");
    cache.LoadAllTexts();
    for (auto _ : state)
    {
        cache.FreeAllDocuments();
        cache.ParseAll();
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes());
}

// The floor the operating system sets: listing the folder, reading and parsing each file with the
// standard library and RapidXML, without the engine's file layer.
void BM_PlainListReadParse(benchmark::State& state)
{
    const std::string folder = VELMORA_SAMPLE_DATA_DIR "/DvdPc/Common/Materials/Definitions";
    const std::string suffix = ".material.xml";
    std::vector<char> buffer;
    for (auto _ : state)
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        {
            const std::string name = entry.path().filename().string();
            if (!entry.is_regular_file() || name.size() < suffix.size() ||
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            std::FILE* file = std::fopen(entry.path().c_str(), "rb");
            if (file == nullptr)
                continue;
            buffer.assign(static_cast<std::size_t>(entry.file_size()) + 1, '\0');
            const std::size_t read = std::fread(buffer.data(), 1, buffer.size() - 1, file);
            std::fclose(file);
            buffer[read] = '\0';
            auto parser = std::make_unique<rapidxml::xml_document<char>>();
            parser->parse<rapidxml::parse_default>(buffer.data());
            benchmark::DoNotOptimize(parser->first_node());
        }
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes());
}
} // namespace

BENCHMARK(BM_DefinitionCacheStartup);
BENCHMARK(BM_RapidXmlParseDefinitions);
BENCHMARK(BM_DefinitionCacheParse);
BENCHMARK(BM_PlainListReadParse);
