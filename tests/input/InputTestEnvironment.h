#pragma once

#include <gtest/gtest.h>

class Window;

// Puts the input singletons and the input stand-ins back to their first state before and after each
// test, and runs the engine's per-frame input polling in its order.
class InputTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Polls every device and updates the controller, as one engine frame does.
    static void RunFrame(float dt);

private:
    static void ResetAll();
};
