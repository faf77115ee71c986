#pragma once

#include "foundation/text/Variant.h"

// The creator of held values of type T. Values are copied with T's copy constructor, except String and
// Text, which are copied by assignment from the source's C string so that a literal stays shared.
// Values compare by T's own order: bool as unsigned bytes, int signed, unsigned int unsigned, float
// numerically (a NaN is unordered), String and Text by their text comparison, Vector3 by its byte-wise
// order.
template <typename T>
class Variant::CreateType final : public Variant::CreateTypeBase
{
public:
    void* Clone(const void* value) const override;
    void Destroy(void* value) const override;
    CreateTypeBase* CloneCreator() const override;
    int Compare(const Variant& a, const Variant& b) const override;
};

// The held types; their creators are built once, in VariantCreateType.cpp.
extern template class Variant::CreateType<bool>;
extern template class Variant::CreateType<std::int32_t>;
extern template class Variant::CreateType<std::uint32_t>;
extern template class Variant::CreateType<float>;
extern template class Variant::CreateType<String>;
extern template class Variant::CreateType<Text>;
extern template class Variant::CreateType<Vector3>;
