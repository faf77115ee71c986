#pragma once

#include "foundation/core/Delegate.h"
#include "foundation/core/Singleton.h"

#include <set>
#include <vector>

class ShaderMaterial;
class String;

// Where shared shader constants are published by name. The owner of such constants (a light, the game
// camera, the post-processor, a published material) keeps them in its own ShaderMaterial and registers
// it here; materials that need them look the name up and link it. Publications come and go, so the
// registry keeps listeners that NotifyAll calls to have every link looked up again.
//
// Entries are neither owned nor counted: owners unregister before their material dies. Every operation
// holds one process-wide re-entrant lock for its whole duration, so a listener may call Find and link
// materials from inside NotifyAll; it must not add or remove listeners there.
//
//   MaterialRegistry::GetInstance()->Register(m_lightMaterial);
//   ShaderMaterial* light = MaterialRegistry::GetInstance()->Find("keyLight");
class MaterialRegistry : public Singleton<MaterialRegistry, 4, 0>
{
public:
    using Listener = Delegate<void>;

    // Registering a material that is present, or unregistering one that is absent, changes nothing.
    void Register(ShaderMaterial* material);
    void Unregister(ShaderMaterial* material);
    // The published material whose current name equals the name exactly; of two with one name, the
    // one registered first. Null when none is published under it.
    ShaderMaterial* Find(const String& name) const;

    // Listeners are kept once each; removing takes out the listener equal to the given one.
    void AddListener(const Listener& listener);
    void RemoveListener(const Listener& listener);
    // Calls every listener, holding the lock.
    void NotifyAll();

private:
    friend class Singleton<MaterialRegistry, 4, 0>;
    MaterialRegistry() = default;

    // In order of registration.
    std::vector<ShaderMaterial*> m_published;
    std::set<Listener> m_listeners;
};
