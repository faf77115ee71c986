/*
 * Checks the tree of nodes a material builds from its definition: how parameters, groups and
 * sub-materials are written to a serializer, read back from XML and carried into the shader
 * material's constants and textures. The common path is to apply a fragment with Read or to record
 * a serialisation with Written, then to examine the recorded calls, the nodes or the material
 * behind Constants(). Serialising is more than a dump: it also creates missing constants, reports
 * nodes it cannot show and reapplies sampling settings. Nodes are found by their position in the
 * wood definition, so reordering that text breaks the tests.
 */
#include "scene/lights/AmbientLight.h"
#include "scene/lights/LightManager.h"
#include "scene/materials/Material.h"
#include "scene/materials/MaterialNodeGroup.h"
#include "scene/materials/MaterialNodeParameter.h"
#include "scene/materials/MaterialNodeSubmaterial.h"
#include "scene/materials/MaterialSubParameterSet.h"
#include "data/serialization/SerializerHintCallback.h"
#include "scene/materials/TextureSamplerModes.h"
#include "tests/data/serialization/RecordingSerializer.h"
#include "tests/scene/materials/MaterialFixture.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>

using ::testing::Contains;
using ::testing::ElementsAre;

namespace
{
using Floats4 = std::array<float, 4>;

class MaterialNodeTest : public MaterialFixture
{
protected:
    MaterialNodeTest() { m_material.LoadDefinition("[MP]/Wood.material.xml"); }

    // Returns the serializer's calls in the order they were made, one string each, so that tests
    // can check neighbours as well as presence. Since the material is really serialised, its side
    // effects on constants and textures happen too.
    std::vector<std::string> Written()
    {
        RecordingSerializer writer;
        m_material.Serialize(writer);
        return writer.calls;
    }

    const MaterialNodeParameter& TextureNode(std::size_t index) const
    {
        // The "Textures" group is node 6, after specPower, tint, blendParams, badParams, world and
        // nothing at 0 to 5. Its children are Diffuse at 0, Reflection at 1 and Lost at 2. A node
        // of another type makes the reference cast throw.
        const auto& group = dynamic_cast<const MaterialNodeGroup&>(*m_material.GetNodes()[6]);
        return dynamic_cast<const MaterialNodeParameter&>(*group.GetChildren()[index]);
    }

    // A float as the recording serializer writes it.
    static std::string F32(const char* name, float value) { return std::string("F32 ") + name + "=" + String(value).GetCString(); }

    ShaderMaterial& Constants() { return *m_material.GetShaderMaterial(); }

    Material m_material{"Wood"};
};
} // namespace

TEST_F(MaterialNodeTest, SubParametersShowPiecesAndEditingOneRewritesTheConstant)
{
    const std::vector<std::string> written = Written();
    EXPECT_THAT(written, Contains("Vector2 Offset="));
    // The constant is 1, 2, 3. "Offset" has size 2 and covers the first two components, so "Blend"
    // shows the third, which is 3.
    const auto blend = std::find(written.begin(), written.end(), F32("Blend", 3.0f));
    ASSERT_NE(blend, written.end());
    // The choice list before the piece: entry values cut to whole numbers.
    const std::vector<std::string> before(written.begin(), blend);
    EXPECT_THAT(before, Contains("String Key=Half"));
    // A choice's key and value are written as neighbouring calls, hence the + 1 below. The
    // fraction is dropped, not rounded: 0.5 gives 0 and 1.7 gives 1.
    const auto half = std::find(before.begin(), before.end(), "String Key=Half");
    EXPECT_EQ(*(half + 1), "String Value=0");
    const auto more = std::find(before.begin(), before.end(), "String Key=More");
    ASSERT_NE(more, before.end());
    EXPECT_EQ(*(more + 1), "String Value=1");

    Read(m_material, R"(<F id="Blend" val="9"/>)");
    // Only the piece's own component changes: 1, 2, 3 becomes 1, 2, 9. The trailing -1 is the
    // filler from Floats, which shows that no fourth component was read.
    EXPECT_EQ(Floats(Constants(), "blendParams", 3), (Floats4{1.0f, 2.0f, 9.0f, -1.0f}));
    Read(m_material, R"(<V id="Offset" x="5" y="6"/>)");
    // The 9 written by the previous read survives, as "Offset" rewrites only components 0 and 1.
    EXPECT_EQ(Floats(Constants(), "blendParams", 3), (Floats4{5.0f, 6.0f, 9.0f, -1.0f}));
}

TEST_F(MaterialNodeTest, PiecesPastTheConstantAreSkipped)
{
    CapturedLog log;
    // The fixture's material was loaded before the log was captured, so a second one is loaded to
    // see the messages.
    Material material("Other");
    material.LoadDefinition("[MP]/Wood.material.xml");
    // "Low" takes component 0 and "Empty" takes none, so "Too Wide" starts at 1 and would need 1 +
    // 2 = 3 components where the Vector2 has 2.
    EXPECT_THAT(log.Messages(), Contains("Sub-parameter 'Too Wide' of 'badParams' (size 2 at component 1) reaches past "
                                         "the 2 components; skipped\n"));
    const std::vector<std::string> written = Written();
    EXPECT_THAT(written, Contains(F32("Low", 4.0f)));
    EXPECT_THAT(written, ::testing::Not(Contains(::testing::HasSubstr("Too Wide"))));
}

TEST_F(MaterialNodeTest, APieceOfSizeZeroIsKeptAndCoversNoComponent)
{
    CapturedLog log;
    Material material("Other");
    material.LoadDefinition("[MP]/Wood.material.xml");
    // A piece of size 0 at component 1 ends at 1, within the 2 components, so it is not reported.
    EXPECT_THAT(log.Messages(), ::testing::Not(Contains(::testing::HasSubstr("'Empty'"))));
    const auto& node = dynamic_cast<const MaterialNodeParameter&>(*material.GetNodes()[3]);
    ASSERT_NE(node.GetSubParameters(), nullptr);
    const std::vector<MaterialSubParameter>& pieces = node.GetSubParameters()->GetPieces();
    // "Low" and "Empty" remain; "Too Wide" was dropped while loading.
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_STREQ(pieces[1].displayName.GetCString(), "Empty");
    EXPECT_EQ(pieces[1].offset, 1);
    EXPECT_EQ(pieces[1].size, 0);
    EXPECT_EQ(pieces[1].entries.size(), 1u);
    // Nothing to show in the editor, and its choices go to no other value.
    const std::vector<std::string> written = Written();
    EXPECT_THAT(written, ::testing::Not(Contains(::testing::HasSubstr("Empty"))));
    EXPECT_THAT(written, ::testing::Not(Contains("String Key=Only")));
}

TEST_F(MaterialNodeTest, HintTextsAndChoiceListsGoWithTheItemTheyDescribe)
{
    RecordingSerializer writer;
    m_material.Serialize(writer);
    const std::vector<std::string> lines = writer.Declarations();
    // Looks at the first occurrence of the item. An item that is missing or stands first gives an
    // empty string, which matches none of the expected hints, so the comparison fails instead of
    // reading outside the list.
    const auto lineBefore = [&lines](const std::string& item) {
        const auto found = std::find(lines.begin(), lines.end(), item);
        return found == lines.end() || found == lines.begin() ? std::string() : *(found - 1);
    };
    // A texture's hint text is its section's tooltip, and only that.
    EXPECT_EQ(lineBefore("Begin Diffuse"), "hint Tooltip=Base colour");
    EXPECT_EQ(lineBefore("Begin Reflection"), "hint Tooltip=Mirror image");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "hint Tooltip=Base colour"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "hint Tooltip=Mirror image"), 1);
    // A piece with a "hint" but no entries has no choice list: its tooltip comes straight before it.
    EXPECT_EQ(lineBefore(F32("Low", 4.0f)), "hint Tooltip=");
}

TEST_F(MaterialNodeTest, UnimplementedTypesReportAndMissingConstantsAreCreatedWithZeros)
{
    // With the constants gone, serialising has to create them again, and it does so with zeros
    // rather than the definition's values: specPower comes back as 0, not 8, and tint as 0, not
    // 0.5, 0.25.
    Constants().Clear();
    CapturedLog log;
    const std::vector<std::string> written = Written();
    EXPECT_THAT(log.Messages(), Contains("Type Matrix4 for parameter 'world' display name 'World' is not implemented"));
    EXPECT_THAT(log.Messages(), Contains("Type 'None' for parameter 'nothing', display name 'Nothing'"));
    // "MAP_TYPE_NOWHERE" matches no channel, which the node holds as -1. Such a parameter is
    // reported and gets no section.
    EXPECT_THAT(log.Messages(), Contains("Texture parameter 'lostMap' (display name 'Lost') has no channel -1; skipped\n"));
    EXPECT_THAT(written, Contains(F32("Spec Power", 0.0f)));
    EXPECT_EQ(Floats(Constants(), "tint", 4), (Floats4{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_THAT(written, ::testing::Not(Contains("Begin Lost")));
}

TEST_F(MaterialNodeTest, UserTexturePathsLoseTheirWindowsDataFolder)
{
    // A null message means that the path must come back unchanged and nothing may be logged.
    struct Case
    {
        const char* path;
        bool cube;
        const char* cleaned;
        const char* message;
    };
    // The folder is replaced with either kind of slash, and what stands before and after it is
    // kept, as the "x/" of the second row shows. The spelling matters: "data/Content" in the third
    // row is left alone. The row for a cube texture expects the wording that starts with
    // "Warning".
    const Case cases[] = {
        {"DATA\\Content\\props\\a.tga", false, "[PP]\\props\\a.tga",
         "There is a windows path in here. Something went wrong while exporting: DATA\\Content\\props\\a.tga : [PP]\\props\\a.tga\n"},
        {"x/Data/content/b.tga", true, "x/[PP]/b.tga",
         "Warning there is a windows path in here. Something went wrong while exporting: x/Data/content/b.tga : x/[PP]/b.tga\n"},
        {"data/Content/c.tga", false, "data/Content/c.tga", nullptr},
    };
    for (const Case& c : cases)
    {
        CapturedLog log;
        EXPECT_EQ(MaterialNodeParameter::CleanUserTexturePath(c.path, c.cube), String(c.cleaned)) << c.path;
        if (c.message != nullptr)
            EXPECT_THAT(log.Messages(), ElementsAre(c.message));
        else
            EXPECT_TRUE(log.Messages().empty()) << c.path;
    }
}

TEST_F(MaterialNodeTest, TextureModeSwitchesBetweenUserAndModelTexture)
{
    m_material.SetChannelPath(TextureFile("model.tga"), 0);
    const MaterialNodeParameter& diffuse = TextureNode(0);

    // Mode 1 selects the user texture. It takes the model texture's place in the constants, and
    // the channel lets go of its own texture.
    Read(m_material, R"(<Section id="Textures"><Section id="Diffuse"><I id="Texture Mode" val="1"/></Section></Section>)");
    ASSERT_NE(diffuse.GetUserTexture(), nullptr) << "an empty user path loads what the manager gives";
    EXPECT_EQ(Constants().GetTexture(0), diffuse.GetUserTexture());
    EXPECT_EQ(m_material.GetChannelTexture(0), nullptr);
    EXPECT_FALSE(m_material.GetChannel(0)->useModelTexture);

    Read(m_material, R"(<Section id="Textures"><Section id="Diffuse"><S id="User Texture Path" val="Data\content\u.tga"/>
        </Section></Section>)");
    // The mode is still 1 from the read before, so a new path alone is enough to load and bind
    // another texture. The path is cleaned on the way in: "Data\content" becomes "[PP]".
    EXPECT_EQ(diffuse.GetUserTexturePath(), String("[PP]\\u.tga"));
    EXPECT_EQ(Constants().GetTexture(0), diffuse.GetUserTexture());

    // A mode other than the two offered is kept as read and binds nothing anew.
    Read(m_material, R"(<Section id="Textures"><Section id="Diffuse"><I id="Texture Mode" val="2"/></Section></Section>)");
    EXPECT_EQ(diffuse.GetTextureMode(), 2);
    ASSERT_NE(diffuse.GetUserTexture(), nullptr);
    EXPECT_EQ(Constants().GetTexture(0), diffuse.GetUserTexture());

    // Mode 0 drops the user texture and binds the model's again, which is loaded anew from the
    // path the channel has kept.
    Read(m_material, R"(<Section id="Textures"><Section id="Diffuse"><I id="Texture Mode" val="0"/></Section></Section>)");
    EXPECT_EQ(diffuse.GetUserTexture(), nullptr);
    ASSERT_NE(m_material.GetChannelTexture(0), nullptr);
    EXPECT_EQ(Constants().GetTexture(0), m_material.GetChannelTexture(0));

    const MaterialNodeParameter& reflection = TextureNode(1);
    Read(m_material, R"(<Section id="Textures"><Section id="Reflection"><I id="Texture Mode" val="1"/></Section></Section>)");
    ASSERT_NE(reflection.GetUserCubeTexture(), nullptr);
    // The definition gives Reflection the channel "cube_map_type1", so its texture is bound at
    // cube index 1, apart from the 2D textures.
    EXPECT_EQ(Constants().GetCubeTexture(1), reflection.GetUserCubeTexture());
}

TEST_F(MaterialNodeTest, SamplingIsReappliedOnEverySerialisation)
{
    m_material.SetChannelPath(TextureFile("model.tga"), 0);
    // These setters change the channel but not the node's own settings. The next serialisation
    // applies the node's values again, so the point filter returns to trilinear and the bias of 2
    // to 0.
    m_material.SetChannelFilter(0, TextureSamplerModes::FILTER_POINT);
    m_material.SetChannelMipBias(0, 2.0f);
    Written();
    EXPECT_EQ(m_material.GetChannel(0)->filter, TextureSamplerModes::FILTER_TRILINEAR);
    EXPECT_EQ(m_material.GetChannelTexture(0)->GetMipLodBias(), 0.0f);

    Read(m_material, R"(<Section id="Textures"><Section id="Diffuse"><I id="Texture Filter" val="3"/>
        <I id="Address Mode U" val="2"/><I id="Address Mode V" val="1"/></Section></Section>)");
    const Texture* texture = m_material.GetChannelTexture(0);
    // The texture holds Direct3D's numbers, not those in the data: address mode 2 becomes 3
    // (clamp) and 1 becomes 2 (mirror).
    EXPECT_EQ(texture->GetMinFilter(), 3u);
    EXPECT_EQ(texture->GetAddressU(), 3u);
    EXPECT_EQ(texture->GetAddressV(), 2u);
    const std::vector<std::string> written = Written();
    EXPECT_THAT(written, Contains("String Reload=Button is there -->"));
    EXPECT_THAT(written, Contains("String Gr2 Texture Path=" + std::string(m_material.GetChannelPath(0).GetCString())));
    EXPECT_THAT(written, ::testing::Not(Contains("S32 Address Mode W=0")));
}

TEST_F(MaterialNodeTest, TheReloadButtonReadsTheBoundTextureAgain)
{
    m_material.SetChannelPath(TextureFile("model.tga"), 0);
    const std::vector<std::string> written = Written();
    // Both texture sections may offer a button; the search stops at the first, which is Diffuse's
    // because it is written before Reflection.
    const auto reload = std::find(written.begin(), written.end(), "String Reload=Button is there -->");
    ASSERT_NE(reload, written.end());
    // The button's callback hint is the last one written before the Diffuse section's "Reload".
    const auto uuid = std::find_if(std::make_reverse_iterator(reload), written.rend(),
                                   [](const std::string& call) { return call.rfind("U32 uuid=", 0) == 0; });
    ASSERT_NE(uuid, written.rend());
    const Texture* texture = m_material.GetChannelTexture(0);
    const TextureImpl* before = texture->GetImpl();
    ASSERT_NE(before, nullptr);
    // The prefix "U32 uuid=" is 9 characters long, so the number starts at index 9. The callback
    // is still registered under it although the serialisation has ended.
    EXPECT_TRUE(SerializerHintCallback::InvokeByUuid(static_cast<std::uint32_t>(std::stoul(uuid->substr(9))), ""));
    // The Texture object stays bound and only the TextureImpl behind it is read again. Comparing
    // the new address with the old one would prove nothing, since a fresh object may be placed
    // where the dropped one was.
    EXPECT_EQ(Constants().GetTexture(0), texture);
    EXPECT_NE(texture->GetImpl(), nullptr) << "read again after it was dropped";
}

TEST_F(MaterialNodeTest, SubMaterialFollowsALightThroughTheLightManager)
{
    // The sub-material is node 7, right after the texture group: the "Unknown" element between
    // them makes no node.
    const auto& link = dynamic_cast<const MaterialNodeSubmaterial&>(*m_material.GetNodes()[7]);
    EXPECT_EQ(link.GetLinked(), nullptr);
    {
        // The light's lifetime is the whole test: creating it must link its shader material, and
        // the end of the block must undo that.
        auto light = std::make_unique<AmbientLight>();
        ASSERT_NE(LightManager::FindInstance(), nullptr);
        // The link is updated by the manager's change notices, so they have to be on for the
        // checks that follow.
        ASSERT_TRUE(LightManager::FindInstance()->GetNotifyOnChange());
        EXPECT_EQ(link.GetLinked(), light->GetShaderMaterial());
        EXPECT_EQ(Constants().FindLinkedMaterial(AmbientLight::MATERIAL_NAME), light->GetShaderMaterial());
    }
    // Both the node and the constants must have let go of the light's material, or they would keep
    // pointing at a light that no longer exists.
    EXPECT_EQ(link.GetLinked(), nullptr);
    EXPECT_EQ(Constants().FindLinkedMaterial(AmbientLight::MATERIAL_NAME), nullptr);
}
