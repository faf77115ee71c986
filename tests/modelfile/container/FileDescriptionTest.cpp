/*
 * Checks the text DescribeFile writes for a sound big-endian file, for one whose tree cannot be
 * read, and for bytes that are no model file. WriteContainer builds the first two in memory from a
 * SampleModelTree. The stream is examined after failure as well as after success.
 */
#include "tests/modelfile/container/ContainerFileBytes.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tools/gr2info/FileDescription.h"
#include "tools/modelwriter/SampleModelTree.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace modelfile;

TEST(FileDescription, PrintsMagicHeaderSectionsAndTheRootTree)
{
    SampleModelTree sample;
    ContainerWriterOptions options = sample.Options();
    options.littleEndian = false;
    // The single entry applies to section 0, which is why the expected lines show compression 2
    // there and 0 for section 6.
    options.sectionCompression = {2};
    std::ostringstream out;
    CapturedRuntimeLog log;
    ASSERT_TRUE(DescribeFile(out, WriteContainer(sample.RootType(), sample.Root(), options)));
    const std::string text = out.str();
    for (const char* expected :
         {"magic: 31 95 D4 E3 20 DC 4F 62 CC 36 D0 3A B1 82 FF 89 (64-bit, big-endian)",
          "header: version 7,", "type tag 0x80000037", "sections: 8",
          "  0 - StandardMainSection (section 0): compression 2,", "  6 - StandardDiscardableSection (section 6): compression 0,",
          "  FromFileName : StringMember \"chair.max\"", "Name : StringMember \"Seat\"", "ParentIndex : Int32Member 0",
          "BoneIndices : UInt8Member 0, 1, 3, 254", "Padding : UInt16Member 48879", "UnitsPerMeter : Real32Member 100",
          "Vertices : ReferenceToVariantArrayMember [4]"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

TEST(FileDescription, AFileTheReaderRefusesStillShowsItsHeader)
{
    SampleModelTree sample;
    ContainerWriterOptions options = sample.Options();
    options.pointerWidth = PointerWidth32;
    // The patch adds the root type's offset, the header word at 24, to the start of section 0's
    // data, and so zeroes the first member's type.
    std::vector<std::uint8_t> bytes = WriteContainer(sample.RootType(), sample.Root(), options);
    // The root's definition loses its members, so the conversion refuses the file.
    PatchWord(bytes, WordAt(bytes, SectionField(0, SectionFieldDataOffset)) + WordAt(bytes, HeaderStart + 24), 0);
    std::ostringstream out;
    CapturedRuntimeLog log;
    EXPECT_FALSE(DescribeFile(out, bytes));
    EXPECT_NE(out.str().find("(32-bit, little-endian)"), std::string::npos);
    EXPECT_NE(out.str().find("root: not readable"), std::string::npos);
    std::ostringstream garbage;
    // Ten bytes end inside the 32-byte magic block, so there is no header to show.
    EXPECT_FALSE(DescribeFile(garbage, std::vector<std::uint8_t>(10, 0)));
    EXPECT_EQ(garbage.str(), "not a readable model file\n");
}
