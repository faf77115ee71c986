#pragma once

#include "foundation/core/Singleton.h"

#include <cstdint>
#include <vector>

class MeshGroup;

// Reads model images (models/images/ModelImageFormat.h) from memory into new mesh groups: per mesh the
// name, the box, a vertex buffer copied from the interleaved vertex block (a mesh whose data comes per
// element gets none) and per primitive group an index buffer of its own with the material and shader
// that the material assembly builds from the group's material (each group gets its own).
//
// Damaged images are refused rather than read past their end: every value and block is checked against
// the bytes that remain, material indices against the material count, and index elements against the
// index formats. A group whose material the assembly cannot build is left out (it could not be drawn).
// Imports on several loader threads at once are fine: each call keeps its own material records, so the
// importer itself holds nothing.
//
//   std::vector<MeshGroup*> groups;
//   if (GimgImporter::GetInstance()->Import(bytes, size, groups)) ... // then Release each group
class GimgImporter : public Singleton<GimgImporter, 4, 0>
{
public:
    // Appends one new mesh group per group of the image; the caller owns their counts. On any error the
    // reason is logged, the groups appended so far are released and taken off the list again, and the
    // answer is false.
    bool Import(const void* data, std::uint32_t size, std::vector<MeshGroup*>& meshGroups);

private:
    friend class Singleton<GimgImporter, 4, 0>;
    GimgImporter() = default;
    ~GimgImporter() override = default;
};
