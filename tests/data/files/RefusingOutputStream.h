#pragma once

#include "data/files/OutputStream.h"

// An output stream that takes nothing, like a full disk.
class RefusingOutputStream final : public OutputStream
{
public:
    std::uint32_t Tell() const override { return 0; }

protected:
    bool WriteBytes(const void*, std::uint32_t) override { return false; }
};
