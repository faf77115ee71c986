#pragma once

#include "scene/services/StaticMeshServices.h"

#include <atomic>
#include <cstdint>

// The static meshes of prop lists (the stage's models) made by the model side: each mesh group of a
// model file (ModelUtil::LoadStaticMeshes) behind the scene's static-mesh interface. The program installs
// it:
//
//   ServiceSlot<StaticMeshServices>::Install(&m_staticMeshes);
class ModelStaticMeshServices final : public StaticMeshServices
{
public:
    bool LoadStaticMeshes(const String& path, std::vector<StaticMeshGroup*>& groups) override;

    // Meshes of the groups loaded so far, for the program's summary.
    std::int64_t GetMeshesLoaded() const { return m_meshesLoaded.load(); }

private:
    std::atomic<std::int64_t> m_meshesLoaded{0};
};
