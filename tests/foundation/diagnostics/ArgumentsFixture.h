#pragma once

#include "foundation/diagnostics/Environment.h"

#include <gtest/gtest.h>

#include <vector>

// Gives each test its own command line; the environment's arguments are empty again afterwards.
class ArgumentsFixture : public ::testing::Test
{
protected:
    void SetArguments(std::vector<const char*> arguments)
    {
        arguments.insert(arguments.begin(), "velmora");
        Singleton<Environment>::GetInstance()->SetArguments(static_cast<int>(arguments.size()), arguments.data());
    }

    void TearDown() override { Singleton<Environment>::GetInstance()->SetArguments(0, nullptr); }
};
