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
    Release();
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

// The copy is made before the old value goes, so a value taken from this Variant itself stays valid.
template <typename T>
void Variant::Hold(const T& value)
{
    CreateTypeBase* creator = new CreateType<T>;
    void* copy = creator->Clone(&value);
    Release();
    m_value = copy;
    m_type = &typeid(T);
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
    m_type = other.m_type;
    if (other.m_creator != nullptr)
    {
        m_creator = other.m_creator->CloneCreator();
        m_value = m_creator->Clone(other.m_value);
    }
    else
    {
        m_value = other.m_value;
    }
}
