/*
 * Gives the serializer tests one object that takes a value of each supported type through a
 * serializer and back. A test fills one sample, writes it, reads the result into a second, default
 * one and compares the two. The same Serialize serves both directions, since the serializer it is
 * given decides whether the fields are read or written. A field added here has to be added to
 * Fill, Serialize and SameValues together, or the round trip passes without testing it.
 */
#pragma once

#include "data/serialization/Object.h"
#include "data/serialization/Serializer.h"

#include <cstring>

// An object with one field of every value type, in a section of its own inside the object.
class SerializableSample final : public Object
{
public:
    OBJECT_CLASS_NAME(SerializableSample)

    SerializableSample() : Object(String("Sample")) {}

    // Every field set to a value other than the default.
    void Fill()
    {
        link.guid = Guid::FromText("01234567-89ab-cdef-0123-456789abcdef");
        guid = Guid::FromText("fedcba98-7654-3210-fedc-ba9876543210");
        recti = Recti(1, -2, 3, 4);
        rectf = Rectf(0.5f, 1.5f, 2.5f, 3.5f);
        color = Color(0.25f, 0.5f, 0.75f, 1.0f);
        quaternion = Quaternion(0.0f, 1.0f, 0.0f, 0.0f);
        vector4i = Vector4i(1, 2, 3, -4);
        vector3i = Vector3i(-5, 6, 7);
        vector2i = Vector2i(8, -9);
        vector4 = Vector4(1.0f, 2.0f, 3.0f, 4.0f);
        vector3 = Vector3(-1.0f, 0.25f, 8.0f);
        vector2 = Vector2(3.0f, -3.0f);
        text = "hello";
        // One third has no finite decimal form, so a text format gets it back only if it writes
        // enough digits.
        f64 = 1.0 / 3.0;
        s64 = -0x0102030405060708LL;
        // The eight bytes all differ, so a swapped or lost byte changes the number.
        u64 = 0x0102030405060708ULL;
        f32 = -2.75f;
        s32 = -123456;
        // Above the largest signed 32-bit value, 2147483647, as 54321 and 250 are above the signed
        // limits of their widths; a detour through the signed type would show.
        u32 = 0xDEADBEEFu;
        s16 = -1234;
        u16 = 54321;
        s8 = -7;
        u8 = 250;
        flag = true;
        // Frees the block of an earlier Fill or read; on a new sample the pointer is null and this
        // does nothing.
        delete[] blob;
        blob = new std::uint8_t[3]{9, 8, 7};
        blobSize = 3;
    }

    ~SerializableSample() override { delete[] blob; }
    // A copied pointer would be freed by both destructors.
    SerializableSample(const SerializableSample&) = delete;
    SerializableSample& operator=(const SerializableSample&) = delete;

    void Serialize(Serializer& s) override
    {
        s.Serialize("link", link);
        s.Serialize("guid", guid);
        s.Serialize("recti", recti);
        s.Serialize("rectf", rectf);
        s.Serialize("color", color);
        s.Serialize("quaternion", quaternion);
        s.Serialize("vector4i", vector4i);
        s.Serialize("vector3i", vector3i);
        s.Serialize("vector2i", vector2i);
        s.Serialize("vector4", vector4);
        s.Serialize("vector3", vector3);
        s.Serialize("vector2", vector2);
        s.Serialize("text", text);
        s.Serialize("f64", f64);
        s.Serialize("s64", s64);
        s.Serialize("u64", u64);
        s.Serialize("f32", f32);
        s.Serialize("s32", s32);
        s.Serialize("u32", u32);
        s.Serialize("s16", s16);
        s.Serialize("u16", u16);
        s.Serialize("s8", s8);
        s.Serialize("u8", u8);
        s.Serialize("flag", flag);
        s.SerializeBlob("blob", blob, blobSize);
    }

    // Compares with ==, so a NaN in a double or float field makes a sample differ even from
    // itself. The sizes are compared before the bytes, which keeps memcmp inside both blocks, and
    // a size of 0 skips it, as the pointers may then be null.
    bool SameValues(const SerializableSample& o) const
    {
        return link.guid == o.link.guid && guid == o.guid && recti == o.recti && rectf == o.rectf && color == o.color &&
               quaternion == o.quaternion && vector4i == o.vector4i && vector3i == o.vector3i && vector2i == o.vector2i &&
               vector4 == o.vector4 && vector3 == o.vector3 && vector2 == o.vector2 && text == o.text && f64 == o.f64 &&
               s64 == o.s64 && u64 == o.u64 && f32 == o.f32 && s32 == o.s32 && u32 == o.u32 && s16 == o.s16 &&
               u16 == o.u16 && s8 == o.s8 && u8 == o.u8 && flag == o.flag && blobSize == o.blobSize &&
               (blobSize == 0 || std::memcmp(blob, o.blob, blobSize) == 0);
    }

    ObjectLink<Object> link;
    Guid guid;
    Recti recti;
    Rectf rectf;
    Color color;
    Quaternion quaternion;
    Vector4i vector4i;
    Vector3i vector3i;
    Vector2i vector2i;
    Vector4 vector4;
    Vector3 vector3;
    Vector2 vector2;
    String text;
    // The plain types need their initial values: a field that a read does not find keeps what it
    // held.
    double f64 = 0.0;
    std::int64_t s64 = 0;
    std::uint64_t u64 = 0;
    float f32 = 0.0f;
    std::int32_t s32 = 0;
    std::uint32_t u32 = 0;
    std::int16_t s16 = 0;
    std::uint16_t u16 = 0;
    std::int8_t s8 = 0;
    std::uint8_t u8 = 0;
    bool flag = false;
    // Owned by the sample and released with delete[], so a serializer that replaces the block has
    // to allocate it with new[].
    std::uint8_t* blob = nullptr;
    std::uint32_t blobSize = 0;
};
