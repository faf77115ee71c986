#include "world/objects/BlobShadowComponent.h"

#include "data/serialization/Serializer.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/math/AxisAlignedBox.h"
#include "foundation/math/Transform.h"
#include "scene/shadows/BlobShadow.h"
#include "scene/shadows/BlobShadowData.h"
#include "world/objects/GameObject.h"
#include "world/objects/RenderComponent.h"
#include "world/objects/TransformationComponent.h"

#include <cmath>

BlobShadowComponent::BlobShadowComponent(GameObject* owner)
    : RenderableComponent(owner, kClassName), m_renderComponent(owner->GetComponent<RenderComponent>()),
      m_transformation(owner->GetComponent<TransformationComponent>())
{
}

BlobShadowComponent::~BlobShadowComponent()
{
    m_shadow.reset();
    m_shadowData.reset();
}

bool BlobShadowComponent::Load()
{
    // The spread is taken from the mesh group's box: a prop without a render component would be read
    // through null, and one whose mesh did not load would get a shadow of no size.
    if (m_renderComponent == nullptr || !m_renderComponent->IsLoaded())
    {
        Log("BlobShadowComponent::Load: the object has no loaded mesh to cast a shadow\n");
        return false;
    }
    m_shadowData = std::make_unique<BlobShadowData>(BlobShadowData::DEFAULT_NAME, nullptr);
    m_shadow = std::make_unique<BlobShadow>(m_shadowData.get());
    m_spread = SpreadOf(m_renderComponent->GetBoundingBox());
    return true;
}

void BlobShadowComponent::Serialize(Serializer& serializer)
{
    serializer.Serialize("Stickiness", m_stickiness);
    serializer.Serialize("Use Animation For Spread", m_useAnimationForSpread);
    serializer.Serialize("IgnoresRotation", m_ignoresRotation);
    // The editor and the data sets serialize a prop before its Load too; the shadow data does not exist yet.
    if (m_shadowData != nullptr)
        m_shadowData->Serialize(serializer);
}

Vector3 BlobShadowComponent::SpreadOf(const AxisAlignedBox& box)
{
    const Vector3 extent = box.GetMaximum() - box.GetMinimum();
    const float s = std::sqrt(extent.x * extent.x + extent.z * extent.z);
    return {s, s, s};
}

Transform BlobShadowComponent::Place(const Transform& origin, const AxisAlignedBox& box, float stickiness,
                                     bool ignoresRotation, const Vector3& spread)
{
    Vector3 position = origin.GetPosition() + origin.GetRotation().Rotate(box.GetCenter()) * stickiness;
    position.y = origin.GetPosition().y;
    const Quaternion rotation = ignoresRotation ? Quaternion() : origin.GetRotation();
    return Transform(position, rotation, spread);
}

void BlobShadowComponent::Update(float dt)
{
    if (m_shadow == nullptr)
        return;
    const AxisAlignedBox& box = m_renderComponent->GetBoundingBox();
    if (m_useAnimationForSpread)
        m_spread = SpreadOf(box);
    m_shadow->SetTransform(Place(m_transformation->GetTransform(), box, m_stickiness, m_ignoresRotation, m_spread));
    m_shadow->Update(dt);
}

// A prop whose Load failed, or that has not loaded yet, still renders: it has no shadow to draw.
void BlobShadowComponent::Render()
{
    if (m_shadow != nullptr && IsVisible())
        m_shadow->Render();
}

void BlobShadowComponent::RenderImmediate()
{
    if (m_shadow != nullptr && IsVisible())
        m_shadow->Draw(m_shadowData->GetShader(), m_shadowData->GetShaderMaterial());
}
