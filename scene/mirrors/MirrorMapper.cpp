#include "scene/mirrors/MirrorMapper.h"

#include "render/cameras/CameraStack.h"
#include "render/cameras/OrthogonalCamera.h"
#include "render/device/DeviceLock.h"
#include "render/device/RenderTarget.h"
#include "render/device/VertexDeclaration.h"
#include "render/immediate/ImmediateVertex.h"
#include "render/shaders/MatrixStack.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderManager.h"
#include "render/shaders/ShaderMaterial.h"
#include "scene/queue/RenderQueueScopes.h"
#include "scene/queue/RenderStatesGroups.h"
#include "scene/renderables/TargetQuad.h"

#include <cmath>
#include <cstring>

namespace
{
// The eye counts as behind a mirror when the plane's w in view space exceeds this share of itself.
constexpr float kBehindTolerance = 1e-6f;

MirrorMapper* g_mirrorMapperInstance = nullptr;

std::unique_ptr<RenderTarget> MirrorTarget(float width, float height, bool withDepth, const char* name)
{
    return std::make_unique<RenderTarget>(static_cast<std::int32_t>(TargetQuad::Extent(width)),
                                          static_cast<std::int32_t>(TargetQuad::Extent(height)), D3DFMT_A8R8G8B8,
                                          D3DMULTISAMPLE_NONE, withDepth, name);
}

// The target's texture, made on its first request, sampled with mirrored addressing in u and v.
MirrorMapper::Texture* MirroredTexture(RenderTarget& target)
{
    MirrorMapper::Texture* texture = target.GetTexture();
    // A target whose colour buffer the device could not make has no texture to address.
    if (texture != nullptr)
    {
        texture->SetAddressMode(0, D3DTADDRESS_MIRROR);
        texture->SetAddressMode(1, D3DTADDRESS_MIRROR);
    }
    return texture;
}
} // namespace

MirrorMapper::MirrorEntry::MirrorEntry(const Vector4& plane, std::int32_t frequency, std::int32_t phase)
    : m_plane(plane), m_reflection(ReflectionMatrix(plane)), m_frequency(frequency), m_phase(phase),
      m_frameCounter(phase)
{
}

MirrorMapper::MirrorEntry::~MirrorEntry() = default;

void MirrorMapper::MirrorEntry::Remove(const String& /*parameter*/)
{
    // The removal may destroy this entry: nothing of it is used afterwards.
    const Vector4 plane = m_plane;
    if (MirrorMapper* mapper = GetInstance())
        mapper->RemovePlane(plane);
}

MirrorMapper* MirrorMapper::GetInstance()
{
    return g_mirrorMapperInstance;
}

Matrix4 MirrorMapper::ReflectionMatrix(const Vector4& plane)
{
    const float x = plane.x;
    const float y = plane.y;
    const float z = plane.z;
    const float d = plane.w;
    return Matrix4(1.0f - 2.0f * x * x, -2.0f * x * y, -2.0f * x * z, 2.0f * x * d,   //
                   -2.0f * x * y, 1.0f - 2.0f * y * y, -2.0f * y * z, 2.0f * y * d,   //
                   -2.0f * x * z, -2.0f * y * z, 1.0f - 2.0f * z * z, 2.0f * z * d,   //
                   0.0f, 0.0f, 0.0f, 1.0f);
}

bool MirrorMapper::IsSamePlane(const Vector4& a, const Vector4& b)
{
    const float normalA[3] = {a.x, a.y, a.z};
    const float normalB[3] = {b.x, b.y, b.z};
    return a.w == b.w && std::memcmp(normalA, normalB, sizeof(normalA)) == 0;
}

MirrorMapper::MirrorMapper() : Object("MirrorMapper")
{
    m_entries.reserve(RESERVED_ENTRIES);
    RebuildTargets();
    g_mirrorMapperInstance = this;
}

MirrorMapper::~MirrorMapper()
{
    // Only the current mapper clears the global: a stage's data set can be released after the next
    // stage's mapper was made, and the older mapper going must not leave the newer stage without its
    // reflections.
    if (g_mirrorMapperInstance == this)
        g_mirrorMapperInstance = nullptr;
    m_entries.clear();
    ReleaseDownsampling();
}

// Targets and materials are released outside the device lock: releasing a texture takes the texture
// manager's lock, which is never taken inside the device's.
void MirrorMapper::CreateTargets(MirrorEntry& entry) const
{
    const std::unique_ptr<RenderTarget> replacedTarget = std::move(entry.m_target);
    const std::unique_ptr<RenderTarget> replacedDownsampled = std::move(entry.m_downsampled);
    const DeviceLock lock;
    entry.m_target = MirrorTarget(m_sizes.x, m_sizes.y, true, "Mirror Target");
    if (m_useDownsampling)
        entry.m_downsampled = MirrorTarget(m_sizes.z, m_sizes.w, false, "Mirror Downsampling Target");
}

void MirrorMapper::AddPlane(const Vector4& plane, std::int32_t frequency, std::int32_t phase)
{
    auto entry = std::make_unique<MirrorEntry>(plane, frequency, phase);
    CreateTargets(*entry);
    m_entries.push_back(std::move(entry));
}

void MirrorMapper::AddDefaultPlane()
{
    AddPlane(Vector4(0.0f, 1.0f, 0.0f, 0.0f), 0, 0);
}

MirrorMapper::MirrorEntry* MirrorMapper::FindEntry(const Vector4& plane) const
{
    for (const std::unique_ptr<MirrorEntry>& entry : m_entries)
    {
        if (IsSamePlane(entry->m_plane, plane))
            return entry.get();
    }
    return nullptr;
}

void MirrorMapper::RemovePlane(const Vector4& plane)
{
    for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry)
    {
        if (IsSamePlane((*entry)->m_plane, plane))
        {
            m_entries.erase(entry);
            return;
        }
    }
}

void MirrorMapper::ClearPlanes()
{
    m_entries.clear();
}

void MirrorMapper::ReleaseDownsampling()
{
    // With downsampling off (or before the first rebuild) there is no shader or material to release.
    if (m_downsamplingShader != nullptr)
        m_downsamplingShader->Release();
    m_downsamplingShader = nullptr;
    if (m_downsamplingMaterial != nullptr)
        m_downsamplingMaterial->Release();
    m_downsamplingMaterial = nullptr;
    m_downsamplingCamera.reset();
    ReleaseVertexDeclaration(&m_declaration);
}

void MirrorMapper::BuildDownsampling()
{
    const float width = TargetQuad::Extent(m_sizes.z);
    const float height = TargetQuad::Extent(m_sizes.w);
    TargetQuad::SetCorners(m_quad, width, height);
    m_downsamplingShader = ShaderManager::GetInstance()->GetShader(DOWNSAMPLING_SHADER);
    m_downsamplingMaterial = new ShaderMaterial(DOWNSAMPLING_MATERIAL);
    m_downsamplingMaterial->SetVector4(
        "sizes", Vector4(TargetQuad::Extent(m_sizes.x), TargetQuad::Extent(m_sizes.y), width, height));
    m_downsamplingCamera = std::make_unique<OrthogonalCamera>(width, height);
    m_downsamplingCamera->Update(0.0f);
    m_declaration = GetVertexDeclaration(PositionUvLayout());
}

// The downsampling objects are replaced under the device lock, as a loader thread may create device
// objects meanwhile. The locks taken inside it come after the device's: the material registry's and the
// materials' (DeviceLock.h), and the shader manager's, which destroying a shader takes under it too.
void MirrorMapper::RebuildTargets()
{
    for (const std::unique_ptr<MirrorEntry>& entry : m_entries)
        CreateTargets(*entry);
    const DeviceLock lock;
    ReleaseDownsampling();
    if (m_useDownsampling)
        BuildDownsampling();
}

MirrorMapper::Texture* MirrorMapper::GetReflectionTexture(const Vector4& plane)
{
    const MirrorEntry* entry = FindEntry(plane);
    if (entry == nullptr)
        return nullptr;
    return MirroredTexture(entry->m_downsampled != nullptr ? *entry->m_downsampled : *entry->m_target);
}

bool MirrorMapper::IsRenderingReflection() const
{
    // Outside a queue's execution no group is applied, and before the groups are loaded the mirror
    // group is none as well: two nulls must not count as the mirror group.
    return m_renderingReflections ||
           (RenderQueue::GetCurrentStatesGroup() != nullptr &&
            RenderQueue::GetCurrentStatesGroup() == RenderStatesGroups::Get(RenderStatesGroups::MirrorGroup));
}

void MirrorMapper::QueueClears()
{
    for (const std::unique_ptr<MirrorEntry>& entry : m_entries)
    {
        { const RenderQueue::RenderTargetScope target(entry->m_target.get(), true); }
        if (entry->m_downsampled != nullptr)
        {
            const RenderQueue::RenderTargetScope target(entry->m_downsampled.get(), true);
        }
    }
}

void MirrorMapper::RequestUpdate()
{
    for (const std::unique_ptr<MirrorEntry>& entry : m_entries)
        entry->m_frameCounter = entry->m_frequency;
}

void MirrorMapper::RenderReflections(Delegate<void> scene)
{
    if (!m_enableMapping)
        return;
    if (m_clearPending && RenderQueue::GetCurrent() != nullptr)
    {
        QueueClears();
        m_clearPending = false;
    }
    m_renderingReflections = true;
    for (const std::unique_ptr<MirrorEntry>& entry : m_entries)
    {
        m_currentEntry = entry.get();
        if (entry->m_frameCounter < entry->m_frequency)
        {
            ++entry->m_frameCounter;
            continue;
        }
        entry->m_frameCounter = 0;
        RenderEntry(*entry, scene);
    }
    m_currentEntry = nullptr;
    m_renderingReflections = false;
}

void MirrorMapper::RenderEntry(MirrorEntry& entry, Delegate<void>& scene)
{
    {
        const RenderQueue::RenderTargetScope target(entry.m_target.get(), true);
        RenderStatesGroup* mirrorGroup = RenderStatesGroups::Get(RenderStatesGroups::MirrorGroup);
        const RenderQueue::ForcedStatesGroupScope forced(mirrorGroup);
        const RenderQueue::StatesGroupScope group(mirrorGroup);
        MatrixStack& matrices = *MatrixStack::GetInstance();
        matrices.PushView(matrices.GetView() * entry.m_reflection);
        if (!SetupObliqueProjection(entry))
        {
            matrices.PopView();
            return;
        }
        {
            const RenderQueue::MvpScope mvp;
            scene();
        }
        matrices.PopProjection();
        matrices.PopView();
    }
    if (entry.m_downsampled != nullptr)
        QueueDownsampling(entry);
}

bool MirrorMapper::SetupObliqueProjection(const MirrorEntry& entry)
{
    MatrixStack& matrices = *MatrixStack::GetInstance();
    const Vector4 plane(entry.m_plane.x, entry.m_plane.y, entry.m_plane.z, -entry.m_plane.w);
    const Vector4 clip = matrices.GetView().Inverse().Transpose().Transform(plane);
    if (clip.w > kBehindTolerance * std::fabs(clip.w))
        return false;
    Matrix4 projection = matrices.GetProjection();
    projection(2, 0) = clip.x;
    projection(2, 1) = clip.y;
    projection(2, 2) = clip.z;
    projection(2, 3) = clip.w;
    matrices.PushProjection(projection);
    return true;
}

void MirrorMapper::QueueDownsampling(MirrorEntry& entry)
{
    const RenderQueue::ShaderScope shader(m_downsamplingShader);
    const RenderQueue::MaterialScope material(m_downsamplingMaterial);
    const RenderQueue::StatesGroupScope group(RenderStatesGroups::Get(RenderStatesGroups::DownsamplingGroup));
    const RenderQueue::RenderTargetScope target(entry.m_downsampled.get(), false);
    PushCamera(m_downsamplingCamera.get());
    RenderQueue::AddQuad(m_quad, MirroredTexture(*entry.m_target), m_declaration);
    PopCamera();
}
