#include "foundation/text/VariantCreateType.h"

#include "foundation/math/Vector3.h"
#include "foundation/text/String.h"
#include "foundation/text/Text.h"

namespace
{
int Sign(std::int32_t difference)
{
    return (difference > 0) - (difference < 0);
}

template <typename T>
int CompareOrdered(const T& a, const T& b)
{
    if (a == b)
        return 0;
    if (a < b)
        return -1;
    if (a > b)
        return 1;
    return Variant::kUnordered;
}

template <typename T>
int CompareValues(const T& a, const T& b)
{
    return CompareOrdered(a, b);
}

template <>
int CompareValues(const bool& a, const bool& b)
{
    return CompareOrdered(static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b));
}

template <>
int CompareValues(const String& a, const String& b)
{
    return Sign(a.Compare(b.GetCString()));
}

template <>
int CompareValues(const Text& a, const Text& b)
{
    return Sign(a.Compare(b));
}

template <typename T>
T* CopyValue(const T& value)
{
    return new T(value);
}

// Assigned from the source's characters, so that a literal stays shared.
template <>
String* CopyValue(const String& value)
{
    auto* copy = new String;
    if (copy != nullptr)
        *copy = value.GetCString();
    return copy;
}

template <>
Text* CopyValue(const Text& value)
{
    auto* copy = new Text;
    if (copy != nullptr)
        *copy = value.GetWideCString();
    return copy;
}
} // namespace

template <typename T>
void* Variant::CreateType<T>::Clone(const void* value) const
{
    return CopyValue(*static_cast<const T*>(value));
}

template <typename T>
void Variant::CreateType<T>::Destroy(void* value) const
{
    delete static_cast<T*>(value);
}

template <typename T>
Variant::CreateTypeBase* Variant::CreateType<T>::CloneCreator() const
{
    return new CreateType<T>;
}

template <typename T>
int Variant::CreateType<T>::Compare(const Variant& a, const Variant& b) const
{
    // Two Variants of differing types give kDifferentTypes, and so do two of one type that is not this
    // creator's, or two without a value (empty or cleared): only a value of type T may be read as a T,
    // and reading any other as one would misread its bytes or follow a null pointer.
    if (!a.Holds<T>() || !b.Holds<T>())
        return kDifferentTypes;
    return CompareValues(*static_cast<const T*>(a.GetValue()), *static_cast<const T*>(b.GetValue()));
}

template class Variant::CreateType<bool>;
template class Variant::CreateType<std::int32_t>;
template class Variant::CreateType<std::uint32_t>;
template class Variant::CreateType<float>;
template class Variant::CreateType<String>;
template class Variant::CreateType<Text>;
template class Variant::CreateType<Vector3>;
