/*
 * Checks the cache that maps resolved file paths to material definitions and takes them through
 * three states: registered, text read and document parsed. The fixture puts files in a temporary
 * folder reached through the shortcut "[MP]". Tests then drive the cache in bulk or through
 * Find(), which does whatever steps an entry still lacks. Captured log lines and document pointers
 * show which work was done and that it was not repeated. Other tests cover broken, absent and
 * short files, freeing, concurrent lookups and the scene services that own the global cache.
 */
#include "data/files/FileSystem.h"
#include "data/xml/XmlDocument.h"
#include "scene/materials/MaterialDefinition.h"
#include "scene/materials/MaterialDefinitionCache.h"
#include "scene/services/SceneServicesImplementation.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/data/files/WrappingFileDevice.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace
{
// 103 bytes: not a multiple of the read alignment.
constexpr const char* kWood =
    "<MaterialDefinition name=\"Wood\"><Shader name=\"PhongShader\"/><ShaderMaterial name=\"Wood\"/></MaterialDefinition>";
constexpr const char* kStone = "<MaterialDefinition name=\"Stone\"><Shader name=\"TerrainShader\"/></MaterialDefinition>";
// The buffer address and the padded length are both checked against this value, so it has to agree
// with the alignment the cache reads with.
constexpr std::uintptr_t kReadAlignment = 32;

// Definitions in a folder that "[MP]" stands for while the test runs.
class MaterialDefinitionCacheTest : public ::testing::Test
{
protected:
    // The folder and the cache are members, so they exist before this body runs and outlive the
    // destructor's body. The shortcut therefore never stands for a deleted folder.
    MaterialDefinitionCacheTest() { FileSystem::GetInstance()->AddShortcut("[MP]", m_folder.Path().string().c_str()); }
    ~MaterialDefinitionCacheTest() override { FileSystem::GetInstance()->RemoveShortcut("[MP]"); }

    static String Resolved(const char* path) { return FileSystem::GetInstance()->ResolvePath(path); }
    static std::string ResolvedText(const char* path) { return Resolved(path).GetCString(); }

    // Looks an entry up without loading it. Entries are keyed by resolved path, so the shortcut
    // has to be expanded first, whereas Find() takes the path unresolved.
    const MaterialDefinition* Entry(const char* path) const { return m_cache.GetDefinition(Resolved(path)); }

    // The captured messages without the file system's "Open filename=" lines.
    static std::vector<std::string> Messages(const CapturedLog& log)
    {
        std::vector<std::string> messages;
        for (const std::string& message : log.Messages())
        {
            if (message.rfind("Open filename=", 0) != 0)
                messages.push_back(message);
        }
        return messages;
    }

    static const char* ShaderOf(const XmlDocument* document)
    {
        // Expects a parsed document with a Shader element. Callers assert that the document is not
        // null first.
        return document->GetRoot()->FindChild("Shader")->GetAttribute("name");
    }

    TemporaryFolder m_folder;
    MaterialDefinitionCache m_cache;
};
} // namespace

TEST_F(MaterialDefinitionCacheTest, LoadDirectoryRegistersEveryDefinitionOfTheFolderWithoutReadingIt)
{
    // Two of the four files count: the name must end in ".material.xml", which leaves out the
    // notes and the backup, and subfolders are searched too.
    m_folder.WriteFile("Wood.material.xml", kWood);
    m_folder.WriteFile("Rocks/Stone.material.xml", kStone);
    m_folder.WriteFile("Notes.xml", "<Notes/>");
    m_folder.WriteFile("Wood.material.xml.bak", kWood);

    CapturedLog log;
    m_cache.LoadDirectory("[MP]");

    const std::string folder = ResolvedText("[MP]");
    const std::vector<std::string> messages = Messages(log);
    // One opening line, one line for each of the two definitions and one closing line. The
    // assertion also protects the iterator arithmetic below.
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages.front(), "Loading 2 definitions from '[MP]' ('" + folder + "')...");
    // Compared without order, since the order in which a folder lists its files is not fixed.
    EXPECT_THAT(std::vector<std::string>(messages.begin() + 1, messages.end() - 1),
                UnorderedElementsAre("Definition '" + ResolvedText("[MP]/Wood.material.xml") + "' loaded...",
                                     "Definition '" + ResolvedText("[MP]/Rocks/Stone.material.xml") + "' loaded..."));
    EXPECT_EQ(messages.back(), "2 definitions loaded from '[MP]' ('" + folder + "').");
    EXPECT_EQ(m_cache.GetCount(), 2);
    ASSERT_NE(Entry("[MP]/Wood.material.xml"), nullptr);
    // Registering alone leaves the entry with neither text nor document. Both come later, from the
    // bulk calls or from Find().
    EXPECT_FALSE(Entry("[MP]/Wood.material.xml")->HasText());
    EXPECT_EQ(Entry("[MP]/Wood.material.xml")->GetDocument(), nullptr);
}

TEST_F(MaterialDefinitionCacheTest, TextsAreReadWholeIntoZeroPaddedAlignedBuffersAndParsedOnce)
{
    m_folder.WriteFile("Wood.material.xml", kWood);
    m_folder.WriteFile("Empty.material.xml", "");
    m_cache.LoadDirectory("[MP]");
    m_cache.LoadAllTexts();

    const MaterialDefinition* wood = Entry("[MP]/Wood.material.xml");
    const std::uint32_t size = static_cast<std::uint32_t>(std::string(kWood).size());
    ASSERT_TRUE(wood->HasText());
    // The reported size is that of the file, without the padding.
    EXPECT_EQ(wood->GetSize(), size);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wood->GetText()) % kReadAlignment, 0u);
    EXPECT_EQ(std::string(wood->GetText(), size), kWood);
    // Rounds up to the next multiple of 32: a text of 40 bytes would give 71 / 32 = 2 blocks, so
    // 64.
    const std::uint32_t readLength = (size + kReadAlignment - 1) / kReadAlignment * kReadAlignment;
    // Everything from the end of the text up to and including the byte after the padded length
    // must be zero. For 40 bytes that is 64 + 1 - 40 = 25 zeros, so the text ends in a zero even
    // when its size is an exact multiple of 32.
    EXPECT_EQ(std::string(wood->GetText() + size, readLength + 1 - size), std::string(readLength + 1 - size, '\0'));
    ASSERT_TRUE(Entry("[MP]/Empty.material.xml")->HasText());
    // An empty file still gets a buffer holding a terminator, so HasText() tells "read but empty"
    // from "not read".
    EXPECT_EQ(Entry("[MP]/Empty.material.xml")->GetText()[0], '\0');

    m_cache.ParseAll();
    const XmlDocument* document = wood->GetDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_STREQ(ShaderOf(document), "PhongShader");
    // The retained text is the file's, not the parser's working copy.
    EXPECT_EQ(std::string(wood->GetText(), size), kWood);

    CapturedLog log;
    m_cache.ParseAll();
    // The same pointer shows that the second ParseAll() did not parse again. The backslash
    // spelling resolves to the same key, so it finds this entry instead of registering another.
    EXPECT_EQ(m_cache.Find("[MP]/Wood.material.xml"), document);
    EXPECT_EQ(m_cache.Find("[MP]\\Wood.material.xml"), document);
    EXPECT_FALSE(log.Contains("not loaded"));
}

TEST_F(MaterialDefinitionCacheTest, FindRegistersAndParsesAnUnlistedDefinitionOnce)
{
    m_folder.WriteFile("Late.material.xml", kStone);
    CapturedLog log;
    const XmlDocument* document = m_cache.Find("[MP]/Late.material.xml");
    ASSERT_NE(document, nullptr);
    EXPECT_STREQ(ShaderOf(document), "TerrainShader");
    // The message names the path as the caller gave it, not the resolved one.
    EXPECT_THAT(Messages(log), ElementsAre("Definition '[MP]/Late.material.xml' not loaded, loading it now..."));

    // From here on the log holds just what the second lookup writes, which must be nothing.
    log.Clear();
    EXPECT_EQ(m_cache.Find("[MP]/Late.material.xml"), document);
    EXPECT_TRUE(Messages(log).empty());
    EXPECT_EQ(m_cache.GetCount(), 1);
}

TEST_F(MaterialDefinitionCacheTest, EachResolvedPathHasOneEntry)
{
    m_folder.WriteFile("Wood.material.xml", kWood);
    m_folder.WriteFile("Stone.material.xml", kStone);
    // Registers and parses one file before the folder is listed, so LoadDirectory() meets an entry
    // that already exists.
    const XmlDocument* early = m_cache.Find("[MP]/Wood.material.xml");
    ASSERT_NE(early, nullptr);

    // Listing twice must not add entries or replace any: two files give a count of 2. Replacing
    // the entry would also leave callers with a dangling document pointer.
    m_cache.LoadDirectory("[MP]");
    m_cache.LoadDirectory("[MP]");
    m_cache.ParseAll();
    EXPECT_EQ(m_cache.GetCount(), 2);
    // The entry registered first keeps its document.
    EXPECT_EQ(m_cache.Find("[MP]/Wood.material.xml"), early);
}

TEST_F(MaterialDefinitionCacheTest, MalformedDefinitionsGiveNoDocumentAndAreReportedAtEveryFind)
{
    const char* const malformed[] = {
        "<MaterialDefinition name=\"Open\">",
        "<MaterialDefinition><Shader></MaterialDefinition>",
        "<MaterialDefinition name=\"x><Shader/></MaterialDefinition>",
        "just some text",
        "",
        "<!-- only a comment -->",
    };
    // The cases are unclosed or wrongly nested elements, an unfinished attribute, and inputs with
    // no root element at all.
    for (const char* text : malformed)
    {
        SCOPED_TRACE(text);
        m_folder.WriteFile("Broken.material.xml", text);
        // A new cache for each text, because the file name stays the same and a cache that already
        // held the previous text would not read the new one.
        MaterialDefinitionCache cache;
        const std::string report = "Malformed material definition file '" + ResolvedText("[MP]/Broken.material.xml") + "'";
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            // A new log for each attempt, so the second report cannot be mistaken for the first.
            // The last message is compared because the first attempt also logs that it is loading.
            CapturedLog log;
            EXPECT_EQ(cache.Find("[MP]/Broken.material.xml"), nullptr);
            EXPECT_EQ(Messages(log).back(), report);
        }
        // The text stays for the next attempt.
        EXPECT_TRUE(cache.GetDefinition(Resolved("[MP]/Broken.material.xml"))->HasText());
    }
}

// Failing to open is kept apart from being malformed. The entry stays registered without a text,
// and the bulk calls and a later Find() must cope with it.
TEST_F(MaterialDefinitionCacheTest, ADefinitionThatDoesNotOpenGivesNoDocument)
{
    CapturedLog log;
    EXPECT_EQ(m_cache.Find("[MP]/Absent.material.xml"), nullptr);
    EXPECT_FALSE(log.Contains("Malformed"));
    m_cache.LoadAllTexts();
    m_cache.ParseAll();
    EXPECT_FALSE(Entry("[MP]/Absent.material.xml")->HasText());
    EXPECT_EQ(m_cache.Find("[MP]/Absent.material.xml"), nullptr);
}

namespace
{
// A file that claims eight bytes more than it holds, as one that shrank between its size and its read.
class ShrinkingFile final : public ForwardingFile
{
public:
    using ForwardingFile::ForwardingFile;
    // Makes the reader ask for more bytes than the file can deliver, so the read comes back short.
    std::uint32_t GetSize() const override { return ForwardingFile::GetSize() + 8; }
};
using ShrinkingDevice = WrappingFileDevice<ShrinkingFile>;

// Opens the files through the shrinking device while it lives.
struct ShrinkingFiles
{
    // Turning the device on is a static switch, so it affects every test in the process until the
    // destructor turns it off again.
    ShrinkingFiles()
    {
        ShrinkingDevice::Add(1000);
        ShrinkingDevice::s_active = true;
    }
    ~ShrinkingFiles() { ShrinkingDevice::s_active = false; }
};
} // namespace

TEST_F(MaterialDefinitionCacheTest, AFileReadShortIsLeftWithoutTextAndNotReportedByTheCache)
{
    m_folder.WriteFile("Wood.material.xml", kWood);
    // Created after the file is written, so the file itself is complete and only the cache's read
    // goes through the device.
    const ShrinkingFiles shrinking;
    CapturedLog log;
    EXPECT_EQ(m_cache.Find("[MP]/Wood.material.xml"), nullptr);
    EXPECT_FALSE(Entry("[MP]/Wood.material.xml")->HasText());
    // The loading line is the only one: a short read must not also be reported as a malformed
    // definition.
    EXPECT_THAT(Messages(log), ElementsAre("Definition '[MP]/Wood.material.xml' not loaded, loading it now..."));
}

TEST_F(MaterialDefinitionCacheTest, DocumentsAndTextsCanBeFreedApart)
{
    m_folder.WriteFile("Wood.material.xml", kWood);
    m_cache.LoadDirectory("[MP]");
    m_cache.ParseAll();
    // The entry stays in place while its text and document are freed, so this pointer can be used
    // throughout the test.
    const MaterialDefinition* wood = Entry("[MP]/Wood.material.xml");

    m_cache.FreeAllTexts();
    EXPECT_FALSE(wood->HasText());
    EXPECT_EQ(wood->GetSize(), 0u);
    // The document does not depend on the text buffer. Find() returns it without reading the file
    // again, as the missing text afterwards shows.
    const XmlDocument* document = m_cache.Find("[MP]/Wood.material.xml");
    ASSERT_NE(document, nullptr);
    EXPECT_FALSE(wood->HasText());

    m_cache.FreeAllDocuments();
    EXPECT_EQ(wood->GetDocument(), nullptr);
    m_cache.LoadAllTexts();
    EXPECT_TRUE(wood->HasText());
    // With the document gone but the text read again, Find() has to parse a new one. The earlier
    // pointer is dead since FreeAllDocuments().
    document = m_cache.Find("[MP]/Wood.material.xml");
    ASSERT_NE(document, nullptr);
    EXPECT_STREQ(ShaderOf(document), "PhongShader");
}

TEST_F(MaterialDefinitionCacheTest, RemoveAllReportsEveryEntryInKeyOrder)
{
    // Written in the order B, A so that a report in order of creation would fail the test.
    m_folder.WriteFile("B.material.xml", kWood);
    m_folder.WriteFile("A.material.xml", kStone);
    m_cache.LoadDirectory("[MP]");
    m_cache.ParseAll();

    CapturedLog log;
    m_cache.RemoveAll();
    EXPECT_THAT(Messages(log),
                ElementsAre("Removing all definitions, 2 definitions...",
                            "Removing definition '" + ResolvedText("[MP]/A.material.xml") + "'...",
                            "Removing definition '" + ResolvedText("[MP]/B.material.xml") + "'...",
                            "All definitions removed."));
    EXPECT_EQ(m_cache.GetCount(), 0);
}

// Materials load on loader threads: definitions the folder did not hold are registered from several
// threads at once.
TEST_F(MaterialDefinitionCacheTest, ThreadsFindingUnlistedDefinitionsShareOneEntryEach)
{
    constexpr int kFiles = 8;
    constexpr int kThreads = 4;
    for (int i = 0; i < kFiles; ++i)
        m_folder.WriteFile("D" + std::to_string(i) + ".material.xml", kWood);
    CapturedLog log;
    // Sized in full beforehand, so each thread writes to elements of its own and nothing is
    // reallocated. No lock is needed for the results.
    std::vector<std::vector<const XmlDocument*>> found(kThreads, std::vector<const XmlDocument*>(kFiles));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        // The thread number is captured by value because the loop variable changes while the
        // threads run.
        threads.emplace_back([this, t, &found]() {
            for (int i = 0; i < kFiles; ++i)
            {
                // Each thread starts one file further on: thread 3 takes 3, 4, 5, 6, 7, 0, 1, 2.
                // Every file is thus looked up by all four threads, at shifting moments.
                const int file = (i + t) % kFiles;
                found[t][file] = m_cache.Find(String(("[MP]/D" + std::to_string(file) + ".material.xml").c_str()));
            }
        });
    }
    // The results may be read only after all threads have ended.
    for (std::thread& thread : threads)
        thread.join();

    // Eight entries and equal pointers mean that threads meeting at one path got the same entry
    // and the same document, not one each.
    EXPECT_EQ(m_cache.GetCount(), kFiles);
    for (int i = 0; i < kFiles; ++i)
    {
        ASSERT_NE(found[0][i], nullptr);
        for (int t = 1; t < kThreads; ++t)
            EXPECT_EQ(found[t][i], found[0][i]);
    }
}

TEST_F(MaterialDefinitionCacheTest, SceneServicesLoadIntoANewCacheAndDeleteIt)
{
    m_folder.WriteFile("Wood.material.xml", kWood);
    // Publishes the fixture's own cache first, to see that the services put a new one in its
    // place.
    MaterialDefinitionCache::SetInstance(&m_cache);
    SceneServicesImplementation scene;

    scene.LoadMaterialDefinitions("[MP]");
    MaterialDefinitionCache* loaded = MaterialDefinitionCache::GetInstance();
    if (loaded == &m_cache)
    {
        // Withdraws the pointer before the test gives up, since m_cache dies with the fixture.
        // FAIL() returns at once, so DeleteMaterialDefinitions() is not reached and cannot delete
        // a cache that was not made with new.
        MaterialDefinitionCache::SetInstance(nullptr);
        FAIL() << "a cache published before start-up is not reused";
    }
    // The definitions went into the new cache and left the old one empty.
    EXPECT_EQ(m_cache.GetCount(), 0);
    EXPECT_EQ(loaded->GetCount(), 1);
    const MaterialDefinition* wood = loaded->GetDefinition(Resolved("[MP]/Wood.material.xml"));
    ASSERT_NE(wood, nullptr);
    EXPECT_NE(wood->GetDocument(), nullptr) << "read and parsed";

    // Deletes the cache and clears the global pointer, so loaded and wood must not be used
    // afterwards.
    scene.DeleteMaterialDefinitions();
    EXPECT_EQ(MaterialDefinitionCache::GetInstance(), nullptr);
}
