/*
 * Copies the constant identity transform over every field, flags included.
 */
#include "modelfile/types/TransformRecord.h"

namespace modelfile
{
void MakeIdentityTransform(gr2_transform& transform)
{
    transform = IdentityTransform;
}
} // namespace modelfile
