#pragma once

#include "stategraph/runtime/StateGraphMemory.h"

#include <memory>

// A graph object that a test made on its own (outside an instance), destroyed with the test.
//
//   OwnedGraphObject<stategraph::parameters> inputs(made->AsParameters());
template <typename Object>
struct DestroyGraphObject
{
    void operator()(Object* object) const { stategraph::Destroy(__FILE__, __LINE__, object); }
};

template <typename Object>
using OwnedGraphObject = std::unique_ptr<Object, DestroyGraphObject<Object>>;
