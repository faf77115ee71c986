#pragma once

#include "data/serialization/Object.h"
#include "scene/lights/AmbientLight.h"
#include "scene/lights/DirectionalLight.h"
#include "scene/lights/PointLight.h"

#include <cstdint>
#include <vector>

// A named snapshot of the scene's lights: copies of every managed light, neither published nor managed,
// kept by kind. Saving takes the snapshot; loading replaces the members of the data set one level above
// the setup's own with new live copies. Setups register with the LightManager while they exist, which
// applies them by name.
//
//   LightManager::GetInstance()->SetActiveSetup("Evening"); // loads the setup named "Evening"
class LightingSetup final : public Object
{
public:
    OBJECT_CLASS_NAME(LightingSetup)
    static constexpr const char* DEFAULT_NAME = "LightingSetup";
    // Entries a stored list takes at most from data; a larger "Count" is cut to it, with a log line. A
    // damaged "Count" (up to some four billion) would otherwise have the list build that many lights and
    // exhaust the memory; no scene holds anywhere near this many lights of one kind.
    static constexpr std::uint32_t MAXIMUM_STORED_LIGHTS = 1024;

    LightingSetup();
    ~LightingSetup() override;
    LightingSetup(const LightingSetup&) = delete;
    LightingSetup& operator=(const LightingSetup&) = delete;

    // Replaces the stored lists with copies of the managed lights, in the manager's order.
    void Save();
    // Empties the parent data set of the setup's data set (deleting what it owns) and fills it with
    // published, managed copies of the stored ambient, point and directional lights, in that order. A
    // setup outside the data sets, or in a data set without a parent, logs and changes nothing.
    void Load();
    // The save button, the three lists (each: "Count", the indexed names, one section per light) and
    // the load button.
    void Serialize(Serializer& serializer) override;

    const std::vector<AmbientLight>& GetAmbientLights() const { return m_ambientLights; }
    const std::vector<PointLight>& GetPointLights() const { return m_pointLights; }
    const std::vector<DirectionalLight>& GetDirectionalLights() const { return m_directionalLights; }

private:
    // The editor's buttons.
    void OnSaveButton(const String& parameter);
    void OnLoadButton(const String& parameter);

    std::vector<AmbientLight> m_ambientLights;
    std::vector<PointLight> m_pointLights;
    std::vector<DirectionalLight> m_directionalLights;
};
