// Loads arbitrary bytes as a precompiled shader library (".q7"): the header, the variable and
// permutation tables and every program they point to, then asks for the current permutation's
// program. The first byte chooses a vertex or pixel library. A damaged table fails the load with a
// log line; a damaged program inside an intact library ends the game through the fatal error by
// design, which here throws so that the run goes on with the next input. Nothing may crash or read
// outside the file's bytes before either outcome.
#include "foundation/diagnostics/FatalError.h"
#include "render/shaders/GpuPreprocessedLibrary.h"
#include "render/shaders/GpuShaderProfile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr std::size_t kMaximumInput = 1 << 18;

struct FatalErrorReported
{
};

[[noreturn]] void ThrowFatalError(const char*)
{
    throw FatalErrorReported();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > kMaximumInput)
        return 0;
    static const FatalErrorCallback previous = SetFatalErrorCallback(ThrowFatalError);
    static_cast<void>(previous);
    // A copy of exactly the file's size, so that any read past it is caught; it outlives the library.
    const std::vector<std::uint8_t> file(data + 1, data + size);
    const std::int32_t target = (data[0] & 1) != 0 ? GpuShaderProfile::PixelTarget : GpuShaderProfile::VertexTarget;
    try
    {
        std::unique_ptr<GpuPreprocessedLibrary> library(
            GpuPreprocessedLibrary::Create(GpuShaderProfile::ShaderModel3, target, "[FZ]"));
        if (library->LoadFromResourceBytes("fuzz", file.data(), static_cast<std::uint32_t>(file.size())))
            static_cast<void>(library->GetCurrentProgram());
    }
    catch (const FatalErrorReported&)
    {
    }
    return 0;
}
