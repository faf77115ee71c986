#pragma once

#include "foundation/math/Color.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Sphere.h"
#include "foundation/math/Vector3.h"
#include "foundation/text/Filename.h"
#include "render/cameras/RenderObject.h"
#include "render/device/TextureBase.h"
#include "scene/particles/GenericFloatEmitter.h"
#include "scene/particles/GenericVectorEmitter.h"

#include <cstdint>
#include <memory>

class Matrix4;
class Shader;
class ShaderMaterial;
class VertexDeclaration;

// A fixed pool of textured quads emitted at a steady rate from a position emitter with a velocity
// emitter; they fall under gravity, spin, grow and run through a four-colour ramp, and are drawn in one
// immediate triangle list through "TextureColorShader" with configurable blending. Everything comes from
// Serialize: reading it releases the resources and sets the system up again.
//
// Particle slots are either live (link LIVE) or chained in the free list through the links, so emission
// and death never allocate. Main thread only.
class FastParticleSystem final : public RenderObject
{
public:
    OBJECT_CLASS_NAME(FastParticleSystem)

    // Flag bits.
    static constexpr std::uint16_t FLAG_Z_WRITE = 1 << 0;
    static constexpr std::uint16_t FLAG_Z_TEST = 1 << 1;
    static constexpr std::uint16_t FLAG_AUTO_EMIT = 1 << 2;
    static constexpr std::uint16_t FLAG_ROTATE_POSITIONS = 1 << 3;
    static constexpr std::uint16_t FLAG_ROTATE_VELOCITIES = 1 << 4;
    static constexpr std::uint16_t FLAG_LOCAL_TRANSFORM = 1 << 5;
    static constexpr std::uint16_t FLAG_FADE_FACTOR = 1 << 6;

    // How quads are turned ("Particle orientation").
    enum Orientation : std::int32_t
    {
        ORIENT_CAMERA = 0,
        ORIENT_X_AXIS = 1,
        ORIENT_Y_AXIS = 2,
        ORIENT_Z_AXIS = 3,
        ORIENT_PARENT = 4,
        ORIENT_VELOCITY = 5,
    };

    // A pool never holds more: a damaged "numParticles" (the data allows some 500 million) would
    // otherwise allocate 52 bytes per particle and hand a batch of six vertices per particle to the
    // device.
    static constexpr std::uint32_t MAX_PARTICLES = 65535;
    // The widths of the packed counts: the orientation, the live particles and the colour table's entries.
    static constexpr std::uint32_t ORIENTATION_BITS = 3;
    static constexpr std::uint32_t LIVE_COUNT_BITS = 25;
    static constexpr std::uint32_t COLOR_COUNT_BITS = 7;
    static constexpr std::uint32_t LIVE = 0xFFFFFFFFu;
    static constexpr std::int32_t VERTICES_PER_PARTICLE = 6;

    struct Particle
    {
        float life;
        Vector3 position;
        Vector3 velocity;
        float inverseInitialLife;
        float angle;
        float angularSpeed;
        float size;
        float sizeChange;
    };

    FastParticleSystem();
    ~FastParticleSystem() override;

    void Serialize(Serializer& serializer) override;
    // Draws with the view on top of the matrix stack when there are particles, a texture and a live one.
    void Render(RendererInterface& renderer) override;
    // Hands the system to the application's immediate renderer.
    void DrawNow() override;
    virtual void Update(float dt);
    // One immediate batch of every live particle, whatever renderer is drawing.
    virtual void Draw(RendererInterface& renderer, const Matrix4& view);

    // Keeps the settings, creates the material, shader and declaration, allocates the pool, loads the texture (a missing
    // file leaves none) and builds the colour table. False, with a message, when the pool cannot be
    // allocated.
    bool Setup(const String& textureFileName, const Color (&colours)[4], float fadeIn, float fadeOut);
    bool AllocateParticles();
    void ResetParticles();
    void ReleaseResources();
    void BuildColorTable(const Color (&colours)[4], float fadeIn, float fadeOut);

    // Makes up to count particles; stops early when the pool is full. The override, when given, is
    // sampled for positions instead of the position emitter.
    void Spawn(std::uint32_t count, const VectorEmitter* positionOverride = nullptr);
    // 30 simulated seconds with emission on; the emission flag is restored afterwards.
    void Prewarm();
    void StepParticle(Particle& particle, float dt) const;
    void Translate(const Vector3& offset);
    // The box around every live particle's quad relative to the emitter origin, widened to whole units
    // plus one, and the sphere at its centre with the box diagonal as radius. False, and nothing written,
    // when no particle lives.
    bool ComputeBounds(Sphere& sphere, AxisAlignedBox& box) const;

    void SetFadeFactor(bool on, float factor);
    void SetLocalTransform(bool on, const Vector3& position, const Quaternion& rotation);
    Vector3 GetEmitterOrigin() const;
    void SetEmitterOrigin(const Vector3& origin) { m_emitterOrigin = origin; }
    void SetParent(RenderObject* parent) { m_parent = parent; }

    std::uint16_t GetFlags() const { return m_flags; }
    void SetFlags(std::uint16_t flags) { m_flags = flags; }
    // Takes effect at the next allocation; at most MAX_PARTICLES.
    void SetParticleCount(std::uint32_t count);
    std::uint32_t GetParticleCount() const { return m_particleCount; }
    std::int32_t GetOrientation() const { return static_cast<std::int32_t>(m_orientation); }
    // Keeps the three bits the orientation has.
    void SetOrientation(std::int32_t orientation);
    void SetEmission(float rate, float multiplier);
    void SetGravity(const Vector3& gravity) { m_gravity = gravity; }
    std::int32_t GetBlendSource() const { return m_blendSource; }
    std::int32_t GetBlendDestination() const { return m_blendDestination; }

    std::uint32_t GetLiveCount() const { return m_liveCount; }
    std::uint32_t GetFreeHead() const { return m_freeHead; }
    bool HasParticles() const { return m_particles != nullptr; }
    Particle& GetParticle(std::uint32_t slot) { return m_particles[slot]; }
    bool IsLive(std::uint32_t slot) const { return m_links[slot] == LIVE; }
    std::uint32_t GetColorCount() const { return m_colorCount; }
    std::uint32_t GetColor(std::uint32_t index) const { return m_colors[index]; }
    TextureBase<TextureImpl>* GetTexture() const { return m_texture; }
    // The file the texture was loaded from by the last set-up; empty when it loaded none.
    const String& GetTextureName() const { return m_textureName; }
    const Sphere& GetBoundingSphere() const { return m_boundingSphere; }
    // Takes a count on the texture and gives up the one on the texture it had.
    void SetTexture(TextureBase<TextureImpl>* texture);
    ShaderMaterial* GetMaterial() const { return m_material; }

    GenericVectorEmitter& GetPositionEmitter() { return m_positionEmitter; }
    GenericVectorEmitter& GetVelocityEmitter() { return m_velocityEmitter; }
    GenericFloatEmitter& GetAngleEmitter() { return m_angle; }
    GenericFloatEmitter& GetDeltaAngleEmitter() { return m_deltaAngle; }
    GenericFloatEmitter& GetSizeEmitter() { return m_size; }
    GenericFloatEmitter& GetDeltaSizeEmitter() { return m_deltaSize; }
    GenericFloatEmitter& GetLifeTimeEmitter() { return m_lifeTime; }

private:
    struct Basis
    {
        Vector3 rows[3];
    };

    Basis OrientationBasis(std::int32_t orientation, const Matrix4& view) const;
    static Basis VelocityBasis(const Basis& fallback, const Particle& particle);
    std::uint32_t ParticleColor(const Particle& particle) const;
    void WriteQuads(void* memory, const Matrix4& view) const;
    void SerializeBlend(Serializer& serializer, const char* name, std::int32_t& blend);

    std::uint16_t m_flags = FLAG_Z_TEST | FLAG_AUTO_EMIT;
    ShaderMaterial* m_material = nullptr;
    Shader* m_shader = nullptr;
    VertexDeclaration* m_declaration = nullptr;
    Vector3 m_emitterOrigin = Vector3::Zero;
    Vector3 m_gravity{0.0f, -9.81f, 0.0f};
    // "Particle orientation" in the low three bits of one word, "numParticles" above them.
    std::uint32_t m_orientation : ORIENTATION_BITS = ORIENT_CAMERA;
    std::uint32_t m_particleCount : 32 - ORIENTATION_BITS = 0;
    // The live particles in the low bits of one word, the colour table's entries above them.
    std::uint32_t m_liveCount : LIVE_COUNT_BITS = 0;
    std::uint32_t m_colorCount : COLOR_COUNT_BITS = 0;
    Sphere m_boundingSphere{Vector3::Zero, 0.01f};
    RenderObject* m_parent = nullptr;
    std::unique_ptr<std::uint32_t[]> m_links;
    std::unique_ptr<Particle[]> m_particles;
    std::uint32_t m_freeHead = 1;
    std::unique_ptr<std::uint32_t[]> m_colors;
    float m_emissionRemainder = 0.0f;
    float m_emissionRate = 100.0f;
    float m_positionEmitterLifetime = 0.0f;
    float m_emissionMultiplier = 1.0f;
    GenericVectorEmitter m_positionEmitter;
    GenericVectorEmitter m_velocityEmitter;
    GenericFloatEmitter m_angle;
    GenericFloatEmitter m_deltaAngle;
    GenericFloatEmitter m_size;
    GenericFloatEmitter m_deltaSize;
    GenericFloatEmitter m_lifeTime;
    TextureBase<TextureImpl>* m_texture = nullptr;
    Filename m_textureFileName;
    std::int32_t m_blendSource = 5;
    std::int32_t m_blendDestination = 6;
    String m_textureName;
    Color m_colours[4];
    float m_fadeIn = 0.0f;
    float m_fadeOut = 0.0f;
    Vector3 m_localPosition = Vector3::Zero;
    Quaternion m_localRotation;
    float m_fadeFactor = 1.0f;
    float m_emitterFadeBase = 0.0f;
};
static_assert(sizeof(FastParticleSystem::Particle) == 48);
