#pragma once

#include <cstdarg>
#include <cstdint>

// The engine's bounded printf-style formatter.
//
// Each function writes at most size - 1 characters into the buffer and, for a size of at least 1, always
// terminates the output. The result counts every literal character written plus, for every conversion
// that was reached, its full padded length even where the buffer cut it short; literal characters and
// conversions after the buffer filled are neither written nor counted.
//
// Conversions: d i u o x X p c s S e E f g G with the flags "+ -#0", a width and a precision (both may be
// '*'), and the length modifiers h, l, ll, I, I32 and I64. "%ls" and "%S" take a char16_t text. "%p"
// prints "0x" and sixteen hexadecimal digits. Integers are converted here; only floating-point values
// go through the C library, one conversion at a time.
//
// FormatString and FormatStringV also print the engine's math values. Each takes a pointer to the value
// (FOURCC takes the code itself) and may be preceded by flags and a width:
//   %VEC2 %VEC3 %VEC4      Vector2, Vector3, Vector4          "x = %f y = %f ..."
//   %IVEC2 %IVEC3 %IVEC4   Vector2i, Vector3i, Vector4i       "x = %d y = %d ..."
//   %QUAT                  Quaternion                         "axis = %f %f %f angle = %f" (radians)
//   %COL                   four floats r, g, b, a             "r = %f g = %f b = %f a = %f"
//   %FRECT, %IRECT         Rectf, Recti                       "x = %f y = %f w = %f h = %f"
//   %MAT3, %MAT4           Matrix3, Matrix4                   the elements row by row, a line per row
//   %FOURCC                a 32-bit code                      its bytes, lowest first, up to a zero byte
// FormatStringBasic and FormatStringBasicV treat these names as unknown conversions, which take no
// argument and print nothing but their padding.
std::int32_t FormatString(char* buffer, std::int32_t size, const char* format, ...);
std::int32_t FormatStringV(char* buffer, std::int32_t size, const char* format, va_list arguments);
std::int32_t FormatStringBasic(char* buffer, std::int32_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
std::int32_t FormatStringBasicV(char* buffer, std::int32_t size, const char* format, va_list arguments)
    __attribute__((format(printf, 3, 0)));
