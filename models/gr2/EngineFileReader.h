#pragma once

#include "modelfile/readers/ByteReader.h"

#include <cstdint>

class File;

// The model runtime's file reader over the engine's FileSystem and File, which the start-up installs as
// the runtime's open-reader hook: every model and state-graph file the runtime reads by name is opened
// through the file system, so path shortcuts, devices and read alignment apply. A reader seeks only when
// a read starts elsewhere than the file's position, so sequential reads never seek. The reader keeps the
// read alignment of the file's device. Its size query answers the size the file had at the opening. A
// reader belongs to the thread that opened it.
//
//   Gr2Api::SetOpenReaderHook(&OpenEngineFileReader);

struct EngineFileReader
{
    modelfile::ByteReader Head;
    // The open file, owned by the reader.
    File* Source;
    // The read alignment of the file's device (FileSystem::GetMinimumAlignment).
    std::int32_t Alignment;
    // The file's size at the opening.
    std::uint32_t Size;
};

// Opens the path for reading; null when the file system cannot open it. Close the reader through its head.
modelfile::ByteReader* OpenEngineFileReader(const char* path);
