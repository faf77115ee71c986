#pragma once

#include <string>

class StateGraphTokenBuilder;

// A token of the kind whose node carries the name (explicitly named), for the token helpers of the kinds.
//
//   unsigned char* token = AddNamedToken(graph, "mask_invert", "Lower Body");
unsigned char* AddNamedToken(StateGraphTokenBuilder& graph, const char* kind, const std::string& name);
