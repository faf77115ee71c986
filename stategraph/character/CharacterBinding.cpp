#include "stategraph/character/CharacterBinding.h"

#include "animation/records/ModelRecords.h"
#include "stategraph/character/AnimationFileSignature.h"
#include "stategraph/character/CharacterInfoType.h"
#include "stategraph/character/EntryPointChecks.h"
#include "stategraph/character/FileListCount.h"
#include "stategraph/runtime/StateGraphLog.h"

using namespace stategraph;

namespace
{
bool ArgumentsAreValid(const character_info* info, StateGraphFileRefCallback callback, const char* function)
{
    return !Fails(info != nullptr, "Info is NULL in %s\n", function) &&
           !Fails(callback != nullptr, "RefCallback is NULL in %s\n", function);
}

// Whether the loaded file is the one the reference expects; a reference without expectations takes it and
// records what it holds.
bool FileMatchesReference(source_file_reference& reference, const AnimationFileSignature& signature)
{
    if (reference.ExpectedAnimCount == 0 || reference.AnimCRC == 0)
    {
        reference.ExpectedAnimCount = signature.AnimationCount;
        reference.AnimCRC = signature.AnimCRC;
        return true;
    }
    if (signature.AnimationCount != reference.ExpectedAnimCount)
    {
        Log(__FILE__, __LINE__, LogError, "Expected '%s' to have %d animations, it has %d.  Ignoring this file",
            reference.SourceFilename, reference.ExpectedAnimCount, signature.AnimationCount);
        return false;
    }
    if (signature.AnimCRC != reference.AnimCRC)
    {
        Log(__FILE__, __LINE__, LogError, "Expected '%s' to crc as %x, not %x.  Ignoring this file",
            reference.SourceFilename, reference.AnimCRC, signature.AnimCRC);
        return false;
    }
    return true;
}

bool BindReference(character_info* info, source_file_reference& reference, StateGraphFileRefCallback callback,
                   void* userData)
{
    if (reference.SourceInfo != nullptr)
        return true;
    void* fileInfo = callback(info, reference.SourceFilename, userData);
    if (fileInfo == nullptr)
    {
        Log(__FILE__, __LINE__, LogWarning, "Expected to find source '%s'", reference.SourceFilename);
        return false;
    }
    if (!FileMatchesReference(reference, SignAnimationFile(fileInfo)))
        return false;
    reference.SourceInfo = fileInfo;
    return true;
}
} // namespace

bool StateGraphBindCharacterFileReferencesForSetIndex(character_info* info, std::int32_t setIndex,
                                                      StateGraphFileRefCallback callback, void* userData)
{
    constexpr const char* Function = "StateGraphBindCharacterFileReferencesForSetIndex";
    if (!ArgumentsAreValid(info, callback, Function) ||
        Fails(setIndex >= 0 && setIndex < SetCount(info), "SetIndex out of bounds in %s\n", Function))
        return false;
    animation_set* set = ReferenceAt(info->AnimationSets, setIndex);
    if (Fails(set != nullptr, "Info->AnimationSets[Idx] is NULL in %s\n", Function))
        return false;
    bool allBound = true;
    for (std::int32_t r = 0; r < FileListCount(set->SourceFileReferenceCount, set->SourceFileReferences); ++r)
    {
        source_file_reference* reference = ReferenceAt(set->SourceFileReferences, r);
        if (reference == nullptr || !BindReference(info, *reference, callback, userData))
            allBound = false;
    }
    return allBound;
}

bool StateGraphBindCharacterFileReferences(character_info* info, StateGraphFileRefCallback callback, void* userData)
{
    if (!ArgumentsAreValid(info, callback, "StateGraphBindCharacterFileReferences"))
        return false;
    bool allBound = true;
    for (std::int32_t set = 0; set < SetCount(info); ++set)
    {
        if (!StateGraphBindCharacterFileReferencesForSetIndex(info, set, callback, userData))
            allBound = false;
    }
    return allBound;
}

void StateGraphForgetCharacterFileReferences(character_info* info)
{
    if (info == nullptr)
        return;
    for (std::int32_t s = 0; s < SetCount(info); ++s)
    {
        animation_set* set = ReferenceAt(info->AnimationSets, s);
        if (set == nullptr)
            continue;
        for (std::int32_t r = 0; r < FileListCount(set->SourceFileReferenceCount, set->SourceFileReferences); ++r)
        {
            if (source_file_reference* reference = ReferenceAt(set->SourceFileReferences, r))
                reference->SourceInfo = nullptr;
        }
    }
}
