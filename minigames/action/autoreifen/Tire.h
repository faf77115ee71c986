#pragma once

#include "foundation/math/AxisAlignedBox.h"
#include "world/objects/GameObject.h"

#include <memory>

class AnimationComponent;
class BlobShadowComponent;
class Matrix4;
class Quaternion;
class RenderComponent;
class String;
class Vector3;

// The rolling prop of the tire-rolling game: a game object "Tire" with the tire's mesh, its state graph
// "Tire.gsf" (skeleton and clip folder beside it) and a blob shadow. The graph's node "Parameters" takes
// "tireSpeed" (how fast the tire rolls) and "tireStability" (how much it wobbles). Every request by a name
// the graph lacks does nothing; a file that does not load leaves the tire drawing nothing.
//
//   Tire tire;
//   tire.SetTransform(character.GetTransform().GetMatrix());
//   tire.PlayTransition("aim_to_rollMedium", "Aim");
//   tire.SetSpeed(1.0f);
class Tire : public GameObject
{
public:
    OBJECT_CLASS_NAME(Tire)

    static constexpr const char* MESH = "[PP]/Common/Characters/Props/Tire/tire.gr2";
    static constexpr const char* GRAPH = "[PP]/Common/Characters/Animation/Props/Tire/Tire.gsf";
    static constexpr const char* SKELETON = "[PP]/Common/Characters/Props/Tire/Skeleton.gr2";
    static constexpr const char* CLIPS_FOLDER = "[PP]/Common/Characters/Animation/Props/Tire/";
    static constexpr const char* PARAMETERS_NODE = "Parameters";
    static constexpr const char* SPEED_PARAMETER = "tireSpeed";
    static constexpr const char* STABILITY_PARAMETER = "tireStability";

    Tire();
    // The animation, the shadow and the mesh, then the game object.
    ~Tire() override;

    // A blended change to the state.
    bool ChangeState(const String& state);
    // The state at once.
    bool ForceState(const String& state);
    // The named outgoing transition of the current state.
    bool StartTransition(const String& transition);
    // The transition node made current inside the node.
    bool PlayTransition(const String& transition, const String& node);
    bool SetSpeed(float value);
    bool SetStability(float value);
    // The mesh's box in model space; empty without a mesh.
    const AxisAlignedBox& GetBounds() const;
    const Vector3& GetPosition() const;
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    void SetTransform(const Matrix4& matrix);

    RenderComponent& Mesh() const { return *m_mesh; }
    AnimationComponent& Animation() const { return *m_animation; }
    BlobShadowComponent& Shadow() const { return *m_shadow; }

private:
    std::unique_ptr<AnimationComponent> m_animation;
    std::unique_ptr<BlobShadowComponent> m_shadow;
    std::unique_ptr<RenderComponent> m_mesh;
    // The game object's own, which it keeps for its whole life.
    TransformationComponent* m_transformation;
};
