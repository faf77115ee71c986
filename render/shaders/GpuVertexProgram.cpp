/*
 * Creates a device vertex shader from compiled code and feeds its transform constants from the
 * MatrixStack. The constructor looks up a fixed table of matrix names among the program's
 * constants and keeps an update function for each one found. UpdateAutomaticParameters runs those
 * functions when the stack's change count differs from the one this program last saw. SetOnDevice
 * relies on DeviceStateCache, shared by all vertex programs, to skip setting a shader that is
 * already current.
 */
#include "render/shaders/GpuVertexProgram.h"

#include "foundation/diagnostics/Log.h"
#include "foundation/math/Matrix4.h"
#include "platform/d3d9/Direct3DDevice9.h"
#include "platform/d3d9/Direct3DShader9.h"
#include "render/shaders/DeviceStateCache.h"
#include "render/shaders/GpuCompiledProgram.h"
#include "render/shaders/MatrixStack.h"
#include "render/device/DeviceLock.h"

namespace
{
void SetWorldViewProjection(GpuVertexShaderParameter& parameter, MatrixStack& stack)
{
    parameter.SetMatrix(stack.GetWorldViewProjection());
}

void SetWorld(GpuVertexShaderParameter& parameter, MatrixStack& stack)
{
    parameter.SetMatrix(stack.GetWorld());
}

void SetView(GpuVertexShaderParameter& parameter, MatrixStack& stack)
{
    parameter.SetMatrix(stack.GetView());
}

void SetProjection(GpuVertexShaderParameter& parameter, MatrixStack& stack)
{
    parameter.SetMatrix(stack.GetProjection());
}

void SetWorldView(GpuVertexShaderParameter& parameter, MatrixStack& stack)
{
    // The order of the factors matters: with column vectors, the right-hand world matrix is
    // applied first, then the view.
    parameter.SetMatrix(stack.GetView() * stack.GetWorld());
}

void SetWorldViewProjectionInverseTranspose(GpuVertexShaderParameter& parameter, MatrixStack& stack)
{
    // The inverse transpose keeps normals perpendicular to their surface under non-uniform
    // scaling, where the plain matrix would tilt them.
    parameter.SetMatrix(stack.GetWorldViewProjection().Inverse().Transpose());
}

void SetWorldInverseTranspose(GpuVertexShaderParameter& parameter, MatrixStack& stack)
{
    parameter.SetMatrix(stack.GetWorld().Inverse().Transpose());
}

void SetViewInverseTranspose(GpuVertexShaderParameter& parameter, MatrixStack& stack)
{
    parameter.SetMatrix(stack.GetView().Inverse().Transpose());
}

void SetWorldViewInverseTranspose(GpuVertexShaderParameter& parameter, MatrixStack& stack)
{
    parameter.SetMatrix((stack.GetView() * stack.GetWorld()).Inverse().Transpose());
}

struct AutomaticMatrix
{
    const char* name;
    GpuVertexProgram::UpdateFunction update;
};

// The order of the rows is the order in which parameters are registered and later sent. A name
// must match the constant's name in the shader source, or the row is passed over.
constexpr AutomaticMatrix kAutomaticMatrices[] = {
    {"matrixWorldViewProjection", &SetWorldViewProjection},
    {"matrixWorld", &SetWorld},
    {"matrixView", &SetView},
    {"matrixProj", &SetProjection},
    {"matrixWorldView", &SetWorldView},
    {"matrixWorldViewProjectionIT", &SetWorldViewProjectionInverseTranspose},
    {"matrixWorldIT", &SetWorldInverseTranspose},
    {"matrixViewIT", &SetViewInverseTranspose},
    {"matrixWorldViewIT", &SetWorldViewInverseTranspose},
};

} // namespace

GpuVertexProgram::GpuVertexProgram(GpuCompiledProgram& program)
{
    // Held until the constructor returns, so the lookups of the automatic matrices run under it
    // too.
    DeviceLock lock;
    const HRESULT result = RenderDevice::GetInstance()->GetDevice()->CreateVertexShader(
        static_cast<const DWORD*>(program.GetCode()->GetBufferPointer()), &m_shader);
    // A program the device refused (damaged program bytes) is made all the same and draws nothing: the
    // line is the only word that it failed.
    if (result < 0)
        Log("GpuVertexProgram: the device refused the vertex shader (0x%08X)\n", static_cast<std::uint32_t>(result));
    m_parameters.emplace(program.GetConstants());
    // Room for one entry per row of the table, so registering them does not reallocate.
    m_automaticParameters.reserve(AUTOMATIC_PARAMETERS_RESERVED);
    for (const AutomaticMatrix& matrix : kAutomaticMatrices)
        AddAutomaticParameter(matrix.update, matrix.name);
}

GpuVertexProgram::~GpuVertexProgram()
{
    // The device-state cache would otherwise keep a pointer to a freed program, and the next program
    // made at that address would be taken as already set.
    if (DeviceStateCache::GetCurrentVertexProgram() == this)
        DeviceStateCache::SetCurrentVertexProgram(nullptr);
    // Null when no shader was created; the lock is then not taken either.
    if (m_shader != nullptr)
    {
        DeviceLock lock;
        m_shader->Release();
    }
}

void GpuVertexProgram::AddAutomaticParameter(UpdateFunction update, const char* name)
{
    GpuVertexShaderParameter* parameter = FindParameter(name);
    // A program that lacks the constant gets no entry, so the update loop can dereference each
    // parameter without a test.
    if (parameter != nullptr)
        m_automaticParameters.push_back(AutomaticParameter{update, parameter});
}

void GpuVertexProgram::UpdateAutomaticParameters()
{
    MatrixStack* stack = MatrixStack::GetInstance();
    // Each program keeps its own last count: with 5 stored and the stack at 8, one call sends the
    // matrices once and stores 8, and a second call returns here.
    if (stack->GetChangeCount() == m_lastChangeCount)
        return;
    m_lastChangeCount = stack->GetChangeCount();
    for (const AutomaticParameter& automatic : m_automaticParameters)
        automatic.update(*automatic.parameter, *stack);
}

void GpuVertexProgram::SetOnDevice()
{
    // Holds only while vertex shaders are set through this cache; one set directly on the device
    // would leave the cached pointer out of date.
    if (DeviceStateCache::GetCurrentVertexProgram() == this)
        return;
    DeviceStateCache::SetCurrentVertexProgram(this);
    RenderDevice::GetInstance()->GetDevice()->SetVertexShader(m_shader);
}
