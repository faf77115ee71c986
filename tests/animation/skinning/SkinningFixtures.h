#pragma once

#include "animation/skinning/DeformerEntry.h"
#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/MemberSizes.h"

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

// Vertex arrays and matrix buffers for the skinning tests: bytes at a chosen distance from a 16-byte
// boundary, vertices of any layout filled member by member from a seeded generator (bone numbers below a
// bone count), and affine bone matrices.
//
//   SkinningBytes vertices(count * 52, 8);     // data at an address = 8 (mod 16)
//   FillRandomVertices(vertices.data(), vertex_layouts::P_W4_I4_N_Tg_UV, count, 6, 1);
namespace skinning_fixtures
{
constexpr std::size_t Boundary = 16;

class SkinningBytes
{
public:
    explicit SkinningBytes(std::size_t size, std::size_t misalignment = 0)
        : m_storage(size + Boundary * 2, 0xCD), m_offset(Offset(misalignment)), m_size(size)
    {
    }

    unsigned char* data() { return m_storage.data() + m_offset; }
    const unsigned char* data() const { return m_storage.data() + m_offset; }
    float* floats() { return reinterpret_cast<float*>(data()); }
    std::size_t size() const { return m_size; }
    // The guard byte right behind the data.
    unsigned char After() const { return m_storage[m_offset + m_size]; }

private:
    std::size_t Offset(std::size_t misalignment) const
    {
        const auto base = reinterpret_cast<std::uintptr_t>(m_storage.data());
        return (Boundary - base % Boundary) % Boundary + misalignment;
    }

    std::vector<unsigned char> m_storage;
    std::size_t m_offset;
    std::size_t m_size;
};

// Floats in [-2, 2]; weights any byte; bone numbers below boneCount.
inline void FillRandomVertices(unsigned char* vertices, const modelfile::DataTypeMember* layout, std::int32_t count,
                               std::uint32_t boneCount, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-2.0f, 2.0f);
    for (std::int32_t v = 0; v < count; ++v)
        for (const modelfile::DataTypeMember* member = layout; !member->IsEnd(); member = member->Next())
            for (std::int32_t e = 0; e < modelfile::MemberElementCount(*member); ++e)
                switch (member->Type())
                {
                case modelfile::Real32Member:
                {
                    const float f = value(random);
                    std::memcpy(vertices, &f, sizeof(f));
                    vertices += sizeof(f);
                    break;
                }
                case modelfile::NormalUInt8Member:
                    *vertices++ = static_cast<unsigned char>(random() % 256);
                    break;
                case modelfile::UInt8Member:
                    *vertices++ = static_cast<unsigned char>(random() % boneCount);
                    break;
                default:
                {
                    const std::uint32_t index = random() % boneCount;
                    std::memcpy(vertices, &index, sizeof(index));
                    vertices += sizeof(index);
                }
                }
}

// Affine matrices (column 3 = 0, 0, 0, 1) with entries in [-2, 2].
inline void FillRandomMatrices(float* matrices, std::int32_t count, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-2.0f, 2.0f);
    for (std::int32_t m = 0; m < count; ++m)
        for (int i = 0; i < anim::DeformMatrixFloats; ++i)
            matrices[m * anim::DeformMatrixFloats + i] = i % 4 == 3 ? (i == 15 ? 1.0f : 0.0f) : value(random);
}

// The bytes of one vertex built member by member.
class VertexWriter
{
public:
    VertexWriter& Floats(std::initializer_list<float> values)
    {
        for (float f : values)
            Append(&f, sizeof(f));
        return *this;
    }
    VertexWriter& Bytes(std::initializer_list<unsigned char> values)
    {
        for (unsigned char b : values)
            m_bytes.push_back(b);
        return *this;
    }
    VertexWriter& Index(std::uint32_t index)
    {
        Append(&index, sizeof(index));
        return *this;
    }
    const std::vector<unsigned char>& Data() const { return m_bytes; }

private:
    void Append(const void* bytes, std::size_t size)
    {
        const auto* first = static_cast<const unsigned char*>(bytes);
        m_bytes.insert(m_bytes.end(), first, first + size);
    }

    std::vector<unsigned char> m_bytes;
};

inline float FloatAt(const unsigned char* bytes, std::size_t offset)
{
    float f;
    std::memcpy(&f, bytes + offset, sizeof(f));
    return f;
}
} // namespace skinning_fixtures
