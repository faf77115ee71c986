#pragma once

#include "tools/samplecharacter/CharacterTreeWriter.h"

#include <cstdint>
#include <string>
#include <vector>

// The sample character's skeleton: 61 bones, parents before children, every rest orientation the
// identity (so a bone's rest world position is the sum of its and its ancestors' rest positions). Y is
// up, the character faces +z and its left side is +x. Below the root "bjRoot": the pelvis, three spine
// bones, neck, head, jaw and eyes; per side a clavicle, upper arm, forearm (with a twist bone), hand and
// five fingers of three bones, and a thigh (with a twist bone), shin, foot and toe; last the centre of
// gravity "bjCOG".
//
//   const std::vector<CharacterBone>& bones = SampleCharacterBones();
//   std::vector<std::string> upper = SampleCharacterUpperBody();   // "bjSpine2" and everything below it

inline constexpr std::int32_t SampleCharacterBoneCount = 61;
// The centre of gravity below the root, at the pelvis; the last bone, carrying no part of the mesh.
inline constexpr const char* SampleCharacterCogBone = "bjCOG";
// The first bone of the upper body.
inline constexpr const char* SampleCharacterUpperBodyBone = "bjSpine2";

const std::vector<CharacterBone>& SampleCharacterBones();
// The upper-body bone and its descendants, in bone order.
std::vector<std::string> SampleCharacterUpperBody();
// Whether the bone is one of a finger's joints (the hand's box stands for the fingers in the mesh).
bool IsSampleCharacterFingerBone(const std::string& name);
// The index of the named bone, or -1.
std::int32_t SampleCharacterBoneIndex(const std::string& name);
// The bone's rest position in model space.
std::vector<float> SampleCharacterRestPosition(std::int32_t bone);
