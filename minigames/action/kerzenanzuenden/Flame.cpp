/*
 * Bends a flat strip of vertices on the CPU and draws it additively; Candle adds a model made of
 * borrowed meshes. While the flame is visible, each Update starts again from m_baseVertices,
 * writes the flicker into m_vertices and in first-person mode lets FollowMotion bend the result.
 * Render and HitTest both read m_vertices, so they work on the shape the last Update or
 * BuildGeometry left.
 */
#include "minigames/action/kerzenanzuenden/Flame.h"

#include "foundation/math/Matrix4.h"
#include "foundation/math/Scalar.h"
#include "foundation/math/TriangleIntersection.h"
#include "render/device/RenderState.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/immediate/ImmediateVertex.h"
#include "render/shaders/MatrixStack.h"
#include "scene/renderables/PropList.h"

#include <algorithm>
#include <cmath>

bool Flame::firstPersonMode = false;

namespace
{
constexpr std::uint32_t kFlameWhite = 0xFFFFFFFFu;
constexpr std::int32_t kFlameStripTriangles = Flame::VERTEX_COUNT - 2;
constexpr float kFlameKickAmplitude = 4.0f;
constexpr float kFlameKickSpeedBoost = 40.0f;
constexpr float kFlameKickBlowTime = 0.25f;
constexpr float kFlameAmplitudeDecay = 20.0f;
constexpr float kFlameSpeedBoostDecay = 50.0f;
} // namespace

Flame::Flame(float size_) : size(size_)
{
    BuildGeometry();
}

Flame::~Flame()
{
    ReleaseResources();
}

void Flame::ReleaseResources()
{
    m_resources.Release();
}

void Flame::BuildGeometry()
{
    ReleaseResources();
    m_resources.Acquire(TEXTURE, MATERIAL_NAME);
    for (std::int32_t index = 0; index < VERTEX_COUNT; ++index)
    {
        // Even indices are the left edge, odd ones the right. Index 7 is row 3 on the right: x
        // 0.5, y 0.5 - 3/5 = -0.1. DrawStrip applies size and turns the strip upright.
        const float row = static_cast<float>(index / 2);
        m_baseVertices[static_cast<std::size_t>(index)] = Vector3(index % 2 == 0 ? -0.5f : 0.5f, 0.5f - row / 5.0f, 0.0f);
    }
    m_vertices = m_baseVertices;
}

void Flame::Update(float dt)
{
    if (!visible)
        return;
    m_time += dt;
    const float phase = (speed + speedBoost) * m_time;
    for (std::int32_t index = 0; index < VERTEX_COUNT; ++index)
    {
        const Vector3& base = m_baseVertices[static_cast<std::size_t>(index)];
        Vector3& vertex = m_vertices[static_cast<std::size_t>(index)];
        vertex = base;
        if (index >= 2)
        {
            // The index scales the cosine's argument, so rows nearer the tip swing faster. With
            // the default tunables at phase 0, index 2 gets cos(-0.01) and x moves from -0.5 to
            // about -0.45.
            const float i = static_cast<float>(index);
            vertex.x = base.x + radius * amplitudeScale * std::cos(0.5f * i * base.x * (phase + 0.01f * i));
        }
    }
    const bool moved = previousPosition.x != 0.0f || previousPosition.y != 0.0f || previousPosition.z != 0.0f;
    // The bend adds to the flickered x and rewrites y, so it must follow the loop, which would
    // overwrite it.
    if (firstPersonMode && moved)
        FollowMotion(dt);
    if (amplitudeScale > 1.0f)
        amplitudeScale -= kFlameAmplitudeDecay * dt;
    else
        amplitudeScale = 1.0f;
    if (speedBoost > 0.0f)
        speedBoost -= kFlameSpeedBoostDecay * dt;
    else
        speedBoost = 0.0f;
    if (blowTimer > 0.0f)
        blowTimer -= dt;
}

// A frame of no time (the framework's first update) has no speed: the bend waits for the next frame.
void Flame::FollowMotion(float dt)
{
    float motion = 0.0f;
    // While a kick's timer runs, its remaining time stands in for the motion: 0.25 left at dt 0.02
    // gives a velocity of 12.5. Once it has run out, what is left of the flare is cut off at once.
    if (blowTimer > 0.0f)
        motion = blowTimer;
    else
    {
        motion = previousPosition.x - position.x;
        speedBoost = 0.0f;
        amplitudeScale = 1.0f;
        blowTimer = 0.0f;
        // The old x is used up here. The caller must write previousPosition again before the next
        // update, or the motion would be measured from 0.
        previousPosition.x = 0.0f;
    }
    if (!(dt > 0.0f))
        return;
    const float velocity = std::fabs(motion / dt);
    if (velocity <= minVelocity)
        return;
    if (velocity >= maxVelocity)
    {
        // The first fast frame only raises the count; blownOut needs a count already above 0.
        // Frames during a kick are counted but cannot blow the flame out.
        if (fastFrames > 0 && blowTimer <= 0.0f)
            blownOut = true;
        ++fastFrames;
    }
    else
        fastFrames = 0;
    // Motion 0.12 in 0.04 s is velocity 3; with minVelocity 0 the bend is 0.04 * 3 / 6 = 0.02.
    // Motion is old minus new x, so the flame trails behind its movement.
    float bend = dt * (velocity - minVelocity) / 6.0f;
    if (motion < 0.0f)
        bend = -bend;
    const float sign = bend > 0.0f ? 1.0f : (bend < 0.0f ? -1.0f : 0.0f);
    const float h = ROW_SPACING;
    for (std::int32_t index = 2; index < VERTEX_COUNT; index += 2)
    {
        const float i = static_cast<float>(index);
        // Squaring loses the direction, hence the sign factor. With bend 0.02 and dampening 0.5,
        // index 2 gives 0.0208 and index 10 gives 0.1 + 0.02 = 0.12, so the tip leans most.
        const float t = i * bend * dampening + sign * i * i * dampening * bend * bend;
        const float shift = std::clamp(t, -h, h);
        Vector3& left = m_vertices[static_cast<std::size_t>(index)];
        Vector3& right = m_vertices[static_cast<std::size_t>(index + 1)];
        if (blowTimer <= 0.0f)
        {
            left.x += shift;
            right.x += shift;
        }
        // A leaning row keeps its length: t 0.12 leaves sqrt(0.04 - 0.0144) = 0.16 of height. The
        // inner max keeps the root real when t exceeds h. Each row hangs from the one before, so
        // the loop must run from the foot.
        const float segment = std::max(h / 4.0f, std::sqrt(std::max(h * h - t * t, 0.0f)));
        left.y = m_vertices[static_cast<std::size_t>(index - 2)].y - segment;
        right.y = m_vertices[static_cast<std::size_t>(index - 1)].y - segment;
    }
}

void Flame::Kick(float /*strength*/)
{
    if (!firstPersonMode)
        return;
    amplitudeScale = kFlameKickAmplitude;
    speedBoost = kFlameKickSpeedBoost;
    // Without the timer, the next FollowMotion would take the boost and amplitude back at once.
    blowTimer = kFlameKickBlowTime;
}

void Flame::ResetMotion()
{
    speedBoost = 0.0f;
    amplitudeScale = 1.0f;
    blowTimer = 0.0f;
    previousPosition.x = 0.0f;
}

void Flame::Render()
{
    if (!visible)
        return;
    const RenderState blending = RenderState::PushAlphaBlendEnable(1);
    const RenderState source = RenderState::PushSrcBlend(D3DBLEND_SRCALPHA);
    const RenderState destination = RenderState::PushDestBlend(D3DBLEND_ONE);
    // With depth writes off the crossed planes do not hide each other, and additive blending makes
    // their order irrelevant.
    const RenderState depthWrites = RenderState::PushZWriteEnable(0);
    DrawStrip(0.0f);
    if (firstPersonMode)
        return;
    for (const float angle : {Pi, Pi / 2.0f, 3.0f * Pi / 2.0f})
        DrawStrip(angle);
}

// The strip turned about +Y by the angle (0: facing along -z).
void Flame::DrawStrip(float angle)
{
    auto* vertices = static_cast<TexturedVertex*>(
        ImmediatePrimitive::Begin(m_resources.shader, m_resources.material, m_resources.declaration, D3DPT_TRIANGLESTRIP,
                                  VERTEX_COUNT, kFlameStripTriangles));
    if (vertices == nullptr)
        return;
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    const Vector3 origin = position + offset;
    for (std::int32_t index = 0; index < VERTEX_COUNT; ++index)
    {
        const Vector3& vertex = m_vertices[static_cast<std::size_t>(index)];
        const Vector3& base = m_baseVertices[static_cast<std::size_t>(index)];
        const Vector3 local(vertex.x * cosine, -vertex.y, -vertex.x * sine);
        const Vector3 at = origin + local * size;
        // Texture coordinates come from the rest shape, so the image bends with the strip.
        vertices[index] = TexturedVertex{at.x, at.y, at.z, kFlameWhite, base.x + 0.5f, base.y + 0.5f};
    }
    ImmediatePrimitive::End();
}

// The strip's ten triangles from the vertices as they are (neither scaled nor mirrored), pulled in
// sideways by the border cut, the first and last also at their outer row; strong cuts make the
// triangles cross over, and they are tested as built.
bool Flame::HitTest(const Ray3& ray)
{
    const Vector3 centre = position + offset;
    const Vector3 across(borderCut.x * size, 0.0f, 0.0f);
    const Vector3 along(0.0f, borderCut.y * size, 0.0f);
    const Vector3 none(0.0f, 0.0f, 0.0f);
    hit = false;
    for (std::int32_t index = 0; index < kFlameStripTriangles && !hit; ++index)
    {
        const Vector3 s = index == 0 ? along : none;
        const Vector3 t = index == kFlameStripTriangles - 1 ? along : none;
        const Vector3& first = m_vertices[static_cast<std::size_t>(index)];
        const Vector3& second = m_vertices[static_cast<std::size_t>(index + 1)];
        const Vector3& third = m_vertices[static_cast<std::size_t>(index + 2)];
        Triangle3 triangle;
        // Odd triangles start on the right edge, so the sideways cut changes sign. Their second
        // and third corners are swapped to keep the winding of the even ones.
        if (index % 2 == 0)
            triangle = Triangle3(first + across - t + centre, second - across - t + centre, third + across + s + centre);
        else
            triangle = Triangle3(first - across - t + centre, third - across + s + centre, second + across + s + centre);
        hit = IntersectRayTriangle(ray, triangle);
    }
    return hit;
}

Candle::Candle(const PropList& meshes, float size_) : Flame(size_)
{
    SetMeshes(meshes);
}

void Candle::SetMeshes(const PropList& meshes)
{
    // Only plain pointers are kept, so the meshes must stay alive until the list is replaced or
    // the candle is gone.
    m_meshes.clear();
    for (const std::unique_ptr<PropList::PropMesh>& mesh : meshes.GetMeshes())
        m_meshes.push_back(mesh.get());
}

void Candle::Draw()
{
    MatrixStack* matrices = MatrixStack::GetInstance();
    if (matrices == nullptr)
        return;
    matrices->PushWorld(Matrix4::Translation(position));
    for (const PropList::PropMesh* mesh : m_meshes)
        for (const PropList::DrawCalls& calls : mesh->drawCalls)
            PropList::QueueDrawCalls(calls);
    matrices->PopWorld();
}
