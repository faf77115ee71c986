#pragma once

#include <cstdint>

// The COM result codes that the stand-ins of several interfaces return (the shell's folders, the shader
// helpers): defined once, so that their headers can be included together.

using HRESULT = std::int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
