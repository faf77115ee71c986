/*
 * Assembles a card game object from a mesh, an animation and a shadow component that it owns
 * itself.
 */
#include "tools/sampleminigames/SampleCardProp.h"

#include "data/serialization/Factory.h"

FACTORY_REGISTER(Object, SampleCardProp);

SampleCardProp::SampleCardProp()
{
    SetName("Card");
    m_mesh = std::make_unique<RenderComponent>(this);
    AddComponent(m_mesh.get());
    m_animation = std::make_unique<AnimationComponent>(this);
    AddComponent(m_animation.get());
    m_shadow = std::make_unique<BlobShadowComponent>(this);
    AddComponent(m_shadow.get());
    m_mesh->LoadMesh(MESH);
    m_animation->Load(GRAPH, SKELETON, CLIPS_FOLDER, "");
    m_shadow->Load();
}

// The components go before the game object that lists them.
SampleCardProp::~SampleCardProp()
{
    // Taken down in reverse order of creation, so the mesh that the other two look up goes last.
    m_shadow.reset();
    m_animation.reset();
    m_mesh.reset();
}
