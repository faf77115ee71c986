/*
 * Draws one triangle with a material of the wood definition and checks the sampler states that
 * reach the Direct3D 9 device. A test first changes the diffuse channel through XML, then calls
 * DrawnSamplerStates, which queues the mesh, executes the queue and parses the logged
 * SetSamplerState calls into a map for one stage. The buffers and the queue serve every draw of a
 * test, so the queue is emptied after each one. What is compared is the log of device calls, not
 * the fields of the material.
 */
#include "render/device/IndexBuffer.h"
#include "render/device/VertexBuffer.h"
#include "render/device/VertexElementList.h"
#include "render/shaders/BasicDrawCall.h"
#include "render/shaders/ProxyShader.h"
#include "scene/materials/Material.h"
#include "scene/queue/RenderQueue.h"
#include "scene/queue/RenderQueueScopes.h"
#include "scene/queue/SortKeyLayout.h"
#include "tests/scene/materials/MaterialFixture.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <cstring>
#include <map>

namespace
{
// The stage the Phong shader binds the diffuse channel to.
constexpr std::uint32_t kDiffuseStage = 0;

// A material of the wood definition drawn as a mesh through a render queue.
class MaterialDrawTest : public MaterialFixture
{
protected:
    MaterialDrawTest()
    {
        m_elements.Add(VertexElement(0, 0, 3, 0, 0));
        // Both buffers are made with new but given up through Release() in the destructor, never
        // with delete.
        m_vertices = new VertexBuffer(m_elements, 3, D3DUSAGE_WRITEONLY, false);
        m_indices = new IndexBuffer(-1, 3, D3DUSAGE_WRITEONLY);
        m_queue->SetKeyLayout(KeyPart::StatesGroup, 8, 2);
        m_queue->SetKeyLayout(KeyPart::Shader, 8, 1);
        m_queue->SetKeyLayout(KeyPart::ShaderMaterial, 8, 0);
        m_material.LoadDefinition("[MP]/Wood.material.xml");
        m_material.SetChannelPath(TextureFile("diffuse.tga"), 0);
    }

    ~MaterialDrawTest() override
    {
        // Members are destroyed only after this body has run, so without the reset the queue would
        // outlive the buffers its draws refer to.
        m_queue.reset();
        m_indices->Release();
        m_vertices->Release();
    }

    // Queues the material's mesh, draws the queue from a device that holds no sampler states, and
    // answers the sampler states the draw sent for the stage, by state.
    std::map<std::uint32_t, std::uint32_t> DrawnSamplerStates(std::uint32_t stage)
    {
        ModelUtil::BasicDrawCall call;
        call.shader = m_material.GetProxyShader();
        call.material = m_material.GetShaderMaterial();
        // The last four numbers describe one triangle over the three vertices and three indices
        // the constructor allocated.
        call.geometry = DrawIndexedPrimitiveDesc{m_vertices, m_indices, D3DPT_TRIANGLELIST, 0, 3, 0, 1};
        {
            // AddMesh is static and takes no queue, so this scope tells it where the mesh goes.
            // The block ends the scope before the queue is executed.
            const RenderQueue::CurrentScope current(m_queue.get());
            EXPECT_NE(RenderQueue::AddMesh(call), nullptr);
        }
        // Forgetting the held states makes the draw send them again even if an earlier draw set
        // the same values, and clearing the log leaves only this draw's calls to count.
        InvalidateSamplerStates();
        ClearCalls();
        m_queue->Execute(nullptr);
        // A test may call this function twice; with the items released, the second call again
        // draws exactly one mesh.
        m_queue->ReleaseItems();
        EXPECT_EQ(Calls("IDirect3DDevice9::DrawIndexedPrimitive").size(), 1u);

        std::map<std::uint32_t, std::uint32_t> states;
        for (const std::string& logged : Calls("IDirect3DDevice9::SetSamplerState"))
        {
            unsigned loggedStage = 0;
            unsigned state = 0;
            unsigned value = 0;
            // sscanf returns the number of fields it converted, so a line counts only if all three
            // were read. If a state is sent twice for the stage, the later value replaces the
            // earlier one in the map.
            if (std::sscanf(logged.c_str(), "IDirect3DDevice9::SetSamplerState(%u, %u, 0x%X)", &loggedStage, &state,
                            &value) == 3 &&
                loggedStage == stage)
                states[state] = value;
        }
        return states;
    }

    VertexElementList m_elements;
    VertexBuffer* m_vertices = nullptr;
    IndexBuffer* m_indices = nullptr;
    std::unique_ptr<RenderQueue> m_queue = std::make_unique<RenderQueue>();
    Material m_material{"Wood"};
};
} // namespace

TEST_F(MaterialDrawTest, ADrawnMeshSamplesWithItsMaterialsChannelSettings)
{
    Read(m_material, R"(<Section id="Textures"><Section id="Diffuse"><I id="Texture Filter" val="3"/>
        <F id="Mip Map Bias" val="-1.5"/><I id="Address Mode U" val="2"/><I id="Address Mode V" val="1"/>
        </Section></Section>)");
    ASSERT_NE(m_material.GetProxyShader()->GetTarget(), nullptr);
    // The mip filter expected below is the one for a texture with a single level, so that is
    // asserted first.
    ASSERT_EQ(m_material.GetChannelTexture(0)->GetImpl()->GetTexture()->GetLevelCount(), 1u);

    std::map<std::uint32_t, std::uint32_t> states = DrawnSamplerStates(kDiffuseStage);
    EXPECT_EQ(states[D3DSAMP_MAGFILTER], static_cast<std::uint32_t>(D3DTEXF_LINEAR));
    EXPECT_EQ(states[D3DSAMP_MINFILTER], static_cast<std::uint32_t>(D3DTEXF_ANISOTROPIC));
    EXPECT_EQ(states[D3DSAMP_MIPFILTER], static_cast<std::uint32_t>(D3DTEXF_NONE));
    EXPECT_EQ(states[D3DSAMP_MAXANISOTROPY], 8u);
    const float bias = -1.5f;
    std::uint32_t biasBits = 0;
    // Direct3D 9 takes the bias as the bits of a float in an integer: -1.5f is sent as 0xBFC00000.
    // A cast would convert the number instead of copying its bits.
    std::memcpy(&biasBits, &bias, sizeof(bias));
    EXPECT_EQ(states[D3DSAMP_MIPMAPLODBIAS], biasBits);
    // The numbers in the material's data differ from Direct3D's: 2 arrives as CLAMP (3) and 1 as
    // MIRROR (2). W is not in the data and arrives as WRAP.
    EXPECT_EQ(states[D3DSAMP_ADDRESSU], static_cast<std::uint32_t>(D3DTADDRESS_CLAMP));
    EXPECT_EQ(states[D3DSAMP_ADDRESSV], static_cast<std::uint32_t>(D3DTADDRESS_MIRROR));
    EXPECT_EQ(states[D3DSAMP_ADDRESSW], static_cast<std::uint32_t>(D3DTADDRESS_WRAP));
}

TEST_F(MaterialDrawTest, AUserTextureTakesTheAddressModesChosenBeforeItWasLoaded)
{
    Read(m_material, R"(<Section id="Textures"><Section id="Diffuse"><I id="Address Mode U" val="1"/>
        <I id="Address Mode V" val="2"/></Section></Section>)");
    // This second read names no address mode, so the modes seen in the draw must have been kept
    // from the first read and applied to the newly loaded texture.
    std::string userTexture = R"(<Section id="Textures"><Section id="Diffuse"><S id="User Texture Path" val=")";
    userTexture += TextureFile("user.tga").GetCString();
    userTexture += R"("/><I id="Texture Mode" val="1"/></Section></Section>)";
    Read(m_material, userTexture);
    ASSERT_EQ(m_material.GetChannelTexture(0), nullptr) << "the user texture replaces the model's";

    std::map<std::uint32_t, std::uint32_t> states = DrawnSamplerStates(kDiffuseStage);
    EXPECT_EQ(states[D3DSAMP_ADDRESSU], static_cast<std::uint32_t>(D3DTADDRESS_MIRROR));
    EXPECT_EQ(states[D3DSAMP_ADDRESSV], static_cast<std::uint32_t>(D3DTADDRESS_CLAMP));

    // The same setting is changed while the user texture is already bound: U goes from 1 to 2, and
    // the next draw must show CLAMP instead of MIRROR.
    Read(m_material, R"(<Section id="Textures"><Section id="Diffuse"><I id="Address Mode U" val="2"/>
        </Section></Section>)");
    states = DrawnSamplerStates(kDiffuseStage);
    EXPECT_EQ(states[D3DSAMP_ADDRESSU], static_cast<std::uint32_t>(D3DTADDRESS_CLAMP));
}
