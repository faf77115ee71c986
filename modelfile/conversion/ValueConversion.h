#pragma once

namespace modelfile
{
class ConversionOutput;
class DataTypeMember;

// Converts the value of one member into another member found by the same name. Same kinds copy the
// smaller of the two sizes (pointers as raw pointers: tree conversion decides afterwards whether they
// stay). Numeric destinations convert element by element over the smaller array width, through the
// source value as a real or as an integer (binormal values scale by 127 or 32767, normal values by 255 or
// 65535, rounding to nearest). A string destination receives the source value's text (a string copied,
// reals and scaled values with six digits after the point, integers in decimal; locale-independent),
// placed in the output with its reservation rounded up to 4 bytes. Pointer, transform, inline and
// empty-reference destinations of another kind stay as they are, and so does a string from a transform
// or a pointer kind (null).
//
//   ConvertMemberValue(sourceMember, sourceValue, destinationMember, destinationValue, output);

// destinationValue may be null (the sizing pass): then only the output reservations are made. False when
// the output cannot take a text (the block overflowed).
bool ConvertMemberValue(const DataTypeMember& source, const unsigned char* sourceValue,
                        const DataTypeMember& destination, unsigned char* destinationValue, ConversionOutput& output);
} // namespace modelfile
