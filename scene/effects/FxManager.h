#pragma once

#include "data/serialization/Object.h"
#include "scene/services/CastListing.h"

#include <set>

class FxBase;

// Advances and queues the stage effects (light shafts) once a frame. One global instance: it exists
// from the first Instance (or effect) until the last effect is gone, then deletes itself, and the next
// Instance makes a fresh one. It lists itself in the data set "FxManager" without belonging to it.
//
//   FxManager::Instance()->Update(dt);   // the stage, after the camera manager's update
//   FxManager::Instance()->Render();     // while the stage queues its scene
//
// Main thread only.
class FxManager final : public Object
{
public:
    OBJECT_CLASS_NAME(FxManager)
    static constexpr const char* CAST_NAME = "FxManager";

    static FxManager* Instance();
    // Null while no manager exists.
    static FxManager* FindInstance();
    // Deletes the manager when it holds no effect.
    static void ReleaseIfEmpty();

    FxManager(const FxManager&) = delete;
    FxManager& operator=(const FxManager&) = delete;

    void RegisterEffect(FxBase* effect);
    // Deletes the manager when this was its last effect.
    void UnregisterEffect(FxBase* effect);
    void Update(float frameTime);
    void Render();
    std::size_t GetEffectCount() const { return m_effects.size(); }

    void Serialize(Serializer&) override {}

private:
    FxManager();
    ~FxManager() override;

    CastListing m_listing;
    std::set<FxBase*> m_effects;
};
