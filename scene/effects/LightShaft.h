#pragma once

#include "data/serialization/Object.h"
#include "foundation/core/Delegate.h"
#include "foundation/math/Color.h"
#include "foundation/math/Matrix4.h"
#include "foundation/math/Transform.h"
#include "render/device/TextureBase.h"
#include "scene/effects/FxBase.h"
#include "scene/renderables/ManualLink.h"

#include <cstdint>

class Frustum;
class Shader;
class ShaderMaterial;
class VertexDeclaration;
class VertexElementList;

// A beam of stage light: a textured quad (or a half cone) stretched along the transform's +z and turned
// about that axis towards the camera, plus a flare at its origin that faces the camera and fades as the
// camera looks away from the beam's direction. Drawn additively ("Light shaft blending") with the
// "LightshaftShader", which reads the game camera's constants through the published material
// "stateCamera" linked into both of the shaft's materials.
//
// Created by class name from a stage's data sets (or directly, as the main-menu background does); it
// registers with the FxManager, whose Render queues it while the scene is queued:
//
//   LightShaft* shaft = new LightShaft();          // registered with FxManager::Instance
//   shaft->SetTransform(Transform(origin, turn, Vector3(0.5f, 1.0f, 4.0f)));
//   FxManager::Instance()->Render();                // queues every visible shaft
//
// Main thread only. The beam's local space: x across, y up, z along the beam, from the origin to z = 2.
class LightShaft : public FxBase, public Object, public ManualLink
{
public:
    OBJECT_CLASS_NAME(LightShaft)
    using Texture = TextureBase<TextureImpl>;

    enum ShaftType : std::uint32_t
    {
        NARROW_SHAFT = 0,
        LIGHT_BUNDLE = 1,
        LIGHT_CONE = 2,
        CAR_LIGHT = 3,
    };

    static constexpr const char* SHADER = "LightshaftShader";
    static constexpr const char* CAMERA_MATERIAL = "stateCamera";
    static constexpr const char* FLARE_TEXTURE = "[ENV_BASE]/Common/Textures/LightFlare_diffa.tga";

    // The vertex of all shaft geometry: position, normal, colour (0xAARRGGBB), texture coordinate.
    struct Vertex
    {
        float x, y, z;
        float nx, ny, nz;
        std::uint32_t colour;
        float u, v;
    };
    // Its declaration.
    static const VertexElementList& VertexLayout();

    // Vertices of the three pieces of geometry.
    static constexpr std::int32_t QUAD_VERTICES = 4;
    static constexpr std::int32_t CONE_VERTICES = 18;
    static constexpr std::int32_t FLARE_VERTICES = 12;

    // The texture file of a shaft type; null for a type without a texture.
    static const char* TexturePath(std::uint32_t type);

    LightShaft();
    ~LightShaft() override;

    void Update(float frameTime) override;
    void Render() override;
    void Draw(Shader* shader, ShaderMaterial* material) override;
    void Serialize(Serializer& serializer) override;

    // The registry listener: links the published "stateCamera" into both materials (none when absent).
    void LinkCameraMaterial();
    // Replaces the shaft texture by the one of the current type.
    void UpdateTexture();

    // The type changes the geometry only; the texture follows when Serialize reads.
    void SetType(std::uint32_t type) { m_type = type; }
    std::uint32_t GetType() const { return m_type; }
    void SetColor(const Color& color) { m_color = color; }
    const Color& GetColor() const { return m_color; }
    void SetVisible(bool visible) { m_visible = visible; }
    bool IsVisible() const { return m_visible; }
    const Transform& GetTransform() const { return m_transform; }
    void SetTransform(const Transform& transform) { m_transform = transform; }

    ShaderMaterial* GetShaftMaterial() const { return m_shaftMaterial; }
    ShaderMaterial* GetFlareMaterial() const { return m_flareMaterial; }
    ShaderMaterial* GetLinkedCameraMaterial() const { return m_cameraMaterial; }
    Texture* GetShaftTexture() const { return m_shaftTexture; }
    Texture* GetFlareTexture() const { return m_flareTexture; }
    // What the last Render computed: the world matrices (zero for a part that is not shown) and the
    // colours packed as 0xAARRGGBB.
    const Matrix4& GetShaftMatrix() const { return m_shaftMatrix; }
    const Matrix4& GetFlareMatrix() const { return m_flareMatrix; }
    std::uint32_t GetPackedShaftColor() const;
    std::uint32_t GetPackedFlareColor() const;

private:
    void UnlinkCameraMaterial();
    // Computes the beam's matrix; true when it is to be shown.
    bool PlaceBeam(const Vector3& toBeam, const Vector3& axis, const Frustum& frustum);
    // Computes the flare's matrix and colour; true when it is to be shown.
    bool PlaceFlare(const Vector3& toBeam, float distance, const Vector3& axis, const Frustum& frustum,
                    const Vector3& cameraUp);
    void DrawBeam();
    void DrawFlare();

    Transform m_transform;
    VertexDeclaration* m_declaration = nullptr;
    Shader* m_shader = nullptr;
    ShaderMaterial* m_shaftMaterial = nullptr;
    ShaderMaterial* m_flareMaterial = nullptr;
    ShaderMaterial* m_cameraMaterial = nullptr;
    Texture* m_shaftTexture = nullptr;
    Texture* m_flareTexture = nullptr;
    Color m_color{1.0f, 1.0f, 1.0f, 1.0f};
    std::uint32_t m_type = NARROW_SHAFT;
    bool m_visible = true;
    Color m_shaftDrawColor;
    Color m_flareDrawColor;
    Matrix4 m_shaftMatrix;
    Matrix4 m_flareMatrix;
    Delegate<void> m_registryListener;
};
