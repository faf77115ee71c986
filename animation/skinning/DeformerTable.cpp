#include "animation/skinning/DeformerTable.h"

#include "animation/skinning/GenericDeformers.h"
#include "animation/skinning/SseDeformers.h"
#include "modelfile/runtime/RuntimeLog.h"
#include "modelfile/types/DataTypeComparison.h"
#include "modelfile/types/MemberSizes.h"

#include <mutex>
#include <vector>

namespace anim
{
namespace
{
constexpr const char* DeformerTableSourceFile = "gr2_deformers";
constexpr std::int32_t WordBytes = 4;

// The tail words of a row with tail copying, given the rests of the caller's layouts behind the row's.
bool MatchTails(const gr2_deformer_entry& row, const DataTypeMember* sourceTail, const DataTypeMember* destTail,
                bool shorterTailAccepted, std::int32_t& tailWords)
{
    const std::int32_t sourceBytes = GetTotalObjectSize(sourceTail);
    const std::int32_t destBytes = GetTotalObjectSize(destTail);
    if (sourceBytes == destBytes)
    {
        if (sourceBytes % WordBytes != 0)
            return false;
        tailWords = sourceBytes / WordBytes;
        if (!DataTypesAreEqualIgnoringNames(sourceTail, destTail))
            Log(RuntimeLogType::Warning, LogOrigin::Deformer, DeformerTableSourceFile, __LINE__,
                "Using deformer whose tail copy size matches, but whose layout may not be correct.");
        return true;
    }
    if (!row.TailMayDiffer || !shorterTailAccepted)
        return false;
    if (DataTypesMatch(sourceTail, destTail) == nullptr)
    {
        tailWords = 0;
        return true;
    }
    // The destination's tail is the start of the source's: copy what it holds, in whole words only.
    if (destBytes % WordBytes != 0)
        return false;
    tailWords = destBytes / WordBytes;
    return true;
}

bool RowServes(const gr2_deformer_entry& row, const DataTypeMember* sourceLayout, const DataTypeMember* destLayout,
               bool shorterTailAccepted, std::int32_t& tailWords)
{
    if (!row.CopiesTail)
    {
        tailWords = 0;
        return DataTypesAreEqualIgnoringNames(sourceLayout, row.SourceLayout) &&
               DataTypesAreEqualIgnoringNames(destLayout, row.DestLayout);
    }
    const DataTypeMember* sourceTail = DataTypesMatch(sourceLayout, row.SourceLayout);
    const DataTypeMember* destTail = DataTypesMatch(destLayout, row.DestLayout);
    if (sourceTail == nullptr || destTail == nullptr)
        return false;
    return MatchTails(row, sourceTail, destTail, shorterTailAccepted, tailWords);
}

// The engine's memory rather than the model runtime's allocation pair: the table is filled on its first
// use and freed only when the process ends, and the pair in force may change in between (tools and tests
// install one for a while and put the previous one back), so rows taken from the pair would be given back
// to another one.
std::vector<gr2_deformer_entry>& Deformers()
{
    static std::vector<gr2_deformer_entry> rows;
    return rows;
}

void FillDeformersOnFirstLookup()
{
    static std::once_flag firstLookup;
    std::call_once(firstLookup, [] {
        if (!Deformers().empty())
            return;
        RegisterSSEDeformers();
        RegisterGenericDeformers();
    });
}
} // namespace

void RegisterDeformer(const gr2_deformer_entry& row)
{
    Deformers().push_back(row);
}

void RegisterDeformers(std::int32_t count, const gr2_deformer_entry* rows)
{
    for (std::int32_t i = 0; i < count; ++i)
        RegisterDeformer(rows[i]);
}

bool LookUpDeformer(const DataTypeMember* sourceLayout, const DataTypeMember* destLayout, std::int32_t kind,
                    bool shorterTailAccepted, gr2_deformer_entry& row, DeformerTailInfo& tail)
{
    FillDeformersOnFirstLookup();
    return FindRegisteredDeformer(sourceLayout, destLayout, kind, shorterTailAccepted, row, tail);
}

bool FindRegisteredDeformer(const DataTypeMember* sourceLayout, const DataTypeMember* destLayout, std::int32_t kind,
                            bool shorterTailAccepted, gr2_deformer_entry& row, DeformerTailInfo& tail)
{
    for (const gr2_deformer_entry& candidate : Deformers())
    {
        if (candidate.Kind != kind)
            continue;
        std::int32_t tailWords = 0;
        if (!RowServes(candidate, sourceLayout, destLayout, shorterTailAccepted, tailWords))
            continue;
        row = candidate;
        tail = {tailWords, GetTotalObjectSize(sourceLayout), GetTotalObjectSize(destLayout)};
        return true;
    }
    return false;
}
} // namespace anim
