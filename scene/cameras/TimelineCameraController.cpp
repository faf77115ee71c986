#include "scene/cameras/TimelineCameraController.h"

#include "foundation/core/ServiceSlot.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/math/Matrix4.h"
#include "foundation/math/SmootherStep.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"
#include "scene/services/CameraAnimationServices.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace
{
// The least share of the frame time the eased clock still advances by.
constexpr float kMinimumEaseFactor = 0.01f;
constexpr float kReversedSpeed = -1.0f;

// Releases a file record's count when the scope ends.
struct FileReference
{
    CameraAnimation::Gr2File* file;
    ~FileReference()
    {
        if (file != nullptr)
        {
            file->Release();
        }
    }
};
} // namespace

TimelineCameraController::TimelineCameraController(const String& skeletonFile, const String& boneName)
    : m_boneName(boneName), m_skeletonFile(skeletonFile)
{
    CameraAnimationServices& services = ServiceSlot<CameraAnimationServices>::Get();
    const FileReference stub{services.GetFileStub(skeletonFile)};
    // A damaged skeleton file, or one without a model, leaves the controller as a missing one does:
    // reading its model would go through a null pointer.
    if (stub.file == nullptr || !services.EnsureLoaded(*stub.file))
    {
        return;
    }
    const std::unique_ptr<CameraAnimation::ModelData> model = stub.file->GetModel(0);
    if (model == nullptr)
    {
        return;
    }
    m_boneIndex = model->FindBoneIndex(boneName);
    m_localPose = model->CreateLocalPose();
    m_worldPose = model->CreateWorldPose();
    m_sampler = model->CreateSampler();
}

TimelineCameraController::~TimelineCameraController()
{
    ClearAnimations();
}

void TimelineCameraController::AddClip(const String& file, float start, float weight, int loopCount, bool reversed)
{
    CameraAnimationServices& services = ServiceSlot<CameraAnimationServices>::Get();
    const FileReference stub{services.GetFileStub(file)};
    std::unique_ptr<CameraAnimation::AnimationData> animation;
    if (stub.file != nullptr && services.EnsureLoaded(*stub.file))
    {
        animation = stub.file->GetAnimation(0);
    }
    if (animation == nullptr)
    {
        // A clip file that is missing or damaged is a problem with the game's data, and every such
        // problem reaches standard error as well as the log.
        LogDataProblem("Could not load animation gr2 file '%s'.", file.GetCString());
        return;
    }
    // Without a skeleton there is no sampler to play the clip on; the camera then keeps its place.
    if (m_sampler == nullptr)
    {
        return;
    }
    auto clip = std::make_unique<Clip>();
    clip->sampler = m_sampler.get();
    clip->start = start;
    clip->weight = weight;
    clip->loopCount = loopCount;
    clip->length = animation->GetDuration() * static_cast<float>(loopCount);
    clip->end = start + clip->length;
    clip->reversed = reversed;
    clip->animation = std::move(animation);
    if (m_clips.empty())
    {
        m_startTime = clip->start;
        m_endTime = clip->end;
    }
    else
    {
        m_startTime = std::min(m_startTime, clip->start);
        m_endTime = std::max(m_endTime, clip->end);
    }
    m_clips.push_back(std::move(clip));
    Evaluate();
}

void TimelineCameraController::ClearAnimations()
{
    m_activeClips.clear();
    for (const std::unique_ptr<Clip>& clip : m_clips)
    {
        StopControl(*clip);
    }
    m_clips.clear();
    m_startTime = 0.0f;
    m_endTime = 0.0f;
    m_nextClip = 0;
}

void TimelineCameraController::SetTime(float seconds)
{
    // Without a skeleton there is no sampler, hence no clock: the call would go through a null pointer.
    if (m_sampler == nullptr)
    {
        return;
    }
    m_sampler->SetClock(seconds);
    Evaluate();
}

float TimelineCameraController::GetTime() const
{
    return m_sampler != nullptr ? m_sampler->GetClock() : 0.0f;
}

void TimelineCameraController::AddEvent(const Callback& callback, void* userValue)
{
    m_events.push_back(Event{callback, NamedCallback(), userValue, String()});
}

void TimelineCameraController::AddNamedEvent(const NamedCallback& callback, const String& name)
{
    m_events.push_back(Event{Callback(), callback, nullptr, name});
}

void TimelineCameraController::Evaluate()
{
    std::sort(m_clips.begin(), m_clips.end(),
              [](const std::unique_ptr<Clip>& a, const std::unique_ptr<Clip>& b) { return a->start < b->start; });
    m_activeClips.clear();
    const float time = GetTime();
    m_nextClip = 0;
    while (m_nextClip < m_clips.size() && m_clips[m_nextClip]->start <= time)
    {
        Clip& clip = *m_clips[m_nextClip];
        if (time <= clip.end)
        {
            m_activeClips.push_back(&clip);
        }
        ++m_nextClip;
    }
    // A clip the seek left behind or has not reached yet must not go on shaping the pose.
    for (const std::unique_ptr<Clip>& clip : m_clips)
    {
        if (std::find(m_activeClips.begin(), m_activeClips.end(), clip.get()) == m_activeClips.end())
        {
            StopControl(*clip);
        }
    }
    for (Clip* clip : m_activeClips)
    {
        StartControl(*clip);
        if (clip->reversed)
        {
            clip->control->SetSpeed(kReversedSpeed);
            clip->control->SetLocalClockOffset(clip->control->GetTotalDuration());
        }
    }
}

void TimelineCameraController::Update(float dt)
{
    // Without a skeleton there is no sampler to advance (see SetTime).
    if (m_sampler == nullptr)
    {
        return;
    }
    const float time = GetTime() + EaseFrameTime(GetTime(), dt);
    m_sampler->SetClock(time);
    const bool clipEnded = RetireFinishedClips(time);
    StartDueClips(time);
    UpdateWeights(time);
    if (clipEnded && m_activeClips.empty() && time >= m_endTime)
    {
        FireEndEvents();
    }
    UpdatePose();
}

float TimelineCameraController::EaseFrameTime(float time, float dt) const
{
    if (m_startTime < time && time < m_startTime + m_easeInTime)
    {
        const float u = (time - m_startTime) / m_easeInTime;
        dt *= std::max(2.0f * u - u * u, kMinimumEaseFactor);
    }
    const float easeOutStart = m_endTime - m_easeOutTime;
    if (easeOutStart < time && time < m_endTime)
    {
        const float u = (time - easeOutStart) / m_easeOutTime;
        dt *= std::max(1.0f - u * u, kMinimumEaseFactor);
    }
    return dt;
}

bool TimelineCameraController::RetireFinishedClips(float time)
{
    const auto finished = [time](const Clip* clip) { return time > clip->end; };
    const auto firstFinished = std::stable_partition(m_activeClips.begin(), m_activeClips.end(),
                                                     [&finished](const Clip* clip) { return !finished(clip); });
    const bool ended = firstFinished != m_activeClips.end();
    for (auto it = firstFinished; it != m_activeClips.end(); ++it)
    {
        StopControl(**it);
    }
    m_activeClips.erase(firstFinished, m_activeClips.end());
    return ended;
}

void TimelineCameraController::StartDueClips(float time)
{
    if (m_nextClip >= m_clips.size() || m_clips[m_nextClip]->start > time)
    {
        return;
    }
    while (m_nextClip < m_clips.size() && time > m_clips[m_nextClip]->end)
    {
        ++m_nextClip;
    }
    while (m_nextClip < m_clips.size() && m_clips[m_nextClip]->start <= time)
    {
        Clip& clip = *m_clips[m_nextClip];
        m_activeClips.push_back(&clip);
        StartControl(clip);
        ++m_nextClip;
    }
}

void TimelineCameraController::UpdateWeights(float time)
{
    if (m_activeClips.size() == 1)
    {
        m_activeClips.front()->control->SetWeight(1.0f);
        return;
    }
    for (Clip* clip : m_activeClips)
    {
        const float fadeIn = SmootherStep(clip->start, clip->start + m_blendTime, time);
        const float fadeOut = 1.0f - SmootherStep(clip->end - m_blendTime, clip->end, time);
        clip->control->SetWeight(clip->weight * std::min(fadeIn, fadeOut));
    }
}

void TimelineCameraController::FireEndEvents()
{
    // Moved out first: events added by the callbacks wait for the next end. The moved list lives only
    // through the calls, so it comes from the temporary heap.
    std::vector<Event> events;
    {
        const MemoryHint temporary(Memory::TempHeapId, Memory::DefaultHeapId);
        events.assign(std::make_move_iterator(m_events.begin()), std::make_move_iterator(m_events.end()));
    }
    m_events.clear();
    for (const Event& event : events)
    {
        if (event.callback.IsBound())
        {
            event.callback(this, event.userValue);
        }
        else if (event.namedCallback.IsBound())
        {
            event.namedCallback(event.name);
        }
    }
}

void TimelineCameraController::UpdatePose()
{
    if (m_activeClips.empty() || m_boneIndex < 0)
    {
        return;
    }
    m_sampler->Sample(*m_localPose, *m_worldPose);
    Matrix4 bone = Matrix4::Identity;
    m_worldPose->GetBoneMatrix(m_boneIndex, bone);
    m_transform.SetFromMatrix(bone);
}

void TimelineCameraController::StartControl(Clip& clip)
{
    if (clip.control == nullptr)
    {
        clip.control = clip.sampler->AddControl(*clip.animation);
    }
    clip.control->SetWeight(clip.weight);
    clip.control->SetLoopCount(clip.loopCount);
}

void TimelineCameraController::StopControl(Clip& clip)
{
    if (clip.control != nullptr)
    {
        clip.sampler->RemoveControl(clip.control);
        clip.control = nullptr;
    }
}
