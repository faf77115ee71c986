#pragma once

class Filename;
class Serializer;
class Sphere;
class Transform;

// The fields of foundation value types that objects declare as parts of their own, in the section the
// caller has open. Each returns true when a read changed a field. They stand for the types' own
// Serialize here, since the foundation lies below the serializer and may not know it.
//
//   serializer.BeginSection("Transformation");
//   SerializeFields(serializer, m_transform);
//   serializer.EndSection();

// "Translation", "Rotation" and "Scale"; after a read the cached matrix is stale.
bool SerializeFields(Serializer& serializer, Transform& transform);
// "Center" and "Radius".
bool SerializeFields(Serializer& serializer, Sphere& sphere);
// The path as the text value "Filename".
bool SerializeFields(Serializer& serializer, Filename& filename);
