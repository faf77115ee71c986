#pragma once

#include "data/serialization/BinXmlFormat.h"
#include "data/serialization/Object.h"
#include "foundation/core/Delegate.h"
#include "foundation/math/Matrix4.h"
#include "foundation/math/Vector3.h"
#include "foundation/math/Vector4.h"
#include "render/device/TextureBase.h"

#include <cstdint>
#include <memory>
#include <vector>

class OrthogonalCamera;
class RenderTarget;
class Shader;
class ShaderMaterial;
class VertexDeclaration;

// Planar reflections: for each reflection plane of a stage (a glossy floor, a mirror wall) the scene is
// queued mirrored about the plane into an off-screen target, optionally shrunk into a smaller target,
// and the mirror material samples that texture when the scene is drawn. A plane is (normal, constant),
// the points p with normal . p = constant, passed around as a Vector4 (x, y, z of the normal, w the
// constant) as the mirror materials store it in "mirrorPlane".
//
// Created by class name from a stage's data set; the object constructed last is the current one.
// Everything it draws goes through the current render queue: RenderReflections queues one target scope
// per plane (forcing "Mirror group" on the items the scene delegate queues), the queue executes them
// before the main scene in the same frame.
//
//   PushCamera(&camera);
//   mirrors->RenderReflections(Delegate<void>(stage, &Stage::QueueScene));   // inside the queue's scopes
//   ... queue the main scene; MirrorShader binds GetReflectionTexture(plane) at stage 4
//
// Main thread only; new targets are made under the device lock, old ones released outside it.
class MirrorMapper : public Object
{
public:
    OBJECT_CLASS_NAME(MirrorMapper)
    using Texture = TextureBase<TextureImpl>;

    static constexpr std::size_t RESERVED_ENTRIES = 10;
    // The most planes data can hold: every plane has a section name of its own, and a binary data file
    // (the form the editor saves) has room for no more names. A damaged count past it would make planes,
    // each with two off-screen targets, until memory runs out.
    static constexpr std::uint32_t MAX_PLANES = BinXml::MAX_NAME_COUNT;
    // The planes a read makes of the count its data asks for: a count past MAX_PLANES is damage, reported
    // on standard error, and MAX_PLANES are read.
    static std::uint32_t PlanesToRead(std::uint32_t asked);
    static constexpr const char* DOWNSAMPLING_SHADER = "DownsamplingShader";
    static constexpr const char* DOWNSAMPLING_MATERIAL = "DownsamplingShaderMaterial";

    // One reflection plane with its targets. Entries keep their address while they exist, so the
    // editor's "Remove this plane" button is bound to the entry itself.
    class MirrorEntry
    {
    public:
        MirrorEntry(const Vector4& plane, std::int32_t frequency, std::int32_t phase);
        // Out of line: the targets' class is only declared here.
        ~MirrorEntry();
        MirrorEntry(const MirrorEntry&) = delete;
        MirrorEntry& operator=(const MirrorEntry&) = delete;

        // The editor's button: removes the plane of this entry from the current mapper.
        void Remove(const String& parameter);

        const Vector4& GetPlane() const { return m_plane; }
        const Matrix4& GetReflection() const { return m_reflection; }
        RenderTarget* GetTarget() const { return m_target.get(); }
        // Null with downsampling off.
        RenderTarget* GetDownsampledTarget() const { return m_downsampled.get(); }
        std::int32_t GetFrequency() const { return m_frequency; }
        std::int32_t GetPhase() const { return m_phase; }

    private:
        friend class MirrorMapper;

        Vector4 m_plane;
        Matrix4 m_reflection;
        std::unique_ptr<RenderTarget> m_target;
        std::unique_ptr<RenderTarget> m_downsampled;
        std::int32_t m_frequency;
        std::int32_t m_phase;
        std::int32_t m_frameCounter;
    };

    // The mapper constructed last, null once it is destroyed.
    static MirrorMapper* GetInstance();
    // Reflection about the plane normal . p = constant (column vectors).
    static Matrix4 ReflectionMatrix(const Vector4& plane);
    // Equal constants and bit-equal normals.
    static bool IsSamePlane(const Vector4& a, const Vector4& b);

    MirrorMapper();
    ~MirrorMapper() override;
    MirrorMapper(const MirrorMapper&) = delete;
    MirrorMapper& operator=(const MirrorMapper&) = delete;

    // The entry renders in every (frequency + 1)-th frame, the first after phase skipped frames.
    void AddPlane(const Vector4& plane, std::int32_t frequency, std::int32_t phase);
    // A floor plane through the origin, rendered every frame.
    void AddDefaultPlane();
    // Removes the first entry with the plane (none when absent).
    void RemovePlane(const Vector4& plane);
    void ClearPlanes();
    // Recreates every target at the current sizes and, with downsampling, the downsampling pass.
    void RebuildTargets();

    // Queues the reflections of this frame on the current render queue (see the class comment). The
    // delegate, which must be bound, queues the scene into whatever target, camera and scopes are current.
    void RenderReflections(Delegate<void> scene);

    // The texture the mirror material of the plane samples; null when no entry has the plane.
    Texture* GetReflectionTexture(const Vector4& plane);
    // True while RenderReflections runs, or while the executing queue applies "Mirror group".
    bool IsRenderingReflection() const;
    // The entry being rendered; null outside RenderReflections.
    const MirrorEntry* GetCurrentEntry() const { return m_currentEntry; }
    bool IsMappingEnabled() const { return m_enableMapping; }
    // The targets are cleared at the next RenderReflections.
    void RequestClear() { m_clearPending = true; }
    bool IsClearPending() const { return m_clearPending; }
    // Every entry renders at the next RenderReflections whatever its frequency, then keeps its
    // cadence from there.
    void RequestUpdate();

    void Serialize(Serializer& serializer) override;

    bool IsDownsampling() const { return m_useDownsampling; }
    // Reflection map width and height, downsampled width and height, as the data gives them.
    const Vector4& GetSizes() const { return m_sizes; }
    std::size_t GetEntryCount() const { return m_entries.size(); }
    const MirrorEntry& GetEntry(std::size_t index) const { return *m_entries[index]; }
    ShaderMaterial* GetDownsamplingMaterial() const { return m_downsamplingMaterial; }
    const Vector3* GetQuadCorners() const { return m_quad; }

private:
    void CreateTargets(MirrorEntry& entry) const;
    void ReleaseDownsampling();
    void BuildDownsampling();
    MirrorEntry* FindEntry(const Vector4& plane) const;
    void QueueClears();
    void RenderEntry(MirrorEntry& entry, Delegate<void>& scene);
    // Pushes the oblique projection whose near plane is the mirror; false when the eye is behind it.
    bool SetupObliqueProjection(const MirrorEntry& entry);
    void QueueDownsampling(MirrorEntry& entry);
    void SerializePlanes(Serializer& serializer);
    void OnAddPlaneButton(const String& parameter);

    bool m_useDownsampling = true;
    Shader* m_downsamplingShader = nullptr;
    ShaderMaterial* m_downsamplingMaterial = nullptr;
    std::unique_ptr<OrthogonalCamera> m_downsamplingCamera;
    Vector3 m_quad[4];
    VertexDeclaration* m_declaration = nullptr;
    bool m_renderingReflections = false;
    bool m_enableMapping = true;
    bool m_clearPending = false;
    Vector4 m_sizes{512.0f, 256.0f, 256.0f, 128.0f};
    MirrorEntry* m_currentEntry = nullptr;
    std::vector<std::unique_ptr<MirrorEntry>> m_entries;
};
