#include "foundation/text/EngineConversions.h"

#include "foundation/math/Vector2.h"
#include "foundation/math/Vector2i.h"
#include "foundation/math/Vector3.h"
#include "foundation/math/Vector3i.h"
#include "foundation/math/Vector4.h"
#include "foundation/math/Vector4i.h"

#include <cstdio>
#include <cstring>

namespace
{
// Copies the components of a value laid out as an array of N numbers (colours, rectangles and matrices
// all are); the copy avoids reading through a pointer of another type.
template <typename Component, std::size_t N>
struct Components
{
    explicit Components(const void* value) { std::memcpy(values, value, sizeof(values)); }
    double Float(std::size_t i) const { return static_cast<double>(values[i]); }
    int Int(std::size_t i) const { return static_cast<int>(values[i]); }
    Component values[N];
};

using Floats4 = Components<float, 4>;
using Ints4 = Components<std::int32_t, 4>;

template <typename Value>
const Value& ValueOf(EngineArgument argument)
{
    return *static_cast<const Value*>(argument.value);
}

double Wide(float value)
{
    return static_cast<double>(value);
}

void PrintVec2(char* buffer, std::size_t size, EngineArgument argument)
{
    const Vector2& v = ValueOf<Vector2>(argument);
    std::snprintf(buffer, size, "x = %f y = %f", Wide(v.x), Wide(v.y));
}

void PrintVec3(char* buffer, std::size_t size, EngineArgument argument)
{
    const Vector3& v = ValueOf<Vector3>(argument);
    std::snprintf(buffer, size, "x = %f y = %f z = %f", Wide(v.x), Wide(v.y), Wide(v.z));
}

void PrintVec4(char* buffer, std::size_t size, EngineArgument argument)
{
    const Vector4& v = ValueOf<Vector4>(argument);
    std::snprintf(buffer, size, "x = %f y = %f z = %f w = %f", Wide(v.x), Wide(v.y), Wide(v.z), Wide(v.w));
}

void PrintIVec2(char* buffer, std::size_t size, EngineArgument argument)
{
    const Vector2i& v = ValueOf<Vector2i>(argument);
    std::snprintf(buffer, size, "x = %d y = %d", v.x, v.y);
}

void PrintIVec3(char* buffer, std::size_t size, EngineArgument argument)
{
    const Vector3i& v = ValueOf<Vector3i>(argument);
    std::snprintf(buffer, size, "x = %d y = %d z = %d", v.x, v.y, v.z);
}

void PrintIVec4(char* buffer, std::size_t size, EngineArgument argument)
{
    const Vector4i& v = ValueOf<Vector4i>(argument);
    std::snprintf(buffer, size, "x = %d y = %d z = %d w = %d", v.x, v.y, v.z, v.w);
}

void PrintColor(char* buffer, std::size_t size, EngineArgument argument)
{
    const Floats4 c(argument.value);
    std::snprintf(buffer, size, "r = %f g = %f b = %f a = %f", c.Float(0), c.Float(1), c.Float(2), c.Float(3));
}

void PrintFloatRect(char* buffer, std::size_t size, EngineArgument argument)
{
    const Floats4 r(argument.value);
    std::snprintf(buffer, size, "x = %f y = %f w = %f h = %f", r.Float(0), r.Float(1), r.Float(2), r.Float(3));
}

void PrintIntRect(char* buffer, std::size_t size, EngineArgument argument)
{
    const Ints4 r(argument.value);
    std::snprintf(buffer, size, "x = %d y = %d w = %d h = %d", r.Int(0), r.Int(1), r.Int(2), r.Int(3));
}

void PrintMatrix3(char* buffer, std::size_t size, EngineArgument argument)
{
    const Components<float, 9> m(argument.value);
    std::snprintf(buffer, size, "\ne0 = %f e1 = %f e2 = %f\ne3 = %f e4 = %f e5 = %f\ne6 = %f e7 = %f e8 = %f",
                  m.Float(0), m.Float(1), m.Float(2), m.Float(3), m.Float(4), m.Float(5), m.Float(6), m.Float(7),
                  m.Float(8));
}

void PrintMatrix4(char* buffer, std::size_t size, EngineArgument argument)
{
    const Components<float, 16> m(argument.value);
    std::snprintf(buffer, size,
                  "\n e0 = %f  e1 = %f  e2 = %f  e3 = %f\n e4 = %f  e5 = %f  e6 = %f  e7 = %f"
                  "\n e8 = %f  e9 = %f e10 = %f e11 = %f\ne12 = %f e13 = %f e14 = %f e15 = %f",
                  m.Float(0), m.Float(1), m.Float(2), m.Float(3), m.Float(4), m.Float(5), m.Float(6), m.Float(7),
                  m.Float(8), m.Float(9), m.Float(10), m.Float(11), m.Float(12), m.Float(13), m.Float(14),
                  m.Float(15));
}

void PrintFourCC(char* buffer, std::size_t size, EngineArgument argument)
{
    const std::uint32_t code = argument.code;
    std::snprintf(buffer, size, "%c%c%c%c", static_cast<int>(code & 0xFF), static_cast<int>((code >> 8) & 0xFF),
                  static_cast<int>((code >> 16) & 0xFF), static_cast<int>(code >> 24));
}

constexpr EngineConversion kConversions[] = {
    {"VEC2", 4, false, PrintVec2},   {"VEC3", 4, false, PrintVec3},       {"VEC4", 4, false, PrintVec4},
    {"IVEC2", 5, false, PrintIVec2}, {"IVEC3", 5, false, PrintIVec3},     {"IVEC4", 5, false, PrintIVec4},
    {"COL", 3, false, PrintColor},   {"FRECT", 5, false, PrintFloatRect}, {"IRECT", 5, false, PrintIntRect},
    {"MAT3", 4, false, PrintMatrix3}, {"MAT4", 4, false, PrintMatrix4},   {"FOURCC", 6, true, PrintFourCC},
};
} // namespace

const EngineConversion* FindEngineConversion(const char* text)
{
    for (const EngineConversion& conversion : kConversions)
        if (std::strncmp(text, conversion.name, conversion.nameLength) == 0)
            return &conversion;
    return nullptr;
}
