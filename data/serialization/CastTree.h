#pragma once

class Cast;

namespace CastTree
{
// Loads the data file the cast names (binary XML for a ".bml" name, XML otherwise); the paths inside the
// file decide which casts it fills. Object links read from the members are resolved afterwards.
bool Load(Cast* cast);
} // namespace CastTree
