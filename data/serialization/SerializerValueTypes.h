/*
 * Holds a macro that takes the name of another macro and applies it to each value type in turn.
 * Passing SERIALIZER_DECLARE_VALUE yields the pure virtual functions of an interface, and passing
 * SERIALIZER_OVERRIDE_VALUE yields the matching overrides, so one line added to the list reaches
 * both. X(float), for instance, becomes a pure virtual Serialize taking a float& in the first case
 * and its override in the second. Nothing is included here, so the types must be declared wherever
 * the list is expanded.
 */
#pragma once

// The value types a serializer reads and writes, in one list, so that the serializers cannot drift
// apart: Serializer declares one Serialize per type, and every serializer overrides them all inside its
// class with SERIALIZER_VALUE_OVERRIDES (and defines each in its source file).
//
//   class XmlSerializerToObject final : public Serializer
//   {
//   public:
//       SERIALIZER_VALUE_OVERRIDES
//   };
#define SERIALIZER_VALUE_TYPES(X)                                                                                    \
    X(ObjectLinkBase)                                                                                                \
    X(Guid)                                                                                                          \
    X(Recti)                                                                                                         \
    X(Rectf)                                                                                                         \
    X(Color)                                                                                                         \
    X(Quaternion)                                                                                                    \
    X(Vector4i)                                                                                                      \
    X(Vector3i)                                                                                                      \
    X(Vector2i)                                                                                                      \
    X(Vector4)                                                                                                       \
    X(Vector3)                                                                                                       \
    X(Vector2)                                                                                                       \
    X(String)                                                                                                        \
    X(double)                                                                                                        \
    X(std::int64_t)                                                                                                  \
    X(std::uint64_t)                                                                                                 \
    X(float)                                                                                                         \
    X(std::int32_t)                                                                                                  \
    X(std::uint32_t)                                                                                                 \
    X(std::int16_t)                                                                                                  \
    X(std::uint16_t)                                                                                                 \
    X(std::int8_t)                                                                                                   \
    X(std::uint8_t)                                                                                                  \
    X(bool)

// Being pure virtual, a newly listed type leaves a serializer abstract until it overrides that
// type too. The value is a non-const reference, which binds to no converted argument: an enum has
// to go through a local of a listed type, as SerializerHint::Serialize does with its kind.
#define SERIALIZER_DECLARE_VALUE(Type) virtual bool Serialize(const char* name, Type& value) = 0;
// A Serialize declared in a derived class hides the base's overloads of that name, so overriding
// only some of the types would make the others uncallable through the derived class.
#define SERIALIZER_OVERRIDE_VALUE(Type) bool Serialize(const char* name, Type& value) override;

// Inside a serializer class: the overrides of every value type.
#define SERIALIZER_VALUE_OVERRIDES SERIALIZER_VALUE_TYPES(SERIALIZER_OVERRIDE_VALUE)
