#include "scene/effects/LightShaft.h"

#include "data/serialization/HintPassing.h"
#include "data/serialization/Serializer.h"
#include "data/serialization/SerializerHintCombobox.h"
#include "foundation/math/AxisAlignedBox.h"
#include "foundation/math/Color32.h"
#include "render/cameras/Camera.h"
#include "render/cameras/CameraStack.h"
#include "render/device/VertexDeclaration.h"
#include "render/immediate/ImmediateVertex.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderManager.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/textures/TextureManager.h"
#include "scene/effects/FxManager.h"
#include "scene/materials/MaterialRegistry.h"
#include "scene/queue/RenderQueueScopes.h"
#include "scene/queue/RenderStatesGroups.h"

#include <cmath>
#include <limits>

namespace
{
constexpr std::int32_t kTextureMipMode = 2;
constexpr std::uint8_t kHintIndex = 0;
// Below this length a direction is too short to build a frame from.
constexpr float kDegenerate = 0.0001f;
// The least facing at which the flare shows.
constexpr float kLeastFacing = 0.00001f;
// What a shaft type read from data starts from.
constexpr std::int32_t kUnreadType = std::numeric_limits<std::int32_t>::min();

const char* const kShaftTexture = "[ENV_BASE]/Common/Textures/LightShaft_diffa.tga";
const char* const kBundleTexture = "[ENV_BASE]/Common/Textures/LightBundle_diffa.tga";
const char* const kCarTexture = "[ENV_BASE]/Common/Textures/LightCar_diffa.tga";

// Loads the texture with clamped addressing in both directions.
LightShaft::Texture* LoadClamped(const char* path)
{
    LightShaft::Texture* texture = TextureManager::GetInstance()->LoadTexture(path, kTextureMipMode);
    // The manager gives none when neither the file nor its substitute can be read.
    if (texture != nullptr)
    {
        texture->SetAddressMode(0, D3DTADDRESS_CLAMP);
        texture->SetAddressMode(1, D3DTADDRESS_CLAMP);
    }
    return texture;
}

// A shaft type outside the table has no texture, and a shader or material may not have been made:
// releasing them would go through null.
template <typename T>
void ReleaseCounted(T*& object)
{
    if (object != nullptr)
        object->Release();
    object = nullptr;
}

// The matrix with the columns x, y, z and the origin, scaled along x, y and z.
Matrix4 Frame(const Vector3& x, const Vector3& y, const Vector3& z, const Vector3& origin, const Vector3& scale)
{
    Matrix4 frame;
    frame.SetColumn(0, x * scale.x);
    frame.SetColumn(1, y * scale.y);
    frame.SetColumn(2, z * scale.z);
    frame.SetColumn(3, origin);
    return frame;
}

bool IsOutside(const Frustum& frustum, const Matrix4& world, const Vector3 (&corners)[4])
{
    AxisAlignedBox box;
    for (const Vector3& corner : corners)
        box.Extend(world.TransformPoint(corner));
    return frustum.IsBoxOutside(box);
}

std::uint32_t Packed(const Color& color)
{
    return RgbaToArgb(Color32(color.ToVector4()));
}
} // namespace

const char* LightShaft::TexturePath(std::uint32_t type)
{
    switch (type)
    {
    case NARROW_SHAFT:
    case LIGHT_CONE:
        return kShaftTexture;
    case LIGHT_BUNDLE:
        return kBundleTexture;
    case CAR_LIGHT:
        return kCarTexture;
    default:
        return nullptr;
    }
}

LightShaft::LightShaft() : Object("LightShaft"), m_registryListener(this, &LightShaft::LinkCameraMaterial)
{
    FxManager::Instance()->RegisterEffect(this);
    m_declaration = GetVertexDeclaration(VertexLayout());
    m_shaftMaterial = new ShaderMaterial("LightShaftMaterial");
    UpdateTexture();
    m_flareMaterial = new ShaderMaterial("LightFlareMaterial");
    m_flareTexture = LoadClamped(FLARE_TEXTURE);
    m_flareMaterial->SetTexture(m_flareTexture, 0);
    m_shader = ShaderManager::GetInstance()->GetShader(SHADER);
    MaterialRegistry::GetInstance()->AddListener(m_registryListener);
    LinkCameraMaterial();
}

LightShaft::~LightShaft()
{
    // Out of every queue first, before anything it draws with goes: a shaft is destroyed with its scene
    // while the frame's queue may still hold it, which is expected and not the forgotten link the
    // link's own warning is for, and a queue that still held it would draw a half-destroyed shaft.
    DetachFromQueues();
    if (FxManager* manager = FxManager::FindInstance())
        manager->UnregisterEffect(this);
    MaterialRegistry::GetInstance()->RemoveListener(m_registryListener);
    UnlinkCameraMaterial();
    ReleaseCounted(m_shader);
    ReleaseCounted(m_shaftTexture);
    ReleaseCounted(m_shaftMaterial);
    ReleaseCounted(m_flareTexture);
    ReleaseCounted(m_flareMaterial);
    ReleaseVertexDeclaration(&m_declaration);
}

void LightShaft::UnlinkCameraMaterial()
{
    if (m_cameraMaterial == nullptr)
        return;
    m_shaftMaterial->UnlinkMaterial(m_cameraMaterial);
    m_flareMaterial->UnlinkMaterial(m_cameraMaterial);
    ReleaseCounted(m_cameraMaterial);
}

void LightShaft::LinkCameraMaterial()
{
    UnlinkCameraMaterial();
    m_cameraMaterial = MaterialRegistry::GetInstance()->Find(CAMERA_MATERIAL);
    if (m_cameraMaterial == nullptr)
        return;
    // A count of our own: the owner may clear the material, which drops the links made on it and the
    // counts they held, and the pointer kept for the next relink must not outlive the material (the
    // relink would then unlink whatever took its address).
    m_cameraMaterial->AddReference();
    for (ShaderMaterial* material : {m_shaftMaterial, m_flareMaterial})
    {
        material->LinkMaterial(m_cameraMaterial);
        material->Invalidate();
    }
}

void LightShaft::UpdateTexture()
{
    ReleaseCounted(m_shaftTexture);
    m_shaftMaterial->ReleaseTexture(0);
    if (const char* path = TexturePath(m_type))
    {
        m_shaftTexture = LoadClamped(path);
        m_shaftMaterial->SetTexture(m_shaftTexture, 0);
    }
}

void LightShaft::Update(float /*frameTime*/)
{
}

void LightShaft::Render()
{
    if (!m_visible)
        return;
    m_shaftDrawColor = m_color;
    Camera* camera = CameraStack::GetInstance()->GetTopCamera();
    // A scene queued while no view has been pushed has no eye to aim the shaft from; reading one would
    // dereference nothing, so the shaft is simply not drawn in that frame.
    if (camera == nullptr)
        return;
    const Vector3 eye = camera->GetTransform().GetPosition();
    Vector3 toBeam = m_transform.GetPosition() - eye;
    const float distance = toBeam.Length();
    if (distance <= kDegenerate)
        return;
    toBeam = toBeam / distance;
    const Vector3 axis = m_transform.GetRotation().Rotate(Vector3::UnitZ);
    const Frustum& frustum = camera->GetFrustum();
    const Vector3 cameraUp = camera->GetTransform().GetMatrix().GetColumn(1);
    const bool beamShown = PlaceBeam(toBeam, axis, frustum);
    const bool flareShown = PlaceFlare(toBeam, distance, axis, frustum, cameraUp);
    if (!beamShown && !flareShown)
        return;
    const RenderQueue::ShaderScope shader(m_shader);
    const RenderQueue::MaterialScope material(m_shaftMaterial);
    const RenderQueue::StatesGroupScope group(RenderStatesGroups::Get(RenderStatesGroups::LightShaftBlending));
    RenderQueue::AddKeyedItem(this);
}

bool LightShaft::PlaceBeam(const Vector3& toBeam, const Vector3& axis, const Frustum& frustum)
{
    static constexpr Vector3 kCorners[4] = {{-1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 2.0f}, {1.0f, 0.0f, 0.0f},
                                            {1.0f, 0.0f, 2.0f}};
    m_shaftMatrix = Matrix4::Zero;
    Vector3 side = toBeam.Cross(axis);
    const float sideLength = side.Length();
    if (sideLength < kDegenerate)
        return false;
    side = side / sideLength;
    Vector3 up = side.Cross(axis);
    up.Normalize();
    const Vector3& scale = m_transform.GetScale();
    const Matrix4 beam = Frame(side, up, axis, m_transform.GetPosition(), Vector3(scale.x, scale.x, scale.z));
    if (IsOutside(frustum, beam, kCorners))
        return false;
    m_shaftMatrix = beam;
    return true;
}

bool LightShaft::PlaceFlare(const Vector3& toBeam, float distance, const Vector3& axis, const Frustum& frustum,
                            const Vector3& cameraUp)
{
    static constexpr Vector3 kCorners[4] = {{-1.0f, -1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {1.0f, -1.0f, 0.0f},
                                            {-1.0f, 1.0f, 0.0f}};
    m_flareMatrix = Matrix4::Zero;
    const Vector3 toEye = -toBeam;
    const float facing = toEye.Dot(axis);
    if (facing <= 0.0f)
        return false;
    Vector3 right = toEye.Cross(cameraUp);
    const float rightLength = right.Length();
    if (rightLength <= kDegenerate)
        return false;
    right = right / rightLength;
    const Vector3 up = right.Cross(toEye);
    const float size = m_transform.GetScale().x * std::sqrt(distance);
    const Matrix4 flare = Frame(right, up, toEye, m_transform.GetPosition(), Vector3(size, size, size));
    m_flareDrawColor = Color(0.5f + 0.5f * m_color.r, 0.5f + 0.5f * m_color.g, 0.5f + 0.5f * m_color.b, facing);
    if (IsOutside(frustum, flare, kCorners) || facing <= kLeastFacing)
        return false;
    m_flareMatrix = flare;
    return true;
}

std::uint32_t LightShaft::GetPackedShaftColor() const
{
    return Packed(m_shaftDrawColor);
}

std::uint32_t LightShaft::GetPackedFlareColor() const
{
    return Packed(m_flareDrawColor);
}

void LightShaft::Serialize(Serializer& serializer)
{
    SerializerHintCombobox choices;
    choices.AddEntry("Narrow Shaft", static_cast<int>(NARROW_SHAFT));
    choices.AddEntry("Light Bundle", static_cast<int>(LIGHT_BUNDLE));
    choices.AddEntry("Light Cone", static_cast<int>(LIGHT_CONE));
    PassHint(serializer, choices, kHintIndex);
    // Reading starts from a value no shaft type has, so that a stored type is always taken and its
    // texture loaded, also when it equals a type set in code before.
    std::int32_t type = serializer.IsReading() ? kUnreadType : static_cast<std::int32_t>(m_type);
    if (serializer.Serialize("Shaft type", type))
    {
        m_type = static_cast<std::uint32_t>(type);
        UpdateTexture();
    }
    Vector3 translation = m_transform.GetPosition();
    Quaternion rotation = m_transform.GetRotation();
    Vector3 scale = m_transform.GetScale();
    serializer.Serialize("Translation", translation);
    serializer.Serialize("Rotation", rotation);
    serializer.Serialize("Scale", scale);
    serializer.Serialize("Color", m_color);
    if (serializer.IsReading())
        m_transform = Transform(translation, rotation, scale);
}
