#include "models/sampling/AnimationSampler.h"

#include "animation/api/Gr2AnimationApi.h"
#include "foundation/math/Matrix4.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/Gr2TransformConversion.h"
#include "models/sampling/AnimationControl.h"
#include "models/sampling/LocalPose.h"
#include "models/sampling/WorldPose.h"

namespace
{
constexpr std::int32_t MatrixFloats = 16;
} // namespace

AnimationSampler::AnimationSampler(const ModelData& source)
    : m_model(source), m_instance(Gr2Api::InstantiateModel(source.Get()))
{
}

AnimationSampler::~AnimationSampler()
{
    RemoveAllControls();
    Gr2Api::FreeModelInstance(m_instance);
}

float AnimationSampler::GetEndTime() const
{
    return m_firstControl != nullptr ? m_firstControl->GetEndClock() : m_clock;
}

AnimationControl* AnimationSampler::AddControl(const AnimationData& animation, TrackMask* mask,
                                               MirrorSpecification* mirror)
{
    m_firstControl = new AnimationControl(*this, animation, mask, mirror, m_firstControl);
    return m_firstControl;
}

void AnimationSampler::RemoveControl(AnimationControl*& control)
{
    AnimationControl* previous = nullptr;
    for (AnimationControl* listed = m_firstControl; listed != nullptr; previous = listed, listed = listed->GetNext())
    {
        if (listed != control)
            continue;
        if (previous != nullptr)
            previous->SetNext(listed->GetNext());
        else
            m_firstControl = listed->GetNext();
        delete listed;
        control = nullptr;
        return;
    }
}

void AnimationSampler::RemoveAllControls()
{
    while (m_firstControl != nullptr)
    {
        AnimationControl* control = m_firstControl;
        m_firstControl = control->GetNext();
        delete control;
    }
}

void AnimationSampler::Sample(LocalPose& pose, WorldPose& world)
{
    // A model without a skeleton gets no instance (the runtime logs that when instantiating it), and the
    // runtime's instance routines read through the instance unchecked: a damaged file's model would crash
    // the frame. Nothing plays on it, so the poses keep what they held.
    if (m_instance == nullptr)
        return;
    Gr2Api::SetModelClock(m_instance, m_clock);
    Gr2Api::SampleModelAnimationsAccelerated(m_instance, m_model.GetBoneCount(), nullptr, pose.GetGr2Pose(),
                                             world.GetGr2Pose());
}

void AnimationSampler::SampleLocalPose(LocalPose& pose, bool setClock)
{
    // No instance (a model without a skeleton): the runtime would read through null, as in Sample.
    if (m_instance == nullptr)
        return;
    if (setClock)
        Gr2Api::SetModelClock(m_instance, m_clock);
    Gr2Api::SampleModelAnimations(m_instance, 0, m_model.GetBoneCount(), pose.GetGr2Pose());
}

void AnimationSampler::ComputeWorldPose(const LocalPose& pose, WorldPose& world) const
{
    world.Build(m_model, pose);
}

void AnimationSampler::ApplyRootMotion(float seconds, const Matrix4& in, Matrix4& out, bool inverse) const
{
    float matrix[MatrixFloats];
    Gr2Conversion::MatrixToGr2(in, matrix);
    // No instance (a model without a skeleton): the runtime would read through null, as in Sample; no
    // controls play, so there is no root motion and the matrix passes unchanged.
    if (m_instance != nullptr)
        Gr2Api::UpdateModelMatrix(m_instance, seconds, matrix, matrix, inverse);
    Gr2Conversion::MatrixFromGr2(matrix, out);
}
