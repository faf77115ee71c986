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

// The object given with one more count for the new holder, or, without one, a new object made from the
// arguments (count 1, the holder's).
//
//   m_worldPose = ShareOrCreate(givenPose, model.GetBoneCount());
template <typename Object, typename... Arguments>
Object* ShareOrCreate(Object* given, Arguments&&... arguments)
{
    if (given == nullptr)
        return new Object(static_cast<Arguments&&>(arguments)...);
    given->AddReference();
    return given;
}
