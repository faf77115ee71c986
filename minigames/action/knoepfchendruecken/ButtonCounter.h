#pragma once

#include "world/objects/GameObject.h"

#include <memory>

class AnimationComponent;
class Matrix4;
class RenderComponent;
class String;
class TransformationComponent;

// The hand-held counting device of the button-mashing game: a game object "ButtonCounter" with the
// device's mesh and its state graph "ButtonClick.gsf" (skeleton and clip folder beside it, never
// mirrored). The game keeps one at each player's character and sends it the character's transitions,
// parameters and button events. A file that does not load leaves the device drawing nothing and its
// requests doing nothing. Hiding it (SetVisible) stops the drawing, not the graph.
//
//   ButtonCounter device;
//   device.SetTransform(character.GetTransform().GetMatrix());
//   device.StartTransition("stand_to_ready");
//   device.FireButtonEvent("pressButton");
class ButtonCounter : public GameObject
{
public:
    OBJECT_CLASS_NAME(ButtonCounter)

    static constexpr const char* MESH = "[PFP]/Characters/Props/CountingDevice/countingDevice.gr2";
    static constexpr const char* GRAPH = "[PFP]/Characters/Animation/Props/ButtonClick/ButtonClick.gsf";
    static constexpr const char* SKELETON = "[PFP]/Characters/Props/CountingDevice/Skeleton.gr2";
    static constexpr const char* CLIPS_FOLDER = "[PFP]/Characters/Animation/Props/ButtonClick/";
    // The node whose event source takes the button's events.
    static constexpr const char* BUTTON_NODE = "ButtonClick";

    ButtonCounter();
    // The animation, then the mesh, then the game object.
    ~ButtonCounter() override;

    // The named outgoing transition of the graph's current state.
    bool StartTransition(const String& transition);
    bool SetStateParameter(const String& node, const String& parameter, float value);
    // The event at the event source of node "ButtonClick".
    bool FireButtonEvent(const String& event);
    // Position, rotation and scale from the matrix.
    void SetTransform(const Matrix4& matrix);
    // Not used by the game: a change through the current state's transitions, a forced state, a
    // transition node made current.
    bool ChangeState(const String& state);
    bool ForceState(const String& state);
    bool SetCurrentTransition(const String& transition, const String& node);

    RenderComponent& Mesh() const { return *m_mesh; }
    AnimationComponent& Animation() const { return *m_animation; }

private:
    std::unique_ptr<AnimationComponent> m_animation;
    std::unique_ptr<RenderComponent> m_mesh;
    // Owned by the game object, which keeps it for the device's whole life.
    TransformationComponent* m_transformationComponent;
};
