#include "modelfile/types/ScalarTypes.h"

const DataTypeMember Real32Type[] = {{Real32Member, "Real32"}, {}};
const DataTypeMember UInt16Type[] = {{UInt16Member, "UInt16"}, {}};
const DataTypeMember UInt8Type[] = {{UInt8Member, "UInt8"}, {}};
