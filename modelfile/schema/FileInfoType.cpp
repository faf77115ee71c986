/*
 * Describes the records of a model file as tables of members, starting from FileInfoType and
 * reaching the other tables through their type pointers. An entry gives the member kind, its name,
 * the table of the record it holds or points to, and an element count where the member is a
 * fixed-size array. An empty entry ends each table and must stay last, because members are walked
 * one after another until it. Tables store only each other's addresses, so one may name another
 * that is defined further down.
 */
#include "modelfile/schema/FileInfoType.h"

#include "modelfile/schema/CurveRecordType.h"
#include "modelfile/types/ScalarTypes.h"

namespace modelfile
{
namespace
{
// Element counts for the fourth field of an entry. Plain numbers have no record type, so nullptr
// fills the third field to reach it.
constexpr std::int32_t Vector3 = 3;
constexpr std::int32_t Components = 4;
constexpr std::int32_t Matrix4x4 = 16;
} // namespace

// The root table. ArrayOfReferencesMember stands for a list of pointers to separate records, so a
// record listed here can also be pointed to from elsewhere, as a mesh points to its vertex data.
// ReferenceToArrayMember, used in the tables below, points to one block of records.
const DataTypeMember FileInfoType[] = {
    {ReferenceMember, "ArtToolInfo", ArtToolInfoType},
    {ReferenceMember, "ExporterInfo", ExporterInfoType},
    {StringMember, "FromFileName"},
    {ArrayOfReferencesMember, "Textures", TextureType},
    {ArrayOfReferencesMember, "Materials", MaterialType},
    {ArrayOfReferencesMember, "Skeletons", SkeletonType},
    {ArrayOfReferencesMember, "VertexDatas", VertexDataType},
    {ArrayOfReferencesMember, "TriTopologies", TriTopologyType},
    {ArrayOfReferencesMember, "Meshes", MeshType},
    {ArrayOfReferencesMember, "Models", ModelType},
    {ArrayOfReferencesMember, "TrackGroups", TrackGroupType},
    {ArrayOfReferencesMember, "Animations", AnimationType},
    {VariantReferenceMember, "ExtendedData"},
    {},
};

// The four vectors take three 32-bit floats each, 12 bytes apiece.
const DataTypeMember ArtToolInfoType[] = {
    {StringMember, "FromArtToolName"},
    {Int32Member, "ArtToolMajorRevision"},
    {Int32Member, "ArtToolMinorRevision"},
    {Int32Member, "ArtToolPointerSize"},
    {Real32Member, "UnitsPerMeter"},
    {Real32Member, "Origin", nullptr, Vector3},
    {Real32Member, "RightVector", nullptr, Vector3},
    {Real32Member, "UpVector", nullptr, Vector3},
    {Real32Member, "BackVector", nullptr, Vector3},
    {VariantReferenceMember, "ExtendedData"},
    {},
};

const DataTypeMember ExporterInfoType[] = {
    {StringMember, "ExporterName"},
    {Int32Member, "ExporterMajorRevision"},
    {Int32Member, "ExporterMinorRevision"},
    {Int32Member, "ExporterCustomization"},
    {Int32Member, "ExporterBuildNumber"},
    {VariantReferenceMember, "ExtendedData"},
    {},
};

// The layout is inline, so its nine integers (1 + 4 + 4) are part of the texture record itself;
// the images are reached through a pointer.
const DataTypeMember TextureType[] = {
    {StringMember, "FromFileName"},
    {Int32Member, "TextureType"},
    {Int32Member, "Width"},
    {Int32Member, "Height"},
    {Int32Member, "Encoding"},
    {Int32Member, "SubFormat"},
    {InlineMember, "Layout", PixelLayoutType},
    {ReferenceToArrayMember, "Images", TextureImageType},
    {VariantReferenceMember, "ExtendedData"},
    {},
};

const DataTypeMember PixelLayoutType[] = {
    {Int32Member, "BytesPerPixel"},
    {Int32Member, "ShiftForComponent", nullptr, Components},
    {Int32Member, "BitsForComponent", nullptr, Components},
    {},
};

const DataTypeMember TextureImageType[] = {{ReferenceToArrayMember, "MIPLevels", TextureMipLevelType}, {}};

// The innermost level of texture, image and MIP level. The elements of PixelBytes are single
// bytes, so its count is in bytes, not pixels.
const DataTypeMember TextureMipLevelType[] = {{Int32Member, "Stride"}, {ReferenceToArrayMember, "PixelBytes", UInt8Type}, {}};

// Materials and their maps refer to each other: a material has an array of maps, and each map
// points to a material again. Code that follows member types recursively must expect this loop and
// stop on types it has already seen.
const DataTypeMember MaterialType[] = {
    {StringMember, "Name"},
    {ReferenceToArrayMember, "Maps", MaterialMapType},
    {ReferenceMember, "Texture", TextureType},
    {VariantReferenceMember, "ExtendedData"},
    {},
};

const DataTypeMember MaterialMapType[] = {{StringMember, "Usage"}, {ReferenceMember, "Map", MaterialType}, {}};

const DataTypeMember SkeletonType[] = {
    {StringMember, "Name"},
    {ReferenceToArrayMember, "Bones", BoneType},
    {Int32Member, "LODType"},
    {VariantReferenceMember, "ExtendedData"},
    {},
};

// The parent is given as an integer, not as a reference, so bones hold no pointers to each other.
// The matrix is 16 floats, 64 bytes.
const DataTypeMember BoneType[] = {
    {StringMember, "Name"},
    {Int32Member, "ParentIndex"},
    {TransformMember, "Transform"},
    {Real32Member, "InverseWorldTransform", nullptr, Matrix4x4},
    {Real32Member, "LODError"},
    {VariantReferenceMember, "ExtendedData"},
    {},
};

// Vertices names no element type here: as a variant array it carries its type with the data, so
// vertex formats can differ from one record to the next. Readers must take the layout from that
// type, not from this table.
const DataTypeMember VertexDataType[] = {
    {ReferenceToVariantArrayMember, "Vertices"},
    {ReferenceToArrayMember, "VertexComponentNames", StringType},
    {ReferenceToArrayMember, "VertexAnnotationSets", VertexAnnotationSetType},
    {},
};

const DataTypeMember VertexAnnotationSetType[] = {
    {StringMember, "Name"},
    {ReferenceToVariantArrayMember, "VertexAnnotations"},
    {Int32Member, "IndicesMapFromVertexToAnnotation"},
    {ReferenceToArrayMember, "VertexAnnotationIndices", Int32Type},
    {},
};

// Indices has 32-bit elements and Indices16 has 16-bit ones. The table carries both and does not
// tell which of them is filled, so a reader has to look at both counts.
const DataTypeMember TriTopologyType[] = {
    {ReferenceToArrayMember, "Groups", TriMaterialGroupType},
    {ReferenceToArrayMember, "Indices", Int32Type},
    {ReferenceToArrayMember, "Indices16", Int16Type},
    {ReferenceToArrayMember, "VertexToVertexMap", Int32Type},
    {ReferenceToArrayMember, "VertexToTriangleMap", Int32Type},
    {ReferenceToArrayMember, "SideToNeighborMap", Int32Type},
    {ReferenceToArrayMember, "BonesForTriangle", Int32Type},
    {ReferenceToArrayMember, "TriangleToBoneIndices", Int32Type},
    {ReferenceToArrayMember, "TriAnnotationSets", TriAnnotationSetType},
    {},
};

const DataTypeMember TriMaterialGroupType[] = {
    {Int32Member, "MaterialIndex"}, {Int32Member, "TriFirst"}, {Int32Member, "TriCount"}, {}};

const DataTypeMember TriAnnotationSetType[] = {
    {StringMember, "Name"},
    {ReferenceToVariantArrayMember, "TriAnnotations"},
    {Int32Member, "IndicesMapFromTriToAnnotation"},
    {ReferenceToArrayMember, "TriAnnotationIndices", Int32Type},
    {},
};

// Vertex data and topology are references to the same record types the root lists, so several
// meshes can share one of either.
const DataTypeMember MeshType[] = {
    {StringMember, "Name"},
    {ReferenceMember, "PrimaryVertexData", VertexDataType},
    {ReferenceToArrayMember, "MorphTargets", MorphTargetType},
    {ReferenceMember, "PrimaryTopology", TriTopologyType},
    {ReferenceToArrayMember, "MaterialBindings", MaterialBindingType},
    {ReferenceToArrayMember, "BoneBindings", BoneBindingType},
    {VariantReferenceMember, "ExtendedData"},
    {},
};

// A target uses the full vertex data type again, so it brings its own vertex type and need not
// match the layout of the primary data.
const DataTypeMember MorphTargetType[] = {
    {StringMember, "ScalarName"}, {ReferenceMember, "VertexData", VertexDataType}, {Int32Member, "DataIsDeltas"}, {}};

const DataTypeMember MaterialBindingType[] = {{ReferenceMember, "Material", MaterialType}, {}};

const DataTypeMember BoneBindingType[] = {
    {StringMember, "BoneName"},
    {Real32Member, "OBBMin", nullptr, Vector3},
    {Real32Member, "OBBMax", nullptr, Vector3},
    {ReferenceToArrayMember, "TriangleIndices", Int32Type},
    {},
};

const DataTypeMember ModelType[] = {
    {StringMember, "Name"},
    {ReferenceMember, "Skeleton", SkeletonType},
    {TransformMember, "InitialPlacement"},
    {ReferenceToArrayMember, "MeshBindings", ModelMeshBindingType},
    {VariantReferenceMember, "ExtendedData"},
    {},
};

// A record with a single reference, as in MaterialBindingType. The extra level makes the bindings
// an array of records, not a bare list of pointers.
const DataTypeMember ModelMeshBindingType[] = {{ReferenceMember, "Mesh", MeshType}, {}};

// TransformLODErrors is a float array beside the transform tracks, not a member of each track, so
// the two arrays have separate counts.
const DataTypeMember TrackGroupType[] = {
    {StringMember, "Name"},
    {ReferenceToArrayMember, "VectorTracks", VectorTrackType},
    {ReferenceToArrayMember, "TransformTracks", TransformTrackType},
    {ReferenceToArrayMember, "TransformLODErrors", Real32Type},
    {ReferenceToArrayMember, "TextTracks", TextTrackType},
    {TransformMember, "InitialPlacement"},
    {Int32Member, "AccumulationFlags"},
    {Real32Member, "LoopTranslation", nullptr, Vector3},
    {ReferenceMember, "PeriodicLoop", PeriodicLoopType},
    {VariantReferenceMember, "ExtendedData"},
    {},
};

// The curve is inline: the track record itself contains the one variant reference of Curve2Type,
// and the curve's format comes from the type stored with it.
const DataTypeMember VectorTrackType[] = {
    {StringMember, "Name"},
    {UInt32Member, "TrackKey"},
    {Int32Member, "Dimension"},
    {InlineMember, "ValueCurve", Curve2Type},
    {},
};

// Three inline curves put three variant references in a row into the record. Each has its own
// type, so one track can mix curve formats.
const DataTypeMember TransformTrackType[] = {
    {StringMember, "Name"},
    {Int32Member, "Flags"},
    {InlineMember, "OrientationCurve", Curve2Type},
    {InlineMember, "PositionCurve", Curve2Type},
    {InlineMember, "ScaleShearCurve", Curve2Type},
    {},
};

const DataTypeMember TextTrackType[] = {{StringMember, "Name"}, {ReferenceToArrayMember, "Entries", TextTrackEntryType}, {}};

const DataTypeMember TextTrackEntryType[] = {{Real32Member, "TimeStamp"}, {StringMember, "Text"}, {}};

// Three single floats and three vectors make 3 + 9 = 12 floats, 48 bytes.
const DataTypeMember PeriodicLoopType[] = {
    {Real32Member, "Radius"},
    {Real32Member, "dAngle"},
    {Real32Member, "dZ"},
    {Real32Member, "BasisX", nullptr, Vector3},
    {Real32Member, "BasisY", nullptr, Vector3},
    {Real32Member, "Axis", nullptr, Vector3},
    {},
};

// The track groups are references to the same record type the root lists, so an animation and the
// root can point to the same group.
const DataTypeMember AnimationType[] = {
    {StringMember, "Name"},
    {Real32Member, "Duration"},
    {Real32Member, "TimeStep"},
    {Real32Member, "Oversampling"},
    {ArrayOfReferencesMember, "TrackGroups", TrackGroupType},
    {Int32Member, "DefaultLoopCount"},
    {Int32Member, "Flags"},
    {VariantReferenceMember, "ExtendedData"},
    {},
};
} // namespace modelfile
