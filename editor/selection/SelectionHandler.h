#pragma once

#include <cstdint>

class Variant;

// What the editor sends its commands to: the handler that scores highest for the current selection
// receives each command by id with its parameter block, whose value pointer points to the command's
// value (a getter writes its answer there, a setter reads from there).
class SelectionHandler
{
public:
    virtual ~SelectionHandler() = default;
    // How well the handler fits the current selection; negative when it does not apply.
    virtual std::int32_t Score() = 0;
    // Carries out the command; the answer is the handler's (0 for the handlers here).
    virtual std::int32_t HandleCommand(std::uint32_t commandId, Variant& parameters) = 0;
};
