#pragma once

#include "animation/binding/SamplingServices.h"

#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

// Stands in for the sampling half of the runtime while it is installed: hands out one recognisable
// routine per curve-kind combination and one for unbound bones, and counted retargeters (or none, when
// told to fail), recording what it was asked. The services installed before come back when it ends.
//
//   RecordingSamplingServices services;
//   animation_binding* binding = AcquireAnimationBinding(key);
//   EXPECT_EQ(binding->BoundTracks[0].Sampler, services.SamplerFor(binding->BoundTracks[0].CurveKinds));
class RecordingSamplingServices final : public anim::SamplingServices
{
public:
    RecordingSamplingServices() : m_previous(anim::InstallSamplingServices(this)) {}
    ~RecordingSamplingServices() override { anim::InstallSamplingServices(m_previous); }
    RecordingSamplingServices(const RecordingSamplingServices&) = delete;
    RecordingSamplingServices& operator=(const RecordingSamplingServices&) = delete;

    // The routine handed out for tracks of the curve kinds.
    static anim::TrackSampler SamplerFor(std::uint8_t kinds) { return Samplers()[kinds & 0x3F]; }
    static anim::TrackSampler Unbound() { return &UnboundRoutine; }

    void FailRetargeting() { m_failRetargeting = true; }

    anim::TrackSampler ChooseTrackSampler(std::uint8_t curveKinds) override
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        ++m_chosen;
        return SamplerFor(curveKinds);
    }
    anim::TrackSampler UnboundTrackSampler() override { return Unbound(); }

    anim::gr2_retargeter* AcquireRetargeter(const anim::model* source, const anim::model* target) override
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_acquired.emplace_back(source, target);
        return m_failRetargeting ? nullptr : reinterpret_cast<anim::gr2_retargeter*>(&m_retargeter);
    }
    void ReleaseRetargeter(anim::gr2_retargeter* retargeter) override
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_released += retargeter != nullptr ? 1 : 0;
    }

    std::int32_t Chosen() const { return m_chosen; }
    const std::vector<std::pair<const anim::model*, const anim::model*>>& Acquired() const { return m_acquired; }
    std::int32_t Released() const { return m_released; }
    anim::gr2_retargeter* Retargeter() { return reinterpret_cast<anim::gr2_retargeter*>(&m_retargeter); }

private:
    // Each routine writes its kinds, so that no two can be folded into one.
    template <std::uint8_t Kinds>
    static void Routine(const anim::sample_context&, const anim::transform_track*, const anim::bound_track&, const modelfile::gr2_transform&,
                        const float*, float* world)
    {
        world[0] = Kinds;
    }
    static void UnboundRoutine(const anim::sample_context&, const anim::transform_track*, const anim::bound_track&, const modelfile::gr2_transform&,
                               const float*, float* world)
    {
        world[0] = -1;
    }

    template <std::size_t... Kinds>
    static const anim::TrackSampler* MakeSamplers(std::index_sequence<Kinds...>)
    {
        static const anim::TrackSampler samplers[] = {&Routine<static_cast<std::uint8_t>(Kinds)>...};
        return samplers;
    }
    static const anim::TrackSampler* Samplers() { return MakeSamplers(std::make_index_sequence<64>()); }

    anim::SamplingServices* m_previous;
    std::mutex m_lock;
    bool m_failRetargeting = false;
    std::int32_t m_chosen = 0;
    std::vector<std::pair<const anim::model*, const anim::model*>> m_acquired;
    std::int32_t m_released = 0;
    int m_retargeter = 0;
};
