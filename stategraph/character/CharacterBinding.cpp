/*
 * Connects the source file references of a character's animation sets to loaded files and can
 * clear those connections again. Binding runs from all sets to one set to one reference, where the
 * callback supplies the file, its signature is compared and only then SourceInfo is filled. A
 * failure is remembered but does not stop the loops, so one call binds as much as it can.
 * SourceInfo is the shared state: non-null means bound.
 */
#include "stategraph/character/CharacterBinding.h"

#include "animation/records/ModelRecords.h"
#include "stategraph/character/AnimationFileSignature.h"
#include "stategraph/character/CharacterInfoType.h"
#include "stategraph/character/EntryPointChecks.h"
#include "stategraph/character/FileListCount.h"
#include "stategraph/runtime/StateGraphLog.h"

namespace stategraph
{
namespace
{
// Fails answers true when its condition does not hold, hence the negations. The first failure ends
// the test, so with both arguments null only the info is reported.
bool ArgumentsAreValid(const stategraph::character_info* info, StateGraphFileRefCallback callback, const char* function)
{
    return !stategraph::Fails(info != nullptr, "Info is NULL in %s\n", function) &&
           !stategraph::Fails(callback != nullptr, "RefCallback is NULL in %s\n", function);
}

// Whether the loaded file is the one the reference expects; a reference without expectations takes it and
// records what it holds.
bool FileMatchesReference(stategraph::source_file_reference& reference, const AnimationFileSignature& signature)
{
    // One zero is enough to drop both expectations: a reference with count 5 and CRC 0 accepts a
    // file of 7 animations and then holds count 7 and that file's CRC. Later files are measured
    // against these recorded values.
    if (reference.ExpectedAnimCount == 0 || reference.AnimCRC == 0)
    {
        reference.ExpectedAnimCount = signature.AnimationCount;
        reference.AnimCRC = signature.AnimCRC;
        return true;
    }
    // The count is compared before the CRC, so a file with a different number of animations is
    // logged with the two counts rather than with two checksums.
    if (signature.AnimationCount != reference.ExpectedAnimCount)
    {
        stategraph::Log(__FILE__, __LINE__, stategraph::LogError,
                        "Expected '%s' to have %d animations, it has %d.  Ignoring this file", reference.SourceFilename,
                        reference.ExpectedAnimCount, signature.AnimationCount);
        return false;
    }
    if (signature.AnimCRC != reference.AnimCRC)
    {
        stategraph::Log(__FILE__, __LINE__, stategraph::LogError,
                        "Expected '%s' to crc as %x, not %x.  Ignoring this file", reference.SourceFilename,
                        reference.AnimCRC, signature.AnimCRC);
        return false;
    }
    return true;
}

bool BindReference(stategraph::character_info* info, stategraph::source_file_reference& reference,
                   StateGraphFileRefCallback callback, void* userData)
{
    // Any non-null value counts as bound, without a callback or a comparison, so leftover bytes in
    // this slot must be cleared before the first binding.
    if (reference.SourceInfo != nullptr)
        return true;
    void* fileInfo = callback(info, reference.SourceFilename, userData);
    if (fileInfo == nullptr)
    {
        stategraph::Log(__FILE__, __LINE__, stategraph::LogWarning, "Expected to find source '%s'",
                        reference.SourceFilename);
        return false;
    }
    if (!FileMatchesReference(reference, SignAnimationFile(fileInfo)))
        return false;
    // The slot is written only after the file has matched, so a refused file leaves it null and
    // the next call asks again. It keeps the callback's own pointer, which must stay valid for as
    // long as the reference is bound.
    reference.SourceInfo = fileInfo;
    return true;
}
} // namespace

bool StateGraphBindCharacterFileReferencesForSetIndex(stategraph::character_info* info, std::int32_t setIndex,
                                                      StateGraphFileRefCallback callback, void* userData)
{
    constexpr const char* Function = "StateGraphBindCharacterFileReferencesForSetIndex";
    // The index is tested last because its upper limit is read from info.
    if (!ArgumentsAreValid(info, callback, Function) ||
        stategraph::Fails(setIndex >= 0 && setIndex < stategraph::SetCount(info), "SetIndex out of bounds in %s\n",
                          Function))
        return false;
    // A damaged file may hold a null set, or a null reference in a set's list: neither can be read, and
    // neither can be bound, so the set does not bind.
    stategraph::animation_set* set = ReferenceAt(info->AnimationSets, setIndex);
    if (stategraph::Fails(set != nullptr, "Info->AnimationSets[Idx] is NULL in %s\n", Function))
        return false;
    // A set without references binds trivially and answers true.
    bool allBound = true;
    for (std::int32_t r = 0; r < stategraph::FileListCount(set->SourceFileReferenceCount, set->SourceFileReferences);
         ++r)
    {
        stategraph::source_file_reference* reference = ReferenceAt(set->SourceFileReferences, r);
        if (reference == nullptr || !BindReference(info, *reference, callback, userData))
            allBound = false;
    }
    return allBound;
}

bool StateGraphBindCharacterFileReferences(stategraph::character_info* info, StateGraphFileRefCallback callback,
                                           void* userData)
{
    // Checked here as well as per set, so that a null callback is reported even when the info has
    // no sets, and under this function's name.
    if (!ArgumentsAreValid(info, callback, "StateGraphBindCharacterFileReferences"))
        return false;
    bool allBound = true;
    for (std::int32_t set = 0; set < stategraph::SetCount(info); ++set)
    {
        if (!StateGraphBindCharacterFileReferencesForSetIndex(info, set, callback, userData))
            allBound = false;
    }
    return allBound;
}

// Unlike binding, this passes over a null info, set or reference without logging.
void StateGraphForgetCharacterFileReferences(stategraph::character_info* info)
{
    if (info == nullptr)
        return;
    for (std::int32_t s = 0; s < stategraph::SetCount(info); ++s)
    {
        stategraph::animation_set* set = ReferenceAt(info->AnimationSets, s);
        if (set == nullptr)
            continue;
        for (std::int32_t r = 0;
             r < stategraph::FileListCount(set->SourceFileReferenceCount, set->SourceFileReferences); ++r)
        {
            // Only the bound file is forgotten. ExpectedAnimCount and AnimCRC stay, including
            // values recorded by an earlier binding, so the next file must still match them.
            if (stategraph::source_file_reference* reference = ReferenceAt(set->SourceFileReferences, r))
                reference->SourceInfo = nullptr;
        }
    }
}
} // namespace stategraph
