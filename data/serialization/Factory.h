#pragma once

#include "foundation/text/String.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <new>

// Creates objects by class name, one registry per family. A family is named by its base class; the
// registry maps each class name (compared byte by byte, letter case counts) to a creator that makes a
// new instance with the engine allocator. Classes register themselves during static initialisation
// with FACTORY_REGISTER, so a family's registry is complete before the program's entry function runs;
// afterwards it is only read, from any thread.
//
//   // Scene.cpp
//   FACTORY_REGISTER(Object, Scene);
//   // anywhere
//   Object* scene = Factory::Create(ObjectRegistry::Get(), "Scene", true);
template <typename Base>
class FactoryRegistry
{
public:
    using Creator = Base* (*)();
    using Entries = std::map<String, Creator>;

    // The family's registry; null until its first class registers.
    static FactoryRegistry* Get() { return s_registry; }

    // Creates the registry on first use and maps the name to the creator; a second registration of a
    // name replaces the first. Returns 0, the value of the class's registration marker.
    static std::int32_t Register(const char* className, Creator creator)
    {
        GetOrCreate().m_creators[String(className)] = creator;
        return 0;
    }

    // The family's registry, made empty when no class has registered in it yet. Only the editor's gizmo
    // actions need this: none of them registers, yet the first tool that offers the registered actions to
    // its gizmos makes their registry, so that it exists, empty, from then on. No lock: tools are made on
    // the main thread, after static initialisation has finished every registration.
    static FactoryRegistry& GetOrCreateForEditorTool() { return GetOrCreate(); }

    // The creator registered under the name, or null.
    Creator Find(const String& className) const
    {
        const auto found = m_creators.find(className);
        return found != m_creators.end() ? found->second : nullptr;
    }

    // Every registration in key order.
    const Entries& GetEntries() const { return m_creators; }

private:
    FactoryRegistry() = default;

    // The family's registry, created empty when it does not exist yet; destroyed at process exit. Only a
    // registration (and, for the gizmo actions, a tool) makes it, so that a family no class registers in
    // keeps no registry.
    static FactoryRegistry& GetOrCreate()
    {
        static_assert(sizeof(FactoryRegistry) <= sizeof(s_storage) && alignof(FactoryRegistry) <= alignof(Entries));
        if (s_registry == nullptr)
        {
            s_registry = new (s_storage) FactoryRegistry();
            std::atexit(&Destroy);
        }
        return *s_registry;
    }

    static void Destroy()
    {
        s_registry->~FactoryRegistry();
        s_registry = nullptr;
    }

    Entries m_creators;

    alignas(Entries) static inline unsigned char s_storage[sizeof(Entries)];
    static inline FactoryRegistry* s_registry = nullptr;
};

namespace Factory
{
// Reports "Factory: could not create\n\"<name>\"" as a fatal error.
[[noreturn]] void ReportUnknownClass(const String& className);

// A new instance of the class registered under the name in the registry (which may be null), owned by
// the caller. An unknown name gives null, or ends in the fatal-error report when report is set.
template <typename Base>
Base* Create(const FactoryRegistry<Base>* registry, const String& className, bool report)
{
    const typename FactoryRegistry<Base>::Creator creator =
        registry != nullptr ? registry->Find(className) : nullptr;
    if (creator == nullptr)
    {
        if (report)
            ReportUnknownClass(className);
        return nullptr;
    }
    return creator();
}
} // namespace Factory

class Object;

// The family of the general objects: everything a cast file or a serialized member may create by name.
using ObjectRegistry = FactoryRegistry<Object>;

// Registers class Class in the family of Base under its own name. Class needs a default constructor.
#define FACTORY_REGISTER(Base, Class)                                                                         \
    static const std::int32_t Class##FactoryRegistrationMarker =                                               \
        FactoryRegistry<Base>::Register(#Class, []() -> Base* { return new Class(); })

// The same for a class that names its creator: registers Class::Create (a static Base* ()).
#define FACTORY_REGISTER_CREATOR(Base, Class)                                                                 \
    static const std::int32_t Class##FactoryRegistrationMarker = FactoryRegistry<Base>::Register(#Class, &Class::Create)
