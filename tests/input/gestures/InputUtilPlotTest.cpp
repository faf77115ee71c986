/*
 * Checks the debug plots of motion samples by looking at what reaches the Direct3D device. Samples
 * are added to an InputUtil, a plot is drawn, and the draw calls are counted as bars, with the
 * last bar's corner and colour read from the vertex buffer. The fixture keeps a scene open around
 * the test body, and ClearCalls starts a new count, so it has to come before each drawing that is
 * counted separately.
 */
#include "input/gestures/InputUtil.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/immediate/ImmediateVertex.h"
#include "tests/render/device/DeviceFixture.h"
#include "tests/render/immediate/ImmediateDrawing.h"

#include <gmock/gmock.h>

#include <memory>


namespace
{
// Fills in only the velocity and marks the sample as valid by hand.
MotionSample Moving(const Vector3& velocity)
{
    MotionSample sample;
    sample.valid = true;
    sample.velocity = velocity;
    return sample;
}
} // namespace

// Plots go through the immediate renderer: each bar is one draw from user memory in the call log.
class InputUtilPlotTest : public DeviceFixture
{
protected:
    InputUtilPlotTest()
    {
        Open();
        m_drawing = std::make_unique<ImmediateDrawing>();
        Device().BeginScene();
        // Opening the device and the scene makes calls of its own, so the log is emptied last.
        ClearCalls();
    }

    ~InputUtilPlotTest() override
    {
        // The scene is closed before the drawing support goes, and both happen while the base
        // fixture still exists, since its destructor runs after this one.
        Device().EndScene();
        m_drawing.reset();
    }

    static std::size_t Bars() { return Calls("IDirect3DDevice9::DrawPrimitiveUP").size(); }

    // The last bar's top left corner and colour (0xAARRGGBB).
    static std::tuple<float, float, std::uint32_t> LastBar()
    {
        const auto* vertices = static_cast<const ColorVertex*>(ImmediatePrimitive::GetVertices());
        // Direct3D 9 puts pixel centres on whole coordinates, so the vertices lie half a pixel up
        // and left; adding 0.5 gives the plot's own coordinates back.
        return {vertices[0].x + 0.5f, vertices[0].y + 0.5f, vertices[0].colour};
    }

    std::unique_ptr<InputUtil> m_util = std::make_unique<InputUtil>();
    std::unique_ptr<ImmediateDrawing> m_drawing;
};

TEST_F(InputUtilPlotTest, HistoryBarsStandOnTheMiddleLineScaledAndClampedToThePlot)
{
    m_util->AddSample(2, Moving({0.0f, 2.0f, 0.0f}));
    m_util->AddSample(2, Moving({-1.0f, 0.0f, 0.0f}));
    m_util->SetScale(2.0f);
    m_util->DrawHistoryPlot(2, InputUtil::SampleVector::Velocity, 10.0f, 10.0f);
    // Only components other than 0 make bars; the older sample comes last, three bar widths further left.
    ASSERT_EQ(Bars(), 2u);
    const auto [x, y, colour] = LastBar();
    // The right edge at 110, minus two samples of three bars each, plus one bar for y: 105.
    EXPECT_FLOAT_EQ(x, 10.0f + 100.0f - 6.0f + 1.0f) << "its y bar, the second of three";
    EXPECT_FLOAT_EQ(y, 10.0f + 25.0f - 4.0f) << "up from the middle by 2 x scale 2";
    EXPECT_EQ(colour, 0xFF00FF00u);

    ClearCalls();
    m_util->AddSample(2, Moving({0.0f, 0.0f, -1000.0f}));
    // At three pixels wide, the two older samples no longer fit, so just the z bar of the newest
    // is drawn.
    m_util->SetPlotSize({3.0f, 50.0f}); // room for the newest sample only
    m_util->DrawHistoryPlot(2, InputUtil::SampleVector::Velocity, 0.0f, 0.0f);
    ASSERT_EQ(Bars(), 1u);
    const auto [zx, zy, zColour] = LastBar();
    EXPECT_FLOAT_EQ(zx, 2.0f);
    EXPECT_FLOAT_EQ(zy, 25.0f) << "a negative value hangs from the middle line";
    // Vertex 2 is on the bar's lower edge. Unclamped, the bar would reach 2000 pixels down; the
    // plot ends at 50.
    EXPECT_FLOAT_EQ(static_cast<const ColorVertex*>(ImmediatePrimitive::GetVertices())[2].y + 0.5f, 50.0f)
        << "cut at the plot's edge";
    EXPECT_EQ(zColour, 0xFF0000FFu);
}

TEST_F(InputUtilPlotTest, CountersShowHowOftenEachSlotWasWritten)
{
    // Write n goes to slot n modulo the length, so the last two writes reach slots 1 and 2 a
    // second time, and slot 3 keeps its single write.
    for (int i = 0; i < InputUtil::HISTORY_LENGTH + 2; ++i)
        m_util->AddSample(0, Moving({1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(m_util->GetWriteCount(0, 2), 2) << "the newest slot, written on both rounds";
    EXPECT_EQ(m_util->GetWriteCount(0, 3), 1);
    // A slot just past the ring and a controller just past the last both count as never written.
    EXPECT_EQ(m_util->GetWriteCount(0, InputUtil::HISTORY_LENGTH), 0);
    EXPECT_EQ(m_util->GetWriteCount(4, 0), 0);

    m_util->DrawCounterPlot(0, 0.0f, 0.0f);
    EXPECT_EQ(Bars(), 100u) << "one bar a pixel across the 100 pixel plot";
    const auto [x, y, colour] = LastBar();
    // Bars are drawn from right to left, so the last one stands at the left edge, one pixel high
    // for a slot written once.
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 50.0f - 1.0f);
    EXPECT_EQ(colour, 0xFFFFFFFFu);
}

TEST_F(InputUtilPlotTest, DrawPlotsWhatTheFlagsAskForPerControllerWithSamples)
{
    m_util->AddSample(1, Moving({1.0f, 1.0f, 1.0f}));
    m_util->Draw();
    EXPECT_EQ(Bars(), 0u) << "no plots at the start";

    m_util->SetFlags(InputUtil::PLOT_HISTORY | InputUtil::PLOT_COUNTERS);
    m_util->Draw();
    // A slot that was never written makes no bar, so a single sample gives a single counter bar.
    EXPECT_EQ(Bars(), 4u) << "three history bars and one counter bar, for controller 1 only";
    const auto [x, y, colour] = LastBar();
    // The history starts at 10 and is 100 wide, a gap of 10 follows, and the newest slot takes the
    // last pixel: 219.
    EXPECT_FLOAT_EQ(x, 10.0f + 100.0f + 10.0f + 99.0f) << "the counter plot stands right of the history";
    EXPECT_FLOAT_EQ(y, 10.0f + 50.0f - 1.0f);
    EXPECT_EQ(colour, 0xFFFFFFFFu);
}
