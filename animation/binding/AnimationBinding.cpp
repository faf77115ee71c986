/*
 * Creates binding keys, puts them in a total order and resolves a binding's key to its track
 * group. The binding cache finds equal keys and walks neighbouring ones through this order.
 */
#include "animation/binding/AnimationBinding.h"

#include "animation/records/AnimationRecords.h"
#include "animation/tracks/NameComparison.h"

#include <functional>

namespace anim
{
namespace
{
constexpr const char* AnyName = "*";

template <typename Pointer>
int CompareAddresses(Pointer a, Pointer b)
{
    // std::less orders unrelated pointers consistently, which the built-in < does not guarantee.
    return std::less<Pointer>()(a, b) ? -1 : (std::less<Pointer>()(b, a) ? 1 : 0);
}
} // namespace

void InitAnimationBindingKey(animation_binding_key& key, const animation* clip, std::int32_t trackGroupIndex)
{
    key = {clip, trackGroupIndex, AnyName, AnyName, nullptr, nullptr, nullptr, nullptr};
}

int CompareBindingKeys(const animation_binding_key& a, const animation_binding_key& b)
{
    // Comparing the animation first keeps its bindings adjacent, so the cache can stop at the
    // first one of another animation.
    if (const int order = CompareAddresses(a.Animation, b.Animation))
        return order;
    if (a.TrackGroupIndex != b.TrackGroupIndex)
        return a.TrackGroupIndex < b.TrackGroupIndex ? -1 : 1;
    if (const int order = CompareAddresses(a.Model, b.Model))
        return order;
    if (const int order = CompareAddresses(a.RebaseFromModel, b.RebaseFromModel))
        return order;
    if (const int order = CompareAddresses(a.RebaseToModel, b.RebaseToModel))
        return order;
    if (const int order = CompareNamesBytewise(a.TrackNamePattern, b.TrackNamePattern))
        return order;
    if (const int order = CompareNamesBytewise(a.BoneNamePattern, b.BoneNamePattern))
        return order;
    // Maps compare by address, so equal contents in two arrays still make different keys.
    return CompareAddresses(a.TrackToBoneMap, b.TrackToBoneMap);
}

const track_group& BoundTrackGroup(const animation_binding& binding)
{
    return *ReferenceAt(binding.Key.Animation->TrackGroups, binding.Key.TrackGroupIndex);
}
} // namespace anim
