/*
 * Looks up the bone index member once in the deformer's source layout, adding up the sizes of the
 * members ahead of it to get its byte offset. It then steps through the vertices by the source
 * stride, and for each one the member's type selects the integer width with which its values are
 * tested and rewritten. The counts of rewritten values add up to the result.
 */
#include "models/deformation/SkinnedVertexCheck.h"

#include "animation/skinning/MeshDeformer.h"
#include "modelfile/api/Gr2Api.h"
#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/UnalignedAccess.h"

#include <cstring>

namespace
{
constexpr const char* BoneIndicesName = "BoneIndices";

template <typename Index>
std::int32_t ClampIndices(unsigned char* first, std::int32_t count, std::int32_t boneTotal)
{
    std::int32_t fixed = 0;
    for (std::int32_t i = 0; i < count; ++i)
    {
        unsigned char* slot = first + static_cast<std::size_t>(i) * sizeof(Index);
        // Widening to signed 64 bits lets one test serve every index type: an Int8 -1 stays
        // negative, and a UInt32 4294967295 stays large instead of turning into -1. With boneTotal
        // 40, 39 is kept and 40 becomes 0.
        const auto value = static_cast<std::int64_t>(modelfile::LoadUnaligned<Index>(slot));
        if (value >= 0 && value < boneTotal)
            continue;
        modelfile::StoreUnaligned<Index>(slot, Index{0});
        ++fixed;
    }
    return fixed;
}

// Clamps the member's values of one vertex.
std::int32_t ClampMember(const anim::DataTypeMember& member, unsigned char* values, std::int32_t boneTotal)
{
    const std::int32_t count = Gr2Api::MemberElementCount(member);
    switch (member.Type())
    {
    case anim::UInt8Member:
        return ClampIndices<std::uint8_t>(values, count, boneTotal);
    case anim::Int8Member:
        return ClampIndices<std::int8_t>(values, count, boneTotal);
    case anim::UInt16Member:
        return ClampIndices<std::uint16_t>(values, count, boneTotal);
    case anim::Int16Member:
        return ClampIndices<std::int16_t>(values, count, boneTotal);
    case anim::UInt32Member:
        return ClampIndices<std::uint32_t>(values, count, boneTotal);
    case anim::Int32Member:
        return ClampIndices<std::int32_t>(values, count, boneTotal);
    default:
        return 0;
    }
}
} // namespace

std::int32_t ClampVertexBoneIndices(const anim::gr2_mesh_deformer& deformer, std::int32_t vertexCount, void* vertices,
                                    std::int32_t boneTotal)
{
    std::int32_t offset = 0;
    const anim::DataTypeMember* indices = nullptr;
    for (const anim::DataTypeMember* member = deformer.Row.SourceLayout; member != nullptr && !member->IsEnd();
         member = member->Next())
    {
        if (member->Name() != nullptr && std::strcmp(member->Name(), BoneIndicesName) == 0)
        {
            indices = member;
            break;
        }
        // Members ahead of the indices only move the offset: a 12-byte and a 4-byte one put the
        // indices at byte 16.
        offset += Gr2Api::MemberByteSize(*member);
    }
    // Without a match the offset has run over the whole layout and points at no member, so it must
    // not be used.
    if (indices == nullptr || vertices == nullptr)
        return 0;

    std::int32_t fixed = 0;
    auto* first = static_cast<unsigned char*>(vertices) + offset;
    for (std::int32_t v = 0; v < vertexCount; ++v)
        fixed += ClampMember(*indices, first + static_cast<std::size_t>(v) * static_cast<std::size_t>(deformer.SourceStride),
                             boneTotal);
    return fixed;
}
