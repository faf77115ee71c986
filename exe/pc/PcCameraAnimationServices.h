#pragma once

#include "scene/services/CameraAnimationServices.h"

#include <atomic>
#include <cstdint>

// The timeline cameras' view of the model side as the program gives it: camera skeleton and clip files
// come from the model resource manager's cache, skeletons become models with poses and a sampler
// (AnimationSampler) and clips become its controls. Counts the files it loaded, the clips it started
// and the poses it sampled, for the program's summary. The program installs one instance for the whole session.
//
//   PcCameraAnimationServices cameras;
//   ServiceSlot<CameraAnimationServices>::Install(&cameras);
class PcCameraAnimationServices final : public CameraAnimationServices
{
public:
    CameraAnimation::Gr2File* GetFileStub(const String& path) override;
    bool EnsureLoaded(CameraAnimation::Gr2File& file) override;
    CameraAnimation::Gr2File* LoadFile(const String& path) override;

    // Camera files asked for and loaded; camera clips started on a sampler; camera poses sampled (one
    // per animated camera and frame).
    std::int64_t GetFilesLoaded() const { return m_filesLoaded.load(); }
    std::int64_t GetClipsPlayed() const { return m_clipsPlayed.load(); }
    std::int64_t GetPosesSampled() const { return m_posesSampled.load(); }
    void CountClipPlayed() { ++m_clipsPlayed; }
    void CountPoseSampled() { ++m_posesSampled; }

private:
    std::atomic<std::int64_t> m_filesLoaded{0};
    std::atomic<std::int64_t> m_clipsPlayed{0};
    std::atomic<std::int64_t> m_posesSampled{0};
};
