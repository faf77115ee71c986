#pragma once

#include "stategraph/StateGraphNamespace.h"

namespace modelfile
{
struct LoadedFile;
} // namespace modelfile

namespace stategraph
{
struct character_info;

// The character info of a loaded state-graph file (".gsf"): its root object. A file stored in the layout
// of another version of the runtime (another type tag) is converted once into the current layout, with a
// warning, by member names (variant references to tokens find their current kinds by the name of their
// first member); the converted tree lives in the loaded file and every later call answers it. Either way
// the stored tree must lie inside the file's loaded sections, and a tree used in place must have the
// current layout and keep the fields that binding writes (the source file references' counts, CRCs and
// bound files) apart from its other data; otherwise (logged), and for a null file, the answer is null.
//
//   stategraph::character_info* info = StateGraphCharacterInfoFromFile(file);

stategraph::character_info* StateGraphCharacterInfoFromFile(LoadedFile* file);
} // namespace stategraph
