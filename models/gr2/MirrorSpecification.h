#pragma once

#include "foundation/core/Delegate.h"
#include "foundation/core/NonCopyable.h"
#include "foundation/core/ReferenceCounted.h"

#include <cstdint>

namespace anim
{
struct gr2_mirror_specification;
struct model;
} // namespace anim

// The engine's `MirrorSpecification` of a model: every bone of its skeleton paired with its mirror
// partner, found by a name mapper, so that poses can be mirrored across an axis (the runtime's set-up,
// animation/mirror/MirrorSetup.h). Built once per model on the main thread and shared by count
// between the samplers and controls that mirror with it.
//
//   auto* mirror = new MirrorSpecification(hero, MirrorAxisX, &MirrorSpecification::StandardNameMapper);
//   ...
//   mirror->Release();
class MirrorSpecification : public ReferenceCounted, public NonCopyable
{
public:
    // (bone name, destination buffer, buffer size) -> whether the partner's name was written.
    using NameMapper = Delegate<bool, const char*, char*, std::int32_t>;

    // Makes the runtime's set-up for the model's skeleton and the axis and pairs its bones through the
    // mapper (kept for the object's life). A model without a skeleton gives no set-up.
    MirrorSpecification(const anim::model* source, std::int32_t mirrorAxis, const NameMapper& mapper);
    ~MirrorSpecification() override;

    // The runtime's set-up; null when it could not be made.
    const anim::gr2_mirror_specification* GetGr2Specification() const { return m_specification; }

    // The game's mapper: the name with its first "Right" (letters in any case) replaced by "Left", or when
    // it has none its first "Left" by "Right"; other names stay. The result is always terminated; false
    // when it does not fit the buffer (which then holds "").
    static bool StandardNameMapper(const char* boneName, char* buffer, std::int32_t size);

private:
    static bool MapName(const char* boneName, char* buffer, std::int32_t size, void* self);

    anim::gr2_mirror_specification* m_specification = nullptr;
    NameMapper m_mapper;
};
