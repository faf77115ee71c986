#pragma once
// Reads all that a loaded model file offers and frees it: its root (converted when its type tag
// differs), the whole tree of its file info, every record and text that tree reaches, and the section
// of its root. Files the reader accepted, damaged or not, must come through this without reading
// outside what was loaded.
#include "modelfile/container/FileReading.h"
#include "modelfile/container/LoadedFileAccess.h"
#include "modelfile/schema/FileInfoType.h"
#include "tools/gr2info/FileDescription.h"

#include <sstream>

inline void WalkAndReleaseLoadedFile(modelfile::LoadedFile* file)
{
    const modelfile::FileRoot root = GetFileRoot(file);
    std::ostringstream walked;
    if (void* info = GetFileInfo(file))
        DescribeTree(walked, modelfile::FileInfoType, info);
    FindSectionOfPointer(file, root.Object);
    ReleaseFile(file);
}
