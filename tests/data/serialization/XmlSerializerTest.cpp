/*
 * Checks the XML reader on small documents written out in the tests. Values are looked up by id in
 * the open section, or by position inside a container, and each read reports whether the field
 * changed; the section gathers these reports for EndSection. The tests cover conversion of
 * attribute text, missing or unparsable input, byte blocks, links and the heap used for the
 * reader's records. XmlReader holds the text, the file and the serializer together, and
 * LookupRecorder notes what an observer is told.
 */
#include "data/files/File.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "data/xml/XmlNode.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/TempHeapBlock.h"
#include "tests/data/serialization/SerializableSample.h"
#include "tests/support/NoRoomScope.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

using ::testing::ElementsAre;

namespace
{
// A reader over an XML text held in a memory file.
class XmlReader
{
public:
    // Takes the text by value because OpenMemory needs a buffer that can be written to and that
    // lives as long as the reader. The serializer is made in the body, once the file has been
    // opened on that text.
    explicit XmlReader(std::string text, std::int32_t heapId = Memory::DefaultHeapId) : m_text(std::move(text))
    {
        m_file.OpenMemory(m_text.data(), static_cast<std::uint32_t>(m_text.size()), false);
        m_serializer = std::make_unique<XmlSerializerToObject>(m_file, heapId);
    }

    XmlSerializerToObject* operator->() { return m_serializer.get(); }
    XmlSerializerToObject& operator*() { return *m_serializer; }

private:
    // The order matters: members are destroyed from last to first, so the serializer goes before
    // the file and the file before the text.
    std::string m_text;
    File m_file;
    std::unique_ptr<XmlSerializerToObject> m_serializer;
};

// Records every lookup as "path|name|element name" ("-" for a missing value).
struct LookupRecorder
{
    // The element arrives as an untyped pointer to an XmlNode, and is null when the lookup found
    // nothing.
    void OnLookup(const char* path, const char* name, void* element)
    {
        lookups.push_back(std::string(path) + "|" + name + "|" +
                          (element != nullptr ? static_cast<XmlNode*>(element)->GetName() : "-"));
    }
    std::vector<std::string> lookups;
};
} // namespace

TEST(XmlSerializerTest, ReadsValuesOfSectionsByIdAndReportsChanges)
{
    XmlReader reader(R"(<Root><Section id="A"><Int id="x" val="5"/><Text id="name" val="Tamo"/></Section></Root>)");
    LookupRecorder recorder;
    reader->AddLookupObserver(Serializer::LookupDelegate(&recorder, &LookupRecorder::OnLookup));

    std::int32_t x = 1;
    String name;
    std::int32_t missing = 42;
    reader->BeginSection("A");
    EXPECT_TRUE(reader->Serialize("x", x));
    // The first read changed 1 to 5; this one finds 5 already in the field and so reports no
    // change.
    EXPECT_FALSE(reader->Serialize("x", x));
    EXPECT_TRUE(reader->Serialize("name", name));
    EXPECT_FALSE(reader->Serialize("absent", missing));
    // The result covers the whole section: it is true although the last read found nothing.
    EXPECT_TRUE(reader->EndSection());

    EXPECT_EQ(x, 5);
    EXPECT_STREQ(name.GetCString(), "Tamo");
    EXPECT_EQ(missing, 42);
    // Repeated and failed lookups are reported as well, while opening a section is not.
    EXPECT_THAT(recorder.lookups, ElementsAre("A/|x|Int", "A/|x|Int", "A/|name|Text", "A/|absent|-"));
    EXPECT_STREQ(reader->GetSectionPath().GetCString(), "");
    // A section name holding "/" is taken off whole when its section closes.
    reader->BeginSection("A");
    // There is no such section in the document, yet the path grows by its name. Cutting the path
    // at the last "/" on closing would leave "A/B/" instead of "A/".
    reader->BeginSection("B/C");
    EXPECT_STREQ(reader->GetSectionPath().GetCString(), "A/B/C/");
    reader->EndSection();
    EXPECT_STREQ(reader->GetSectionPath().GetCString(), "A/");
    reader->EndSection();
    EXPECT_STREQ(reader->GetSectionPath().GetCString(), "");
}

TEST(XmlSerializerTest, ConvertsAttributesByValueType)
{
    XmlReader reader(R"(<Root>
        <B id="true" val="true"/><B id="one" val="1"/>
        <U id="u32" val="abc"/><S id="s32" val="abc"/><S id="s8" val="300"/>
        <L id="u64" val="18446744073709551615"/><L id="s64" val="-9000000000"/>
        <F id="f" val="2.5"/><D id="d" val="0.1"/>
        <V id="v3" x="1.5"/><Q id="q" w="1" x="2" y="3" z="4"/><C id="c" a="1" b="0.75" g="0.5" r="0.25"/><R id="r" x="1" y="2" width="3" height="4"/>
        <G id="guid" value="01234567-89ab-cdef-0123-456789abcdef"/>
        <E id="empty"/>
    </Root>)");

    // The fields start with values other than the expected ones, so that a read that does nothing
    // shows. The u32 is the exception, since its text must leave it alone.
    bool byWord = true, byDigit = false;
    std::uint32_t u32 = 7;
    std::int32_t s32 = 7;
    std::int8_t s8 = 0;
    std::uint64_t u64 = 0;
    std::int64_t s64 = 0;
    float f = 0.0f;
    double d = 0.0;
    Vector3 v3(9.0f, 9.0f, 9.0f);
    Quaternion q;
    Color c;
    Recti r;
    Guid guid;
    String empty = "before";

    reader->Serialize("true", byWord);
    reader->Serialize("one", byDigit);
    // Text that is no number is treated differently by type: the unsigned field keeps its 7, while
    // the signed one below becomes 0.
    EXPECT_FALSE(reader->Serialize("u32", u32));
    reader->Serialize("s32", s32);
    // 300 does not fit 8 bits and is cut to 300 - 256 = 44.
    reader->Serialize("s8", s8);
    reader->Serialize("u64", u64);
    reader->Serialize("s64", s64);
    reader->Serialize("f", f);
    reader->Serialize("d", d);
    // The element has just an x. The missing components become 0 and do not keep the 9 they held.
    reader->Serialize("v3", v3);
    reader->Serialize("q", q);
    // Components are matched by attribute name, so the order a, b, g, r in the text makes no
    // difference.
    EXPECT_TRUE(reader->Serialize("c", c));
    reader->Serialize("r", r);
    reader->Serialize("guid", guid);
    // The element exists but has no val, which reads as an empty text; an element that is missing
    // would have left "before" in place.
    EXPECT_TRUE(reader->Serialize("empty", empty));

    // A bool is not read as a word: "true" gives false, and "1" gives true.
    EXPECT_FALSE(byWord);
    EXPECT_TRUE(byDigit);
    EXPECT_EQ(u32, 7u);
    EXPECT_EQ(s32, 0);
    EXPECT_EQ(s8, static_cast<std::int8_t>(300));
    EXPECT_EQ(u64, UINT64_MAX);
    EXPECT_EQ(s64, -9000000000LL);
    EXPECT_EQ(f, 2.5f);
    EXPECT_EQ(d, 0.1);
    EXPECT_EQ(v3, Vector3(1.5f, 0.0f, 0.0f));
    EXPECT_EQ(q, Quaternion(1.0f, 2.0f, 3.0f, 4.0f));
    EXPECT_EQ(c, Color(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(r, Recti(1, 2, 3, 4));
    EXPECT_STREQ(guid.ToString().GetCString(), "01234567-89ab-cdef-0123-456789abcdef");
    EXPECT_STREQ(empty.GetCString(), "");
}

TEST(XmlSerializerTest, RealsReadAsCsAtofReadsThem)
{
    // A double takes what atof gives (hexadecimal text, overflow to infinity, the number at the start of
    // the text); a float takes that double rounded.
    XmlReader reader(R"(<Root><D id="hex" val="0x1.8p1"/><D id="huge" val="1e400"/><D id="prefix" val=" 2.5kg"/>
        <F id="fhex" val="0x10"/><V id="v" x="0x1p-1" y="1e400"/></Root>)");
    double hex = 0.0, huge = 0.0, prefix = 0.0;
    float fhex = 0.0f;
    Vector2 v;
    reader->Serialize("hex", hex);
    reader->Serialize("huge", huge);
    reader->Serialize("prefix", prefix);
    reader->Serialize("fhex", fhex);
    reader->Serialize("v", v);
    // 0x1.8p1 is 1.5 times 2, thus 3.
    EXPECT_EQ(hex, 3.0);
    // 1e400 is beyond the largest double, about 1.8e308.
    EXPECT_EQ(huge, HUGE_VAL);
    // The leading space is skipped and reading stops at the "k".
    EXPECT_EQ(prefix, 2.5);
    EXPECT_EQ(fhex, 16.0f);
    // Vector components follow the same rules: 0x1p-1 is one half, and the infinite double stays
    // infinite as a float.
    EXPECT_EQ(v, Vector2(0.5f, HUGE_VALF));
}

TEST(XmlSerializerTest, RealsAndTheirComponentsChangeOnlyWhenTheyDifferAsNumbers)
{
    XmlReader reader(R"(<Root><Section id="S">
        <F id="zero" val="0"/><D id="minus" val="-0"/><F id="nan" val="nan"/><D id="other" val="2"/>
        <V id="v" x="0" y="1" z="2"/><Q id="q" w="1" x="0" y="0" z="0"/><C id="c" r="0" g="0" b="0" a="1"/>
        <R id="r" x="0" y="0" width="-0" height="4"/><V id="moved" x="0" y="1" z="3"/></Section></Root>)");
    // These fields hold what the text gives, apart from the sign of some zeros. A comparison of
    // bits would report those zeros as changed, and a plain != would report the NaN, which is
    // unequal to itself.
    float zero = -0.0f;
    double minus = 0.0;
    float nan = std::numeric_limits<float>::quiet_NaN();
    double other = 1.0;
    Vector3 v(-0.0f, 1.0f, 2.0f);
    Quaternion q(1.0f, -0.0f, 0.0f, -0.0f);
    Color c(-0.0f, 0.0f, -0.0f, 1.0f);
    Rectf r(-0.0f, 0.0f, 0.0f, 4.0f);
    Vector3 moved(0.0f, 1.0f, 2.0f);

    reader->BeginSection("S");
    EXPECT_FALSE(reader->Serialize("zero", zero));
    EXPECT_FALSE(reader->Serialize("minus", minus));
    EXPECT_FALSE(reader->Serialize("nan", nan));
    EXPECT_FALSE(reader->Serialize("v", v));
    EXPECT_FALSE(reader->Serialize("q", q));
    EXPECT_FALSE(reader->Serialize("c", c));
    EXPECT_FALSE(reader->Serialize("r", r));
    EXPECT_FALSE(reader->EndSection()) << "signed zeros and the same NaN leave the section unchanged";

    // Opening the section again starts with a clear change flag, so the true below comes from
    // these two reads.
    reader->BeginSection("S");
    EXPECT_TRUE(reader->Serialize("other", other));
    // One differing component is enough: z goes from 2 to 3 while x and y stay.
    EXPECT_TRUE(reader->Serialize("moved", moved));
    EXPECT_TRUE(reader->EndSection());
    EXPECT_EQ(moved, Vector3(0.0f, 1.0f, 3.0f));
}

TEST(XmlSerializerTest, MissingSectionsAreTransparentAndOnlySectionElementsOpen)
{
    XmlReader reader(R"(<Root><Other id="A" val="2"><I id="x" val="1"/></Other><I id="y" val="3"/></Root>)");
    std::int32_t x = 0, a = 0, y = 0;
    reader->BeginSection("A");
    // "A" is not a "Section": it does not open, but it is a value.
    EXPECT_FALSE(reader->Serialize("x", x));
    EXPECT_TRUE(reader->Serialize("A", a));
    // Found although section "A" was asked for, because a section that does not open leaves the
    // reader in the enclosing one.
    EXPECT_TRUE(reader->Serialize("y", y));
    // The enclosing section's flag: the values were read there.
    EXPECT_TRUE(reader->EndSection());
    EXPECT_EQ(x, 0);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(y, 3);
}

// An element without "id" has the empty id: an object with an empty name, serialised by itself, opens the
// first such "Section", and a value of the empty name is the first such element.
TEST(XmlSerializerTest, ElementsWithoutIdAnswerTheEmptyName)
{
    // The first section has an id and must be passed over; the second has none and is the one that
    // opens.
    XmlReader reader(R"(<Root><Section id="named"/><Section><I val="7"/></Section></Root>)");
    std::int32_t value = 0;
    reader->BeginSection("");
    EXPECT_TRUE(reader->Serialize("", value));
    EXPECT_TRUE(reader->EndSection());
    EXPECT_EQ(value, 7);
}

TEST(XmlSerializerTest, ContainerEntriesAreTakenByPosition)
{
    XmlReader reader(R"(<Root><Section id="List"><E><I id="v" val="1"/></E><E><I id="v" val="2"/></E><X val="3"/></Section></Root>)");
    // Counts the three child elements, whatever their names are: two "E" and one "X".
    EXPECT_EQ(reader->BeginContainer("List", 0, 0), 3u);
    std::int32_t first = 0, second = 0, third = 0, beyond = -1;
    // Inside a container the next entry opens even though its element is called "E" and not
    // "Section".
    reader->BeginSection("anything");
    reader->Serialize("v", first);
    reader->EndSection();
    reader->BeginSection("else");
    reader->Serialize("v", second);
    reader->EndSection();
    // An entry can also be a value itself; it is taken by position and needs no id.
    reader->Serialize("ignored name", third);
    // Past the last entry: missing, the field keeps its value.
    reader->BeginSection("past the end");
    EXPECT_FALSE(reader->Serialize("v", beyond));
    reader->EndSection();
    EXPECT_FALSE(reader->Serialize("more", beyond));
    EXPECT_TRUE(reader->EndContainer());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(third, 3);
    EXPECT_EQ(beyond, -1);
}

TEST(XmlSerializerTest, MissingContainerReadsTheEnclosingSectionsChildren)
{
    XmlReader reader(R"(<Root><I id="a" val="1"/><I id="b" val="2"/></Root>)");
    // The root's two children stand in for the entries of the container that was not found.
    EXPECT_EQ(reader->BeginContainer("Missing", 0, 0), 2u);
    std::int32_t first = 0;
    reader->Serialize("whatever", first);
    reader->EndContainer();
    std::int32_t b = 0;
    // After EndContainer, lookup goes by id again, and having taken the first child by position
    // does not affect it.
    EXPECT_TRUE(reader->Serialize("b", b));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(b, 2);
}

TEST(XmlSerializerTest, ByteBlocksDecodeBase64AndCompareTheirBytes)
{
    // "AQID" is base64 for the bytes 1, 2, 3.
    XmlReader reader(R"(<Root><B id="blob" val="AQID"/></Root>)");
    std::uint8_t* data = new std::uint8_t[3]{1, 2, 3};
    std::uint32_t size = 3;
    EXPECT_FALSE(reader->SerializeBlob("blob", data, size));
    data[1] = 9;
    // The size is the same as before, so the one differing byte is what makes this a change.
    EXPECT_TRUE(reader->SerializeBlob("blob", data, size));
    ASSERT_EQ(size, 3u);
    EXPECT_EQ(data[1], 2);
    // The read may have put another block in place of the one allocated above, so the pointer is
    // freed as it stands now.
    delete[] data;
}

// Without memory for the decoded bytes (first for the work buffer, then for the result) the field keeps
// the bytes it had and the read reports no change, as the binary reader does.
TEST(XmlSerializerTest, ByteBlockWithoutMemoryKeepsTheField)
{
    for (const int allowance : {1, 2})
    {
        XmlReader reader(R"(<Root><B id="blob" val="AQID"/></Root>)");
        // Two bytes against the three in the document, so both the size and the content would show
        // a replaced field.
        std::uint8_t* data = new std::uint8_t[2]{7, 8};
        std::uint32_t size = 2;
        bool changed = true;
        {
            // The scope covers just the read, so the checks and their messages run with memory
            // available again.
            NoRoomScope noRoom(allowance);
            changed = reader->SerializeBlob("blob", data, size);
        }
        EXPECT_FALSE(changed) << allowance;
        ASSERT_EQ(size, 2u) << allowance;
        EXPECT_EQ(data[0], 7) << allowance;
        delete[] data;
    }
}

TEST(XmlSerializerTest, AByteBlockIsInItsFieldWhenItsLookupIsReported)
{
    // Like every other value, the observer sees the field as read.
    struct BlockWatcher
    {
        // Pointers to the caller's pointer and size, because the read replaces the block; copies
        // taken beforehand would still say null and 0.
        std::uint8_t* const* data;
        const std::uint32_t* size;
        std::vector<std::uint8_t> seen;
        void OnLookup(const char*, const char*, void*) { seen.assign(*data, *data + *size); }
    };
    XmlReader reader(R"(<Root><B id="blob" val="AQID"/></Root>)");
    std::uint8_t* data = nullptr;
    std::uint32_t size = 0;
    BlockWatcher watcher{&data, &size, {}};
    reader->AddLookupObserver(Serializer::LookupDelegate(&watcher, &BlockWatcher::OnLookup));
    EXPECT_TRUE(reader->SerializeBlob("blob", data, size));
    // An observer called before the field was set would have copied an empty range.
    EXPECT_THAT(watcher.seen, ElementsAre(1, 2, 3));
    delete[] data;
}

TEST(XmlSerializerTest, ObjectLinksAreCollectedFoundOrNot)
{
    XmlReader reader(R"(<Root><L id="link" value="00112233-4455-6677-8899-aabbccddeeff"/></Root>)");
    ObjectLink<Object> found, missing;
    EXPECT_TRUE(reader->Serialize("link", found));
    EXPECT_FALSE(reader->Serialize("nothing", missing));
    EXPECT_STREQ(found.guid.ToString().GetCString(), "00112233-4455-6677-8899-aabbccddeeff");
    // The list holds the addresses of the link fields in the order they were read, including the
    // one not found, so the fields must stay alive as long as the list is used.
    EXPECT_THAT(reader->GetReadLinks(), ElementsAre(&found, &missing));
}

TEST(XmlSerializerTest, UnparsableDocumentHasNoSections)
{
    // Neither element is closed, so parsing fails as a whole and even the section "A" that was
    // begun is not found.
    XmlReader reader("<Root><Section id=\"A\">");
    std::int32_t x = 3;
    reader->BeginSection("A");
    EXPECT_FALSE(reader->Serialize("x", x));
    EXPECT_FALSE(reader->EndSection());
    // There is no root whose children could be taken in its place, so the count is 0. The begin
    // and end calls still come in pairs.
    EXPECT_EQ(reader->BeginContainer("A", 0, 0), 0u);
    EXPECT_FALSE(reader->EndContainer());
    EXPECT_EQ(x, 3);
}

// What the reader keeps while it reads (the entries read so far, in sections and in containers) lives in
// the heap it was given, not in whichever heap the caller's thread has.
TEST(XmlSerializerTest, ReadingValuesKeepsItsRecordsInTheReadersHeap)
{
    // Declared before the reader, so that the temporary heap outlives the records kept in it.
    const TempHeapBlock temp(1 << 16);
    const auto tempUsed = [] {
        HeapStatistics statistics{};
        Memory::GetHeapStatistics(Memory::TempHeapId, &statistics);
        return statistics.used;
    };
    XmlReader reader(R"(<Root><Section id="A"><Int id="x" val="5"/></Section><Section id="L"><Int val="7"/></Section></Root>)",
                     Memory::TempHeapId);
    std::int32_t value = 0;
    reader->BeginSection("A");
    // Measured after the section is open, so the growth that follows comes from reading the value
    // alone. The container below is measured the same way.
    std::size_t before = tempUsed();
    EXPECT_TRUE(reader->Serialize("x", value));
    EXPECT_GT(tempUsed(), before) << "a value in a section";
    EXPECT_TRUE(reader->EndSection());
    EXPECT_EQ(reader->BeginContainer("L", 0, 0), 1u);
    before = tempUsed();
    EXPECT_TRUE(reader->Serialize("entry", value));
    EXPECT_GT(tempUsed(), before) << "an entry of a container";
    EXPECT_TRUE(reader->EndContainer());
    EXPECT_EQ(value, 7);
}
