#pragma once

#include "data/serialization/Object.h"
#include "scene/services/CastListing.h"

#include <cstdint>
#include <map>
#include <set>

class Cast;
class LightBase;
class LightingSetup;

// The live lights and the lighting setups of the scene. Lights enter and leave it themselves (as they
// are managed or not); lighting setups register while they exist. The one instance is created on first
// use and lists itself in the data set "LightManager"; it deletes itself (and that data set) once it
// holds neither lights nor setups, so a stage that unloads leaves nothing behind and the next use starts
// afresh.
//
// It takes no lock: lights and setups are created, updated and destroyed on the thread that loads,
// updates or edits the stage's data sets.
//
//   LightManager::GetInstance()->SetActiveSetup("Evening");
//   LightManager::GetInstance()->Update(dt);
class LightManager : public Object
{
public:
    OBJECT_CLASS_NAME(LightManager)
    static constexpr const char* CAST_NAME = "LightManager";

    // Created on first use.
    static LightManager* GetInstance();
    // Null while there is none; never creates one.
    static LightManager* FindInstance();
    // Deletes the manager when it holds neither lights nor setups.
    static void ReleaseInstance();
    // Enters the light into the manager (created when needed) or takes it out of the manager (when one
    // exists).
    static void SetLightManaged(LightBase& light, Object& object, bool managed);

    LightManager(const LightManager&) = delete;
    LightManager& operator=(const LightManager&) = delete;

    void AddLight(LightBase* light, Object* object);
    void RemoveLight(LightBase* light);
    std::int32_t GetLightCount() const { return static_cast<std::int32_t>(m_lights.size()); }
    // The index-th light object in key order; null past the end.
    Object* GetLight(std::int32_t index) const;

    void RegisterSetup(LightingSetup* setup);
    void UnregisterSetup(LightingSetup* setup);
    std::int32_t GetSetupCount() const { return static_cast<std::int32_t>(m_setups.size()); }
    // The setup whose object name equals the name exactly, or null.
    LightingSetup* FindSetup(const String& name) const;
    // Applies the setup of that name unless it is the active one already; a name no setup has changes
    // nothing.
    void SetActiveSetup(const String& name);
    // Makes the setup the active one and loads it.
    void ApplySetup(LightingSetup* setup);
    LightingSetup* GetActiveSetup() const { return m_activeSetup; }

    void Update(float dt);
    void CollectLights();

    // While set, every light that enters or leaves has the MaterialRegistry notify. Set at creation.
    void SetNotifyOnChange(bool notify) { m_notifyOnChange = notify; }
    bool GetNotifyOnChange() const { return m_notifyOnChange; }

    // The data set that lists the manager; null when there is no cast manager.
    Cast* GetCast() const;

private:
    LightManager();
    ~LightManager() override;

    // Light or setup changes: the registry is told when asked, and an empty manager deletes itself.
    void NotifyLightsChanged();
    void DestroyWhenEmpty();

    // Ordered by the lights' base addresses.
    std::map<LightBase*, Object*> m_lights;
    std::set<LightingSetup*> m_setups;
    LightingSetup* m_activeSetup = nullptr;
    // After the sets, so that the destructor unlists the manager before it clears them.
    CastListing m_listing;
    bool m_notifyOnChange = true;
};
