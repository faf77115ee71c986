#include "modelfile/types/TransformRecord.h"

void MakeIdentityTransform(gr2_transform& transform)
{
    transform = IdentityTransform;
}
