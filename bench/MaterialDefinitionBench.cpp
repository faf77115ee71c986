#include "data/files/FileSystem.h"
#include "data/files/FileUtil.h"
#include "data/files/File.h"
#include "scene/materials/MaterialDefinitionCache.h"

#include <benchmark/benchmark.h>
#include <rapidxml/rapidxml.hpp>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Start-up's definition work on the sample data: listing "[MP]", reading every definition and parsing
// it through the cache, against RapidXML alone parsing the same texts from memory.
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
} // namespace

BENCHMARK(BM_DefinitionCacheStartup);
BENCHMARK(BM_RapidXmlParseDefinitions);
