/*
 * Generates one large configuration text and times scanning it, parsing it, loading it into
 * Settings and looking values up, with RapidXML alone as the yardstick. The text is built once and
 * shared; work that needs writable characters takes its own copy. The Settings benchmarks all use
 * the single Settings instance, so each clears it when done. The side-by-side benchmarks hand both
 * kinds of work to TimeInAlternatingTurns instead of looping themselves.
 */
#include "bench/AlternatingTurns.h"
#include "bench/CLibraryAllocator.h"
#include "data/files/File.h"
#include "data/xml/Settings.h"
#include "data/xml/XmlLineIndex.h"
#include "data/xml/XmlDocument.h"
#include "data/xml/XmlTextScan.h"

#include <benchmark/benchmark.h>
#include <rapidxml/rapidxml.hpp>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace
{
constexpr int kSections = 200;
constexpr int kEntries = 50;

// About 1 MB of configuration: sections of entries, each with a few attributes.
const std::string& LargeDocument()
{
    // Built on the first call and kept, so later benchmarks reuse the same text. Its 200 sections
    // of 50 entries give 10000 entries, each with an &amp; that the parser has to translate.
    static const std::string text = []() {
        std::string xml = "<Config>\n";
        for (int section = 0; section < kSections; ++section)
        {
            xml += "  <Section" + std::to_string(section) + " enabled=\"true\">\n";
            for (int entry = 0; entry < kEntries; ++entry)
            {
                xml += "    <Entry" + std::to_string(entry) + " width=\"" + std::to_string(entry * 3) +
                       "\" scale=\"1.25\" name=\"entry &amp; value\"/>\n";
            }
            xml += "  </Section" + std::to_string(section) + ">\n";
        }
        return xml + "</Config>\n";
    }();
    return text;
}

std::vector<std::string> Keys()
{
    // The steps 7 and 13 spread the look-ups over the document instead of following its order. For
    // i = 30 the key is Section10/Entry40/width. The pairs repeat after 200 keys, so the 1000 keys
    // visit 200 entries five times each.
    std::vector<std::string> keys;
    for (int i = 0; i < 1000; ++i)
    {
        const int section = (i * 7) % kSections;
        const int entry = (i * 13) % kEntries;
        keys.push_back("Section" + std::to_string(section) + "/Entry" + std::to_string(entry) + "/width");
    }
    return keys;
}

// A RapidXML document whose object and pool blocks come from the C library, as a program without the
// engine's heap would have them.
class CLibraryParser
{
public:
    CLibraryParser()
    {
        KeepCLibraryMemoryResident();
        // The object is constructed in a malloc block, so the destructor has to end its life by
        // hand and then free the block.
        m_parser = new (CheckedMalloc(sizeof(Parser))) Parser();
        // RapidXML requires the allocator to be set before anything is taken from its pool, so
        // this directly follows construction.
        m_parser->set_allocator(CheckedMalloc, std::free);
    }
    ~CLibraryParser()
    {
        // The document's destructor gives its pool blocks back through std::free, so it must run
        // before the object's own memory is released.
        m_parser->~Parser();
        std::free(m_parser);
    }
    CLibraryParser(const CLibraryParser&) = delete;
    CLibraryParser& operator=(const CLibraryParser&) = delete;

    rapidxml::xml_document<char>* operator->() const { return m_parser; }

private:
    using Parser = rapidxml::xml_document<char>;

    // RapidXML does not accept a null result from its allocation function, so failure is turned
    // into an exception.
    static void* CheckedMalloc(std::size_t size)
    {
        void* block = std::malloc(size);
        if (block == nullptr)
            throw std::bad_alloc();
        return block;
    }

    Parser* m_parser = nullptr;
};

// The document's parse of the text: a private copy of it, parsed in place.
void ParseDocument(const std::string& text)
{
    std::unique_ptr<XmlDocument> document(XmlDocument::FromTextCopy(text.c_str()));
    benchmark::DoNotOptimize(document->GetRoot());
}

// The same work with RapidXML alone: a private copy of the text into the buffer, then parsing in place.
void ParseWithRapidXml(const std::string& text, std::vector<char>& buffer)
{
    // The extra character is the terminator the parser stops at, so the buffer must hold
    // text.size() + 1 characters. Parsing writes terminators and translated entities into the
    // buffer, which is why each pass needs a new copy. The nodes point into it, so it must outlive
    // the parser.
    std::memcpy(buffer.data(), text.c_str(), text.size() + 1);
    CLibraryParser parser;
    parser->parse<rapidxml::parse_default>(buffer.data());
    benchmark::DoNotOptimize(parser->first_node());
}

// A settings load: the file read whole into a private copy, then parsed as a document.
void LoadSettings(Settings& settings, std::string& text)
{
    // Clearing first makes every load start from empty settings, not from those of the previous
    // pass.
    settings.Clear();
    File file;
    file.OpenMemory(text.data(), static_cast<std::uint32_t>(text.size()), false);
    settings.Load(file);
}

void BM_XmlDocumentParse(benchmark::State& state)
{
    const std::string& text = LargeDocument();
    for (auto _ : state)
        ParseDocument(text);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_RapidXmlParse(benchmark::State& state)
{
    const std::string& text = LargeDocument();
    // Allocated once, so a pass pays for the copy into the buffer but not for its allocation.
    std::vector<char> buffer(text.size() + 1);
    for (auto _ : state)
        ParseWithRapidXml(text, buffer);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The document's parse and RapidXML's, and a settings load and RapidXML's parse, in alternating turns:
// their ratios do not move with the machine.
void BM_ParseSideBySide(benchmark::State& state)
{
    const std::string& text = LargeDocument();
    std::vector<char> buffer(text.size() + 1);
    TimeInAlternatingTurns(
        state, "document", "rapidxml", 1, [&] { ParseDocument(text); }, [&] { ParseWithRapidXml(text, buffer); });
}

void BM_SettingsLoadSideBySide(benchmark::State& state)
{
    Settings& settings = *Settings::Instance();
    // A copy of its own, because LoadSettings needs writable characters and the shared document is
    // const.
    std::string text = LargeDocument();
    std::vector<char> buffer(text.size() + 1);
    TimeInAlternatingTurns(
        state, "settings", "rapidxml", 1, [&] { LoadSettings(settings, text); },
        [&] { ParseWithRapidXml(text, buffer); });
    settings.Clear();
}

// The pass over the text that precedes parsing (lines, elements, nesting), alone.
void BM_XmlTextScan(benchmark::State& state)
{
    const std::string& text = LargeDocument();
    // One index serves all passes and is handed to the scan again each time.
    XmlLineIndex lines;
    for (auto _ : state)
        benchmark::DoNotOptimize(ScanXmlText(text.c_str(), text.size(), XML_MAXIMUM_NESTING_DEPTH, lines).elementCount);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_SettingsLoad(benchmark::State& state)
{
    Settings& settings = *Settings::Instance();
    std::string text = LargeDocument();
    for (auto _ : state)
        LoadSettings(settings, text);
    settings.Clear();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_SettingsGetInt(benchmark::State& state)
{
    Settings& settings = *Settings::Instance();
    // Clearing and loading happen before the timed loop, as does building the keys, so only the
    // GetInt calls are measured.
    settings.Clear();
    std::string text = LargeDocument();
    File file;
    file.OpenMemory(text.data(), static_cast<std::uint32_t>(text.size()), false);
    settings.Load(file);
    const std::vector<std::string> keys = Keys();
    for (auto _ : state)
    {
        for (const std::string& key : keys)
            benchmark::DoNotOptimize(settings.GetInt(key.c_str()));
    }
    // An item is one look-up, so a pass counts 1000; the RapidXML look-ups are counted the same
    // way.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * keys.size()));
    settings.Clear();
}

// The same look-ups as a direct walk over RapidXML's nodes, with the key already split.
void BM_RapidXmlLookup(benchmark::State& state)
{
    std::vector<char> buffer(LargeDocument().begin(), LargeDocument().end());
    // The terminator is added before parsing, because growing the vector later could move the
    // characters that the nodes point to.
    buffer.push_back('\0');
    CLibraryParser parser;
    parser->parse<rapidxml::parse_default>(buffer.data());
    const std::vector<std::string> keys = Keys();
    struct Split
    {
        std::string section, entry, attribute;
    };
    std::vector<Split> splits;
    for (const std::string& key : keys)
    {
        // For Section10/Entry40/width the slashes are at 9 and 17, so the middle part starts at 10
        // and is 17 - 9 - 1 = 7 characters long.
        const std::size_t first = key.find('/');
        const std::size_t second = key.find('/', first + 1);
        splits.push_back({key.substr(0, first), key.substr(first + 1, second - first - 1), key.substr(second + 1)});
    }
    for (auto _ : state)
    {
        for (const Split& split : splits)
        {
            // The first first_node() gives the Config element; the named calls then compare names
            // child by child, so later sections cost more. The results are used without a null
            // check because Keys() stays within the sections and entries that LargeDocument()
            // writes.
            const rapidxml::xml_node<char>* section = parser->first_node()->first_node(split.section.c_str());
            const rapidxml::xml_node<char>* entry = section->first_node(split.entry.c_str());
            benchmark::DoNotOptimize(entry->first_attribute(split.attribute.c_str())->value());
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * keys.size()));
}
} // namespace

BENCHMARK(BM_XmlDocumentParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RapidXmlParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseSideBySide)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingsLoadSideBySide)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlTextScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingsLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingsGetInt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RapidXmlLookup)->Unit(benchmark::kMicrosecond);
