// Reads arbitrary bytes as the "Rendering" data set ("[CP]/Utils/Rendering.xml") into the members the
// minigame game state gives it: the post-processor and the render queue's parameters, as the state's
// load reads them through the cast manager. Whatever the file says, reading must neither crash nor reach
// outside its buffers; a member of a class nobody registered is a fatal error of the data by design (the
// callback throws here and the run goes on with the next input).
#include "data/files/File.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "foundation/diagnostics/FatalError.h"
#include "foundation/memory/Memory.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzRenderDevice.h"
#include "gameflow/services/StateRendering.h"
#include "render/shaders/MatrixStack.h"
#include "render/shaders/ShaderManager.h"
#include "render/textures/TextureManager.h"
#include "scene/postprocessing/PostProcessor.h"
#include "scene/queue/RenderQueue.h"
#include "scene/queue/RenderQueueParameters.h"
#include "scene/queue/RenderStatesGroups.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
struct RenderingFatalError
{
};

[[noreturn]] void ThrowRenderingFatalError(const char*)
{
    throw RenderingFatalError();
}

// What the post-processor is built on: the device, the texture and shader managers, the matrix stacks.
struct RenderingFuzzWorld
{
    RenderingFuzzWorld()
    {
        TextureManager::SetInstance(&textures);
        shaders = std::make_unique<ShaderManager>();
        ShaderManager::SetInstance(shaders.get());
        MatrixStack::SetInstance(&matrices);
        RenderStatesGroups::BuildAll();
    }

    FuzzRenderDevice device{64};
    TextureManager textures;
    std::unique_ptr<ShaderManager> shaders;
    MatrixStack matrices;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kFuzzInputLimit)
        return 0;
    static const FatalErrorCallback previous = SetFatalErrorCallback(ThrowRenderingFatalError);
    static_cast<void>(previous);
    static RenderingFuzzWorld world;
    static_cast<void>(world);
    // Kept for the process's lifetime: destroyed at exit they would outlive the registries they use.
    static RenderQueue& queue = *new RenderQueue();
    static PostProcessor& post = *new PostProcessor();

    std::vector<char> bytes(data, data + size);
    auto* manager = new CastManager();
    CastManager::SetInstance(manager);
    RenderQueueParameters parameters(&queue);
    Cast* cast = manager->GetOrCreateCast(RENDERING_DATA_SET, 1);
    cast->CreateMember(&post, 1);
    cast->CreateMember(&parameters, 1);
    try
    {
        File file;
        file.OpenMemory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), false);
        XmlSerializerToObject reader(file, Memory::DefaultHeapId);
        reader.BeginSection("Cast");
        manager->Serialize(reader);
        reader.EndSection();
        parameters.Apply();
    }
    catch (const RenderingFatalError&)
    {
    }
    cast->RemoveMember(&post);
    cast->RemoveMember(&parameters);
    delete manager;
    CastManager::SetInstance(nullptr);
    return 0;
}
