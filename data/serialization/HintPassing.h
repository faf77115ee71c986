#pragma once

#include <cstdint>

class Serializer;
class SerializerHint;

// Whether the objects that describe their fields hand the hints they build to the serializer. The game
// runs with it off: each hint is still built next to its field (so a callback hint registers its
// delegate) and then dropped, and no stream the game writes, nor an object copy, carries hints. An
// editor that shows hints, or a test of what an object describes, turns it on while it needs them.
//
//   SerializerHintToolTip tip{String("Speed in metres per second")};
//   PassHint(serializer, tip, 0);
//   serializer.Serialize("Speed", speed);
bool IsHintPassingOn();
// Returns the setting it replaces.
bool SetHintPassing(bool on);

// The serializer's Hint with the hint and index while hint passing is on; nothing otherwise.
void PassHint(Serializer& serializer, SerializerHint& hint, std::uint8_t index);
