#pragma once

#include "foundation/text/String.h"
#include "render/shaders/ShaderMaterial.h"
#include "scene/materials/MaterialRegistry.h"

// A material that links the published material of one name, looked up again on every notification,
// as the sub-material nodes of materials do (linking takes the render device's lock). It listens from
// construction to destruction; the owner stays linked to what the last notification found.
class SubMaterialLink
{
public:
    SubMaterialLink(ShaderMaterial& owner, const char* name) : m_owner(owner), m_name(name)
    {
        MaterialRegistry::GetInstance()->AddListener(Listener());
    }
    ~SubMaterialLink() { MaterialRegistry::GetInstance()->RemoveListener(Listener()); }
    SubMaterialLink(const SubMaterialLink&) = delete;
    SubMaterialLink& operator=(const SubMaterialLink&) = delete;

    void Relink()
    {
        ++relinks;
        if (m_linked != nullptr)
            m_owner.UnlinkMaterial(m_linked);
        m_linked = MaterialRegistry::GetInstance()->Find(m_name);
        if (m_linked != nullptr)
            m_owner.LinkMaterial(m_linked);
    }

    MaterialRegistry::Listener Listener() { return MaterialRegistry::Listener(this, &SubMaterialLink::Relink); }

    int relinks = 0;

private:
    ShaderMaterial& m_owner;
    String m_name;
    ShaderMaterial* m_linked = nullptr;
};
