/*
 * Builds a small file in an older layout, loads it from memory and checks that its root is
 * converted once, kept, and released with the file. LoadCharacterInfo plays the loader: on a
 * differing type tag it converts the root and stores the result in the loaded file, where later
 * calls find it. ConvertTree gets TokenTypeFor to choose the definition for variants, and a
 * counter shared by the file records those calls, so the test resets it before loading.
 */
#include "modelfile/container/ContainerFormat.h"
#include "modelfile/container/FileReading.h"
#include "modelfile/container/LoadedFileAccess.h"
#include "modelfile/conversion/TreeConversion.h"
#include "modelfile/runtime/RuntimeLog.h"
#include "modelfile/types/UnalignedAccess.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"
#include "tools/modelwriter/ContainerWriter.h"
#include "tools/modelwriter/TreeBuilder.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace modelfile;

namespace
{
constexpr std::uint32_t CharacterInfoTypeTag = 0x806574A6u;

// An older character description as a state-graph file stores it, and the built-in one the state-graph
// runtime reads: a name, a scale added since, and tokens held as variants.
const DataTypeMember StoredToken[] = {{StringMember, "ClassName"}, {Int32Member, "Priority"}, {}};
const DataTypeMember StoredCharacterInfo[] = {{StringMember, "Name"}, {VariantReferenceMember, "StartToken"}, {}};
const DataTypeMember BuiltInToken[] = {{StringMember, "ClassName"}, {Int32Member, "Priority"}, {Real32Member, "Weight"}, {}};
const DataTypeMember BuiltInCharacterInfo[] = {
    {StringMember, "Name"}, {Real32Member, "Scale"}, {VariantReferenceMember, "StartToken"}, {}};

std::int32_t g_variantCalls = 0;

// Ignores both arguments, since the tree holds a single kind of token. The answer is the built-in
// layout, which has a Weight that the stored token lacks.
const DataTypeMember* TokenTypeFor(const DataTypeMember*, const void*)
{
    ++g_variantCalls;
    return BuiltInToken;
}

// What the state-graph loader does with a loaded file whose type tag differs.
void* LoadCharacterInfo(LoadedFile* file)
{
    const FileRoot root = GetFileRoot(file);
    // The tag in the file goes on differing after a conversion, so without the null test each call
    // would convert and warn again and overwrite the stored root.
    if (ReadFileTypeTag(file) != CharacterInfoTypeTag && file->ConvertedFileInfo == nullptr)
    {
        Log(RuntimeLogType::Warning, LogOrigin::StateGraph, "state_graph", __LINE__,
            "File has run-time type tag of 0x%x, which doesn't match this version of StateGraph (0x%x).  "
            "Automatic conversion will be attempted.",
            ReadFileTypeTag(file), CharacterInfoTypeTag);
        file->ConvertedFileInfo = ConvertTree(root.Type, root.Object, BuiltInCharacterInfo, &TokenTypeFor);
    }
    // When the tags match nothing is stored, and the file's own root is the answer.
    return file->ConvertedFileInfo != nullptr ? file->ConvertedFileInfo : root.Object;
}
} // namespace

// A state-graph file whose type tag differs keeps its converted root in the loaded file, and freeing the
// file frees it.
TEST(StateGraphFileContract, TheConvertedRootLivesInTheLoadedFileUntilItIsReleased)
{
    TreeBuilder tree;
    unsigned char* info = tree.Add(StoredCharacterInfo);
    unsigned char* token = tree.Add(StoredToken);
    tree.SetString(info, StoredCharacterInfo, "Name", "Host");
    tree.SetString(token, StoredToken, "ClassName", "IdleToken");
    tree.SetInt32(token, StoredToken, "Priority", 3);
    tree.SetVariant(info, StoredCharacterInfo, "StartToken", StoredToken, token);
    ContainerWriterOptions options;
    // One less than CharacterInfoTypeTag, so the load takes the conversion path.
    options.typeTag = 0x806574A5u;
    const std::vector<std::uint8_t> bytes = WriteContainer(StoredCharacterInfo, info, options);

    // Installed before the file is read, so the final count of live blocks covers loading,
    // conversion and release.
    RecordingAllocationHooks allocations;
    CapturedRuntimeLog log;
    g_variantCalls = 0;
    LoadedFile* file = ReadEntireFileFromBuffer(static_cast<std::int32_t>(bytes.size()), bytes.data());
    ASSERT_NE(file, nullptr);
    auto* converted = static_cast<unsigned char*>(LoadCharacterInfo(file));
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(converted, file->ConvertedFileInfo);
    // The second call must give back the stored root. The single message expected below shows that
    // it did not convert again.
    EXPECT_EQ(LoadCharacterInfo(file), converted);
    EXPECT_EQ(log.Messages(),
              std::vector<std::string>{"File has run-time type tag of 0x806574a5, which doesn't match this version of "
                                       "StateGraph (0x806574a6).  Automatic conversion will be attempted."});
    EXPECT_GE(g_variantCalls, 1);
    EXPECT_STREQ(LoadUnaligned<const char*>(converted), "Host");
    // Members are packed and pointers take 8 bytes: Name is at 0, Scale at 8, the variant's
    // definition at 12 and its record at 20. Within the token, Priority follows the ClassName
    // pointer at 8.
    EXPECT_EQ(LoadUnaligned<const DataTypeMember*>(converted + 12), BuiltInToken);
    const auto* startToken = LoadUnaligned<const unsigned char*>(converted + 20);
    EXPECT_STREQ(LoadUnaligned<const char*>(startToken), "IdleToken");
    EXPECT_EQ(LoadUnaligned<std::int32_t>(startToken + 8), 3);
    ReleaseFile(file);
    EXPECT_EQ(allocations.LiveBlocks(), 0);
}
