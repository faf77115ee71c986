#pragma once

class SampleFolder;

// The sample character of the sample data (tools/samplecharacter): its skinned model
// "[CHARP]/SchoolTeacher/SchoolTeacher.gr2", its graph "[CHARP]/Animation/SchoolTeacher/General/
// SchoolTeacherGeneral.gsf" and the animation file "SchoolTeacherGeneral.gr2" beside the graph.
bool WriteCharacterData(const SampleFolder& folder);
