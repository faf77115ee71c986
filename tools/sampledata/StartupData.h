/*
 * Declares the writer of the start-up screens and holds, as one string, the settings text it
 * writes. The text has two casts: "Startup", whose one member carries the blend time, and
 * "Startup/Screens" with four screens. StartupData.cpp writes the string unchanged and then draws
 * the pictures, among them the Studio_diff.tga that the "Studio" screen names, so that path and
 * the file name there have to change together.
 */
#pragma once

class SampleFolder;

// The start-up screens: "DvdPc/Common/Startup/StartupSettings.xml" (the blend time; a colour screen of
// half a second, a picture, a screen hidden on PC and the game logo last), the picture, the subtitle in
// "DvdPc/Common/Startup" and the start prompt in "DvdPc/Pc/Startup".
bool WriteStartupData(const SampleFolder& folder);

namespace StartupData
{
// The XML declaration follows the opening bracket directly because XML allows nothing before it,
// not even a line break. The screens carry the indices 1, 2, 3 and 10, so the logo stays last even
// if screens 4 to 9 are added. "ConsoleNotice" is the one with "Show on PC" 0, and "Studio" the
// one with a resource path. Each new screen needs its own Member_ number and index.
constexpr const char* SETTINGS = R"(<?xml version="1.0" encoding="utf-8"?>
<Root><Section id="Cast"><Section id="CastManager">
<Section id="Cast_0"><T id="Name" val="Startup"/><I id="CastType" val="0"/><Section id="Cast"><Section id="Startup">
<Section id="Member_0"><T id="Name" val="StartupState"/><T id="Type" val="StartupState"/><I id="MemberType" val="0"/>
<Section id="Object"><Float id="Blend time" val="0.5"/></Section></Section>
</Section></Section></Section>
<Section id="Cast_1"><T id="Name" val="Startup/Screens"/><I id="CastType" val="1"/><Section id="Cast"><Section id="Screens">
<Section id="Member_0"><T id="Name" val="Publisher"/><T id="Type" val="StartupScreen"/><I id="MemberType" val="1"/>
<Section id="Object"><Int32 id="Index" val="1"/><UInt32 id="Screen type" val="3"/><String id="Resource path" val=""/><Color id="Color" r="0.1" g="0.2" b="0.6" a="1"/><Float id="Display duration" val="0.5"/><Bool id="Skippable" val="1"/><Bool id="Show on PC" val="1"/><Bool id="Show on Ps3" val="1"/><Bool id="Show on Wii" val="1"/><Bool id="Show on 3DS" val="1"/></Section></Section>
<Section id="Member_1"><T id="Name" val="Studio"/><T id="Type" val="StartupScreen"/><I id="MemberType" val="1"/>
<Section id="Object"><Int32 id="Index" val="2"/><UInt32 id="Screen type" val="0"/><String id="Resource path" val="[CP]/Startup/Studio_diff.tga"/><Color id="Color" r="1" g="1" b="1" a="1"/><Float id="Display duration" val="1"/><Bool id="Skippable" val="1"/><Bool id="Show on PC" val="1"/><Bool id="Show on Ps3" val="1"/><Bool id="Show on Wii" val="1"/><Bool id="Show on 3DS" val="1"/></Section></Section>
<Section id="Member_2"><T id="Name" val="ConsoleNotice"/><T id="Type" val="StartupScreen"/><I id="MemberType" val="1"/>
<Section id="Object"><Int32 id="Index" val="3"/><UInt32 id="Screen type" val="3"/><String id="Resource path" val=""/><Color id="Color" r="1" g="0" b="0" a="1"/><Float id="Display duration" val="1"/><Bool id="Skippable" val="1"/><Bool id="Show on PC" val="0"/><Bool id="Show on Ps3" val="1"/><Bool id="Show on Wii" val="1"/><Bool id="Show on 3DS" val="1"/></Section></Section>
<Section id="Member_3"><T id="Name" val="GameLogo"/><T id="Type" val="StartupScreen"/><I id="MemberType" val="1"/>
<Section id="Object"><Int32 id="Index" val="10"/><UInt32 id="Screen type" val="2"/><String id="Resource path" val=""/><Color id="Color" r="1" g="1" b="1" a="1"/><Float id="Display duration" val="0"/><Bool id="Skippable" val="1"/><Bool id="Show on PC" val="1"/><Bool id="Show on Ps3" val="1"/><Bool id="Show on Wii" val="1"/><Bool id="Show on 3DS" val="1"/></Section></Section>
</Section></Section></Section>
</Section></Section></Root>
)";
} // namespace StartupData
