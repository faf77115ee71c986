#pragma once

class Vector3;

// Writes two unit vectors u and v such that (u, v, w) is a right-handed orthonormal basis (v = w x u).
// Unless wIsUnit is set, w is first normalised in place. u has no y component when |w.x| >= |w.y|,
// and no x component otherwise.
void MakeOrthonormalBasis(Vector3& u, Vector3& v, Vector3& w, bool wIsUnit);
