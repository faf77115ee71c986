/*
 * Defines the curve record and recognises it by shape; Next() is reached only after type and name
 * have matched.
 */
#include "modelfile/schema/CurveRecordType.h"

#include "modelfile/conversion/MemberLookup.h"

namespace modelfile
{
const DataTypeMember Curve2Type[] = {{VariantReferenceMember, CurveDataMemberName}, {}};

bool IsCurveRecordTail(const DataTypeMember& member)
{
    return member.Type() == VariantReferenceMember && MemberNamesEqual(member.Name(), CurveDataMemberName) &&
           member.Next()->IsEnd();
}
} // namespace modelfile
