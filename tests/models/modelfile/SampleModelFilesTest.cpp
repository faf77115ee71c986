/*
 * Loads real sample model files from the sample data folder and checks them through the reading
 * API, the resource layer's loader and the file printer. The first test takes whole files through
 * each of these in turn. The second walks the loaded trees by member name, using the type
 * descriptions, to find a bone, a track and its curve. The pointers it gets lead into the loaded
 * file, so the file is released only after the last of them is used.
 */
#include "animation/curves/Curve.h"
#include "data/files/FileBlock.h"
#include "animation/curves/CurveOperations.h"
#include "modelfile/api/Gr2Api.h"
#include "modelfile/types/UnalignedAccess.h"
#include "models/modelfile/Gr2FileRecord.h"
#include "models/modelfile/Gr2FileLoader.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tools/gr2info/FileDescription.h"
#include "tools/modelwriter/TreeBuilder.h"
#include "tests/support/SampleData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using namespace anim;
using namespace modelfile;

namespace
{
// A file that cannot be opened gives an empty vector and no error, so a missing sample shows only
// in the caller's checks. Binary mode keeps line-ending translation from changing the bytes.
std::vector<std::uint8_t> SampleFile(const std::string& path)
{
    std::string fullPath = SampleDataPath();
    fullPath += "/DvdPc/Common/";
    fullPath += path;
    std::ifstream stream(fullPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// The first element of a ReferenceToArray or ArrayOfReferences member.
const unsigned char* First(const void* record, const DataTypeMember* type, const char* name, bool references)
{
    // Such a member is a 4-byte count followed by a pointer, so the pointer lies 4 bytes in and
    // may be unaligned. With references, the array holds pointers and one more load reaches the
    // element; otherwise the elements lie in the array itself. The count is not read, so the
    // member must have at least one element.
    TreeBuilder lookup;
    const auto* array = LoadUnaligned<const unsigned char*>(
        lookup.MemberAddress(static_cast<unsigned char*>(const_cast<void*>(record)), type, name) + 4);
    return references ? LoadUnaligned<const unsigned char*>(array) : array;
}

// The text belongs to the loaded tree and must not be used after its file is released.
const char* Name(const void* record, const DataTypeMember* type)
{
    TreeBuilder lookup;
    return LoadUnaligned<const char*>(lookup.MemberAddress(static_cast<unsigned char*>(const_cast<void*>(record)), type, "Name"));
}
} // namespace

// The shipped layout of every sample model file: it passes the checksum check, reads through the
// conversion, loads through the model resource layer and prints.
TEST(SampleModelFiles, ReadThroughTheConversionAndPrint)
{
    for (const char* path : {"Cameras/CameraSkeleton.gr2", "Cameras/Game_Intro_Cam.gr2", "Cameras/Intro_Cam_char_sel_01.gr2",
                             "Props/Chair.gr2"})
    {
        SCOPED_TRACE(path);
        const std::vector<std::uint8_t> bytes = SampleFile(path);
        ASSERT_FALSE(bytes.empty());
        CapturedRuntimeLog log;
        EXPECT_TRUE(Gr2Api::CheckFileCrcInMemory(static_cast<std::int32_t>(bytes.size()), bytes.data()));
        LoadedFile* file = Gr2Api::ReadEntireFileFromBuffer(static_cast<std::int32_t>(bytes.size()), bytes.data());
        ASSERT_NE(file, nullptr) << testing::PrintToString(log.Messages());
        // The samples store 32-bit pointers, so this message is expected only where the program
        // itself runs with 64-bit ones.
        EXPECT_TRUE(log.Contains("Converting pointer size from 32 to 64.  This is EXTREMELY SLOW!"));
        EXPECT_NE(Gr2Api::GetFileInfo(file), nullptr);
        Gr2Api::ReleaseFile(file);
        Gr2FileRecord record(path);
        // The loader takes over the block it is given, so it gets a copy; the vector is needed
        // again for the printer below.
        void* block = AllocateFileBlock(static_cast<std::uint32_t>(bytes.size()));
        std::memcpy(block, bytes.data(), bytes.size());
        EXPECT_TRUE(Gr2FileLoader::InternalLoadFileFromMemory(block, static_cast<std::int32_t>(bytes.size()), &record, true));
        EXPECT_NE(record.fileInfo, nullptr);
        std::ostringstream printed;
        EXPECT_TRUE(DescribeFile(printed, bytes));
        // The printer is given the stored bytes, so it reports the file's own 32-bit layout and
        // not the converted one.
        EXPECT_NE(printed.str().find("(32-bit, little-endian)"), std::string::npos);
    }
}

// The camera skeleton holds "jCamera"; each clip's "jCamera" track carries the focal length in the x scale.
TEST(SampleModelFiles, CameraSkeletonAndClipsCarryTheCameraBone)
{
    const std::vector<std::uint8_t> skeletonBytes = SampleFile("Cameras/CameraSkeleton.gr2");
    LoadedFile* skeletonFile = Gr2Api::ReadEntireFileFromBuffer(static_cast<std::int32_t>(skeletonBytes.size()), skeletonBytes.data());
    ASSERT_NE(skeletonFile, nullptr);
    // Skeletons is an array of pointers to records, while Bones below holds its records in place,
    // hence the different last argument.
    const unsigned char* skeleton = First(Gr2Api::GetFileInfo(skeletonFile), FileInfoType, "Skeletons", true);
    const unsigned char* bones = First(skeleton, SkeletonType, "Bones", false);
    // One whole bone size past the first bone is the second one, at index 1.
    EXPECT_STREQ(Name(bones + GetTotalObjectSize(BoneType), BoneType), "jCamera");
    Gr2Api::ReleaseFile(skeletonFile);

    for (const char* clip : {"Game_Intro_Cam", "Intro_Cam_char_sel_01"})
    {
        SCOPED_TRACE(clip);
        std::string path = "Cameras/";
        path += clip;
        path += ".gr2";
        const std::vector<std::uint8_t> bytes = SampleFile(path);
        LoadedFile* file = Gr2Api::ReadEntireFileFromBuffer(static_cast<std::int32_t>(bytes.size()), bytes.data());
        ASSERT_NE(file, nullptr);
        const unsigned char* trackGroup = First(Gr2Api::GetFileInfo(file), FileInfoType, "TrackGroups", true);
        EXPECT_STREQ(Name(trackGroup, TrackGroupType), "CameraSkeleton") << "the model the clip plays on";
        const unsigned char* track = First(trackGroup, TrackGroupType, "TransformTracks", false);
        EXPECT_STREQ(Name(track, TransformTrackType), "jCamera");
        TreeBuilder lookup;
        const auto* scale = reinterpret_cast<const curve2*>(
            lookup.MemberAddress(const_cast<unsigned char*>(track), TransformTrackType, "ScaleShearCurve"));
        // Nine values make a 3x3 matrix for each knot. The sizes below rely on this, so the test
        // stops here if it differs.
        ASSERT_EQ(CurveGetDimension(*scale), 9);
        std::vector<float> knots(static_cast<std::size_t>(CurveGetKnotCount(*scale)));
        // Nine floats for each knot: 10 knots would need 90.
        std::vector<float> controls(knots.size() * 9);
        const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        CurveExtractKnotValues(*scale, 0, CurveGetKnotCount(*scale), knots.data(), controls.data(), identity);
        // The first value of the first knot is the x scale. An identity matrix would have 1 here,
        // so 24 can only come from the clip's own data.
        EXPECT_EQ(controls[0], 24.0f);
        Gr2Api::ReleaseFile(file);
    }
}
