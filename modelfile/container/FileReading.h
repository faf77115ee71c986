#pragma once

#include <cstdint>

namespace modelfile
{
struct ByteReader;
struct LoadedFile;
struct MagicBlock;

// Reading whole containers: the header, every section (decompressed), the pointer fixups, the
// marshalling of big-endian files and, for files of the other pointer width, the platform conversion.
// A failed read logs why, frees everything it allocated and answers null. The header, and each section
// entry when its section or array is loaded, are checked against the file before anything is allocated
// by their values (see FileHeaderReading.h and SectionLoading.h). Free a loaded file with ReleaseFile.
//
//   LoadedFile* file = ReadEntireFile("models/chair.gr2");
//   const void* info = file != nullptr ? GetFileInfo(file) : nullptr;
//   ReleaseFile(file);

// Opens the name through the open-reader hook ("Unable to open \"%s\" for reading" when it gives no
// reader), reads the whole file and closes the reader.
LoadedFile* ReadEntireFile(const char* fileName);
// Reads the caller's bytes (which stay the caller's) through a memory reader.
LoadedFile* ReadEntireFileFromBuffer(std::int32_t byteCount, const void* bytes);
LoadedFile* ReadEntireFileFromReader(ByteReader* reader);

// The file with its header read and no section loaded; sections follow with LoadSection,
// ApplySectionFixups and MarshalSection.
LoadedFile* ReadPartialFileFromReader(ByteReader* reader);

// Completes a partial file whose pointer width differs from the host's through the platform conversion.
LoadedFile* ReadRestOfFileFromReaderPointerSize(LoadedFile* file, ByteReader* reader, const MagicBlock* sourceMagic);
} // namespace modelfile
