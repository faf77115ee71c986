#pragma once

#include "scene/services/StaticMeshServices.h"

#include <atomic>
#include <cstdint>

// The prop lists' view of the model side as the program gives it: the static meshes of a model file
// are the mesh groups ModelUtil::LoadStaticMeshes makes of it, drawn through mesh-group instances.
// Counts the meshes it loaded, for the program's summary. The program installs one instance for the
// whole session.
//
//   PcStaticMeshServices meshes;
//   ServiceSlot<StaticMeshServices>::Install(&meshes);
class PcStaticMeshServices final : public StaticMeshServices
{
public:
    bool LoadStaticMeshes(const String& path, std::vector<StaticMeshGroup*>& groups) override;

    // Meshes of the groups loaded so far.
    std::int64_t GetMeshesLoaded() const { return m_meshesLoaded.load(); }

private:
    std::atomic<std::int64_t> m_meshesLoaded{0};
};
