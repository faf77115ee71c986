// Seating the audience: animations per member, a spectator per seat, the seat groups, the pre-render
// list and the resources the audience draws with; and taking all of it down again.
#include "world/stage/Audience.h"

#include "audio/engine/SoundSampleData.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/Serializer.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/ShuffleIndices.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"
#include "models/animated/MeshGroupAnimator.h"
#include "models/gr2/Gr2File.h"
#include "models/meshes/MeshGroup.h"
#include "models/meshes/MeshGroupInstance.h"
#include "models/sampling/AnimationControl.h"
#include "render/cameras/OrthogonalCamera.h"
#include "render/device/DeviceLock.h"
#include "render/device/RenderTarget.h"
#include "render/device/VertexDeclaration.h"
#include "render/immediate/ImmediateVertex.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderManager.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/shaders/ShaderMaterialBindingRegistry.h"
#include "render/textures/TextureManager.h"
#include "scene/queue/RenderQueue.h"
#include "world/stage/EditorButton.h"

#include <limits>

namespace
{
// Seat quad corners; the first two stand 4 units back and 3.7 below the seat.
constexpr Vector3 kAudienceQuadCorners[Audience::QUAD_CORNERS] = {
    {3.6f, -3.7f, -4.0f}, {-3.6f, -3.7f, -4.0f}, {3.6f, 11.5f, 0.0f}, {-3.6f, 11.5f, 0.0f}};
constexpr float kAtlasCellWidth = 0.33f;
constexpr float kAtlasCellHeight = 0.5f;
constexpr std::int32_t kAtlasColumns = 3;
// No member picked yet for the seat before the first.
constexpr std::int32_t kNoPreviousMember = 255;
constexpr std::int32_t kAudienceTextureMipMode = 1;
} // namespace

Audience::Member::~Member()
{
    drawCalls.clear();
    instance.reset();
    if (animator != nullptr)
    {
        animator->GetSampler().RemoveAllControls();
        animator->Release();
    }
    if (meshGroup != nullptr)
        meshGroup->Release();
}

MeshGroup* Audience::Member::GetMeshGroup() const
{
    return animator != nullptr ? animator->GetMeshGroup() : meshGroup;
}

Audience::Audience()
{
    SetName(kClassName);
}

Audience::~Audience()
{
    Unload();
    CastManager::GetInstance()->RemoveCast(String("Audience"));
}

void Audience::Serialize(Serializer& serializer)
{
    serializer.Serialize("Enabled?", m_enabled);
    bool reload = serializer.Serialize("Definition", m_definition);
    reload |= serializer.Serialize("Position Randomization", m_positionRandomization);
    reload |= serializer.Serialize("Scale Randomization", m_scaleRandomization);
    reload |= serializer.Serialize("Anim. Offset Randomization", m_animationOffsetRandomization);
    reload |= serializer.Serialize("Anim. Speed Randomization", m_animationSpeedRandomization);
    SerializeEditorButton(serializer, "Play Anim", SerializerHintCallback::Callback(this, &Audience::OnPlayAnim));
    SerializeEditorButton(serializer, "Stop Anim", SerializerHintCallback::Callback(this, &Audience::OnStopAnim));
    if (!reload)
        return;
    Unload();
    RenderQueue::ResetAll();
    // Only the unreferenced bindings (why, see PurgeUnusedShaderMaterialBindings).
    PurgeUnusedShaderMaterialBindings();
    Load();
}

void Audience::OnPlayAnim(const String& /*parameter*/)
{
    StartCheering(0.5f, 5.0f);
    PlaySound("clap_med", 0.0f);
}

void Audience::OnStopAnim(const String& /*parameter*/)
{
    StopCheering();
    StopSounds(false);
}

void Audience::Build()
{
    BuildMemberAnimations();
    BuildSeats();
    BuildGroups();
    BuildPrerenderList();
}

void Audience::BuildMemberAnimations()
{
    for (const std::unique_ptr<Member>& member : m_members)
    {
        // A definition without animation sets leaves nothing to pick from: the pick would read past an
        // empty list. Its members keep their rest pose.
        if (member->kind != MEMBER_DYNAMIC || m_animationSets.empty())
            continue;
        const std::int32_t set = g_randomGenerator->GetIndex(static_cast<std::int32_t>(m_animationSets.size()));
        member->animationSet = m_animationSets[static_cast<std::size_t>(set)].get();
        const AnimationData& idle = member->animationSet->animations[ANIMATION_IDLE];
        AnimationSampler& sampler = member->animator->GetSampler();
        // A set whose idle file held no animation has nothing to play: a control over it would have no
        // playback to set up.
        if (idle.IsValid())
        {
            member->control = sampler.AddControl(idle);
            sampler.SetClock(-member->animationOffset);
            member->control->SetLoopCount(0);
            member->control->SetSpeed(member->animationSpeed);
        }
        member->animator->Update(0.0f);
    }
}

ShaderMaterial* Audience::MaterialFor(const String& textureName)
{
    const auto found = m_materials.find(textureName);
    if (found != m_materials.end())
        return found->second;
    auto* material = new ShaderMaterial(MEMBER_MATERIAL_NAME);
    // The texture manager answers null for a texture it has no memory to make: the material then goes
    // without, rather than taking and releasing a null pointer.
    if (TextureManager::Texture* texture = TextureManager::GetInstance()->LoadTexture(textureName, kAudienceTextureMipMode))
    {
        material->SetTexture(texture, 0);
        texture->Release();
    }
    m_materials[textureName] = material;
    return material;
}

void Audience::BuildSeats()
{
    // A definition with seats but no member definitions has no spectator to seat: the pick below would
    // divide by zero and read an empty list.
    if (m_members.empty())
        return;
    const auto memberCount = static_cast<std::int32_t>(m_members.size());
    std::int32_t previous = kNoPreviousMember;
    const float p = m_positionRandomization.x;
    const Vector3& s = m_scaleRandomization;
    for (const std::unique_ptr<Locator>& locator : m_locators)
    {
        std::int32_t m = g_randomGenerator->GetIndex(memberCount);
        if (m == previous)
            m = (m + 1) % memberCount;
        previous = m;
        const Member& member = *m_members[static_cast<std::size_t>(m)];
        const TextureList& textures = *member.textures;
        const String& texture =
            textures[static_cast<std::size_t>(g_randomGenerator->GetIndex(static_cast<std::int32_t>(textures.size())))];

        auto instance = std::make_unique<Instance>();
        instance->locator = locator.get();
        instance->member = &member;
        instance->material = MaterialFor(texture);
        float r[6];
        for (float& draw : r)
            draw = g_randomGenerator->GetFloatSigned();
        const Matrix4 offset(1.0f + s.x * r[5], 0.0f, 0.0f, p * r[4], 0.0f, 1.0f + s.y * r[3], 0.0f, p * r[2], 0.0f,
                             0.0f, 1.0f + s.z * r[1], p * r[0], 0.0f, 0.0f, 0.0f, 1.0f);
        instance->world = locator->transform * offset;
        instance->box = member.GetMeshGroup()->GetBoundingBox();
        instance->box.Transform(instance->world);
        instance->atlasCell = g_randomGenerator->GetIndex(PRERENDER_COUNT);
        m_instances.push_back(std::move(instance));
    }
}

void Audience::BuildGroups()
{
    for (const std::unique_ptr<Instance>& instance : m_instances)
    {
        SeatGroup& group = m_groups[instance->locator->section];
        if (static_cast<std::uint32_t>(instance->locator->row) > static_cast<std::uint32_t>(NEAR_ROWS))
            group.farSeats.push_back(instance.get());
        else
            group.nearSeats.push_back(instance.get());
        group.box.Merge(instance->box);
    }
}

void Audience::BuildPrerenderList()
{
    if (m_members.empty())
        return;
    std::vector<std::int32_t> order;
    {
        // The shuffled indices are gone when the list is drawn: they come from the temporary heap.
        const MemoryHint temporary(Memory::TempHeapId, Memory::DefaultHeapId);
        order.resize(m_members.size());
    }
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<std::int32_t>(i);
    ShuffleIndices(order);
    // A definition of fewer than six member definitions fills only that many cells; taking six would
    // read past the shuffled list.
    const std::size_t count = std::min<std::size_t>(PRERENDER_COUNT, order.size());
    for (std::size_t j = 0; j < count; ++j)
        m_prerender.push_back(m_members[static_cast<std::size_t>(order[j])].get());
    // Far seats show only the cells that hold a spectator.
    for (const std::unique_ptr<Instance>& instance : m_instances)
        instance->atlasCell %= static_cast<std::int32_t>(count);
}

void Audience::CreateDrawResources()
{
    {
        const DeviceLock lock;
        m_target = std::make_unique<RenderTarget>(TARGET_SIZE, TARGET_SIZE, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, true,
                                                  TARGET_NAME);
    }
    for (std::int32_t i = 0; i < QUAD_CORNERS; ++i)
        m_quadCorners[i] = kAudienceQuadCorners[i];
    for (std::int32_t k = 0; k < PRERENDER_COUNT; ++k)
    {
        const float c = static_cast<float>(k % kAtlasColumns);
        const float r = static_cast<float>(k / kAtlasColumns);
        m_atlas[k][0] = kAtlasCellWidth * c;
        m_atlas[k][1] = kAtlasCellWidth * c + kAtlasCellWidth;
        m_atlas[k][2] = kAtlasCellHeight * r;
        m_atlas[k][3] = kAtlasCellHeight * r + kAtlasCellHeight;
    }
    m_declaration = GetVertexDeclaration(PositionUvLayout());
    m_camera = std::make_unique<OrthogonalCamera>(static_cast<float>(TARGET_SIZE), static_cast<float>(TARGET_SIZE));
    m_camera->SetFar(CAMERA_FAR);
    m_camera->Update(0.0f);
    m_shader = ShaderManager::GetInstance()->GetShader(SHADER_NAME);
    m_quadMaterial = new ShaderMaterial(QUAD_MATERIAL_NAME);
}

void Audience::Unload()
{
    DetachFromQueues();
    for (SeatGroup& group : m_groups)
        group = SeatGroup();
    m_prerender.clear();
    m_instances.clear();
    m_locators.clear();
    m_members.clear();
    m_animationSets.clear();
    m_textureLists.clear();
    for (const auto& [name, material] : m_materials)
        material->Release();
    m_materials.clear();
    for (const std::unique_ptr<AudioItem>& item : m_audioItems)
    {
        ReleaseAudioControl(*item);
        item->sound->Release();
    }
    m_audioItems.clear();
    for (Gr2File* file : m_files)
        file->Release();
    m_files.clear();
    m_target.reset();
    m_camera.reset();
    // Before a definition has loaded, and after one that could not be opened or read, the draw resources
    // were never made: releasing them would go through null pointers.
    if (m_declaration != nullptr)
        ReleaseVertexDeclaration(&m_declaration);
    if (m_shader != nullptr)
        m_shader->Release();
    m_shader = nullptr;
    if (m_quadMaterial != nullptr)
        m_quadMaterial->Release();
    m_quadMaterial = nullptr;
}
