#pragma once

#include "data/serialization/CastManager.h"
#include "render/cameras/CameraStack.h"
#include "render/cameras/PerspectiveCamera.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "tests/scene/queue/RenderQueueFixture.h"
#include "tests/support/SampleData.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// The render queue fixture with what stage effects need besides: a cast manager, "[ENV_BASE]" leading
// into the sample data and a perspective camera (square, 90 degrees, near 1, far 100) at the origin
// looking along +z, which Frame pushes while it fills the queue and while it executes.
class StageFixture : public RenderQueueFixture
{
protected:
    StageFixture()
    {
        ApplyLayout(false);
        CastManager::SetInstance(&m_casts);
        FileSystem::GetInstance()->AddShortcut("[ENV_BASE]", SampleDataPath("/DvdPc/Common/Environments/").c_str());
        m_camera.SetFollowWindow(false);
        m_camera.SetAspect(1.0f);
        m_camera.SetFieldOfView(1.5707964f);
        m_camera.SetNear(1.0f);
        m_camera.SetFar(100.0f);
        m_camera.Update(0.0f);
    }

    ~StageFixture() override
    {
        ImmediatePrimitive::Shutdown();
        FileSystem::GetInstance()->RemoveShortcut("[ENV_BASE]");
        CastManager::SetInstance(nullptr);
    }

    // Moves the camera and rebuilds its frustum.
    void PlaceCamera(const Vector3& position, const Quaternion& rotation = Quaternion())
    {
        m_camera.GetTransform().SetPosition(position);
        m_camera.GetTransform().SetRotation(rotation);
        m_camera.Update(0.0f);
    }

    // One frame: releases the items, queues what the filler queues with the camera pushed, then executes
    // with the camera pushed and answers the call log of the execution.
    std::vector<std::string> Frame(const std::function<void()>& filler)
    {
        Fill(filler);
        return Execute();
    }

    void Fill(const std::function<void()>& filler)
    {
        m_queue->GetLock().Lock();
        m_queue->ReleaseItems();
        {
            const RenderQueue::CurrentScope current(m_queue.get());
            PushCamera(&m_camera);
            filler();
            PopCamera();
        }
        m_queue->GetLock().Unlock();
    }

    std::vector<std::string> Execute()
    {
        ClearCalls();
        PushCamera(&m_camera);
        m_queue->Execute(nullptr);
        PopCamera();
        return Calls("IDirect3DDevice9::");
    }

    // The immediate draws of the calls: "<primitive type> <primitive count> <stride>".
    static std::vector<std::string> ImmediateDraws(const std::vector<std::string>& calls)
    {
        std::vector<std::string> draws;
        for (const std::string& call : calls)
        {
            unsigned type = 0;
            unsigned count = 0;
            unsigned stride = 0;
            if (std::sscanf(call.c_str(), "IDirect3DDevice9::DrawPrimitiveUP(%u, %u, vertices, %u)", &type, &count,
                            &stride) == 3)
                draws.push_back(std::to_string(type) + " " + std::to_string(count) + " " + std::to_string(stride));
        }
        return draws;
    }

    CastManager m_casts;
    PerspectiveCamera m_camera;
};
