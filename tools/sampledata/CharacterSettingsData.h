#pragma once

class SampleFolder;

// The settings shared by the characters of one model and outfit, one cast file per model and variation
// the game loads, beside the model: "[CHARP]/Marvik/Marvik.xml", "[CHARP]/Tamo/Tamo.xml", the contestants' first
// outfits "[CHARP]/<id>/<id>.xml" (the main menu's "SchoolTeacher", "StrongGuy", "HippyGirl", "Beau",
// "HipGuy"), the contestant "[CHARP]/HippyGirl/HippyGirlVariation0.xml" to "Variation2", the first-person arms
// "[CHARP]/ArmsFemale/ArmsFemaleDark.xml", "ArmsFemaleDefault.xml" and "[CHARP]/ArmsMale/ArmsMaleDefault.xml",
// the money bag "[CHARP]/Props/MoneyBag/MoneyBag.xml" and the sample character's
// "[CHARP]/SchoolTeacher/SchoolTeacherVariation0.xml". Each holds the cast "Characters/<file name>" with
// the members "CharacterShadow" (offset, scale and intensity of the blob shadow) and "ChinWagData"
// (intensity and speed of talking), none at its default.
bool WriteCharacterSettingsData(const SampleFolder& folder);
