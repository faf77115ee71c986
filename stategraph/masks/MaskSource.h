#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/masks/MaskProducer.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/tokens/KindPartRecords.h"

#include <cstdint>

namespace anim
{
struct track_mask;
} // namespace anim

namespace stategraph
{
// A track mask stored in the graph as a default weight and a list of bone names with their weights,
// bound to the character's skeleton by bone name (bones the list does not name, and names the skeleton
// lacks, leave the default). Output "Mask".
//
//   // upperBody's list: {"Spine", 1}, {"Head", 1}; default 0
//   upperBody->BindCharacter(instance);
//   upperBody->MaskAt(0, t, mask);  // mask has the skeleton's bone count
class mask_source : public kind_node<mask_source, mask_producer, mask_source_part>
{
public:
    static constexpr const char* KindName = "mask_source";
    static constexpr const char* SourceFile = "stategraph_mask_source";

    mask_source(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);
    ~mask_source() override;

    // False without a model with a skeleton (the node stays bound to the instance).
    bool BindCharacter(character_instance* instance) override;
    void UnbindCharacter() override;
    // Copies the bound mask; false for a null mask, an unbound node or another bone count.
    bool MaskAt(std::int32_t output, float t, track_mask* mask) override;

protected:
    // Copies the weight list and every name in it.
    void OwnPartData(mask_source_part& part) override;

private:
    void FreeBoundMask();

    track_mask* m_bound = nullptr;
};
} // namespace stategraph
