#pragma once

#include "foundation/core/NonCopyable.h"
#include "render/device/RenderStateStack.h"

#include <cstdint>

// A scoped render-state change: created by one of the named constructors, which pushes the value, and
// popped when it goes out of scope.
//
//   const RenderState noCulling = RenderState::PushCullMode(D3DCULL_NONE);
class RenderState : public NonCopyable
{
public:
    ~RenderState() override;

    [[nodiscard]] static RenderState PushCullMode(std::uint32_t value);
    [[nodiscard]] static RenderState PushColorWriteEnable(std::uint32_t value);
    [[nodiscard]] static RenderState PushZEnable(std::uint32_t value);
    [[nodiscard]] static RenderState PushZWriteEnable(std::uint32_t value);
    [[nodiscard]] static RenderState PushZFunc(std::uint32_t value);
    [[nodiscard]] static RenderState PushAlphaTestEnable(std::uint32_t value);
    [[nodiscard]] static RenderState PushAlphaFunc(std::uint32_t value);
    [[nodiscard]] static RenderState PushAlphaRef(std::uint8_t value);
    [[nodiscard]] static RenderState PushAlphaBlendEnable(std::uint32_t value);
    [[nodiscard]] static RenderState PushSrcBlend(std::uint32_t value);
    [[nodiscard]] static RenderState PushDestBlend(std::uint32_t value);

private:
    RenderState(std::int32_t slot, D3DRENDERSTATETYPE state, std::uint32_t value);
};
