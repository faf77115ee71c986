/*
 * Remembers which matrices were given, so that the destructor pops exactly the stacks the
 * constructor pushed.
 */
#include "scene/renderables/PushedMatrices.h"

#include "render/shaders/MatrixStack.h"

PushedMatrices::PushedMatrices(const Matrix4* world, const Matrix4* view, const Matrix4* projection)
    : m_world(world != nullptr), m_view(view != nullptr), m_projection(projection != nullptr)
{
    MatrixStack& stack = *MatrixStack::GetInstance();
    if (m_world)
        stack.PushWorld(*world);
    if (m_view)
        stack.PushView(*view);
    if (m_projection)
        stack.PushProjection(*projection);
}

PushedMatrices::~PushedMatrices()
{
    MatrixStack& stack = *MatrixStack::GetInstance();
    // With (nullptr, &view, &projection) the world flag is false: projection and view are popped,
    // and the world stack is not touched.
    if (m_projection)
        stack.PopProjection();
    if (m_view)
        stack.PopView();
    if (m_world)
        stack.PopWorld();
}
