#pragma once

#include "modelfile/types/DataTypeMember.h"

// Built-in definitions of one plain value, the element types of arrays of numbers ("ReferenceToArray of
// Real32" and the like). Files name the same element types, so a stored definition compares equal to a
// built-in one only when its element types are these.
//
//   DataTypeMember samples[] = {{ReferenceToArrayMember, "Samples", Real32Type}, {}};

namespace modelfile
{
extern const DataTypeMember Real32Type[];
extern const DataTypeMember UInt16Type[];
extern const DataTypeMember UInt8Type[];
extern const DataTypeMember Int16Type[];
extern const DataTypeMember Int32Type[];
// One text (an array of names).
extern const DataTypeMember StringType[];
} // namespace modelfile
