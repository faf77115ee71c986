#pragma once

#include "foundation/core/Singleton.h"

#include <memory>
#include <vector>

class MaterialDescription;
class String;

// The engine's list of material descriptions. The engine prepares it with its managers and empties it
// when it shuts them down; the game itself adds none. Used by one thread at a time.
//
//   const MaterialDescription* floor = MaterialDescriptionRegistry::GetInstance()->Find("floor");
class MaterialDescriptionRegistry : public Singleton<MaterialDescriptionRegistry, 4, 0>
{
public:
    // The start-up preparation; there is nothing to prepare.
    void Initialize() {}
    // Takes the description over; descriptions keep the order they were added in.
    void Add(std::unique_ptr<MaterialDescription> description);
    // The first description with exactly that name, or null.
    const MaterialDescription* Find(const String& name) const;
    // Deletes every description.
    void Clear();

private:
    friend class Singleton<MaterialDescriptionRegistry, 4, 0>;
    MaterialDescriptionRegistry();
    ~MaterialDescriptionRegistry() override;

    std::vector<std::unique_ptr<MaterialDescription>> m_descriptions;
};
