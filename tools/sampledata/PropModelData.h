#pragma once

#include "tools/samplecharacter/CharacterTreeWriter.h"

#include <cstdint>
#include <string>
#include <vector>

// The model file of a flat prop of the sample data (a card, a crossbow, a bolt): a skeleton of the bones
// (the first one the root) at their rest places, a model of that rig and, when a material is given, one
// quad mesh on the first bone lying in the x-z plane (half-width along x, half-length along z, normals
// up), bounded thickness high. Written in the layout the shipped data uses.
//
//   const std::vector<std::uint8_t> card = WritePropModel({"Card", {{"Root", -1, {}}}, "cardRed", 0.3f, 0.45f});
struct PropModelLayout
{
    std::string model;
    std::vector<CharacterBone> bones;
    // Null: the skeleton file alone.
    const char* material = nullptr;
    float halfWidth = 0.0f;
    float halfLength = 0.0f;
    float thickness = 0.01f;
};
std::vector<std::uint8_t> WritePropModel(const PropModelLayout& layout);

// The character data "<dataName>.xml" of a prop played as a character (a rubber band, a hand ball): its
// cast "Characters/<dataName>" with a shadow of intensity 0, so the prop casts none of its own.
std::string PropCharacterDataXml(const std::string& dataName);
// A clip of the name holding every bone still at its place (relative to its parent) for seconds.
std::vector<std::uint8_t> WritePropPoseClip(const char* model, const char* name, float seconds, const std::vector<CharacterBone>& bones);
// Several such clips in one file, in order (the clip file a prop's state graph names).
struct PropPoseClip
{
    std::string name;
    float seconds = 0.0f;
    std::vector<CharacterBone> bones;
};
std::vector<std::uint8_t> WritePropPoseClips(const char* model, const std::vector<PropPoseClip>& clips);
