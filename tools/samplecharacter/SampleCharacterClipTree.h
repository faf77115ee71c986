#pragma once

class CharacterTreeWriter;

// The sample character's clips made in the writer's tree, in order, under a file root of their own (the
// root of its animation file), for writing the file and for signing it in the graph's animation set.
//
//   CharacterTreeWriter records;
//   unsigned char* root = AddSampleCharacterClipRoot(records);
unsigned char* AddSampleCharacterClipRoot(CharacterTreeWriter& records);
// The selection clips "selectEnter" (1 s), "selectIdle" (2 s) and "selected" (1.5 s), in that order,
// under a file root.
unsigned char* AddSampleSelectClipRoot(CharacterTreeWriter& records);
