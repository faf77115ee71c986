// Writes the seed corpus of the controlled-animation fuzz target into the folder named on the command line:
// play settings (plain, mirrored with masks and scaled errors, endless and backwards with each root-motion
// mode) followed by model files written by the model-file writer in every layout the reader meets. The
// files hold walks for the fuzz character's bones: linear and cubic splines, constants, keyframes and
// identity curves, level-of-detail errors, fixed loop motion with a loop translation or a periodic loop,
// sampled root deltas, and a clip that loops by its default count.
#include "animation/curves/CurveFormatId.h"
#include "fuzz/SeedCorpus.h"
#include "fuzz/animation/ControlledAnimationFuzzInput.h"
#include "tests/support/animation/AnimationFileFixture.h"
#include "tests/support/animation/AnimationRecordFixture.h"

#include <string>
#include <vector>

using namespace anim;

using namespace animation_fixtures;
using namespace controlled_animation_fuzzing;

namespace
{
constexpr std::int32_t FixedLoopFlag = 1 << 0;
constexpr std::int32_t SampledRootDeltaFlag = 1 << 2;

// One file: a walk whose root moves by fixed loop motion, a turn whose root is sampled, a cubic wave.
unsigned char* WalkFile(AnimationRecordFixture& records)
{
    using namespace CurveFormatId;
    const std::vector<float> knots = {0, 0.5f, 1, 1.5f, 2};
    track_group* walk = records.Group(
        "Fuzzer",
        {{"Root", records.Position(knots, {0, 0, 0, 0.5f, 0, 0, 1, 0, 0, 1.5f, 0, 0, 2, 0, 0})},
         {"Spine", nullptr, records.Orientation({0, 1, 2}, {0, 0, 0, 1, 0, 0.6f, 0, 0.8f, 0, 0, 0, -1})},
         {"LeftArm", records.Position({0}, {1, 0.2f, 0}), records.Orientation({0}, {0, 0, 0.6f, 0.8f})},
         {"RightHand", nullptr, nullptr, records.ScaleShear({0, 2}, {1, 0, 0, 0, 1, 0, 0, 0, 1, 2, 0, 0, 0, 1, 0, 0, 0, 1})}},
        FixedLoopFlag, {0, 0.5f, 0, 1});
    records.LoopTranslation(walk, 2, 0, 0);
    track_group* circle = records.Group("Fuzzer", {{"Root", records.Position({0}, {0, 0, 0})}}, FixedLoopFlag);
    records.PeriodicLoop(circle, {1, 0.5f, 0.25f, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    track_group* turn = records.Group(
        "Fuzzer",
        {{"Root", records.Position({0, 1}, {0, 0, 0, 0, 0, 3}), records.Orientation({0, 1}, {0, 0, 0, 1, 0, 0.6f, 0, 0.8f})},
         {"LeftHand", records.Curve(DaKeyframes32f, 0, 3, {}, {0, 0, 0, 1, 1, 1, 2, 2, 2})}},
        SampledRootDeltaFlag);
    track_group* wave = records.Group(
        "Fuzzer",
        {{"RightArm", records.Curve(DaK32fC32f, 3, 3, {0, 0.25f, 0.5f, 0.75f, 1},
                                    {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0})},
         {"Spine", records.Identity(), records.Identity(), records.Identity()}});
    animation* walking = records.Animation("Walk", {walk, circle}, 2.0f, 1.0f / 30.0f);
    animation* turning = records.Animation("Turn", {turn, wave}, 1.0f, 0.5f);
    records.DefaultLoops(turning, 1, 3);
    return records.FileRoot({}, {}, {walking, turning});
}
} // namespace

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    const std::uint8_t settings[] = {
        0,
        SettingsFlag::Mirror | SettingsFlag::BoneMask | SettingsFlag::TrackMask | SettingsFlag::ScaleErrors,
        SettingsFlag::Endless | (1 << SettingsFlag::RootModeShift),
        SettingsFlag::Endless | SettingsFlag::Backwards | (2 << SettingsFlag::RootModeShift),
        SettingsFlag::Mirror | (2 << SettingsFlag::RootModeShift),
    };
    AnimationRecordFixture records;
    unsigned char* root = WalkFile(records);
    bool written = true;
    for (const AnimationFileFormat& format : AnimationFileFormats)
        for (const std::uint8_t flags : settings)
        {
            std::vector<std::uint8_t> bytes = SettingsBytes(flags);
            const std::vector<std::uint8_t> file = WriteAnimationFile(format, root);
            bytes.insert(bytes.end(), file.begin(), file.end());
            const std::string name = std::string(folder) + "/walk-" + format.name + "-" + std::to_string(flags);
            written = WriteSeedFile(name, bytes.data(), bytes.size()) && written;
        }
    return written ? 0 : 1;
}
