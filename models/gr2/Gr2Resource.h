#pragma once

#include <utility>

namespace anim
{
struct animation;
struct mesh;
struct model;
struct morph_target;
struct track_group;
} // namespace anim
class Gr2File;

// A handle to one object inside a loaded file: the object and a counted reference to the file that
// holds it, so the file (and with it the object) lives at least as long as the handle. Copying a handle
// takes a reference on the file, destroying it releases one (the file goes with its last reference).
// File is Gr2File or another reference-counted file of the resource layer; a default handle is empty.
//
//   ModelData model = file->GetModel(0);
//   file->Release();                       // the handle keeps the file alive
//   const char* name = model->Name;
template <typename File, typename Object>
class Gr2Resource
{
public:
    Gr2Resource() = default;
    // Takes a reference on the file (which the caller holds one on); a null file gives no reference.
    Gr2Resource(Object* object, File* file) : m_object(object), m_file(file)
    {
        if (m_file != nullptr)
            m_file->AddReference();
    }
    Gr2Resource(const Gr2Resource& other) : Gr2Resource(other.m_object, other.m_file) {}
    Gr2Resource(Gr2Resource&& other) noexcept
        : m_object(std::exchange(other.m_object, nullptr)), m_file(std::exchange(other.m_file, nullptr))
    {
    }
    Gr2Resource& operator=(Gr2Resource other) noexcept
    {
        std::swap(m_object, other.m_object);
        std::swap(m_file, other.m_file);
        return *this;
    }
    virtual ~Gr2Resource()
    {
        if (m_file != nullptr)
            m_file->Release();
    }

    Object* Get() const { return m_object; }
    Object* operator->() const { return m_object; }
    File* GetFile() const { return m_file; }
    bool IsValid() const { return m_object != nullptr; }

private:
    Object* m_object = nullptr;
    File* m_file = nullptr;
};

// The handles with queries of their own: ModelData.h, AnimationData.h, TrackGroupData.h, MeshData.h.
class ModelData;
class AnimationData;
class TrackGroupData;
class MeshData;
class MorphTargetData;
