/*
 * Builds the card, the fan of cards and the chair out of components and forwards the game's
 * requests to them. The base constructor only attaches the components; each prop's own constructor
 * then loads its assets through Load and drops the result. Transitions, forced states and
 * mirroring go to the animation component, placement to the transformation component.
 */
#include "minigames/action/kartenduell/KartenduellProps.h"

#include "foundation/math/Matrix4.h"
#include "foundation/math/Transform.h"
#include "world/objects/TransformationComponent.h"

KartenduellProp::KartenduellProp(const char* name) : m_transformation(&GetTransformation())
{
    SetName(name);
    m_render = std::make_unique<RenderComponent>(this);
    AddComponent(m_render.get());
    m_animation = std::make_unique<AnimationComponent>(this);
    AddComponent(m_animation.get());
}

KartenduellProp::~KartenduellProp()
{
    // Reverse order of construction, because the animation relies on the render component. For a
    // Chair the animation is already gone here, so this reset does nothing.
    m_animation.reset();
    m_render.reset();
}

bool KartenduellProp::Load(const char* mesh, const char* graph, const char* skeleton, const char* folder)
{
    const bool meshLoaded = m_render->LoadMesh(mesh);
    // The animation is loaded before the mesh result is tested, so a failed mesh does not skip it.
    return m_animation->Load(graph, skeleton, folder, String()) && meshLoaded;
}

bool KartenduellProp::StartTransition(const String& transition)
{
    return m_animation->StartTransition(transition, String());
}

void KartenduellProp::SetTransform(const Matrix4& matrix)
{
    m_transformation->GetTransform().SetFromMatrix(matrix);
}

void KartenduellProp::SetMirrored(bool mirrored)
{
    m_animation->SetMirrored(mirrored);
}

Card::Card(bool red) : KartenduellProp("Card")
{
    Load(red ? RED_MESH : BLUE_MESH, GRAPH, SKELETON, FOLDER);
}

Card::~Card() = default;

bool Card::ForceState(const String& state)
{
    return m_animation->ForceState(state, String());
}

CardStack::CardStack(bool red) : KartenduellProp("CardStack")
{
    Load(red ? RED_MESH : BLUE_MESH, GRAPH, SKELETON, FOLDER);
}

CardStack::~CardStack() = default;

Chair::Chair() : KartenduellProp("Chair")
{
    m_shadow = std::make_unique<BlobShadowComponent>(this);
    AddComponent(m_shadow.get());
    Load(MESH, GRAPH, SKELETON, FOLDER);
    m_shadow->Load();
}

Chair::~Chair()
{
    // The animation, the shadow, then the mesh.
    m_animation.reset();
    // The mesh follows in the base destructor, which runs next.
    m_shadow.reset();
}
