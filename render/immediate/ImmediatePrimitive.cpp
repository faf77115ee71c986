#include "render/immediate/ImmediatePrimitive.h"

#include "foundation/diagnostics/Log.h"
#include "render/device/DrawDescriptors.h"
#include "render/device/VertexDeclaration.h"
#include "render/shaders/Shader.h"

#include <memory>
#include <new>

namespace
{
struct ImmediatePrimitiveState
{
    Shader* shader = nullptr;
    ShaderMaterial* material = nullptr;
    std::unique_ptr<std::uint8_t[]> scratch;
    std::size_t capacity = 0;
    void* cursor = nullptr;
    DrawPrimitiveUPDesc desc{};
    bool ready = false;
};

ImmediatePrimitiveState& State()
{
    static ImmediatePrimitiveState state;
    return state;
}
} // namespace

void* ImmediatePrimitive::Begin(Shader* shader, ShaderMaterial* material, VertexDeclaration* declaration,
                                D3DPRIMITIVETYPE primitiveType, std::int32_t vertexCount, std::int32_t primitiveCount)
{
    ImmediatePrimitiveState& state = State();
    state.shader = shader;
    state.material = material;
    state.ready = false;
    state.cursor = nullptr;
    state.desc = DrawPrimitiveUPDesc{};
    // A negative count would size the scratch memory near the top of the address space, and without a
    // declaration there is neither a stride to size it by nor a layout to draw it with: the caller gets
    // no memory to write into and End draws nothing, instead of a crash on the caller's first vertex.
    if (vertexCount < 0 || declaration == nullptr)
        return nullptr;
    const std::size_t size = static_cast<std::size_t>(vertexCount) * static_cast<std::size_t>(declaration->GetStride());
    if (state.capacity < size)
    {
        state.scratch.reset();
        state.capacity = 0;
        state.scratch.reset(new (std::nothrow) std::uint8_t[size]);
        // Allocation does not throw: a request the heaps cannot meet comes back null, and writing the
        // vertices through it would crash, so the draw is left out instead.
        if (state.scratch == nullptr)
        {
            Log("ImmediatePrimitive: no memory for %u vertex bytes; the draw is skipped", static_cast<unsigned>(size));
            return nullptr;
        }
        state.capacity = size;
    }
    state.desc = DrawPrimitiveUPDesc{declaration, state.scratch.get(), primitiveType, 0, primitiveCount};
    state.ready = true;
    state.cursor = state.scratch.get();
    return state.cursor;
}

void ImmediatePrimitive::End()
{
    ImmediatePrimitiveState& state = State();
    // Nothing was prepared (or Shutdown freed the vertices), or there is no shader to draw with: drawing
    // through a null shader would crash.
    if (!state.ready || state.shader == nullptr)
        return;
    state.shader->DrawUserPrimitives(state.material, state.desc);
}

void ImmediatePrimitive::Shutdown()
{
    ImmediatePrimitiveState& state = State();
    state.scratch.reset();
    state.capacity = 0;
    state.cursor = nullptr;
    state.ready = false;
    state.desc = DrawPrimitiveUPDesc{};
}

void*& ImmediatePrimitive::GetVertices() { return State().cursor; }

std::size_t ImmediatePrimitive::GetCapacity() { return State().capacity; }
