/*
 * Describes a curve record as a single variant reference, followed by an empty entry.
 */
#include "animation/curves/Curve.h"

#include "modelfile/types/DataTypeMember.h"

const DataTypeMember Curve2Type[] = {{VariantReferenceMember, "CurveData"}, {}};
