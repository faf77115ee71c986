/*
 * Completes one direction to a full basis without a helper vector, by choosing which component of
 * u to leave zero.
 */
#include "foundation/math/OrthonormalBasis.h"

#include "foundation/math/Vector3.h"

#include <cmath>

void MakeOrthonormalBasis(Vector3& u, Vector3& v, Vector3& w, bool wIsUnit)
{
    if (!wIsUnit)
        w.Normalize();

    // Leaving out the smaller of x and y keeps the sum of squares under the root at 1/2 or more
    // for a unit w, so the division cannot blow up.
    if (std::fabs(w.x) >= std::fabs(w.y))
    {
        const float scale = 1.0f / std::sqrt(w.x * w.x + w.z * w.z);
        u = {-w.z * scale, 0.0f, w.x * scale};
        v = {w.y * u.z, w.z * u.x - w.x * u.z, -w.y * u.x};
    }
    else
    {
        const float scale = 1.0f / std::sqrt(w.y * w.y + w.z * w.z);
        u = {0.0f, w.z * scale, -w.y * scale};
        v = {w.y * u.z - w.z * u.y, -w.x * u.z, w.x * u.y};
    }
}
