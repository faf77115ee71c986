#include "models/gr2/Gr2File.h"

#include "animation/records/AnimationRecords.h"
#include "animation/records/FileRootLists.h"
#include "animation/records/MeshRecords.h"
#include "animation/records/ModelRecords.h"
#include "modelfile/types/UnalignedAccess.h"
#include "models/gr2/Gr2ResourceManager.h"
#include "models/modelfile/Gr2FileBusyScope.h"

#include <cstring>
#include <type_traits>
#include <utility>

namespace
{
anim::FileRootList ListOf(const Gr2File& file, const char* name)
{
    return anim::GetFileRootList(file.fileInfo, name);
}

template <typename Handle>
Handle ElementOf(Gr2File& file, const char* list, std::int32_t index)
{
    using Record = std::remove_pointer_t<decltype(std::declval<Handle>().Get())>;
    const anim::FileRootList elements = ListOf(file, list);
    // Callers such as the camera flights ask for a file's first model or animation without counting, and
    // a file of the game's data may hold none (or have failed to load): reading past the list would read
    // outside the file, where an empty handle, which they test, reports the missing element.
    if (index < 0 || index >= elements.count)
        return {};
    return Handle(static_cast<Record*>(elements.At(index)), &file);
}

// The text after the last ':' of the name; the name itself without one (and null for null).
const char* WithoutPrefix(const char* name)
{
    if (name == nullptr)
        return nullptr;
    const char* colon = std::strrchr(name, ':');
    return colon != nullptr ? colon + 1 : name;
}

void StripModel(anim::model& record)
{
    record.Name = WithoutPrefix(record.Name);
    anim::skeleton* rig = record.Skeleton;
    if (rig == nullptr)
        return;
    rig->Name = WithoutPrefix(rig->Name);
    anim::bone* bones = rig->Bones;
    for (std::int32_t b = 0; bones != nullptr && b < rig->BoneCount; ++b)
        bones[b].Name = WithoutPrefix(bones[b].Name);
}

void StripAnimation(anim::animation& clip)
{
    clip.Name = WithoutPrefix(clip.Name);
    for (std::int32_t g = 0; clip.TrackGroups != nullptr && g < clip.TrackGroupCount; ++g)
    {
        anim::track_group* group = ReferenceAt(clip.TrackGroups, g);
        if (group == nullptr)
            continue;
        group->Name = WithoutPrefix(group->Name);
        anim::transform_track* tracks = group->TransformTracks;
        for (std::int32_t t = 0; tracks != nullptr && t < group->TransformTrackCount; ++t)
            tracks[t].Name = WithoutPrefix(tracks[t].Name);
    }
}

void StripMesh(anim::mesh& record)
{
    record.Name = WithoutPrefix(record.Name);
    anim::bone_binding* bindings = record.BoneBindings;
    for (std::int32_t b = 0; bindings != nullptr && b < record.BoneBindingCount; ++b)
        bindings[b].BoneName = WithoutPrefix(bindings[b].BoneName);
}

// A material record begins with its name.
void StripMaterial(void* material)
{
    anim::StoreUnaligned(material, WithoutPrefix(anim::LoadUnaligned<const char*>(material)));
}

template <typename Record, typename Strip>
void StripEach(const Gr2File& file, const char* list, Strip strip)
{
    const anim::FileRootList elements = ListOf(file, list);
    for (std::int32_t i = 0; i < elements.count; ++i)
    {
        if (void* element = elements.At(i))
            strip(*static_cast<Record*>(element));
    }
}
} // namespace

Gr2File::~Gr2File()
{
    if (Gr2ResourceManager* manager = Gr2ResourceManager::GetInstance())
        manager->Forget(this);
}

bool Gr2File::IsLoaded()
{
    // A loading thread gives the file its info inside a busy scope of its own: read it under ours.
    const Gr2FileBusyScope reading(this);
    return fileInfo != nullptr;
}

std::int32_t Gr2File::GetModelCount() const
{
    return ListOf(*this, "Models").count;
}

std::int32_t Gr2File::GetMeshCount() const
{
    return ListOf(*this, "Meshes").count;
}

std::int32_t Gr2File::GetAnimationCount() const
{
    return ListOf(*this, "Animations").count;
}

ModelData Gr2File::GetModel(std::int32_t index)
{
    return ElementOf<ModelData>(*this, "Models", index);
}

MeshData Gr2File::GetMesh(std::int32_t index)
{
    return ElementOf<MeshData>(*this, "Meshes", index);
}

AnimationData Gr2File::GetAnimation(std::int32_t index)
{
    return ElementOf<AnimationData>(*this, "Animations", index);
}

void Gr2File::StripNamePrefixes()
{
    StripEach<anim::model>(*this, "Models", StripModel);
    StripEach<anim::animation>(*this, "Animations", StripAnimation);
    StripEach<anim::mesh>(*this, "Meshes", StripMesh);
    const anim::FileRootList materials = ListOf(*this, "Materials");
    for (std::int32_t i = 0; i < materials.count; ++i)
    {
        if (void* material = materials.At(i))
            StripMaterial(material);
    }
}
