#pragma once

// Storing a counted object in a member that holds one count of it.

// The member takes over the count the caller hands in with the object (no count is added) and drops the
// count of the object it held. Either may be null.
template <typename Object>
void TakeOverReference(Object*& held, Object* object)
{
    Object* previous = held;
    held = object;
    if (previous != nullptr)
        previous->Release();
}

// The member takes a count of its own on the object; the caller keeps its count. The new count is taken
// before the old one is dropped, so storing the object already held keeps it alive.
//
//   HoldReference(m_vertexBuffer, buffer);
template <typename Object>
void HoldReference(Object*& held, Object* object)
{
    if (object != nullptr)
        object->AddReference();
    TakeOverReference(held, object);
}
