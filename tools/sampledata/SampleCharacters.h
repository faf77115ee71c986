#pragma once

class SampleFolder;

// The characters of the sample data, written with the sample character's writers (tools/samplecharacter):
// the sample character's skinned model "[CHARP]/SchoolTeacher/SchoolTeacher.gr2", its graph
// "[CHARP]/Animation/SchoolTeacher/General/SchoolTeacherGeneral.gsf" and the animation file
// "SchoolTeacherGeneral.gr2" beside the graph; a model for every other character id over the same
// skeleton, each folder's "Skeleton.gr2" and the shared "[CHARP]/Skeleton.gr2"; the first-person arms
// "[CHARP]/ArmsMale/ArmsMale.gr2" and "[CHARP]/ArmsFemale/ArmsFemale.gr2"; the jaw clip
// "[CHARP]/Animation/Common/jawAnimation.gr2"; the generic clips in "[CHARP]/Animation/Tamo/Generic/"
// with a "Male" variant of "stand01"; test clips in "[CHARP]/Animation/Tamo/Test/"; the main menu's
// selection graphs "[CHARP]/Animation/Common/select<id>.gsf" of the five contestants with their shared
// animation file; and the default textures of every character and of the arms in "[CHARP]/<id>/Textures/".
bool WriteSampleCharacters(const SampleFolder& folder);
