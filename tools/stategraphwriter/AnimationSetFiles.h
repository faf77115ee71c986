#pragma once

#include "tools/modelwriter/ContainerWriter.h"

#include <cstdint>
#include <string>
#include <vector>

// Animation files for the animation sets of state-graph tests, fuzz seeds and sample data: a model file
// holding a one-bone skeleton ("Root"), a model of that skeleton and animations of the given names (in
// order, without tracks), which is what binding a character's animation set reads of a file (the count
// and the names) and what a character instance needs of a model.
//
//   std::vector<std::uint8_t> walk = WriteAnimationSetFile({"Walk", "WalkFast"});

inline constexpr const char* AnimationSetFileModelName = "Character";
inline constexpr float AnimationSetFileClipSeconds = 1.0f;

std::vector<std::uint8_t> WriteAnimationSetFile(const std::vector<std::string>& animationNames,
                                                const ContainerWriterOptions& options = {});
