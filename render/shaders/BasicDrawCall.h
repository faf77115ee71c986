#pragma once

#include "foundation/core/NonCopyable.h"
#include "foundation/math/Matrix4.h"
#include "render/device/DrawDescriptors.h"

#include <cstdint>
#include <memory>
#include <vector>

class Shader;
class ShaderMaterial;

namespace ModelUtil
{
// One primitive group of a mesh instance as the render queue draws it: the instance's world transform
// (read when the call is queued), the shader and material of the group and its geometry. Every call has a
// material: the mesh loaders leave out a group whose material could not be made. With the
// local-matrix field non-zero the world matrix is transform x local matrix; with it 0, the top of the
// world stack x transform. The model side fills it; whoever holds it owns it (the queue only points to the
// geometry until its next release). It lives here, below both, so that the queue never depends on the
// models that fill it.
struct BasicDrawCall : public NonCopyable
{
    const Matrix4* worldTransform = nullptr;
    Shader* shader = nullptr;
    ShaderMaterial* material = nullptr;
    DrawIndexedPrimitiveDesc geometry{};
    // Non-zero: the local matrix applies.
    std::uint32_t hasLocalMatrix = 0;
    Matrix4 localMatrix;
};

// Draw calls as the model side appends them; the list's owner deletes them.
using DrawCallList = std::vector<std::unique_ptr<BasicDrawCall>>;
} // namespace ModelUtil
