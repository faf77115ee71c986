/*
 * Runs TabletInputPc against a fake Wintab library. A test installs a tablet, loads the library,
 * queues packets and sends the message that carries each packet's serial number. The results are
 * read as input ids through the default mapper, or from the tablet itself for the position. Load
 * has to succeed before packets count, and Unload takes back the context, the library and the
 * overrides.
 */
#include "input/InputController.h"
#include "input/devices/TabletInputPc.h"
#include "input/mappers/InputIds.h"
#include "input/mappers/InputMapperDefault.h"
#include "platform/input/DynamicLibrary.h"
#include "platform/input/FakeWintab.h"
#include "platform/windows/Window.h"
#include "tests/input/InputTestEnvironment.h"

#include <numbers>

namespace
{
class TabletInputTest : public InputTest
{
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        InputController::GetInstance()->RegisterInputMapper("default", new InputMapperDefault());
    }

    static float Value(std::uint32_t id) { return InputController::GetInstance()->GetValue(id, 0, 0); }

    void Send(std::uint32_t message, WPARAM serial) { tablet.OnWindowMessage(&window, message, serial, 0); }

    Window window{800, 600};
    TabletInputPc& tablet = *TabletInputPc::GetInstance();
};
} // namespace

TEST_F(TabletInputTest, WithoutTheLibraryOrATabletTheTabletStaysOff)
{
    // The base reset uninstalled the fake library, so there is nothing to load.
    EXPECT_FALSE(tablet.Load(&window, nullptr));
    Send(WT_PACKET, 0);
    RunFrame(0.016f);
    EXPECT_EQ(Value(InputIds::TABLET_PRESSURE), 0.0f);

    FakeWintab::Tablet absent;
    // Now the library loads but has no tablet to offer, so Load has to undo its own loading before
    // it fails.
    absent.present = false;
    FakeWintab::Install(absent);
    EXPECT_FALSE(tablet.Load(&window, nullptr));
    EXPECT_EQ(DynamicLibraryStandIn::GetLoadCount("Wintab32"), 0) << "the library is freed again";
}

TEST_F(TabletInputTest, PacketsGivePositionPressureOrientationAndEraser)
{
    FakeWintab::Tablet device;
    // Wintab gives axis resolutions in 16.16 fixed point, so the whole number goes in the upper
    // half.
    device.orientation[0].axResolution = 3600u << 16; // units per turn
    device.orientation[1].axResolution = 0;             // missing: one unit per radian
    FakeWintab::Install(device);
    ASSERT_TRUE(tablet.Load(&window, nullptr));

    const LOGCONTEXTA& context = FakeWintab::GetOpenedContext();
    EXPECT_EQ(context.lcPktData, 0x35C2u | device.expressKeyMask | device.touchStripMask);
    // The express key and touch strip bits belong to the packet data only and stay out of the move
    // mask.
    EXPECT_EQ(context.lcMoveMask, 0x35C2u);
    EXPECT_EQ(context.lcOutExtX, 1920) << "the screen, not the 800 x 600 window";
    // The negative height turns the axis round, as tablet y grows upwards and screen y downwards.
    EXPECT_EQ(context.lcOutExtY, -1080);
    EXPECT_NE(context.lcOptions & CXO_MESSAGES, 0u);
    EXPECT_EQ(FakeWintab::GetContextWindow(), &window);

    PACKET packet;
    packet.pkX = 5000;
    packet.pkY = 10000; // the top of the tablet
    packet.pkNormalPressure = 512;
    packet.pkButtons = 0x2;
    packet.pkStatus = TPS_INVERT;
    packet.pkOrientation.orAzimuth = 900;
    packet.pkOrientation.orAltitude = 2;
    Send(WT_PACKET, FakeWintab::QueuePacket(packet));
    RunFrame(0.016f);
    // The tablet is 10000 units wide, so 5000 gives 5000 / 10000 of 1920 = 960.
    EXPECT_EQ(tablet.GetX(), 960.0f) << "the middle of the screen";
    EXPECT_EQ(tablet.GetY(), 0.0f) << "y grows downwards";
    EXPECT_EQ(Value(InputIds::TABLET_PRESSURE), 512.0f);
    // 900 of 3600 units are a quarter turn, pi / 2. The altitude has no resolution, so its 2 units
    // are taken as 2 radians.
    EXPECT_NEAR(Value(InputIds::TABLET_AZIMUTH), std::numbers::pi / 2.0, 1e-5);
    EXPECT_EQ(Value(InputIds::TABLET_ALTITUDE), 2.0f);
    EXPECT_EQ(Value(InputIds::TABLET_ERASER), 1.0f);
    EXPECT_EQ(Value(InputIds::TABLET_BUTTON_0), 0.0f);
    // Buttons are bits: 0x2 is bit 1, so button 1 is down and button 0 is not.
    EXPECT_EQ(Value(InputIds::TABLET_BUTTON_0 + 1), 1.0f);

    packet.pkX = 6000;
    packet.pkY = 9000;
    Send(WT_PACKET, FakeWintab::QueuePacket(packet));
    RunFrame(0.016f);
    // 1000 units to the right are a tenth of 1920, 192 pixels. 1000 units down the tablet are a
    // tenth of 1080, and 108 is positive because y is turned round.
    EXPECT_EQ(Value(InputIds::TABLET_DELTA_X), 192.0f);
    EXPECT_EQ(Value(InputIds::TABLET_DELTA_Y), 108.0f);

    tablet.Unload();
    EXPECT_EQ(FakeWintab::GetContext(), nullptr);
    EXPECT_EQ(DynamicLibraryStandIn::GetLoadCount("Wintab32"), 0);
    EXPECT_EQ(Value(InputIds::TABLET_PRESSURE), 0.0f);
}

TEST_F(TabletInputTest, ExpressKeysAndTouchStrips)
{
    FakeWintab::Install(FakeWintab::Tablet{});
    ASSERT_TRUE(tablet.Load(&window, nullptr));
    EXPECT_EQ(tablet.GetExpressKeyCount(), 4);
    EXPECT_EQ(tablet.GetTouchStripCount(), 2);
    EXPECT_TRUE(tablet.EnableExpressKey(3));
    // The four keys are numbered 0 to 3, so 4 is refused.
    EXPECT_FALSE(tablet.EnableExpressKey(4));
    EXPECT_TRUE(tablet.EnableTouchStrip(0));
    EXPECT_TRUE(FakeWintab::IsOverridden(WTX_EXPKEYS2, 3));
    EXPECT_TRUE(FakeWintab::IsOverridden(WTX_TOUCHSTRIP, 0));

    PACKETEXT key;
    key.pkExtension = WTX_EXPKEYS2;
    key.pkExpKeys.nControl = 3;
    key.pkExpKeys.nState = 1;
    Send(WT_PACKETEXT, FakeWintab::QueueExtensionPacket(key));
    PACKETEXT strip;
    strip.pkExtension = WTX_TOUCHSTRIP;
    strip.pkTouchStrip.nPosition = 7;
    Send(WT_PACKETEXT, FakeWintab::QueueExtensionPacket(strip));
    // No frame has run since the packets were sent: extension packets take effect with their
    // message, not at the next Update.
    EXPECT_EQ(Value(InputIds::TABLET_EXPRESS_KEY_0 + 3), 1.0f);
    EXPECT_EQ(Value(InputIds::TABLET_EXPRESS_KEY_0), 0.0f);
    EXPECT_EQ(Value(InputIds::TABLET_TOUCH_STRIP), 7.0f);

    // The same packet with state 0 is the release, and it too counts at once.
    key.pkExpKeys.nState = 0;
    Send(WT_PACKETEXT, FakeWintab::QueueExtensionPacket(key));
    EXPECT_EQ(Value(InputIds::TABLET_EXPRESS_KEY_0 + 3), 0.0f);

    tablet.Unload();
    // Unload also ends the override of the key that was enabled above.
    EXPECT_FALSE(FakeWintab::IsOverridden(WTX_EXPKEYS2, 3));
}
