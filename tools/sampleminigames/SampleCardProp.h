#pragma once

#include "world/objects/AnimationComponent.h"
#include "world/objects/BlobShadowComponent.h"
#include "world/objects/GameObject.h"
#include "world/objects/RenderComponent.h"

#include <memory>

// The sample minigames' card prop as their "GameObjects.xml" names it ("SampleCardProp"): a game object
// "Card" with the sample data's card mesh, its state-graph animation and a blob shadow, loaded when the
// game-objects cast makes it. The shadow's settings come from the cast file.
//
//   <T id="Type" val="SampleCardProp"/> ... <Section id="BlobShadowComponent"><Float id="Stickiness" .../>
class SampleCardProp final : public GameObject
{
public:
    OBJECT_CLASS_NAME(SampleCardProp)

    static constexpr const char* MESH = "[PP]/Common/Characters/Props/Card/cardRed.gr2";
    static constexpr const char* GRAPH = "[PP]/Common/Characters/Animation/Props/Card/Card.gsf";
    static constexpr const char* SKELETON = "[PP]/Common/Characters/Props/Card/Skeleton.gr2";
    static constexpr const char* CLIPS_FOLDER = "[PP]/Common/Characters/Animation/Props/Card/";

    SampleCardProp();
    ~SampleCardProp() override;

    RenderComponent& Mesh() { return *m_mesh; }
    AnimationComponent& Animation() { return *m_animation; }
    BlobShadowComponent& Shadow() { return *m_shadow; }

private:
    // Made in this order once the mesh is added: the animation and the shadow look it up when made.
    std::unique_ptr<RenderComponent> m_mesh;
    std::unique_ptr<AnimationComponent> m_animation;
    std::unique_ptr<BlobShadowComponent> m_shadow;
};
