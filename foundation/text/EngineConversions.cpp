/*
 * Turns engine math values and four-character codes into text for the formatter's extended
 * directives. FindEngineConversion matches the format text after the '%' against a constant table
 * and returns the entry. The formatter then reads one argument, a code or a pointer as the entry's
 * takesCode says, calls the entry's print function and moves on by nameLength. The print functions
 * share one signature and write through snprintf, which bounds and terminates the text. No state
 * is kept between calls.
 */
#include "foundation/text/EngineConversions.h"

#include "foundation/math/Matrix3.h"
#include "foundation/math/Matrix4.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Rectf.h"
#include "foundation/math/Recti.h"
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
template <typename Value>
const Value& ValueOf(EngineArgument argument)
{
    // Nothing checks the type: the caller must pass a non-null pointer to exactly the type the
    // directive names.
    return *static_cast<const Value*>(argument.value);
}

double Wide(float value)
{
    // A float passed through an ellipsis becomes a double anyway; the cast spells that out and
    // loses nothing.
    return static_cast<double>(value);
}

void PrintVec2(char* buffer, std::size_t size, EngineArgument argument)
{
    const Vector2& v = ValueOf<Vector2>(argument);
    // The vector (1, 2.5) prints as "x = 1.000000 y = 2.500000".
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

// A colour arrives as four floats red, green, blue, alpha; the copy avoids reading them through a
// pointer of another type.
void PrintColor(char* buffer, std::size_t size, EngineArgument argument)
{
    float c[4];
    std::memcpy(c, argument.value, sizeof(c));
    std::snprintf(buffer, size, "r = %f g = %f b = %f a = %f", Wide(c[0]), Wide(c[1]), Wide(c[2]), Wide(c[3]));
}

void PrintFloatRect(char* buffer, std::size_t size, EngineArgument argument)
{
    const Rectf& r = ValueOf<Rectf>(argument);
    std::snprintf(buffer, size, "x = %f y = %f w = %f h = %f", Wide(r.x), Wide(r.y), Wide(r.width), Wide(r.height));
}

void PrintIntRect(char* buffer, std::size_t size, EngineArgument argument)
{
    const Recti& r = ValueOf<Recti>(argument);
    std::snprintf(buffer, size, "x = %d y = %d w = %d h = %d", r.x, r.y, r.width, r.height);
}

void PrintQuaternion(char* buffer, std::size_t size, EngineArgument argument)
{
    Vector3 axis;
    float angle = 0.0f;
    // The quaternion is printed as the axis and angle that ToAxisAngle writes into these two
    // locals, not as its four components.
    ValueOf<Quaternion>(argument).ToAxisAngle(axis, angle);
    std::snprintf(buffer, size, "axis = %f %f %f angle = %f", Wide(axis.x), Wide(axis.y), Wide(axis.z), Wide(angle));
}

void PrintMatrix3(char* buffer, std::size_t size, EngineArgument argument)
{
    const Matrix3& m = ValueOf<Matrix3>(argument);
    // The leading newline starts the matrix on its own line. An element's number is 3 * first
    // index + second, so m[1][2] prints as e5.
    std::snprintf(buffer, size, "\ne0 = %f e1 = %f e2 = %f\ne3 = %f e4 = %f e5 = %f\ne6 = %f e7 = %f e8 = %f",
                  Wide(m[0][0]), Wide(m[0][1]), Wide(m[0][2]), Wide(m[1][0]), Wide(m[1][1]), Wide(m[1][2]),
                  Wide(m[2][0]), Wide(m[2][1]), Wide(m[2][2]));
}

void PrintMatrix4(char* buffer, std::size_t size, EngineArgument argument)
{
    const Matrix4& m = ValueOf<Matrix4>(argument);
    // Here the number is 4 * first index + second, so m[1][2] is e6. Very large elements can
    // outgrow the caller's buffer, and snprintf then cuts the last ones.
    std::snprintf(buffer, size,
                  "\n e0 = %f  e1 = %f  e2 = %f  e3 = %f\n e4 = %f  e5 = %f  e6 = %f  e7 = %f"
                  "\n e8 = %f  e9 = %f e10 = %f e11 = %f\ne12 = %f e13 = %f e14 = %f e15 = %f",
                  Wide(m[0][0]), Wide(m[0][1]), Wide(m[0][2]), Wide(m[0][3]), Wide(m[1][0]), Wide(m[1][1]),
                  Wide(m[1][2]), Wide(m[1][3]), Wide(m[2][0]), Wide(m[2][1]), Wide(m[2][2]), Wide(m[2][3]),
                  Wide(m[3][0]), Wide(m[3][1]), Wide(m[3][2]), Wide(m[3][3]));
}

void PrintFourCC(char* buffer, std::size_t size, EngineArgument argument)
{
    const std::uint32_t code = argument.code;
    // The lowest byte prints first: 0x44434241 gives "ABCD". A zero byte ends the text early for
    // the formatter, which measures it with strlen.
    std::snprintf(buffer, size, "%c%c%c%c", static_cast<int>(code & 0xFF), static_cast<int>((code >> 8) & 0xFF),
                  static_cast<int>((code >> 16) & 0xFF), static_cast<int>(code >> 24));
}

// Each nameLength must equal its name's length, since it limits the comparison and moves the
// format cursor. The flag must fit the print function, or the wrong kind of argument is read. No
// name here begins another, so the order does not change the result.
constexpr EngineConversion kConversions[] = {
    {"VEC2", 4, false, PrintVec2},   {"VEC3", 4, false, PrintVec3},       {"VEC4", 4, false, PrintVec4},
    {"IVEC2", 5, false, PrintIVec2}, {"IVEC3", 5, false, PrintIVec3},     {"IVEC4", 5, false, PrintIVec4},
    {"QUAT", 4, false, PrintQuaternion}, {"COL", 3, false, PrintColor},   {"FRECT", 5, false, PrintFloatRect}, {"IRECT", 5, false, PrintIntRect},
    {"MAT3", 4, false, PrintMatrix3}, {"MAT4", 4, false, PrintMatrix4},   {"FOURCC", 6, true, PrintFourCC},
};
} // namespace

const EngineConversion* FindEngineConversion(const char* text)
{
    // Every name is in capitals, so the lower-case standard conversions ("%d", "%s") of an ordinary
    // format are answered by their first character, and the others compare whole names only with the
    // names that begin like them.
    if (text[0] < 'A' || text[0] > 'Z')
        return nullptr;
    // Only the name's own length is compared, so "COLX" matches COL and the X stays in the format
    // as literal text. strncmp stops at a terminator, so a short text is not read past its end.
    for (const EngineConversion& conversion : kConversions)
        if (text[0] == conversion.name[0] && std::strncmp(text, conversion.name, conversion.nameLength) == 0)
            return &conversion;
    return nullptr;
}
