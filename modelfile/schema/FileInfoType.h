#pragma once

#include "modelfile/types/DataTypeMember.h"

#include <cstdint>

// The built-in definition of the root record of model files and of every record below it, in the host
// layout: the member names, kinds and array widths that fix the in-memory layout the engine and the
// animation runtime read. A stored root whose type tag differs from FileInfoTypeTag is converted into
// this tree by member names. Curves are inline curve records (Curve2Type) whose variant names the curve
// format's definition.
//
//   auto* root = static_cast<unsigned char*>(ConvertTree(storedType, storedRoot, FileInfoType, nullptr));

namespace modelfile
{
// The type tag of files whose root is stored in this layout.
inline constexpr std::uint32_t FileInfoTypeTag = 0x80000037u;

extern const DataTypeMember FileInfoType[];
extern const DataTypeMember ArtToolInfoType[];
extern const DataTypeMember ExporterInfoType[];
extern const DataTypeMember TextureType[];
extern const DataTypeMember PixelLayoutType[];
extern const DataTypeMember TextureImageType[];
extern const DataTypeMember TextureMipLevelType[];
extern const DataTypeMember MaterialType[];
extern const DataTypeMember MaterialMapType[];
extern const DataTypeMember SkeletonType[];
extern const DataTypeMember BoneType[];
extern const DataTypeMember VertexDataType[];
extern const DataTypeMember VertexAnnotationSetType[];
extern const DataTypeMember TriTopologyType[];
extern const DataTypeMember TriMaterialGroupType[];
extern const DataTypeMember TriAnnotationSetType[];
extern const DataTypeMember MeshType[];
extern const DataTypeMember MorphTargetType[];
extern const DataTypeMember MaterialBindingType[];
extern const DataTypeMember BoneBindingType[];
extern const DataTypeMember ModelType[];
extern const DataTypeMember ModelMeshBindingType[];
extern const DataTypeMember TrackGroupType[];
extern const DataTypeMember VectorTrackType[];
extern const DataTypeMember TransformTrackType[];
extern const DataTypeMember TextTrackType[];
extern const DataTypeMember TextTrackEntryType[];
extern const DataTypeMember PeriodicLoopType[];
extern const DataTypeMember AnimationType[];
} // namespace modelfile
