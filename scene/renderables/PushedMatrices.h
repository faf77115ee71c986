#pragma once

#include "foundation/core/NonCopyable.h"

class Matrix4;

// Pushes the given matrices (a null one is left alone) on the world, view and projection stacks of the
// MatrixStack for the scope's lifetime and pops them in reverse order, so that drawing an item leaves
// the stacks as it found them.
//
//   const PushedMatrices matrices(&m_world, &m_view, &m_projection);
class PushedMatrices : public NonCopyable
{
public:
    PushedMatrices(const Matrix4* world, const Matrix4* view, const Matrix4* projection);
    ~PushedMatrices() override;

private:
    bool m_world;
    bool m_view;
    bool m_projection;
};
