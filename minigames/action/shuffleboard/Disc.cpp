/*
 * Moves one disc over the board, slowing it by friction, and lets its slide sound follow its
 * speed. Step does the work in a fixed order: friction first, then the sound from the reduced
 * speed, then the motion. Radius, mass and height are static, so a change made through one disc
 * holds for all of them. The disc releases its sound control when destroyed or when a new one is
 * created.
 */
#include "minigames/action/shuffleboard/Disc.h"

#include "audio/engine/SoundControl.h"
#include "audio/engine/SoundEngine.h"
#include "foundation/math/AxisAlignedBox.h"
#include "foundation/math/Matrix4.h"
#include "minigames/action/shuffleboard/ShuffleboardMiniGameInfo.h"
#include "render/shaders/MatrixStack.h"
#include "scene/renderables/PropList.h"
#include "scene/services/StaticMeshServices.h"

namespace
{
constexpr float kDiscSlideVolume = 0.01f;
constexpr std::int32_t kDiscSoundChannel = 0;
} // namespace

// The settings are kept as a bare pointer and read in Step, so they must outlive the disc.
Disc::Disc(const ShuffleboardMiniGameInfo* settings, std::uint32_t colour) : m_settings(settings), m_colour(colour) {}

Disc::~Disc()
{
    ReleaseSlideSound();
}

bool Disc::LoadModel()
{
    m_meshes = std::make_unique<PropList>();
    if (!m_meshes->Load(MODEL))
        return false;
    // The first mesh with a group supplies the size and the rest are ignored. If none has one, the
    // shared radius and height keep their values and loading still succeeds.
    for (const std::unique_ptr<PropList::PropMesh>& mesh : m_meshes->GetMeshes())
    {
        if (mesh->group == nullptr)
            continue;
        const AxisAlignedBox& box = mesh->group->GetBoundingBox();
        // Half the model's width is its radius (the whole width would be its diameter), until the next
        // scene update sets the settings' one.
        s_radius = (box.GetMaximum().x - box.GetMinimum().x) / 2.0f;
        s_height = box.GetMaximum().y - box.GetMinimum().y;
        break;
    }
    return true;
}

void Disc::CreateSlideSound(SoundData* sample)
{
    // The old control goes first, even when no new one can be made, so a null sample leaves the
    // disc silent.
    ReleaseSlideSound();
    SoundEngine* engine = SoundEngine::GetInstance();
    if (sample == nullptr || engine == nullptr)
        return;
    m_slideSound = engine->CreateControl(sample, kDiscSoundChannel);
}

void Disc::ReleaseSlideSound()
{
    if (m_slideSound == nullptr)
        return;
    m_slideSound->Stop();
    SoundEngine::GetInstance()->ReleaseControl(&m_slideSound);
    m_slideSound = nullptr;
}

void Disc::SetShared(float radius, float mass)
{
    s_radius = radius;
    s_mass = mass;
}

void Disc::Step(float dt)
{
    if (!active || !shot)
        return;
    const float speed = velocity.Length();
    if (speed > REST_SPEED)
    {
        const float loss = m_settings->frictionCoefficient * s_mass * GRAVITY * dt;
        // Scaling keeps the direction, and a loss above the speed gives zero instead of reversing
        // the disc. With friction 0.5, mass 0.425 and dt 1/60 the loss is about 0.35, so speed 50
        // becomes about 49.65.
        velocity = speed >= loss ? velocity * ((speed - loss) / speed) : Vector2(0.0f, 0.0f);
    }
    else
    {
        velocity = Vector2(0.0f, 0.0f);
    }
    if (m_slideSound != nullptr)
    {
        const float now = velocity.Length();
        // The exact comparison works because both resting cases above assign a true zero vector.
        if (now == 0.0f)
        {
            m_slideSound->Stop();
        }
        else
        {
            // Play is called only when the sound is not already playing, so it isn't restarted on
            // each step.
            if (m_slideSound->GetState() != SoundControl::PLAYING)
            {
                m_slideSound->SetLoopCount(0);
                m_slideSound->Play();
            }
            // A top speed of 0 would divide by zero: the sound then plays at its full slide volume.
            const float ratio = m_settings->maxVelocity > 0.0f ? now / m_settings->maxVelocity : 1.0f;
            m_slideSound->SetVolume(ratio * kDiscSlideVolume);
        }
    }
    position += velocity * dt;
}

void Disc::Render() const
{
    MatrixStack* matrices = MatrixStack::GetInstance();
    if (!active || m_meshes == nullptr || matrices == nullptr)
        return;
    // The disc's 2D y is the world's z. The push must be matched by the pop below, or later
    // drawing would inherit this offset.
    matrices->PushWorld(Matrix4::Translation(Vector3(position.x, 0.0f, position.y)));
    m_meshes->Render();
    matrices->PopWorld();
}
