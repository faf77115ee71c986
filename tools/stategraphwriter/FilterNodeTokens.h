#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "modelfile/types/TransformRecord.h"

class StateGraphTokenBuilder;

// Tokens of the node kinds that filter what flows through a graph, for StateGraphTokenBuilder graphs,
// each with its kind's default values unless given and the edges a fresh node of the kind has: event
// renamers and mixers, time shifts, time selects and selections, pose storage, mirrors, LOD protection,
// constant velocity, and the two inverse-kinematics kinds.
//
//   unsigned char* renamer = AddEventRenamerToken(graph, {"Step", "Footstep"});
//   unsigned char* mirror = AddMirrorToken(graph, 0, {"Left", "Right"});
//   graph.LinkInput(mirror, 0, source, 0);

unsigned char* AddEventRenamerToken(StateGraphTokenBuilder& graph, const std::vector<std::string>& renames);
unsigned char* AddEventMixerToken(StateGraphTokenBuilder& graph);

unsigned char* AddTimeShiftToken(StateGraphTokenBuilder& graph);
unsigned char* AddTimeSelectToken(StateGraphTokenBuilder& graph, bool timeIsUnitRelative);
// A selection with its parameter input and that many pose inputs.
unsigned char* AddSelectionToken(StateGraphTokenBuilder& graph, std::int32_t poseInputs);

// A pose storage with the stored transforms of the first bones (none: no stored pose), each stored with
// that weight, and the stored pose's fill threshold.
unsigned char* AddPoseStorageToken(StateGraphTokenBuilder& graph, const std::vector<modelfile::gr2_transform>& stored = {},
                                   float weight = 1.0f, float fillThreshold = 0.2f);
// NameSwaps in pairs of prefixes.
unsigned char* AddMirrorToken(StateGraphTokenBuilder& graph, std::int32_t mirrorAxis, const std::vector<std::string>& nameSwaps);
unsigned char* AddLodProtectToken(StateGraphTokenBuilder& graph);
unsigned char* AddConstantVelocityToken(StateGraphTokenBuilder& graph, const std::array<float, 3>& axis, float speed);

struct TwoBoneIKSpec
{
    std::string foot;
    std::string knee;
    std::string hip;
    std::int32_t kneePlane = 0;
    std::array<float, 3> target = {0.0f, 0.0f, 10.0f};
};

struct AimAtIKSpec
{
    std::string head;
    std::string firstActive;
    std::string lastActive;
    std::int32_t aimAxis = 1;
    std::int32_t earAxis = 0;
    std::int32_t groundNormal = 2;
    std::array<float, 3> target = {0.0f, 0.0f, 10.0f};
};

unsigned char* AddTwoBoneIKToken(StateGraphTokenBuilder& graph, const TwoBoneIKSpec& description);
unsigned char* AddAimAtIKToken(StateGraphTokenBuilder& graph, const AimAtIKSpec& description);
