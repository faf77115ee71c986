/*
 * Owns material descriptions in insertion order and looks them up by a linear scan over their
 * names.
 */
#include "scene/materials/MaterialDescriptionRegistry.h"

#include "scene/materials/MaterialDescription.h"

MaterialDescriptionRegistry::MaterialDescriptionRegistry() = default;

MaterialDescriptionRegistry::~MaterialDescriptionRegistry() = default;

void MaterialDescriptionRegistry::Add(std::unique_ptr<MaterialDescription> description)
{
    // A null description is dropped, so Find can dereference each entry unchecked.
    if (description != nullptr)
        m_descriptions.push_back(std::move(description));
}

const MaterialDescription* MaterialDescriptionRegistry::Find(const String& name) const
{
    for (const std::unique_ptr<MaterialDescription>& description : m_descriptions)
    {
        if (description->GetName() == name)
            return description.get();
    }
    return nullptr;
}

void MaterialDescriptionRegistry::Clear()
{
    // Pointers handed out by Find dangle after this.
    m_descriptions.clear();
}
