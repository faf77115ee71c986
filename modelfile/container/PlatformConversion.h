#pragma once

struct LoadedFile;
struct MagicBlock;
struct MarshallingEntry;
struct PointerFixup;

// Rewrites every loaded section of a file of another pointer width (or byte order) into the host layout
// and its fixup arrays to match. Conversion between pointer widths is not available yet: every call
// answers false, so such files are refused.
//
//   if (!PlatformConversion(sourceMagic, file, fixups, marshalling)) ...refuse the file
bool PlatformConversion(const MagicBlock* sourceMagic, LoadedFile* file, PointerFixup** fixupArrays,
                        MarshallingEntry** marshallingArrays);
