#pragma once

#include "models/deformation/ModelMeshBindingList.h"
#include "models/stategraphhandles/StateGraphMachine.h"
#include "world/objects/GameComponent.h"

#include <memory>

class MirrorSpecification;
class PoseCache;
class RenderComponent;
class StateGraphSampler;
class WorldPose;

// A prop's state-graph animation: the graph runs on the first model of a skeleton file, its pose
// deforms the meshes of the owner's RenderComponent, and the deformed bounds become the render
// component's box every frame, so culling and the blob shadow follow the animation. Load needs a render
// component whose mesh loaded; until Load succeeds Update does nothing and the state-graph operations do
// nothing and answer false.
//
// State-graph operations address a machine by its node name (found anywhere below the root; empty means
// the root machine) and nodes by their names; events match in any letter case, parameters exactly.
//
//   AnimationComponent animation(&prop);                 // after the RenderComponent
//   animation.Load("[PP]/.../Card.gsf", "[PP]/.../Skeleton.gr2", "[PP]/.../Card/", "");
//   animation.ChangeState("Flip", "");
class AnimationComponent : public GameComponent
{
public:
    OBJECT_CLASS_NAME(AnimationComponent)

    // Looks up the owner's render component.
    explicit AnimationComponent(GameObject* owner);
    ~AnimationComponent() override;

    // Loads the graph, binds the files of the animation set (setName, or the graph's first set when
    // empty) as fileFolder followed by each reference's last path component, and makes the sampler, the
    // poses and one mesh binding per mesh of the render component on the skeleton file's first model.
    // False (logged) when any of it fails; the component then stays unloaded.
    bool Load(const String& graphPath, const String& skeletonPath, const String& fileFolder, const String& setName);
    bool IsLoaded() const { return m_loaded; }

    void Serialize(Serializer& /*serializer*/) override {}
    // When loaded: advances and samples the graph (mirrored when asked), deforms the meshes and writes
    // their bounds into the render component's box.
    void Update(float dt) override;

    void SetMirrored(bool mirrored) { m_mirrored = mirrored; }
    bool IsMirrored() const { return m_mirrored; }
    // Null until loaded.
    WorldPose* GetWorldPose() const { return m_worldPose; }
    StateGraphSampler* GetSampler() const { return m_sampler.get(); }

    bool ChangeState(const String& state, const String& machinePath);
    bool ForceState(const String& state, const String& machinePath);
    bool SetCurrentState(const String& state, const String& machinePath);
    bool StartTransition(const String& transition, const String& machinePath);
    bool PlayTransition(const String& transition, const String& nodePath, const String& machinePath);
    // A parameter the node does not have changes nothing (false).
    bool SetStateParameterFloat(const String& nodePath, const String& parameter, float value);
    // An event the node does not have is ignored (false).
    bool TriggerStateEvent(const String& nodePath, const String& event);
    // The root state machine; empty until loaded.
    StateGraphMachine GetStateMachine() const;

private:
    RenderComponent* m_renderComponent;
    bool m_loaded = false;
    bool m_mirrored = false;
    std::unique_ptr<StateGraphSampler> m_sampler;
    WorldPose* m_worldPose = nullptr;
    PoseCache* m_poseCache = nullptr;
    ModelMeshBindingList m_meshBindings;
    MirrorSpecification* m_mirror = nullptr;
};
