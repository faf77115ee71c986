#include "render/shaders/MatrixStack.h"

MatrixStack::MatrixStack()
{
    for (std::vector<Matrix4>* stack : {&m_world, &m_view, &m_projection})
    {
        stack->reserve(RESERVED_ENTRIES);
        stack->push_back(Matrix4::Identity);
    }
}

void MatrixStack::PushWorld(const Matrix4& matrix)
{
    Push(m_world, matrix);
}

void MatrixStack::PushWorldCombined(const Matrix4& matrix)
{
    Push(m_world, matrix * GetWorld());
}

void MatrixStack::PushView(const Matrix4& matrix)
{
    Push(m_view, matrix);
}

void MatrixStack::PushProjection(const Matrix4& matrix)
{
    Push(m_projection, matrix);
}

void MatrixStack::PopWorld()
{
    Pop(m_world);
}

void MatrixStack::PopView()
{
    Pop(m_view);
}

void MatrixStack::PopProjection()
{
    Pop(m_projection);
}

const Matrix4& MatrixStack::GetWorldViewProjection()
{
    if (m_productDirty)
    {
        m_worldViewProjection = GetProjection() * GetView() * GetWorld();
        m_productDirty = false;
    }
    return m_worldViewProjection;
}

void MatrixStack::Push(std::vector<Matrix4>& stack, const Matrix4& matrix)
{
    stack.push_back(matrix);
    m_productDirty = true;
    ++m_changeCount;
}

void MatrixStack::Pop(std::vector<Matrix4>& stack)
{
    // The base entry stays: every draw reads the tops, and an emptied stack (one pop too many) would hand
    // the next draw a top that does not exist.
    if (stack.size() > 1)
        stack.pop_back();
    m_productDirty = true;
    ++m_changeCount;
}
