#pragma once

class SampleFolder;

// The tire of the tire-rolling game, in the layout the shipped data uses:
// - "[PP]/Common/Characters/Props/Tire/tire.gr2": the skeleton (one bone "Root"), the model "Tire" and a
//   quad mesh "Tire" on Root bounded by (-0.15, 0, -0.4) to (0.15, 0.8, 0.4) with the material "tire";
//   "Skeleton.gr2" beside it: the skeleton and the model alone;
// - "[PP]/Common/Characters/Animation/Props/Tire/Tire.gsf": node "Parameters" ("tireSpeed" 0 to 4,
//   "tireStability" 0 to 1), the states "Stand" (entered first), "Aim", "Roll", "TiltObstacle" and
//   "TiltPath", the transitions "stand_to_aim", "aim_to_rollLight", "aim_to_rollMedium",
//   "aim_to_rollStrong" (of "Aim"), "roll_to_tireTiltObstacle", "roll_to_tireTiltPath" and "reset" (back to
//   "Stand" from every other state), with its clip file "Tire.gr2" ("roll", the root at rest).
bool WriteTirePropData(const SampleFolder& folder);
