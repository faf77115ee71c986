/*
 * Adapts the model side's files, models, clips, samplers and poses to the interfaces the timeline
 * cameras use. A file record hands out models and clips; a model makes the poses and the sampler;
 * the sampler turns clips into controls and fills the poses. The adapters cast the interface
 * objects they receive back to the classes below, so objects of another implementation must not be
 * mixed in. Several keep a reference to the service for its counters, so the service must outlive
 * them.
 */
#include "exe/pc/PcCameraAnimationServices.h"

#include "foundation/text/String.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/Gr2ResourceManager.h"
#include "models/sampling/AnimationControl.h"
#include "models/sampling/AnimationSampler.h"
#include "models/sampling/LocalPose.h"
#include "models/sampling/WorldPose.h"

#include <algorithm>
#include <cfloat>
#include <utility>
#include <vector>

namespace
{
// The leading :: picks the model side's type. Inside this class a bare AnimationData would mean
// the base class, whose name is inherited.
class CameraClip final : public CameraAnimation::AnimationData
{
public:
    explicit CameraClip(::AnimationData clip) : m_clip(std::move(clip)) {}
    float GetDuration() const override { return m_clip.GetDuration(); }
    const ::AnimationData& GetClip() const { return m_clip; }

private:
    ::AnimationData m_clip;
};

class CameraClipControl final : public CameraAnimation::AnimationControl
{
public:
    // The wrapper does not delete the control; CameraSampler gives it back through the sampler's
    // RemoveControl.
    explicit CameraClipControl(::AnimationControl* control) : m_control(control) {}
    void SetWeight(float weight) override { m_control->SetWeight(weight); }
    void SetLoopCount(int count) override { m_control->SetLoopCount(count); }
    void SetSpeed(float speed) override { m_control->SetSpeed(speed); }
    // The runtime answers its own sentinel for a clip without end; the timeline expects the largest float.
    float GetTotalDuration() const override
    {
        // A loop count of 0 or a speed of 0 means no end. Loop count 0 gives FLT_MAX whatever the
        // speed, and so does speed 0 with loop count 2; loop count 2 at speed 1 passes on the
        // runtime's own total.
        return m_control->GetLoopCount() == 0 || m_control->GetSpeed() == 0.0f ? FLT_MAX
                                                                                 : m_control->GetTotalDuration();
    }
    void SetLocalClockOffset(float seconds) override { m_control->SetLocalClockOffset(seconds); }
    ::AnimationControl*& Control() { return m_control; }

private:
    ::AnimationControl* m_control;
};

// A counted pose of the model side, released with its holder.
template <typename Pose>
class HeldPose
{
public:
    explicit HeldPose(std::int32_t boneCount) : m_pose(new Pose(boneCount)) {}
    // Release instead of delete, because the pose is counted and may have other holders. Copying
    // is disabled, since two copies would give back one count twice.
    ~HeldPose() { m_pose->Release(); }
    HeldPose(const HeldPose&) = delete;
    HeldPose& operator=(const HeldPose&) = delete;
    Pose& Get() const { return *m_pose; }

private:
    Pose* m_pose;
};

class CameraLocalPose final : public CameraAnimation::LocalPose
{
public:
    explicit CameraLocalPose(std::int32_t boneCount) : m_pose(boneCount) {}
    ::LocalPose& Get() const { return m_pose.Get(); }

private:
    HeldPose<::LocalPose> m_pose;
};

class CameraWorldPose final : public CameraAnimation::WorldPose
{
public:
    explicit CameraWorldPose(std::int32_t boneCount) : m_pose(boneCount) {}
    void GetBoneMatrix(int index, Matrix4& matrix) const override { m_pose.Get().GetBoneMatrix(index, matrix); }
    ::WorldPose& Get() const { return m_pose.Get(); }

private:
    HeldPose<::WorldPose> m_pose;
};

class CameraSampler final : public CameraAnimation::AnimationSampler
{
public:
    CameraSampler(const ModelData& model, PcCameraAnimationServices& services) : m_sampler(model), m_services(services) {}
    ~CameraSampler() override
    {
        // Gives back the controls that were not removed earlier. This runs in the destructor's
        // body, while m_sampler and the wrappers still exist.
        for (const std::unique_ptr<CameraClipControl>& control : m_controls)
            m_sampler.RemoveControl(control->Control());
    }
    CameraSampler(const CameraSampler&) = delete;
    CameraSampler& operator=(const CameraSampler&) = delete;

    float GetClock() const override { return m_sampler.GetClock(); }
    void SetClock(float seconds) override { m_sampler.SetClock(seconds); }

    CameraAnimation::AnimationControl* AddControl(const CameraAnimation::AnimationData& animation) override
    {
        ::AnimationControl* control = m_sampler.AddControl(static_cast<const CameraClip&>(animation).GetClip());
        // The vector owns the wrapper and the caller borrows a plain pointer, valid until
        // RemoveControl or the sampler's end. Storing unique_ptr keeps that address fixed when the
        // vector grows.
        m_controls.push_back(std::make_unique<CameraClipControl>(control));
        m_services.CountClipPlayed();
        return m_controls.back().get();
    }

    void RemoveControl(CameraAnimation::AnimationControl* control) override
    {
        // A pointer this sampler does not hold, null included, matches nothing and is ignored.
        const auto found = std::find_if(m_controls.begin(), m_controls.end(),
                                        [control](const std::unique_ptr<CameraClipControl>& c) { return c.get() == control; });
        if (found == m_controls.end())
            return;
        // The sampler's control goes first: erasing the entry destroys the wrapper that holds its
        // pointer.
        m_sampler.RemoveControl((*found)->Control());
        m_controls.erase(found);
    }

    void Sample(CameraAnimation::LocalPose& local, CameraAnimation::WorldPose& world) override
    {
        m_sampler.Sample(static_cast<CameraLocalPose&>(local).Get(), static_cast<CameraWorldPose&>(world).Get());
        m_services.CountPoseSampled();
    }

private:
    ::AnimationSampler m_sampler;
    PcCameraAnimationServices& m_services;
    std::vector<std::unique_ptr<CameraClipControl>> m_controls;
};

class CameraModel final : public CameraAnimation::ModelData
{
public:
    CameraModel(::ModelData model, PcCameraAnimationServices& services) : m_model(std::move(model)), m_services(services) {}
    int FindBoneIndex(const String& name) const override { return m_model.FindBoneIndex(name.GetCString()); }
    std::unique_ptr<CameraAnimation::LocalPose> CreateLocalPose() const override
    {
        // Both kinds of pose take their size from the same model as the sampler, so the bone
        // counts agree when Sample fills them.
        return std::make_unique<CameraLocalPose>(m_model.GetBoneCount());
    }
    std::unique_ptr<CameraAnimation::WorldPose> CreateWorldPose() const override
    {
        return std::make_unique<CameraWorldPose>(m_model.GetBoneCount());
    }
    std::unique_ptr<CameraAnimation::AnimationSampler> CreateSampler() const override
    {
        return std::make_unique<CameraSampler>(m_model, m_services);
    }

private:
    ::ModelData m_model;
    PcCameraAnimationServices& m_services;
};

// The scene's record of a cached file: holds one count on the manager's file while it lives.
class CameraFileRecord final : public CameraAnimation::Gr2File
{
public:
    CameraFileRecord(::Gr2File* file, PcCameraAnimationServices& services) : m_file(file), m_services(services) {}
    // The constructor adds no count, so the file passed in must come with one for this to give
    // back.
    ~CameraFileRecord() override { m_file->Release(); }
    CameraFileRecord(const CameraFileRecord&) = delete;
    CameraFileRecord& operator=(const CameraFileRecord&) = delete;

    std::unique_ptr<CameraAnimation::ModelData> GetModel(int index) override
    {
        ::ModelData model = m_file->GetModel(index);
        // An index that yields no valid model gives null, so callers must check the result.
        return model.IsValid() ? std::make_unique<CameraModel>(std::move(model), m_services) : nullptr;
    }
    std::unique_ptr<CameraAnimation::AnimationData> GetAnimation(int index) override
    {
        ::AnimationData clip = m_file->GetAnimation(index);
        return clip.IsValid() ? std::make_unique<CameraClip>(std::move(clip)) : nullptr;
    }
    ::Gr2File& File() const { return *m_file; }

private:
    ::Gr2File* m_file;
    PcCameraAnimationServices& m_services;
};
} // namespace

CameraAnimation::Gr2File* PcCameraAnimationServices::GetFileStub(const String& path)
{
    ::Gr2File* file = Gr2ResourceManager::GetInstance()->GetFileStub(path);
    // The caller owns the new record, and through it one count on the file.
    return file != nullptr ? new CameraFileRecord(file, *this) : nullptr;
}

bool PcCameraAnimationServices::EnsureLoaded(CameraAnimation::Gr2File& file)
{
    const bool loaded = Gr2ResourceManager::GetInstance()->EnsureLoaded(static_cast<CameraFileRecord&>(file).File());
    // Counts successful calls, not different files: two successful calls for the same file add 2.
    if (loaded)
        ++m_filesLoaded;
    return loaded;
}

CameraAnimation::Gr2File* PcCameraAnimationServices::LoadFile(const String& path)
{
    ::Gr2File* file = Gr2ResourceManager::GetInstance()->LoadFile(path);
    if (file == nullptr)
        return nullptr;
    // A file without its fileInfo still gets a record, but is not counted as loaded.
    if (file->fileInfo != nullptr)
        ++m_filesLoaded;
    return new CameraFileRecord(file, *this);
}
