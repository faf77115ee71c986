#pragma once

#include <cstdint>
#include <iosfwd>
#include <typeinfo>

class String;
class Text;
class Vector3;

// One value of a closed set of types, held together with its type's run-time type information.
//
// A Variant is empty (no value, the type of void, no creator) after default construction and Reset,
// holding after a setter, a copy or an assignment from a holding Variant, and cleared (no value, no
// type, no creator) after Clear. The held value and its creator are heap objects owned by the Variant;
// they always come and go together, and a value is always destroyed through its own creator.
//
// The creator does the type-specific work, so generic code can copy, destroy and compare a value
// without knowing its type. The held types are bool, int, unsigned int, float, String, Text and
// Vector3 (VariantCreateType.h).
//
// A Variant can also refer to a variable of the caller's, of any type, without owning it (Refer): it
// then has the variable's type and no creator, so a receiver writes its answer into the variable, and
// copies of the Variant refer to the same variable. The editor's get commands need this: the handler
// answers by writing through the parameter block's value pointer into the sender's own variable, which
// the Variant must neither copy nor destroy, so a referred value has no creator to go with it.
//
//   Vector3 position;
//   Variant answer;
//   answer.Refer(position); // the receiver writes through answer.GetValue()
class Variant
{
public:
    // The type-specific work on a held value. Creators carry no state; each held value has its own.
    class CreateTypeBase
    {
    public:
        virtual ~CreateTypeBase() = default;
        // A new heap copy of a value of the creator's type; null when memory runs out.
        virtual void* Clone(const void* value) const = 0;
        // Destroys and frees a value made by Clone.
        virtual void Destroy(void* value) const = 0;
        // A new creator of the same type.
        virtual CreateTypeBase* CloneCreator() const = 0;
        // kDifferentTypes when a and b differ in type, and also unless both hold a value of the creator's
        // own type; otherwise 0 when the values are equal, -1 when a's is less, 1 when it is greater and
        // kUnordered when neither (a NaN float).
        virtual int Compare(const Variant& a, const Variant& b) const = 0;
    };

    template <typename T>
    class CreateType;

    static constexpr int kDifferentTypes = -2;
    static constexpr int kUnordered = 2;

    Variant();
    // Holds a copy made by the other's creator; without a creator the value pointer itself is copied.
    Variant(const Variant& other);
    Variant& operator=(const Variant& other);
    // Holds a copy of the vector.
    Variant& operator=(const Vector3& value);
    ~Variant();

    // Releases the held value and leaves no value, no type and no creator.
    void Clear();
    // Releases the held value and leaves the Variant empty, as after default construction.
    void Reset();

    // Each releases the held value, then holds a copy of the argument. String and Text are copied by
    // their assignment from a C string, so a literal stays shared. Without memory for the copy or its
    // creator, the Variant is left empty (so are copies and assignments).
    void SetBool(bool value);
    void SetInt(std::int32_t value);
    void SetUInt(std::uint32_t value);
    void SetFloat(float value);
    void SetString(const String& value);
    void SetText(const Text& value);

    // Releases the held value, then refers to the variable, which must outlive the reference.
    template <typename T>
    void Refer(T& variable)
    {
        Release();
        m_value = &variable;
        m_type = &typeid(T);
    }
    // True when the Variant refers to a variable instead of holding a value of its own.
    bool IsReference() const { return m_value != nullptr && m_creator == nullptr; }

    // The held value; null when empty or cleared.
    void* GetValue() { return m_value; }
    const void* GetValue() const { return m_value; }
    // The type information of the held value; that of void when empty, null when cleared.
    const std::type_info* GetType() const { return m_type; }
    // The creator of the held value; null when empty or cleared.
    const CreateTypeBase* GetCreator() const { return m_creator; }

    // True when the Variant has a value of type T.
    template <typename T>
    bool Holds() const
    {
        return m_value != nullptr && m_type != nullptr && *m_type == typeid(T);
    }

private:
    template <typename T>
    void Hold(const T& value);
    // Releases the held value and holds the creator's copy of the value; empty when either is missing.
    void Take(CreateTypeBase* creator, const void* value, const std::type_info& type);
    // Destroys the value through its creator and deletes the creator; the type stays.
    void Release();
    void CopyFrom(const Variant& other);

    void* m_value;
    const std::type_info* m_type;
    CreateTypeBase* m_creator;
};

// Writes "Variant (" + the held type's readable name + ")"; a cleared Variant writes "Variant ()".
std::ostream& operator<<(std::ostream& stream, const Variant& variant);
