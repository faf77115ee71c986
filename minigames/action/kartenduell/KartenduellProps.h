#pragma once

#include "world/objects/AnimationComponent.h"
#include "world/objects/BlobShadowComponent.h"
#include "world/objects/GameObject.h"
#include "world/objects/RenderComponent.h"

#include <memory>

class Matrix4;
class TransformationComponent;

// The card duel's animated props: a game object with a mesh and a state-graph animation (the graph's
// default machine), driven by state and transition names. The props hold no rules; the game places each
// at its holder's character, copies the holder's mirrored flag (a mirrored prop samples its pose through
// the model's mirror set-up) and shows or hides it. A name the graph lacks changes nothing (the
// request answers false). Red is player one's colour, blue player two's.
//
//   Card card(true);                                 // "cardRed.gr2" over the card's graph
//   card.SetTransform(holder.GetTransform().GetMatrix());
//   card.SetMirrored(holder.IsMirrored());
//   card.StartTransition("idleCardDyn_to_placeCardDyn");
//
// The three props share this base for what each would otherwise repeat (the two components, loading
// them, the transform and mirror set-up); it adds no class name of its own, so each prop still answers
// the game object's, and like a plain game object each overrides only its destructor.
//
// Main thread only.
class KartenduellProp : public GameObject
{
public:
    // The outgoing transition of that name of the current state.
    bool StartTransition(const String& transition);
    // Position, rotation and scale decomposed from the matrix.
    void SetTransform(const Matrix4& matrix);
    void SetMirrored(bool mirrored);

    RenderComponent& GetRenderComponent() { return *m_render; }
    AnimationComponent& GetAnimationComponent() { return *m_animation; }
    const AnimationComponent& GetAnimationComponent() const { return *m_animation; }

protected:
    // Builds the components (the render component, then the animation component: the animation looks the
    // render component up when made); Load then loads the mesh and the animation.
    explicit KartenduellProp(const char* name);
    ~KartenduellProp() override;
    bool Load(const char* mesh, const char* graph, const char* skeleton, const char* folder);

    TransformationComponent* m_transformation;
    std::unique_ptr<RenderComponent> m_render;
    std::unique_ptr<AnimationComponent> m_animation;
};

// The card a player lays face down and turns over; its face is the material's texture offset.
class Card final : public KartenduellProp
{
public:
    static constexpr const char* RED_MESH = "[PP]/Common/Characters/Props/Card/cardRed.gr2";
    static constexpr const char* BLUE_MESH = "[PP]/Common/Characters/Props/Card/cardBlue.gr2";
    static constexpr const char* GRAPH = "[PP]/Common/Characters/Animation/Props/Card/Card.gsf";
    static constexpr const char* SKELETON = "[PP]/Common/Characters/Props/Card/Skeleton.gr2";
    static constexpr const char* FOLDER = "[PP]/Common/Characters/Animation/Props/Card/";

    explicit Card(bool red);
    ~Card() override;

    // The named state at once.
    bool ForceState(const String& state);
};

// The fan of cards a player holds.
class CardStack final : public KartenduellProp
{
public:
    static constexpr const char* RED_MESH = "[PP]/Common/Characters/Props/Cards/cardsRed.gr2";
    static constexpr const char* BLUE_MESH = "[PP]/Common/Characters/Props/Cards/cardsBlue.gr2";
    static constexpr const char* GRAPH = "[PP]/Common/Characters/Animation/Props/Cards/Cards.gsf";
    static constexpr const char* SKELETON = "[PP]/Common/Characters/Props/Cards/Skeleton.gr2";
    static constexpr const char* FOLDER = "[PP]/Common/Characters/Animation/Props/Cards/";

    explicit CardStack(bool red);
    ~CardStack() override;
};

// A player's chair, one mesh for both sides, with a blob shadow.
class Chair final : public KartenduellProp
{
public:
    static constexpr const char* MESH = "[PP]/Common/Characters/Props/CardsChair/chair.gr2";
    static constexpr const char* GRAPH = "[PP]/Common/Characters/Animation/Props/CardsChair/CardsChair.gsf";
    static constexpr const char* SKELETON = "[PP]/Common/Characters/Props/CardsChair/Skeleton.gr2";
    static constexpr const char* FOLDER = "[PP]/Common/Characters/Animation/Props/CardsChair/";

    Chair();
    ~Chair() override;

    BlobShadowComponent& GetBlobShadow() { return *m_shadow; }

private:
    std::unique_ptr<BlobShadowComponent> m_shadow;
};
