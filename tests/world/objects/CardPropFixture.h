#pragma once

#include "data/files/FileSystem.h"
#include "models/gr2/Gr2Startup.h"
#include "render/cameras/CameraStack.h"
#include "render/cameras/CameraView.h"
#include "render/cameras/PerspectiveCamera.h"
#include "tests/models/gr2/ConversionTablesScope.h"
#include "tests/models/gr2/RecordingMaterialAssembly.h"
#include "tests/scene/queue/RenderQueueFixture.h"
#include "tests/support/SampleData.h"
#include "world/objects/AnimationComponent.h"
#include "world/objects/BlobShadowComponent.h"
#include "world/objects/GameObject.h"
#include "world/objects/RenderComponent.h"
#include "world/objects/TransformationComponent.h"

#include <memory>

// The card prop of the sample data, built the way the card game builds it: a game object named "Card"
// with a mesh, a state-graph animation and a blob shadow, loading "cardRed.gr2" (or another model),
// the graph "Card.gsf" with its skeleton and clips, and the shadow.
class CardProp : public GameObject
{
public:
    static constexpr const char* RED = "[PP]/Common/Characters/Props/Card/cardRed.gr2";
    static constexpr const char* GRAPH = "[PP]/Common/Characters/Animation/Props/Card/Card.gsf";
    static constexpr const char* SKELETON = "[PP]/Common/Characters/Props/Card/Skeleton.gr2";
    static constexpr const char* CLIPS_FOLDER = "[PP]/Common/Characters/Animation/Props/Card/";

    explicit CardProp(const char* model = RED)
    {
        SetName("Card");
        m_mesh = std::make_unique<RenderComponent>(this);
        AddComponent(m_mesh.get());
        m_animation = std::make_unique<AnimationComponent>(this);
        AddComponent(m_animation.get());
        m_shadow = std::make_unique<BlobShadowComponent>(this);
        AddComponent(m_shadow.get());
        m_mesh->LoadMesh(model);
        m_animation->Load(GRAPH, SKELETON, CLIPS_FOLDER, "");
        m_shadow->Load();
    }
    ~CardProp() override
    {
        m_shadow.reset();
        m_animation.reset();
        m_mesh.reset();
    }

    RenderComponent& Mesh() { return *m_mesh; }
    AnimationComponent& Animation() { return *m_animation; }
    BlobShadowComponent& Shadow() { return *m_shadow; }
    void PlaceAt(const Vector3& position) { GetTransformation().GetTransform().SetPosition(position); }

private:
    std::unique_ptr<RenderComponent> m_mesh;
    std::unique_ptr<AnimationComponent> m_animation;
    std::unique_ptr<BlobShadowComponent> m_shadow;
};

// The render queue over the sample data's shaders, with "[PP]" leading into the sample data, the model
// runtime started and a perspective camera at the origin as the scene camera of the one view rendered.
class CardPropFixture : public RenderQueueFixture
{
protected:
    CardPropFixture() : m_current(m_queue.get())
    {
        ApplyLayout(false);
        FileSystem::GetInstance()->AddShortcut("[PP]", SampleDataPath("/DvdPc").c_str());
        InitializeGr2();
        m_camera.Update(0.0f);
        m_view.sceneCamera = &m_camera;
        CameraStack& cameras = *CameraStack::GetInstance();
        cameras.SetViewCount(1);
        cameras.SetView(0, &m_view);
        cameras.SetCurrentViewIndex(0);
    }
    ~CardPropFixture() override
    {
        CameraStack::GetInstance()->SetViewCount(0);
        RestoreGr2RuntimeDefaults();
        FileSystem::GetInstance()->RemoveShortcut("[PP]");
    }

    // How many draws executing the queue issues.
    std::size_t ExecutedDraws()
    {
        ClearCalls();
        m_queue->Execute(nullptr);
        return Calls("IDirect3DDevice9::DrawIndexedPrimitive").size();
    }

    ConversionTablesScope m_tables;
    RecordingMaterialAssembly m_assembly;
    RenderQueue::CurrentScope m_current;
    PerspectiveCamera m_camera;
    CameraView m_view;
};
