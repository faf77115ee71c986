#include "models/gr2/ModelUtil.h"

#include "foundation/diagnostics/Log.h"
#include "foundation/text/String.h"
#include "models/animated/MeshGroupAnimator.h"
#include "models/animated/MeshGroupStateGraph.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/Gr2ResourceManager.h"
#include "models/gr2/MeshData.h"
#include "models/gr2/ModelData.h"
#include "models/meshes/Mesh.h"
#include "models/meshes/MeshGroup.h"

namespace
{
// One group of every mesh of a file without models: props drawn where they were modelled. With
// noteSkinned, each skinned mesh is logged as it is instantiated: nothing will deform it.
MeshGroup* GroupOfFileMeshes(Gr2File& file, const MeshLoadOptions* options, bool noteSkinned)
{
    const std::int32_t meshCount = file.GetMeshCount();
    auto* group = new MeshGroup();
    group->Reserve(static_cast<std::uint32_t>(meshCount));
    for (std::int32_t m = 0; m < meshCount; ++m)
    {
        const MeshData source = file.GetMesh(m);
        // A damaged file may list a mesh entry without its mesh: there is nothing to build from it.
        if (!source.IsValid())
            continue;
        if (noteSkinned && !source.IsRigid())
            Log("ModelUtil::LoadStaticMeshes: mesh <%s> is skinned and will be drawn undeformed\n", source.GetName());
        MaterialShaderAssembly::Description description;
        Mesh* mesh = source.Instantiate(description, options);
        mesh->SetBoundingBox(source.GetBoundingBox());
        group->AddMesh(mesh);
        mesh->Release();
    }
    group->RecomputeBoundingBox();
    return group;
}

// The file with a reference for the caller, or null (logged) when it does not load.
Gr2File* LoadModelFile(const String& path, const char* loader)
{
    Gr2File* file = Gr2ResourceManager::GetInstance()->LoadFile(path);
    if (file != nullptr && file->fileInfo == nullptr)
    {
        file->Release();
        file = nullptr;
    }
    // A model file that does not load is a problem with the game's data, and such problems reach
    // standard error even with logging off.
    if (file == nullptr)
        LogDataProblem("ModelUtil::%s: could not load '%s'\n", loader, path.GetCString());
    return file;
}
} // namespace

namespace ModelUtil
{
MeshGroup* InstantiateFileMeshes(Gr2File& file, const MeshLoadOptions* options)
{
    return GroupOfFileMeshes(file, options, false);
}

bool LoadStaticMeshes(const String& path, std::vector<MeshGroup*>& groups, const MeshLoadOptions* options)
{
    Gr2File* file = LoadModelFile(path, "LoadStaticMeshes");
    if (file == nullptr)
        return false;
    file->StripNamePrefixes();
    if (file->GetModelCount() > 0)
    {
        for (std::int32_t m = 0; m < file->GetModelCount(); ++m)
            groups.push_back(file->GetModel(m).InstantiateMeshGroup(options));
    }
    else if (file->GetMeshCount() > 0)
    {
        groups.push_back(GroupOfFileMeshes(*file, options, true));
    }
    file->Release();
    return true;
}

bool LoadAnimatedModels(const String& path, std::vector<MeshGroupAnimator*>& animators, const MeshLoadOptions* options)
{
    Gr2File* file = LoadModelFile(path, "LoadAnimatedModels");
    if (file == nullptr)
        return false;
    animators.reserve(animators.size() + static_cast<std::size_t>(file->GetModelCount()));
    for (std::int32_t m = 0; m < file->GetModelCount(); ++m)
        animators.push_back(new MeshGroupAnimator(file->GetModel(m), nullptr, nullptr, options));
    file->Release();
    return true;
}

bool LoadStateGraphModels(const String& path, StateGraphData& data, std::vector<MeshGroupStateGraph*>& groups,
                          const MeshLoadOptions* options, const char* animationSetName)
{
    Gr2File* file = LoadModelFile(path, "LoadStateGraphModels");
    if (file == nullptr)
        return false;
    groups.reserve(groups.size() + static_cast<std::size_t>(file->GetModelCount()));
    for (std::int32_t m = 0; m < file->GetModelCount(); ++m)
    {
        const ModelData model = file->GetModel(m);
        auto* group = new MeshGroupStateGraph(data, model, nullptr, options, nullptr, animationSetName);
        if (model.GetMeshCount() == 0)
        {
            for (std::int32_t mesh = 0; mesh < file->GetMeshCount(); ++mesh)
                group->AddMesh(file->GetMesh(mesh), options);
        }
        group->GetMeshGroup()->RecomputeBoundingBox();
        groups.push_back(group);
    }
    file->Release();
    return true;
}
} // namespace ModelUtil
