#pragma once

#include <vector>

class MeshGroup;
class String;

namespace ModelUtil
{
// Reads the model image at the path (shortcuts allowed) into a 32-byte aligned block, whose size is the
// file's raised to a multiple of the device's read alignment, and imports it (GimgImporter::Import):
// the new mesh groups are appended to the list and belong to the caller. False, with nothing appended,
// when the file does not open, does not read whole or does not import.
//
//   std::vector<MeshGroup*> groups;
//   ModelUtil::LoadModelImage("[CP]/Props/Crate.gimg", groups);
bool LoadModelImage(const String& path, std::vector<MeshGroup*>& meshGroups);
} // namespace ModelUtil
