/*
 * Routes the binding code's requests for samplers and retargeters through one replaceable services
 * object. Each free function asks Services() for the object in force and forwards to it; the
 * built-in object forwards in turn to the sampling and retargeting code.
 */
#include "animation/binding/SamplingServices.h"

#include "animation/retarget/Retargeter.h"
#include "animation/sampling/TrackSamplers.h"

#include <atomic>

namespace anim
{
namespace
{
class BuiltInSamplingServices final : public SamplingServices
{
public:
    TrackSampler ChooseTrackSampler(std::uint8_t curveKinds) override { return ChooseBuiltInTrackSampler(curveKinds); }
    TrackSampler UnboundTrackSampler() override { return RestTrackSampler(); }
    gr2_retargeter* AcquireRetargeter(const model* source, const model* target) override
    {
        return ObtainRetargeter(source, target);
    }
    void ReleaseRetargeter(gr2_retargeter* retargeter) override { DropRetargeter(retargeter); }
};

BuiltInSamplingServices g_builtInServices;
// Null stands for the built-in services, so the pointer InstallSamplingServices answers can be
// passed back to it to restore the earlier state.
std::atomic<SamplingServices*> g_installed{nullptr};

SamplingServices& Services()
{
    SamplingServices* installed = g_installed.load();
    return installed != nullptr ? *installed : g_builtInServices;
}
} // namespace

SamplingServices* InstallSamplingServices(SamplingServices* services)
{
    return g_installed.exchange(services);
}

TrackSampler ChooseTrackSampler(std::uint8_t curveKinds)
{
    return Services().ChooseTrackSampler(curveKinds);
}

TrackSampler UnboundTrackSampler()
{
    return Services().UnboundTrackSampler();
}

gr2_retargeter* AcquireRetargeter(const model* source, const model* target)
{
    return Services().AcquireRetargeter(source, target);
}

// The reference goes to the services in force now, not to those that acquired it, so a swap should
// wait until earlier retargeters are released.
void ReleaseRetargeter(gr2_retargeter* retargeter)
{
    Services().ReleaseRetargeter(retargeter);
}
} // namespace anim
