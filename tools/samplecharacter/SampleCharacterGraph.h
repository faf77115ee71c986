#pragma once

// The names in the sample character's state graph (WriteSampleCharacterGraph, SampleCharacter.h). Its root
// state machine "SchoolTeacher" has one pose output "Pose" and the children, in order:
//   0 "Parameters"  parameters: "Speed" from 0 to 1, default 0;
//   1 "Events"      event source (output "Events") with the possible event "Wave";
//   2 "Idle"        anim_source of "idle" (the start state);
//   3 "Locomotion"  blend_graph: "Walk" and "Run" anim sources phase-locked by the blend "Walk/Run" on Speed;
//   4 "Wave"        blend_graph: "Waving" (clip "wave") over "Standing" (clip "idle") through the
//                   masked_combine "Wave Upper Body" with the mask_source "Upper Body" (default weight 0,
//                   weight 1 on "bjSpine2" and every bone below it);
//   5 "Cheer", 6 "Think", 7 "Lose"  anim sources of "cheer", "think" and "lose".
// The blend graphs take "Speed" and "Events" as inputs linked to the machine's parameters and events.
// Transitions (name: start -> end, kind, fade seconds):
//   "StartMoving":  Idle -> Locomotion   tr_onconditional, "Moving" (Speed > 0.1), 0.3
//   "StopMoving":   Locomotion -> Idle   tr_onconditional, "Standing Still" (Speed < 0.1), 0.3
//   "WaveOnEvent":  Idle -> Wave         tr_onconditional, "Wave Requested" (event "Wave" on "Events"), 0.25
//   "WaveMoving":   Locomotion -> Wave   tr_onrequest, 0.3
//   "BackToMoving": Wave -> Locomotion   tr_onrequest, 0.3
//   "WaveDone":     Wave -> Idle         tr_onsubloop when "Waving" loops, 0.25
//   "Cheer", "Think", "Lose": Idle -> Cheer / Think / Lose   tr_onrequest, 0.25
//   "CheerDone":    Cheer -> Idle        tr_onloop, 0.4
//   "CheerAfterThinking": Think -> Cheer tr_onloop with probability 0.25, 0.3
//   "ThinkDone":    Think -> Idle        tr_lastresort, 0.4
//   "LoseDone":     Lose -> Idle         tr_lastresort, 0.4
//   "CheerWave":    Cheer -> Wave        tr_onrequest, 0.25

namespace sample_character_graph
{
inline constexpr const char* Machine = "SchoolTeacher";
inline constexpr const char* PoseOutput = "Pose";
inline constexpr const char* Parameters = "Parameters";
inline constexpr const char* Speed = "Speed";
inline constexpr const char* Events = "Events";
inline constexpr const char* WaveEvent = "Wave";

inline constexpr const char* Idle = "Idle";
inline constexpr const char* Locomotion = "Locomotion";
inline constexpr const char* Wave = "Wave";
inline constexpr const char* Cheer = "Cheer";
inline constexpr const char* Think = "Think";
inline constexpr const char* Lose = "Lose";
inline constexpr int StateCount = 6;
inline constexpr int StartChild = 2;

// Nodes inside the blend graphs.
inline constexpr const char* Walk = "Walk";
inline constexpr const char* Run = "Run";
inline constexpr const char* WalkRun = "Walk/Run";
inline constexpr const char* Standing = "Standing";
inline constexpr const char* Waving = "Waving";
inline constexpr const char* UpperBody = "Upper Body";
inline constexpr const char* WaveUpperBody = "Wave Upper Body";

// Speed above this sets the character moving, below it stops it.
inline constexpr float MovingSpeed = 0.1f;
} // namespace sample_character_graph
