#pragma once

#include "foundation/core/NonCopyable.h"
#include "platform/windows/Window.h"
#include "render/shaders/MaterialShaderAssembly.h"
#include "render/shaders/MatrixStack.h"
#include "scene/materials/MaterialDefinitionCache.h"

#include <cstdint>
#include <memory>

class RenderDevice;
class ShaderManager;
class TextureManager;

// What the stand-in Direct3D device recorded over one frame: the indexed draws with the triangles they
// asked for, and the locks and unlocks of vertex buffers (a deformation writes a buffer between one
// lock and its unlock).
struct DisplayFrameRecord
{
    std::int32_t draws = 0;
    std::int64_t triangles = 0;
    std::int32_t vertexLocks = 0;
    std::int32_t vertexUnlocks = 0;
};

// A headless display for tools: the render device on the stand-in Direct3D 9 over a window of its own,
// the texture and shader managers over the built-in resources, the material definition cache, the matrix
// stack, the immediate drawing (debug font and primitives) as the engine starts it, and a material
// assembly that gives every material of a model file the position-only built-in shader (so meshes draw
// with what any vertex layout has). Published as the process's instances while it lives. The window and the device's back
// buffer are Width x Height unless given. A frame is drawn between BeginFrame and EndFrame, under the
// device's lock and inside a scene; GetFrameRecord reads what the device recorded since
// StartFrameRecord.
//
//   StandInDisplay display;
//   display.StartFrameRecord();
//   animated->Update(frameSeconds);
//   display.BeginFrame();
//   instance->Draw();
//   display.EndFrame();
//   const DisplayFrameRecord drawn = display.GetFrameRecord();
class StandInDisplay : public NonCopyable
{
public:
    static constexpr std::int32_t Width = 640;
    static constexpr std::int32_t Height = 480;

    explicit StandInDisplay(std::int32_t width = Width, std::int32_t height = Height);
    ~StandInDisplay();

    void BeginFrame();
    void EndFrame();
    // Forgets what the device recorded so far.
    void StartFrameRecord();
    DisplayFrameRecord GetFrameRecord() const;

private:
    bool Assemble(const MaterialShaderAssembly::Description& description, ShaderMaterial*& material, Shader*& shader);

    Window m_window;
    std::unique_ptr<RenderDevice> m_device;
    std::unique_ptr<TextureManager> m_textures;
    std::unique_ptr<ShaderManager> m_shaders;
    MaterialDefinitionCache m_definitions;
    MatrixStack m_matrices;
    MaterialShaderAssembly::Callback m_assembly{this, &StandInDisplay::Assemble};
};
