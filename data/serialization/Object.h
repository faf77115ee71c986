#pragma once

#include "foundation/text/String.h"

class Serializer;

// Declares the run-time class name of an Object subclass: the text under which the class registers in
// the general-objects factory, so that a name written to a data file creates the same class again.
//
//   class Scene : public Object
//   {
//   public:
//       OBJECT_CLASS_NAME(Scene)
//   };
#define OBJECT_CLASS_NAME(Class)                                                                               \
    static constexpr const char* kClassName = #Class;                                                          \
    const char* GetClassName() const override { return kClassName; }

// The base of everything that is stored by name: cast members, settings objects, editor hints. An
// object describes its fields once, in Serialize, for reading and for writing.
class Object
{
public:
    static constexpr const char* kClassName = "Object";

    Object() = default;
    explicit Object(const String& name) : m_name(name) {}
    virtual ~Object() = default;

    // Calls the serializer once per field; a plain Object has no fields.
    virtual void Serialize(Serializer& serializer);

    // The factory key of the object's class (never a compiler-made type name).
    virtual const char* GetClassName() const { return kClassName; }

    const String& GetName() const { return m_name; }
    void SetName(const String& name) { m_name = name; }

private:
    String m_name;
};

// Writes or reads an object by itself: a section named after the object around its fields.
void SerializeObject(Serializer& serializer, Object& object);
