/*
 * Checks that ValidateCurve refuses damaged curves with one logged reason, and that
 * CurveOrIdentity then supplies an identity curve in their place. A table pairs each kind of
 * damage with its reason, and every row runs on a fresh raw curve, once without a
 * CurveDefinitionMemo and once with one filled by sound curves. A second test holds the opposite:
 * unusual but sound curves pass silently and are used as they are.
 */
#include "animation/curves/CurveDefinitionMemo.h"
#include "animation/curves/CurveOperations.h"
#include "animation/curves/CurveValidation.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/support/animation/CurveFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

using namespace anim;
using namespace modelfile;

using namespace curve_fixtures;

namespace
{
// Short names for the formats the table damages most often; each stands for a format number, not
// for an array.
constexpr std::int32_t Knots = CurveFormatId::DaK32fC32f;
constexpr std::int32_t Keyframes = CurveFormatId::DaKeyframes32f;
constexpr std::int32_t Vectors = CurveFormatId::DaK16uC16u;
constexpr std::int32_t Quaternions = CurveFormatId::D4nK16uC15u;
} // namespace

// Damaged curves as a file could bring them: each is refused with its reason and counts as identity.
TEST(CurveValidation, DamagedCurvesAreRefusedAndCountAsIdentity)
{
    const struct
    {
        const char* what;
        std::int32_t format;
        std::function<void(RawCurve&)> damage;
        // The fixed ending about identity is appended where the log is compared, so it is left out
        // here.
        const char* reason;
    } cases[] = {
        {"a Format byte outside the table", CurveFormatId::DaIdentity,
         [](RawCurve& c) { c.Field<std::uint8_t>(CurveFormatByteOffset, 19); },
         "Curve format byte lies outside the format table"},
        {"another format's definition", Knots,
         [](RawCurve& c) { c.Definition(CurveFormatDefinition(CurveFormatId::DaIdentity)); },
         "Curve data type does not match its format DaK32fC32f"},
        {"a negative count", Knots, [](RawCurve& c) { c.Count(FirstArray(Knots), -1); },
         "Curve arrays do not fit its format DaK32fC32f"},
        {"a count without elements", Knots, [](RawCurve& c) { c.Count(SecondArray(Knots), 3); },
         "Curve arrays do not fit its format DaK32fC32f"},
        {"controls that are no whole number of vectors", Knots,
         [](RawCurve& c) {
             // Three controls cannot be shared out evenly over two knots, so no dimension fits.
             c.Array(FirstArray(Knots), std::vector<float>{0, 1})
                 .Array(SecondArray(Knots), std::vector<float>{1, 2, 3});
         },
         "Curve arrays do not fit its format DaK32fC32f"},
        {"keyframes of Dimension 0 with controls", Keyframes,
         [](RawCurve& c) {
             // The Dimension field is left untouched here. With Dimension 0 no number of keyframes
             // can account for the two controls, whereas the same curve without controls is sound.
             c.Array(FirstArray(Keyframes), std::vector<float>{1, 2});
         },
         "Curve arrays do not fit its format DaKeyframes32f"},
        {"keyframes of a negative Dimension", Keyframes,
         [](RawCurve& c) {
             // Divisibility alone would not catch this one: 2 % -2 is 0 in C++, and the quotient
             // would be -1 keyframes. The sign has to be checked.
             c.Field<std::int16_t>(CurveField::Short, -2).Array(FirstArray(Keyframes), std::vector<float>{1, 2});
         },
         "Curve arrays do not fit its format DaKeyframes32f"},
        {"an identity of negative Dimension", CurveFormatId::DaIdentity,
         [](RawCurve& c) { c.Field<std::int16_t>(CurveField::Short, -1); },
         "Curve arrays do not fit its format DaIdentity"},
        {"an odd count of scales and offsets", Vectors,
         [](RawCurve& c)
         {
             // Every dimension needs one scale and one offset, so the count of this array has to
             // be even.
             c.Array(FirstArray(Vectors), std::vector<float>{1, 1, 0})
                 .Array(SecondArray(Vectors), std::vector<std::uint16_t>{0, 0});
         },
         "Curve arrays do not fit its format DaK16uC16u"},
        {"words that are no whole number of knots", Vectors,
         [](RawCurve& c)
         {
             // One scale and one offset mean one dimension, so a knot takes two words, one for
             // itself and one for its control. Three words are one and a half knots.
             c.Array(FirstArray(Vectors), std::vector<float>{1, 0})
                 .Array(SecondArray(Vectors), std::vector<std::uint16_t>{0, 1, 2});
         },
         "Curve arrays do not fit its format DaK16uC16u"},
        {"quaternion words that are no whole number of knots", Quaternions,
         [](RawCurve& c) { c.Array(FirstArray(Quaternions), std::vector<std::uint16_t>(7, 0)); },
         "Curve arrays do not fit its format D4nK16uC15u"},
    };
    // Also where a memo knows the formats' own definitions from sound curves validated before.
    for (const bool memorised : {false, true})
        for (const auto& row : cases)
        {
            // Being optional, the memo exists just in the second round and ends with each row, so
            // no row sees definitions remembered by another.
            std::optional<CurveDefinitionMemo> memo;
            if (memorised)
            {
                memo.emplace();
                // Knots and DaIdentity are validated for every row because one row puts the
                // DaIdentity definition on a Knots curve. The memo then knows both definitions,
                // and the mismatch must still be found.
                for (const std::int32_t format : {row.format, Knots, CurveFormatId::DaIdentity})
                    EXPECT_TRUE(ValidateCurve(*MakeSampleCurve(format, 3)));
            }
            RawCurve curve(row.format);
            row.damage(curve);
            // Capturing starts after the sound curves have been validated, so the expected list
            // holds the damaged curve's message alone.
            CapturedRuntimeLog log;
            EXPECT_FALSE(ValidateCurve(curve.Curve())) << row.what;
            EXPECT_EQ(log.Messages(), std::vector<std::string>{std::string(row.reason) + " - the curve counts as identity"})
                << row.what;
            const curve2& used = CurveOrIdentity(curve.Curve());
            // A different address shows that the damaged curve itself is not handed back.
            EXPECT_NE(&used, &curve.Curve()) << row.what;
            EXPECT_TRUE(CurveIsIdentity(used)) << row.what;
            EXPECT_EQ(CurveGetKnotCount(used), 0) << row.what;
        }
    CapturedRuntimeLog log;
    EXPECT_FALSE(ValidateCurve(curve2{}));
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Curve has no data - the curve counts as identity"});
}

TEST(CurveValidation, SoundCurvesPassUnchanged)
{
    RawCurve keyframeControls(Knots);
    // Controls without any knots are sound in this format, unlike the refused row with two knots
    // and three controls.
    keyframeControls.Array(SecondArray(Knots), std::vector<float>{1, 2, 3});
    RawCurve emptyKeyframes(Keyframes);
    const CurvePointer quaternions = MakeSampleCurve(Quaternions, 3);
    for (const curve2* curve : {&keyframeControls.Curve(), &emptyKeyframes.Curve(), quaternions.get()})
    {
        CapturedRuntimeLog log;
        EXPECT_TRUE(ValidateCurve(*curve));
        // The address is compared, so a sound curve must be returned itself and not as an equal
        // copy.
        EXPECT_EQ(&CurveOrIdentity(*curve), curve);
        EXPECT_TRUE(log.Messages().empty());
    }
}
