#pragma once

#include "models/gr2/Gr2Resource.h"

// A handle to one morph target of a loaded mesh (with a counted reference on the file): a named second
// set of the mesh's vertices.
//
//   MorphTargetData smile = file->GetMesh(0).GetMorphTarget(0);
//   const char* name = smile.GetScalarName();
class MorphTargetData : public Gr2Resource<Gr2File, anim::morph_target>
{
public:
    using Gr2Resource::Gr2Resource;

    // "" for a morph target without a name.
    const char* GetScalarName() const;
};
