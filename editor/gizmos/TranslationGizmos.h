#pragma once

class EditorTool;
class Quaternion;
class Vector3;

// Adds the six gizmos that move a selection in 3D to the tool, at the position and turned by the
// rotation: the arrows "translate x", "translate y" and "translate z" (dragged along their axis; x and
// z also stepped by the horizontal and vertical key pairs, also when not active) and the squares
// "translate xz", "translate yz" and "translate xy" (dragged in their plane), red, green and blue.
void AddTranslationGizmos(EditorTool& tool, const Vector3& position, const Quaternion& rotation);
