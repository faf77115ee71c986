#pragma once

#include "foundation/math/Ray3.h"
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector3.h"
#include "minigames/action/common/effects/TexturedEffectResources.h"
#include "scene/renderables/PropList.h"

#include <array>
#include <cstdint>
#include <vector>

// A small additive flame: a strip of twelve vertices in six rows (row 0 the foot, row 5 the tip) whose
// rows flicker sideways. In first-person mode (one flag shared by every flame) the flame bends against
// fast sideways motion of its position, can be kicked into a flare, and is blown out by two consecutive
// frames at or above maxVelocity; otherwise it is drawn as two crossed planes seen from both sides.
// An unlit flame (visible false) neither updates nor draws. The owner writes the public tunables and the
// position every frame, and reads and clears blownOut and fastFrames.
//
//   Flame flame(3.0f);
//   flame.visible = true;
//   flame.previousPosition = flame.position; flame.position = tip; flame.Update(dt);
//   flame.Render();   // inside a scene
//
// Main thread (render thread for Render).
class Flame
{
public:
    static constexpr std::int32_t VERTEX_COUNT = 12;
    static constexpr const char* TEXTURE = "[CP]/MiniGames/KerzenAnzuendenMiniGame/Textures/flame_diff.tga";
    static constexpr const char* MATERIAL_NAME = "Flame Material";
    // Distance of two rows of the rest shape.
    static constexpr float ROW_SPACING = 0.2f;

    // Shared by every flame: a human holds the match in first person.
    static bool firstPersonMode;

    explicit Flame(float size);
    virtual ~Flame();
    Flame(const Flame&) = delete;
    Flame& operator=(const Flame&) = delete;

    virtual void Update(float dt);
    // Nothing for a plain flame; a candle draws its model.
    virtual void Draw() {}
    virtual void Render();

    // Gives back what an earlier build held, then takes declaration, texture, shader and material anew
    // and puts both vertex arrays to the rest shape (after a change of size).
    void BuildGeometry();
    // A flare, in first-person mode only; the strength is not used.
    void Kick(float strength);
    void ResetMotion();
    // Whether the ray meets the trimmed flame at position + offset; the answer is also kept in hit.
    bool HitTest(const Ray3& ray);

    const std::array<Vector3, VERTEX_COUNT>& GetBaseVertices() const { return m_baseVertices; }
    const std::array<Vector3, VERTEX_COUNT>& GetVertices() const { return m_vertices; }
    float GetTime() const { return m_time; }
    ShaderMaterial* GetMaterial() const { return m_resources.material; }
    Shader* GetShader() const { return m_resources.shader; }
    TextureBase<TextureImpl>* GetTexture() const { return m_resources.texture; }

    // The tunables the owner writes come first, what the flame keeps to itself last: a flame is never
    // stored or copied as bytes, so the order of its members is free.
    float size;
    Vector3 position{0.0f, 0.0f, 0.0f};
    Vector3 offset{0.0f, 0.0f, 0.0f};
    bool visible = false;
    float radius = 0.05f;
    bool hit = true;
    Vector2 borderCut{0.0f, 0.0f};
    float speed = 1.0f;
    float speedBoost = 0.0f;
    float amplitudeScale = 1.0f;
    // (0, 0, 0): none.
    Vector3 previousPosition{0.0f, 0.0f, 0.0f};
    bool blownOut = false;
    std::int32_t fastFrames = 0;
    float minVelocity = 0.0f;
    float maxVelocity = 5.0f;
    float blowTimer = 0.0f;
    float dampening = 0.5f;

private:
    // Gives back texture, material, shader and declaration, whichever are held.
    void ReleaseResources();
    void FollowMotion(float dt);
    void DrawStrip(float angle);

    std::array<Vector3, VERTEX_COUNT> m_baseVertices{};
    std::array<Vector3, VERTEX_COUNT> m_vertices{};
    float m_time = 0.0f;
    TexturedEffectResources m_resources;
};

// A flame over a candle model: the flame stands at position + offset, the candle's meshes at position.
class Candle : public Flame
{
public:
    // Copies the list of the meshes (with the owning player's materials); the meshes themselves are the
    // game's, shared by every candle, and outlive the candle's drawing.
    Candle(const PropList& meshes, float size);

    void Draw() override;
    void SetMeshes(const PropList& meshes);

private:
    std::vector<const PropList::PropMesh*> m_meshes;
};
