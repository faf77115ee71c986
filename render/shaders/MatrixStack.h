#pragma once

#include "foundation/core/Singleton.h"
#include "foundation/math/Matrix4.h"

#include <cstdint>
#include <vector>

// The transforms of what is being drawn: world, view and projection stacks whose tops the vertex
// programs read. Every push and pop advances the change count, so a program can tell cheaply whether
// it must upload its matrices again, and the product projection x view x world is computed at most once
// per change. Each stack starts with the identity, and a pop never removes that base entry. Used only
// by the rendering thread.
class MatrixStack : public Singleton<MatrixStack, 4, 1>
{
public:
    static constexpr std::size_t RESERVED_ENTRIES = 32;

    MatrixStack();
    virtual ~MatrixStack() = default;
    MatrixStack(const MatrixStack&) = delete;
    MatrixStack& operator=(const MatrixStack&) = delete;

    // The matrix as it is: the world transform of what is drawn next. The scene code calls the world
    // stack its material parameter stack: this is its PushMatrix, PopWorld its Pop.
    void PushWorld(const Matrix4& matrix);
    // The matrix combined with the current world transform (matrix x top): a placement applied after it,
    // such as a character's transform after one of its bones, which the scene code pushes as the material
    // parameter stack's Push.
    void PushWorldCombined(const Matrix4& matrix);
    void PushView(const Matrix4& matrix);
    void PushProjection(const Matrix4& matrix);
    // Removes the top unless it is the base entry; the change count advances either way.
    void PopWorld();
    void PopView();
    void PopProjection();

    const Matrix4& GetWorld() const { return m_world.back(); }
    const Matrix4& GetView() const { return m_view.back(); }
    const Matrix4& GetProjection() const { return m_projection.back(); }
    // Projection x view x world of the current tops (the world transform applies first).
    const Matrix4& GetWorldViewProjection();
    std::uint32_t GetChangeCount() const { return m_changeCount; }

private:
    void Push(std::vector<Matrix4>& stack, const Matrix4& matrix);
    void Pop(std::vector<Matrix4>& stack);

    std::vector<Matrix4> m_world;
    std::vector<Matrix4> m_view;
    std::vector<Matrix4> m_projection;
    Matrix4 m_worldViewProjection;
    bool m_productDirty = true;
    std::uint32_t m_changeCount = 0;
};
