/*
 * Owns the single set of drawing resources behind ImmediateDraw. Startup builds and publishes it,
 * Get lends it out without giving up ownership, and Shutdown withdraws it and then releases its
 * contents.
 */
#include "render/immediate/ImmediateDrawState.h"

#include "render/device/VertexDeclaration.h"
#include "render/immediate/ImmediateVertex.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderManager.h"
#include "render/shaders/ShaderMaterial.h"

#include <memory>

namespace
{
std::unique_ptr<ImmediateDrawState>& ImmediateDrawStateInstance()
{
    static std::unique_ptr<ImmediateDrawState> state;
    return state;
}
} // namespace

void ImmediateDrawState::Startup()
{
    auto state = std::make_unique<ImmediateDrawState>();
    state->colorDeclaration = GetVertexDeclaration(ColorVertexLayout());
    state->texturedDeclaration = GetVertexDeclaration(TexturedVertexLayout());
    state->colorMaterial = new ShaderMaterial("ColorShaderMaterial");
    state->colorShader = ShaderManager::GetInstance()->GetShader("ColorShader");
    state->texturedMaterial = new ShaderMaterial("TextureColorShaderMaterial");
    state->texturedShader = ShaderManager::GetInstance()->GetShader("TextureColorShader");
    // Published only when every member is filled in, so Get gives either null or a set that has
    // been through all the steps above.
    ImmediateDrawStateInstance() = std::move(state);
}

void ImmediateDrawState::Shutdown()
{
    // Moving the pointer out makes Get return null before the first release, and makes a second
    // Shutdown, or one without a Startup, return early.
    std::unique_ptr<ImmediateDrawState> state = std::move(ImmediateDrawStateInstance());
    if (state == nullptr)
        return;
    // The struct holds plain pointers and has no destructor of its own, so each resource must be
    // given back here before the struct goes.
    state->colorShader->Release();
    state->texturedShader->Release();
    state->colorMaterial->Release();
    state->texturedMaterial->Release();
    ReleaseVertexDeclaration(&state->colorDeclaration);
    ReleaseVertexDeclaration(&state->texturedDeclaration);
}

ImmediateDrawState* ImmediateDrawState::Get() { return ImmediateDrawStateInstance().get(); }
