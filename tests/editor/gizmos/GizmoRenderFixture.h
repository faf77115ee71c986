#pragma once

#include "platform/d3d9/Direct3DDevice9.h"
#include "render/cameras/CameraStack.h"
#include "render/cameras/CameraView.h"
#include "render/cameras/OrthogonalCamera.h"
#include "render/cameras/PerspectiveCamera.h"
#include "render/device/ViewPort.h"
#include "render/immediate/ImmediateVertex.h"
#include "tests/editor/EditorTestScope.h"
#include "tests/render/immediate/ImmediateDrawFixture.h"

#include <cstring>
#include <functional>
#include <vector>

// One draw of the immediate renderer as the device received it: its kind, its coloured vertices and
// the depth and culling states it was drawn under.
struct RecordedDraw
{
    D3DPRIMITIVETYPE type;
    std::uint32_t primitives;
    std::vector<ColorVertex> vertices;
    std::uint32_t zEnable;
    std::uint32_t zFunc;
    std::uint32_t cullMode;
};

// The immediate renderer with the editor switched on and one view of 1280 x 720 pixels: a scene camera
// at the origin looking along +z and a screen camera in pixels. The camera stack's views are put back
// afterwards.
class GizmoRenderFixture : public ImmediateDrawFixture
{
protected:
    GizmoRenderFixture()
        : m_previousViewCount(CameraStack::GetInstance()->GetViewCount()),
          m_previousCurrent(CameraStack::GetInstance()->GetCurrentViewIndex()), m_screen(1280.0f, 720.0f)
    {
        CameraStack& stack = *CameraStack::GetInstance();
        for (std::uint32_t i = 0; i < m_previousViewCount; ++i)
            m_previousViews.push_back(stack.GetView(i));
        m_scene.SetFollowWindow(false);
        m_scene.Update(0.0f);
        m_screen.Update(0.0f);
        m_view = {&m_scene, &m_screen, ViewPort(0, 0, 1280, 720)};
        stack.SetViewCount(1);
        stack.SetView(0, &m_view);
        stack.SetCurrentViewIndex(0);
    }

    ~GizmoRenderFixture() override
    {
        CameraStack& stack = *CameraStack::GetInstance();
        stack.SetViewCount(m_previousViewCount);
        for (std::uint32_t i = 0; i < m_previousViewCount; ++i)
            stack.SetView(i, m_previousViews[i]);
        stack.SetCurrentViewIndex(m_previousCurrent);
    }

    // What the drawing sent to the device.
    std::vector<RecordedDraw> Record(const std::function<void()>& draw)
    {
        Direct3DDevice().RecordUserPrimitives(true);
        draw();
        std::vector<RecordedDraw> draws;
        for (const D3D9UserPrimitiveDraw& record : Direct3DDevice().GetUserPrimitiveDraws())
        {
            RecordedDraw drawn{record.type, record.primitiveCount, {}, State(record, D3DRS_ZENABLE),
                               State(record, D3DRS_ZFUNC), State(record, D3DRS_CULLMODE)};
            if (record.stride == sizeof(ColorVertex))
            {
                drawn.vertices.resize(record.vertices.size() / sizeof(ColorVertex));
                std::memcpy(drawn.vertices.data(), record.vertices.data(), drawn.vertices.size() * sizeof(ColorVertex));
            }
            draws.push_back(drawn);
        }
        Direct3DDevice().RecordUserPrimitives(false);
        return draws;
    }

    static std::size_t CountOf(const std::vector<RecordedDraw>& draws, D3DPRIMITIVETYPE type)
    {
        std::size_t count = 0;
        for (const RecordedDraw& drawn : draws)
            count += drawn.type == type ? 1 : 0;
        return count;
    }

    EditorTestScope m_editorScope;
    PerspectiveCamera m_scene;

private:
    static std::uint32_t State(const D3D9UserPrimitiveDraw& record, D3DRENDERSTATETYPE state)
    {
        const auto found = record.renderStates.find(state);
        return found != record.renderStates.end() ? found->second : 0;
    }

    std::uint32_t m_previousViewCount;
    std::uint32_t m_previousCurrent;
    std::vector<CameraView*> m_previousViews;
    OrthogonalCamera m_screen;
    CameraView m_view;
};
