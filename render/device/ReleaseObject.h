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

// The deleter of a std::unique_ptr that holds one reference to a device object, for an object that
// must go with its holder however the holder's scope ends.
//
//   std::unique_ptr<ID3DXBuffer, ObjectReleaser> code(created);
struct ObjectReleaser
{
    template <typename Object>
    void operator()(Object* object) const
    {
        object->Release();
    }
};
