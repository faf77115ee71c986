#pragma once

#include "foundation/core/NonCopyable.h"
#include "foundation/text/String.h"
#include "render/shaders/GpuParameterTable.h"
#include "render/shaders/GpuShaderParameter.h"

#include <cstdint>
#include <optional>

class GpuCompiledProgram;
class IDirect3DPixelShader9;

// The device pixel shader of one library permutation with its constants by name.
class GpuPixelProgram : public NonCopyable
{
public:
    // Creates the device shader under the render device's lock and the parameter table. The program
    // must have code and outlive this.
    explicit GpuPixelProgram(GpuCompiledProgram& program);
    ~GpuPixelProgram() override;

    GpuPixelShaderParameter* FindParameter(const char* name) const { return m_parameters->Find(name); }
    std::int32_t GetParameterCount() const { return m_parameters->GetCount(); }
    String GetParameterName(std::int32_t n) const { return m_parameters->GetName(n); }

    // Sets the shader on the device unless it is the current pixel program already.
    void SetOnDevice();

    IDirect3DPixelShader9* GetDeviceShader() const { return m_shader; }

private:
    IDirect3DPixelShader9* m_shader = nullptr;
    // Made after the device shader, under the same hold of the render device's lock.
    std::optional<GpuParameterTable<GpuPixelShaderParameter>> m_parameters;
};
