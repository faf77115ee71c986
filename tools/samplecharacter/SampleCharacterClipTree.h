#pragma once

class CharacterTreeWriter;

// The sample character's clips made in the writer's tree, in order, under a file root of their own (the
// root of its animation file), for writing the file and for signing it in the graph's animation set.
//
//   CharacterTreeWriter records;
//   unsigned char* root = AddSampleCharacterClipRoot(records);
unsigned char* AddSampleCharacterClipRoot(CharacterTreeWriter& records);
