/*
 * Defines the one-member definitions, each closed by a default-constructed member that serves as
 * the end where walks over a definition stop.
 */
#include "modelfile/types/ScalarTypes.h"

namespace modelfile
{
const DataTypeMember Real32Type[] = {{Real32Member, "Real32"}, {}};
const DataTypeMember UInt16Type[] = {{UInt16Member, "UInt16"}, {}};
const DataTypeMember UInt8Type[] = {{UInt8Member, "UInt8"}, {}};
const DataTypeMember Int16Type[] = {{Int16Member, "Int16"}, {}};
const DataTypeMember Int32Type[] = {{Int32Member, "Int32"}, {}};
const DataTypeMember StringType[] = {{StringMember, "String"}, {}};
} // namespace modelfile
