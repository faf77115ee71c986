#pragma once

// The animation runtime's names live in namespace anim, so that its records (model, skeleton, mesh,
// gr2_local_pose ...) can never meet an engine class of the same or a similar name. The runtime is built on
// the model-file records and their reader (namespace modelfile) and names them as its own.
//
//   anim::gr2_local_pose* pose = anim::NewLocalPose(boneCount);
namespace modelfile
{
}

namespace anim
{
using namespace modelfile;
} // namespace anim
