#pragma once

#include "models/gr2/AnimationData.h"
#include "models/gr2/Gr2Resource.h"
#include "models/gr2/MeshData.h"
#include "models/gr2/ModelData.h"
#include "models/modelfile/Gr2FileRecord.h"

#include <cstdint>

// One model file shared by everyone who loaded it through the Gr2ResourceManager: the loader's record
// (kind, file info, loading flag) with the reference count of its holders and typed access to the file
// info's models, meshes and animations. A file is born as a stub with null file info and is loaded once;
// it leaves the manager's list when its last holder releases it. Only the manager creates files.
//
//   Gr2File* file = Gr2ResourceManager::GetInstance()->LoadFile("[CHARP]/Hans/Hans.gr2");
//   if (file != nullptr && file->GetModelCount() > 0) { ModelData model = file->GetModel(0); ... }
//   file->Release();
class Gr2File : public Gr2FileRecord
{
public:
    explicit Gr2File(const String& keyPath) : Gr2FileRecord(keyPath) {}
    // Takes the file out of the manager's list.
    ~Gr2File() override;

    // The file's loaded flag: true once a load has given it its file info. Safe to ask while another
    // thread loads the file (it waits for that load to end).
    bool IsLoaded();

    // The lengths of the file info's lists; 0 while the file has no file info.
    std::int32_t GetModelCount() const;
    std::int32_t GetMeshCount() const;
    std::int32_t GetAnimationCount() const;

    // A handle to element index of the list (with a reference on the file); an empty handle for an index
    // outside the list.
    ModelData GetModel(std::int32_t index);
    MeshData GetMesh(std::int32_t index);
    AnimationData GetAnimation(std::int32_t index);

    // Replaces the names of the file's models, skeletons, bones, animations, track groups, transform
    // tracks, meshes, bone bindings and materials by their text after the last ':' (names without one
    // stay), so that exported names with namespace prefixes ("Hans:Spine") are found by their plain names.
    void StripNamePrefixes();
};
