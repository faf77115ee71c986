#pragma once

#include "foundation/text/String.h"

// A resource path held as a value of its own type, so that settings objects can declare it by type.
// The text is kept as it is; resolving shortcuts is the file system's business.
// Its one field is declared to a serializer by SerializeFields (data/serialization/ValueSerialization.h)
// rather than by a Serialize of its own: the foundation lies below the serializer and may not know it.
class Filename
{
public:
    Filename() = default;
    Filename(const Filename& other) = default;
    // Takes the other's characters (an empty text when it holds none).
    explicit Filename(const String& path);

    Filename& operator=(const Filename& other);
    Filename& operator=(const String& path);

    // A copy of the path.
    String Get() const { return m_path; }

    // Byte-wise comparison of the texts; a String without text counts as empty.
    bool operator==(const String& other) const { return m_path.Compare(other.GetCString()) == 0; }

private:
    String m_path;
};
