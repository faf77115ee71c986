/*
 * Makes repeatable sample bytes: the same kind, size and seed give the same data. MakeSampleBytes
 * starts a generator from the seed and appends whole records of the chosen kind until the size is
 * reached, then cuts off the excess. MakeSampleSection joins four such runs, seeded with seed to
 * seed + 3, into one buffer and notes where the 32-bit and 16-bit regions end.
 */
#include "tools/codec/SampleSections.h"

#include <cmath>
#include <cstring>
#include <iterator>

namespace
{
// The engine's random sequence (values 0..32767).
class SampleRandom
{
public:
    explicit SampleRandom(std::uint32_t seed) : m_state(seed) {}
    std::uint32_t Next()
    {
        // Unsigned arithmetic wraps modulo 2^32, which the sequence relies on. The result is bits
        // 16 to 30, as the low bits of such a generator repeat after short periods. From seed 0
        // the state becomes 2531011 and the first value is 38.
        m_state = m_state * 214013u + 2531011u;
        return (m_state >> 16) & 0x7FFF;
    }
    float Unit() { return static_cast<float>(Next()) / 32767.0f; }

private:
    std::uint32_t m_state;
};

template <typename T>
void Append(std::vector<std::uint8_t>& bytes, T value)
{
    std::uint8_t raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    bytes.insert(bytes.end(), raw, raw + sizeof(T));
}

void AppendVertices(std::vector<std::uint8_t>& bytes, std::size_t size, SampleRandom& random)
{
    constexpr int GridWidth = 32;
    const float phase = random.Unit() * 6.0f;
    // The size is tested between records of eight floats (32 bytes), so the last vertex may run
    // past it; the caller trims.
    for (int vertex = 0; bytes.size() < size; ++vertex)
    {
        const float x = static_cast<float>(vertex % GridWidth);
        const float z = static_cast<float>(vertex / GridWidth);
        const float y = std::sin(x * 0.3f + phase) * std::cos(z * 0.2f);
        const float values[] = {x, y, z, 0.0f, 1.0f, 0.0f, x / GridWidth, z / GridWidth};
        for (float value : values)
            Append(bytes, value);
    }
}

void AppendIndices(std::vector<std::uint8_t>& bytes, std::size_t size)
{
    constexpr std::uint16_t GridWidth = 32;
    for (std::uint16_t cell = 0; bytes.size() < size; ++cell)
    {
        // A row of 32 vertices has 31 cells, so one vertex is skipped per finished row. Cell 30
        // starts at corner 30, but cell 31 starts at 31 + 1 = 32, the first vertex of the next
        // row; without the skip a triangle would span two rows.
        const std::uint16_t corner = static_cast<std::uint16_t>(cell + cell / (GridWidth - 1));
        const std::uint16_t triangles[] = {corner, static_cast<std::uint16_t>(corner + 1),
                                           static_cast<std::uint16_t>(corner + GridWidth),
                                           static_cast<std::uint16_t>(corner + 1),
                                           static_cast<std::uint16_t>(corner + GridWidth + 1),
                                           static_cast<std::uint16_t>(corner + GridWidth)};
        for (std::uint16_t index : triangles)
            Append(bytes, index);
    }
}

void AppendCurves(std::vector<std::uint8_t>& bytes, std::size_t size, SampleRandom& random)
{
    constexpr int KnotsPerCurve = 30;
    while (bytes.size() < size)
    {
        // One draw per curve, giving a speed from 0.5 to 1.5. A curve takes 30 * 4 + 30 * 2 = 180
        // bytes, with its knot times ahead of its controls.
        const float speed = 0.5f + random.Unit();
        for (int knot = 0; knot < KnotsPerCurve; ++knot)
            Append(bytes, static_cast<float>(knot) / 30.0f);
        // Maps a sine of -1..1 to 0.5..65534.5, which truncates to 0..65534 and so fits 16 bits.
        // Knot 0 has sine 0 and gives 32767.
        for (int knot = 0; knot < KnotsPerCurve; ++knot)
            Append(bytes, static_cast<std::uint16_t>(32767.5f + 32767.0f * std::sin(knot * speed * 0.2f)));
    }
}

void AppendText(std::vector<std::uint8_t>& bytes, std::size_t size, SampleRandom& random)
{
    static const char* const Words[] = {"Bip01", "L", "R", "Forearm", "UpperArm", "Spine", "Head", "Neck",
                                        "Pelvis", "Thigh", "Calf", "Foot", "Toe0", "Finger", "Mesh", "Material",
                                        "Diffuse", "studio_floor", "moderator", "camera", "Track", "Position"};
    while (bytes.size() < size)
    {
        const char* word = Words[random.Next() % std::size(Words)];
        bytes.insert(bytes.end(), word, word + std::strlen(word));
        // A second draw picks the separator: about one word in four ends a string, the others are
        // followed by a space.
        bytes.push_back(random.Next() % 4 == 0 ? '\0' : ' ');
    }
}
} // namespace

std::vector<std::uint8_t> MakeSampleBytes(SampleKind kind, std::int32_t size, std::uint32_t seed)
{
    SampleRandom random(seed);
    std::vector<std::uint8_t> bytes;
    // A negative size counts as 0 and gives an empty result.
    const std::size_t wanted = size > 0 ? static_cast<std::size_t>(size) : 0;
    switch (kind)
    {
    case SampleKind::Random:
        while (bytes.size() < wanted)
            bytes.push_back(static_cast<std::uint8_t>(random.Next()));
        break;
    case SampleKind::Vertices:
        AppendVertices(bytes, wanted, random);
        break;
    case SampleKind::Indices:
        AppendIndices(bytes, wanted);
        break;
    case SampleKind::Curves:
        AppendCurves(bytes, wanted, random);
        break;
    case SampleKind::Text:
        AppendText(bytes, wanted, random);
        break;
    }
    // The generators stop at the first record that reaches the size.
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(wanted), bytes.end());
    return bytes;
}

SampleSection MakeSampleSection(std::int32_t size, std::uint32_t seed)
{
    // Division binds tighter than &, so this halves first and then rounds down to a multiple of 4;
    // the next line does the same for 2. Size 100 gives words 48 and halves 24: 24 bytes of
    // vertices, 24 of curves (end32 = 48), 24 of indices (end16 = 72).
    const std::int32_t words = size / 2 & ~3;
    const std::int32_t halves = size / 4 & ~1;
    SampleSection section;
    const auto append = [&section](const std::vector<std::uint8_t>& part) {
        section.bytes.insert(section.bytes.end(), part.begin(), part.end());
    };
    append(MakeSampleBytes(SampleKind::Vertices, words / 2 & ~3, seed));
    append(MakeSampleBytes(SampleKind::Curves, words - (words / 2 & ~3), seed + 1));
    section.end32 = section.Size();
    append(MakeSampleBytes(SampleKind::Indices, halves, seed + 2));
    section.end16 = section.Size();
    // Text takes what the rounding left over, so the section adds up to size: 100 - 72 = 28 bytes
    // in the example above.
    append(MakeSampleBytes(SampleKind::Text, size - section.end16, seed + 3));
    return section;
}
