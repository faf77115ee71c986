#pragma once

#include "foundation/math/AxisAlignedBox.h"
#include "foundation/math/Matrix4.h"
#include "render/device/DrawDescriptors.h"
#include "render/shaders/BasicDrawCall.h"
#include "scene/services/StaticMeshServices.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// A model side of static meshes for scene tests: model files by path, each a list of mesh groups of
// given boxes whose draw calls draw the fixture's geometry and material with a tag as start index.

// What the fake model side has made and not yet deleted.
struct Alive
{
    int groups = 0;
    int instances = 0;
    int drawCalls = 0;
};

struct MeshShape
{
    AxisAlignedBox box;
    int parts;
};

struct GroupShape
{
    AxisAlignedBox box;
    std::vector<MeshShape> meshes;
};

class CountedDrawCall : public ModelUtil::BasicDrawCall
{
public:
    explicit CountedDrawCall(Alive& alive) : m_alive(alive) { ++m_alive.drawCalls; }
    ~CountedDrawCall() override { --m_alive.drawCalls; }

private:
    Alive& m_alive;
};

class FakeMesh : public StaticMesh
{
public:
    explicit FakeMesh(const AxisAlignedBox& box) : m_box(box) {}
    const AxisAlignedBox& GetBoundingBox() const override { return m_box; }

private:
    AxisAlignedBox m_box;
};

// A group whose draw calls carry the tag 100 x (group number) + 10 x mesh + part as their start index.
class FakeGroup : public StaticMeshGroup
{
public:
    FakeGroup(const GroupShape& shape, int number, Shader* shader, ShaderMaterial* material,
              const DrawIndexedPrimitiveDesc& geometry, Alive& alive)
        : m_shape(shape), m_number(number), m_shader(shader), m_material(material), m_geometry(geometry), m_alive(alive)
    {
        ++m_alive.groups;
        for (const MeshShape& mesh : shape.meshes)
            m_meshes.emplace_back(mesh.box);
    }
    ~FakeGroup() override { --m_alive.groups; }

    const AxisAlignedBox& GetBoundingBox() const override { return m_shape.box; }
    const StaticMesh* GetMesh(int index) const override { return &m_meshes.at(static_cast<std::size_t>(index)); }
    StaticMeshGroupInstance* CreateInstance() override;

    const GroupShape m_shape;
    const int m_number;
    Shader* const m_shader;
    ShaderMaterial* const m_material;
    const DrawIndexedPrimitiveDesc m_geometry;
    Alive& m_alive;

private:
    std::vector<FakeMesh> m_meshes;
};

// Holds a count on its group, as the model side's instances do.
class FakeInstance : public StaticMeshGroupInstance
{
public:
    explicit FakeInstance(FakeGroup& group) : m_group(group)
    {
        m_group.AddReference();
        ++m_group.m_alive.instances;
    }
    ~FakeInstance() override
    {
        --m_group.m_alive.instances;
        m_group.Release();
    }

    int GetMeshCount() const override { return static_cast<int>(m_group.m_shape.meshes.size()); }

    void AppendDrawCalls(int index, std::vector<std::unique_ptr<ModelUtil::BasicDrawCall>>& calls) override
    {
        for (int part = 0; part < m_group.m_shape.meshes[static_cast<std::size_t>(index)].parts; ++part)
        {
            auto call = std::make_unique<CountedDrawCall>(m_group.m_alive);
            call->worldTransform = &m_transform;
            call->shader = m_group.m_shader;
            call->material = m_group.m_material;
            call->geometry = m_group.m_geometry;
            call->geometry.startIndex = 100 * m_group.m_number + 10 * index + part;
            calls.push_back(std::move(call));
        }
    }

private:
    FakeGroup& m_group;
    Matrix4 m_transform;
};

inline StaticMeshGroupInstance* FakeGroup::CreateInstance()
{
    return new FakeInstance(*this);
}

// Model files by path.
class FakeStaticMeshServices : public StaticMeshServices
{
public:
    bool LoadStaticMeshes(const String& path, std::vector<StaticMeshGroup*>& groups) override
    {
        const auto file = files.find(path.GetCString());
        if (file == files.end())
            return false;
        for (std::size_t index = 0; index < file->second.size(); ++index)
            groups.push_back(new FakeGroup(file->second[index], static_cast<int>(index + 1), shader, material, geometry, alive));
        return true;
    }

    std::map<std::string, std::vector<GroupShape>> files;
    Shader* shader = nullptr;
    ShaderMaterial* material = nullptr;
    DrawIndexedPrimitiveDesc geometry{};
    Alive alive;
};

