#include "animation/binding/SamplingServices.h"

#include <atomic>

namespace
{
class EmptySamplingServices final : public SamplingServices
{
public:
    TrackSampler ChooseTrackSampler(const transform_track&) override { return nullptr; }
    TrackSampler UnboundTrackSampler() override { return nullptr; }
    bool RetargetingIsAvailable() override { return false; }
    gr2_retargeter* AcquireRetargeter(const model*, const model*) override { return nullptr; }
    void ReleaseRetargeter(gr2_retargeter*) override {}
};

EmptySamplingServices g_emptyServices;
std::atomic<SamplingServices*> g_installed{nullptr};

SamplingServices& Services()
{
    SamplingServices* installed = g_installed.load();
    return installed != nullptr ? *installed : g_emptyServices;
}
} // namespace

SamplingServices* InstallSamplingServices(SamplingServices* services)
{
    return g_installed.exchange(services);
}

TrackSampler ChooseTrackSampler(const transform_track& track)
{
    return Services().ChooseTrackSampler(track);
}

TrackSampler UnboundTrackSampler()
{
    return Services().UnboundTrackSampler();
}

bool RetargetingIsAvailable()
{
    return Services().RetargetingIsAvailable();
}

gr2_retargeter* AcquireRetargeter(const model* source, const model* target)
{
    return Services().AcquireRetargeter(source, target);
}

void ReleaseRetargeter(gr2_retargeter* retargeter)
{
    Services().ReleaseRetargeter(retargeter);
}
