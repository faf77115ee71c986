#include "foundation/text/Variant.h"

#include "foundation/math/Vector3.h"
#include "foundation/text/String.h"
#include "foundation/text/Text.h"
#include "foundation/text/VariantCreateType.h"

Variant::Variant() : m_value(nullptr), m_type(&typeid(void)), m_creator(nullptr)
{
}

Variant::Variant(const Variant& other) : m_value(nullptr), m_type(nullptr), m_creator(nullptr)
{
    CopyFrom(other);
}

Variant& Variant::operator=(const Variant& other)
{
    if (this == &other)
        return *this;
    Release();
    CopyFrom(other);
    return *this;
}

Variant& Variant::operator=(const Vector3& value)
{
    Hold(value);
    return *this;
}

Variant::~Variant()
{
    Clear();
}

void Variant::Clear()
{
    Release();
    m_type = nullptr;
}

void Variant::Reset()
{
    Release();
    m_type = &typeid(void);
}

void Variant::SetBool(bool value)
{
    Hold(value);
}

void Variant::SetInt(std::int32_t value)
{
    Hold(value);
}

void Variant::SetUInt(std::uint32_t value)
{
    Hold(value);
}

void Variant::SetFloat(float value)
{
    Hold(value);
}

void Variant::SetString(const String& value)
{
    Hold(value);
}

void Variant::SetText(const Text& value)
{
    Hold(value);
}

template <typename T>
void Variant::Hold(const T& value)
{
    Take(new CreateType<T>, &value, typeid(T));
}

// The copy is made before the old value goes, so a value taken from this Variant itself stays valid.
// An allocation that fails gives null (the allocator never throws): a value and its creator come and go
// together, so without either the Variant is left empty rather than holding half of the pair or calling
// through a creator that was never made.
void Variant::Take(CreateTypeBase* creator, const void* value, const std::type_info& type)
{
    void* copy = creator != nullptr ? creator->Clone(value) : nullptr;
    Release();
    if (copy == nullptr)
    {
        delete creator;
        m_type = &typeid(void);
        return;
    }
    m_value = copy;
    m_type = &type;
    m_creator = creator;
}

void Variant::Release()
{
    if (m_creator != nullptr)
    {
        m_creator->Destroy(m_value);
        delete m_creator;
    }
    m_value = nullptr;
    m_creator = nullptr;
}

void Variant::CopyFrom(const Variant& other)
{
    if (other.m_creator != nullptr)
    {
        Take(other.m_creator->CloneCreator(), other.m_value, *other.m_type);
        return;
    }
    m_type = other.m_type;
    m_value = other.m_value;
}
