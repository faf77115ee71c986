#pragma once

#include "foundation/math/Matrix4.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Vector3.h"
#include "world/objects/AnimationComponent.h"
#include "world/objects/BlobShadowComponent.h"
#include "world/objects/GameObject.h"
#include "world/objects/RenderComponent.h"

#include <cstdint>
#include <memory>

class Transform;

// The animated props of the tree-felling game: a game object with a mesh and a state-graph animation,
// driven by name. The props hold no rules; the game tells them which state to show and sets the graph's
// parameters. A name the graph does not have changes nothing (the request answers false).
//
// Machine paths name a state machine below the graph's root (empty: the root machine).
//
//   Tree tree(2);                                   // "tree2.gr2" over the shared skeleton and graph
//   tree.SetPosition(Vector3(-90.0f, 0.0f, 0.0f));
//   tree.SetStateParameterFloat("Parameters", "treeState", 3.0f);
//   tree.SetCurrentState("treeStand");
//
// Main thread only.
class BaeumeFaellenProp : public GameObject
{
public:
    OBJECT_CLASS_NAME(BaeumeFaellenProp)

    BaeumeFaellenProp();
    ~BaeumeFaellenProp() override;

    // A blended change through the current state's transitions.
    bool ChangeState(const String& state);
    // The state at once.
    bool ForceState(const String& state);
    // The state made current without a blend; what the game uses for almost every animation.
    bool SetCurrentState(const String& state);
    // The current state's outgoing transition of that name.
    bool StartTransition(const String& transition);
    // The owner node's transition made current in the machine named by node (the root when empty); left
    // alone when it is current already.
    bool PlayTransition(const String& transition, const String& node, const String& ownerNode);
    // The current state's transition of that name in the machine named by node (the root when empty)
    // made current, ending a running transition first.
    bool ForceTransition(const String& transition, const String& node);
    // A float parameter of the named node; a node or parameter the graph lacks changes nothing.
    bool SetStateParameterFloat(const String& node, const String& parameter, float value);

    void SetPosition(const Vector3& position);
    // Marks the cached matrix dirty.
    void SetRotation(const Quaternion& rotation);
    Transform& GetTransform();
    const Transform& GetTransform() const;
    // Shows or hides the mesh.
    void SetVisible(bool visible);

    // The index of the named bone of the prop's skeleton, -1 when it has none (or the animation did not
    // load).
    std::int32_t FindBoneIndex(const String& name) const;
    // The bone's matrix in the current pose, relative to the prop. An index outside the skeleton leaves
    // the matrix untouched, as the pose does.
    void GetBoneMatrix(std::int32_t index, Matrix4& out) const;

    RenderComponent& GetRenderComponent() { return *m_render; }
    AnimationComponent& GetAnimationComponent() { return *m_animation; }
    const AnimationComponent& GetAnimationComponent() const { return *m_animation; }

private:
    TransformationComponent* m_transformation;
    // Made in this order: the animation looks the render component up when made.
    std::unique_ptr<RenderComponent> m_render;
    std::unique_ptr<AnimationComponent> m_animation;
};

// One of the ten trees of the row: model "tree<variant>.gr2" (variant 1 or 2) over the skeleton, graph
// "Tree.gsf" and clips the two variants share, with a blob shadow. The game renames each "Tree_<i>".
class Tree : public BaeumeFaellenProp
{
public:
    static constexpr const char* MODEL = "[PP]/Common/Characters/Props/Tree/tree%u.gr2";
    static constexpr const char* GRAPH = "[PP]/Common/Characters/Animation/Props/Tree/Tree.gsf";
    static constexpr const char* SKELETON = "[PP]/Common/Characters/Props/Tree/Skeleton.gr2";
    static constexpr const char* CLIPS_FOLDER = "[PP]/Common/Characters/Animation/Props/Tree/";
    // The bone the wood chips fly off.
    static constexpr const char* CHIP_BONE = "bjChunk8b";

    explicit Tree(std::uint32_t variant);
    ~Tree() override;

    BlobShadowComponent& GetBlobShadow() { return m_shadow; }

private:
    BlobShadowComponent m_shadow;
};

// A player's axe: "treeAxe.gr2" with the graph "TreeAxe.gsf" running its machine "Base" for a male
// holder and "Female" for a female one; both answer the same state names. The game renames the two
// "AxePlayer1" and "AxePlayer2".
class Axe : public BaeumeFaellenProp
{
public:
    static constexpr const char* MODEL = "[PP]/Common/Characters/Props/TreeAxe/treeAxe.gr2";
    static constexpr const char* GRAPH = "[PP]/Common/Characters/Animation/Props/TreeAxe/TreeAxe.gsf";
    static constexpr const char* SKELETON = "[PP]/Common/Characters/Props/TreeAxe/Skeleton.gr2";
    static constexpr const char* CLIPS_FOLDER = "[PP]/Common/Characters/Animation/Props/TreeAxe/";
    static constexpr const char* MALE_MACHINE = "Base";
    static constexpr const char* FEMALE_MACHINE = "Female";

    explicit Axe(bool male);
    ~Axe() override;
};
