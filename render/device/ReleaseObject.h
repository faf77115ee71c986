#pragma once

// Releases the device object a member holds (if any) and forgets it.
//
//   ReleaseObject(m_surface);
template <typename Object>
void ReleaseObject(Object*& object)
{
    if (object != nullptr)
    {
        object->Release();
        object = nullptr;
    }
}
