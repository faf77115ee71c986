/*
 * Holds the HUD test controls as one string and declares the function that writes them together
 * with the other test data. Each control in the string first describes its movie's variables and
 * functions, then gives the values under ids equal to the variables' names, so renaming a variable
 * means changing both places.
 */
#pragma once

class SampleFolder;

// The developer states' data: the HUD test state's controls, "[CP]/TestData/HudTestState.xml" (two HUD
// movies of the sample data with variables of every type, an array and two functions), and the test data
// of the model test states below "[PP]/Common/TestData" (a profile picture and their two casts; the
// models come with the model data).
namespace TestData
{
// The counts must agree with the numbered sections: "Variable Count" 6 goes with Variable 0 to 5.
// The "Type" number goes with the element that holds the value: 1 with Bool, 2 with Int32, 3 with
// UInt32, 4 with Float, 5 and 6 with String. "counter" has type 0 and no value element. The array
// "marks" states three elements but lists only 0 and 2, so a reader meets a gap at element 1.
// "HudAngle.swf" also leaves out the z-order and the two callback and hotspot switches that the
// first control sets.
constexpr const char* HUD_TEST_CONTROLS = R"(<?xml version="1.0" encoding="utf-8"?>
<Root><Section id="Cast"><Section id="CastManager">
<Section id="Cast_0"><T id="Name" val="HudTestState/FlashFiles"/><I id="CastType" val="1"/>
<Section id="Cast"><Section id="FlashFiles">
<Section id="Member_0"><T id="Name" val="HudPlayerLeft.swf"/><T id="Type" val="HudTestControl"/><I id="MemberType" val="1"/>
<Section id="Object">
<String id="Flash file" val="[CP]/Gui/hud/HudPlayerLeft.swf"/>
<Section id="Variables">
<UInt32 id="Variable Count" val="6"/>
<Section id="Variable 0"><String id="Name" val="active"/><Bool id="Array?" val="0"/><Int32 id="Type" val="1"/></Section>
<Section id="Variable 1"><String id="Name" val="points"/><Bool id="Array?" val="0"/><Int32 id="Type" val="2"/></Section>
<Section id="Variable 2"><String id="Name" val="maxPoints"/><Bool id="Array?" val="0"/><Int32 id="Type" val="3"/></Section>
<Section id="Variable 3"><String id="Name" val="playerName"/><Bool id="Array?" val="0"/><Int32 id="Type" val="5"/></Section>
<Section id="Variable 4"><String id="Name" val="sideText"/><Bool id="Array?" val="0"/><Int32 id="Type" val="6"/></Section>
<Section id="Variable 5"><String id="Name" val="counter"/><Bool id="Array?" val="0"/><Int32 id="Type" val="0"/></Section>
</Section>
<Section id="Functions">
<UInt32 id="Function Count" val="2"/>
<Section id="Function 0"><String id="Function name" val="FadeOutBlip"/></Section>
<Section id="Function 1"><String id="Function name" val="highlightSideText"/></Section>
</Section>
<Bool id="Visible?" val="1"/>
<Int32 id="Z-Order" val="5"/>
<Bool id="Suppress Default Callbacks" val="1"/>
<Bool id="Register Hotspots" val="1"/>
<Bool id="active" val="1"/>
<Int32 id="points" val="12"/>
<UInt32 id="maxPoints" val="60"/>
<String id="playerName" val="Anna"/>
<String id="sideText" val="Hallo"/>
</Section></Section>
<Section id="Member_1"><T id="Name" val="HudAngle.swf"/><T id="Type" val="HudTestControl"/><I id="MemberType" val="1"/>
<Section id="Object">
<String id="Flash file" val="[CP]/Gui/hud/HudAngle.swf"/>
<Section id="Variables">
<UInt32 id="Variable Count" val="2"/>
<Section id="Variable 0"><String id="Name" val="angle"/><Bool id="Array?" val="0"/><Int32 id="Type" val="4"/></Section>
<Section id="Variable 1"><String id="Name" val="marks"/><Bool id="Array?" val="1"/><Int32 id="Type" val="2"/></Section>
</Section>
<Section id="Functions"><UInt32 id="Function Count" val="0"/></Section>
<Bool id="Visible?" val="1"/>
<Float id="angle" val="0.5"/>
<Section id="marks"><UInt32 id="Element Count" val="3"/><Int32 id="Element 0" val="1"/><Int32 id="Element 2" val="3"/></Section>
</Section></Section>
</Section></Section></Section>
</Section></Section></Root>
)";
} // namespace TestData

bool WriteTestData(const SampleFolder& folder);
