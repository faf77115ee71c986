// Reads arbitrary bytes as a state-graph file: a file the reader accepts whose tree lies inside it has its
// character info taken (converted to the compiled-in layout when its type tag or layout differs), the
// graph's objects made through a token context from the root state machine, their links captured and
// refreshed, a few edits made, and everything released. The fuzzer's input is a block of exactly its
// size, so the sanitizers see any read outside the file.
#include "fuzz/BoundedAllocation.h"
#include "modelfile/container/FileReading.h"
#include "modelfile/container/LoadedFileAccess.h"
#include "modelfile/conversion/TreeConversion.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/types/DataTypeComparison.h"
#include "stategraph/character/CharacterInfoType.h"
#include "stategraph/factory/FactoryRegistry.h"
#include "tests/stategraph/StateGraphLoading.h"

namespace
{
const bool g_bounded = FuzzAllocation::InstallBoundedAllocation();

void Exercise(const stategraph::character_info& info)
{
    stategraph::token_context context(info.NumUniqueTokenized);
    const GraphObjects graph(context, info);
    for (stategraph::tokenized* object : graph.Made())
    {
        stategraph::node* node = object->AsNode();
        if (node == nullptr)
            continue;
        node->RefreshLinks();
        node->SetName("Renamed");
        if (node->GetNumInputs() > 0)
            node->DeleteInputEdge(node->GetNumInputs() - 1);
        node->AppendOutputEdge(stategraph::EventEdge, "Events");
        if (node->GetNumTransitions() > 0)
            node->RemoveTransition(0);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)g_bounded;
    if (size > 0x7FFFFFFF)
        return 0;
    LoadedFile* file = ReadEntireFileFromBuffer(static_cast<std::int32_t>(size), data);
    if (file == nullptr)
        return 0;
    if (FileRootIsSound(file))
    {
        const FileRoot root = GetFileRoot(file);
        const bool inPlace = ReadFileTypeTag(file) == stategraph::CharacterInfoTypeTag &&
                             DataTypesAreEqualIgnoringNames(root.Type, stategraph::CharacterInfoType);
        void* converted = inPlace ? nullptr
                                  : ConvertTree(root.Type, root.Object, stategraph::CharacterInfoType,
                                                &stategraph::TokenTypeForVariant);
        const void* info = inPlace ? root.Object : converted;
        if (info != nullptr)
            Exercise(*static_cast<const stategraph::character_info*>(info));
        RuntimeFree(TreeConversionSourceFile, __LINE__, converted);
    }
    ReleaseFile(file);
    return 0;
}
