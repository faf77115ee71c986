#pragma once

#include "foundation/math/Matrix4.h"

#include <cstdint>

class Character;

// Reading one bone of a character: its index in the character's skeleton by name, and its matrix in the
// character's last world pose (model space). Every step checks what it reads: a missing character,
// animator or world pose, a bone index of -1 and an index past the pose's bones (an index found on one
// model and used on another) all answer "no bone" instead of reading. BoneOrOrigin is the form a game
// draws with: the model's origin stands in for a bone it cannot read, and the first such miss is logged
// as a data problem in the game's own words.
//
//   const std::int32_t head = FindCharacterBone(&model, "bjHead");
//   Matrix4 matrix;
//   if (CharacterBoneMatrix(&model, head, matrix)) ...
//   const Vector3 tip = m_bones.Matrix(match, flameBone, "Game: the match has no bone %s\n", "bjFlame").GetTranslation();
//
// Main thread.

// The bone's index in the character's skeleton; -1 without a character, without its animator (not
// loaded) or when the skeleton has no bone of that name.
std::int32_t FindCharacterBone(const Character* character, const char* name);

// True when the character's last world pose holds the bone.
bool HasCharacterBone(const Character* character, std::int32_t bone);

// The bone's matrix in the character's last world pose and true; the identity and false when the pose
// does not hold the bone.
bool CharacterBoneMatrix(const Character* character, std::int32_t bone, Matrix4& out);

// A bone's matrix, or the model's origin (the identity) for a bone that cannot be read; the first miss
// logs the message (a LogDataProblem format and its arguments), later ones of the same owner are quiet.
class BoneOrOrigin
{
public:
    Matrix4 Matrix(const Character* character, std::int32_t bone, const char* format, ...);

private:
    bool m_warningGiven = false;
};
