#pragma once

#include "foundation/core/NonCopyable.h"
#include "foundation/text/String.h"
#include "render/shaders/GpuParameterTable.h"
#include "render/shaders/GpuShaderParameter.h"

#include <cstdint>
#include <optional>
#include <vector>

class GpuCompiledProgram;
class IDirect3DVertexShader9;
class MatrixStack;

// The device vertex shader of one library permutation with its constants by name. The automatic
// transform matrices that the program declares are sent from the MatrixStack, and only after the stack
// has changed since this program sent them last.
class GpuVertexProgram : public NonCopyable
{
public:
    using UpdateFunction = void (*)(GpuVertexShaderParameter& parameter, MatrixStack& stack);

    struct AutomaticParameter
    {
        UpdateFunction update;
        GpuVertexShaderParameter* parameter;
    };

    static constexpr std::size_t AUTOMATIC_PARAMETERS_RESERVED = 9;

    // Creates the device shader under the render device's lock, the parameter table, and registers
    // the automatic matrices the program declares: "matrixWorldViewProjection", "matrixWorld",
    // "matrixView", "matrixProj", "matrixWorldView", "matrixWorldViewProjectionIT", "matrixWorldIT",
    // "matrixViewIT", "matrixWorldViewIT", in this order. The program must have code.
    explicit GpuVertexProgram(GpuCompiledProgram& program);
    ~GpuVertexProgram() override;

    GpuVertexShaderParameter* FindParameter(const char* name) const { return m_parameters->Find(name); }
    std::int32_t GetParameterCount() const { return m_parameters->GetCount(); }
    String GetParameterName(std::int32_t n) const { return m_parameters->GetName(n); }

    // Appends the pair when the program has a constant of that name.
    void AddAutomaticParameter(UpdateFunction update, const char* name);
    const std::vector<AutomaticParameter>& GetAutomaticParameters() const { return m_automaticParameters; }
    // Calls every update function when the MatrixStack's change count moved since the last call.
    void UpdateAutomaticParameters();

    // Sets the shader on the device unless it is the current vertex program already.
    void SetOnDevice();

    IDirect3DVertexShader9* GetDeviceShader() const { return m_shader; }

private:
    IDirect3DVertexShader9* m_shader = nullptr;
    std::uint32_t m_lastChangeCount = 0;
    // Made after the device shader, under the same hold of the render device's lock.
    std::optional<GpuParameterTable<GpuVertexShaderParameter>> m_parameters;
    std::vector<AutomaticParameter> m_automaticParameters;
};
