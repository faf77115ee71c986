/*
 * Checks the world, view and projection stacks, the combined product made from their top entries,
 * and the counter that moves with pushes and pops. Each test builds its own MatrixStack, so no
 * state passes between them.
 */
#include "render/shaders/MatrixStack.h"

#include <gtest/gtest.h>

namespace
{
const Matrix4 kWorld = Matrix4::Translation({1.0f, 2.0f, 3.0f});
const Matrix4 kView = Matrix4::RotationAxis({0.0f, 1.0f, 0.0f}, 0.5f);
const Matrix4 kProjection = Matrix4::Perspective(1.0f, 1.5f, 0.1f, 100.0f);
} // namespace

TEST(MatrixStack, StartsWithIdentities)
{
    MatrixStack stack;
    EXPECT_EQ(stack.GetWorld(), Matrix4::Identity);
    EXPECT_EQ(stack.GetView(), Matrix4::Identity);
    EXPECT_EQ(stack.GetProjection(), Matrix4::Identity);
    EXPECT_EQ(stack.GetWorldViewProjection(), Matrix4::Identity);
    EXPECT_EQ(stack.GetChangeCount(), 0u);
}

TEST(MatrixStack, ProductFollowsTheTopsAndCountsChanges)
{
    MatrixStack stack;
    stack.PushProjection(kProjection);
    stack.PushView(kView);
    stack.PushWorld(kWorld);
    // The world matrix stands rightmost and the projection leftmost; the pushes were made in the
    // opposite order, which must not matter.
    EXPECT_EQ(stack.GetWorldViewProjection(), kProjection * kView * kWorld);
    EXPECT_EQ(stack.GetChangeCount(), 3u);

    stack.PopWorld();
    // A pop counts as a change just like a push: three pushes and one pop give 4.
    EXPECT_EQ(stack.GetChangeCount(), 4u);
    EXPECT_EQ(stack.GetWorldViewProjection(), kProjection * kView);
    EXPECT_EQ(stack.GetWorld(), Matrix4::Identity);
}

TEST(MatrixStack, PopNeverRemovesTheBaseEntry)
{
    MatrixStack stack;
    stack.PushView(kView);
    stack.PopView();
    stack.PopView();
    stack.PopProjection();
    // One push and three pops: the pops that find only the base entry are counted too.
    EXPECT_EQ(stack.GetChangeCount(), 4u);
    EXPECT_EQ(stack.GetView(), Matrix4::Identity);
    EXPECT_EQ(stack.GetProjection(), Matrix4::Identity);
    // After the surplus pops a push must still land on top of an identity base.
    stack.PushWorld(kWorld);
    EXPECT_EQ(stack.GetWorldViewProjection(), kWorld);
}

TEST(MatrixStack, ACombinedPushAppliesTheMatrixAfterTheTop)
{
    MatrixStack stack;
    const Matrix4 bone = Matrix4::Translation({0.0f, 1.0f, 0.0f});
    const Matrix4 placement = Matrix4::RotationAxis({0.0f, 1.0f, 0.0f}, 0.5f);
    stack.PushWorld(bone);
    stack.PushWorldCombined(placement);
    EXPECT_EQ(stack.GetWorld(), placement * bone);
    EXPECT_EQ(stack.GetChangeCount(), 2u);
    // One pop brings back the bone alone, so the combined push added an entry and did not
    // overwrite the one below.
    stack.PopWorld();
    EXPECT_EQ(stack.GetWorld(), bone);
}
