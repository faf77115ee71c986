/*
 * Checks how a game object keeps and drives its components: lookup, update and serialization go by
 * class name, while rendering follows the order of addition. Probe components write each call into
 * one journal owned by the fixture, so a single list shows the order across components. The last
 * two tests create the object from outside, once through the factory and once from a cast file,
 * and look for the built-in transformation.
 */
#include "data/files/MemoryOutputStream.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/CastMember.h"
#include "data/serialization/Factory.h"
#include "tests/data/files/ShortcutFolder.h"
#include "tools/xmlwriter/XmlSerializerFromObject.h"
#include "world/objects/GameObject.h"
#include "world/objects/TransformationComponent.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// A component under any class name that notes every call in a shared journal as "<name>.<call>".
class ProbeComponent : public RenderableComponent
{
public:
    // Only the pointer to the name is kept, so the text must outlive the probe; the tests pass
    // string literals.
    ProbeComponent(GameObject* owner, const char* className, std::vector<std::string>& journal)
        : RenderableComponent(owner, className), m_className(className), m_journal(journal)
    {
    }
    const char* GetClassName() const override { return m_className; }
    void Serialize(Serializer& serializer) override
    {
        m_journal.push_back(Note("Serialize"));
        // A fixed value of 1 gives the serialization test a known line to look for in the XML.
        std::int32_t value = 1;
        serializer.Serialize("Probe", value);
    }
    void Update(float) override { m_journal.push_back(Note("Update")); }
    void Render() override
    {
        // The probe checks its own visibility, so a hidden one leaves no journal entry even when
        // it is called directly.
        if (IsVisible())
            m_journal.push_back(Note("Render"));
    }
    void RenderImmediate() override
    {
        if (IsVisible())
            m_journal.push_back(Note("RenderImmediate"));
    }

private:
    std::string Note(const char* call) const { return std::string(m_className) + "." + call; }

    const char* m_className;
    std::vector<std::string>& m_journal;
};

// A component that only updates, to show that non-renderables never render.
class PlainProbe : public GameComponent
{
public:
    PlainProbe(GameObject* owner, std::vector<std::string>& journal) : GameComponent(owner, "AnimationComponent"), m_journal(journal) {}
    const char* GetClassName() const override { return "AnimationComponent"; }
    void Serialize(Serializer&) override {}
    void Update(float) override { m_journal.push_back("AnimationComponent.Update"); }

private:
    std::vector<std::string>& m_journal;
};

// A cast manager published for the scope; its casts go before it is withdrawn.
struct PublishedCastManager
{
    PublishedCastManager() { CastManager::SetInstance(&casts); }
    ~PublishedCastManager()
    {
        // Removing the first cast until none is left needs no index that would shift as the list
        // shrinks.
        while (casts.GetRootCastCount() > 0)
            casts.RemoveCast(casts.GetRootCast(0));
        CastManager::SetInstance(nullptr);
    }
    PublishedCastManager(const PublishedCastManager&) = delete;
    PublishedCastManager& operator=(const PublishedCastManager&) = delete;

    CastManager casts;
};

// Members are destroyed in reverse order, so the journal outlives the probes that hold a reference
// to it. Keep it declared before them.
class GameObjectTest : public testing::Test
{
protected:
    // The fixture owns the probe and the object gets a plain pointer. The returned reference
    // survives growth of the vector, because only the unique pointers move and not the probes. It
    // names the new probe even when the object already has one of that class.
    ProbeComponent& Add(const char* className)
    {
        m_probes.push_back(std::make_unique<ProbeComponent>(&m_object, className, m_journal));
        m_object.AddComponent(m_probes.back().get());
        return *m_probes.back();
    }

    std::vector<std::string> m_journal;
    GameObject m_object;
    std::vector<std::unique_ptr<ProbeComponent>> m_probes;
};
} // namespace

TEST_F(GameObjectTest, ANewObjectHoldsOnlyItsTransformation)
{
    EXPECT_EQ(m_object.GetComponentCount(), 1u);
    TransformationComponent* transformation = m_object.GetComponent<TransformationComponent>();
    ASSERT_NE(transformation, nullptr);
    // The lookup by type and the direct accessor must lead to the same component, not to two equal
    // ones.
    EXPECT_EQ(transformation, &m_object.GetTransformation());
    EXPECT_EQ(transformation->GetOwner(), &m_object);
    EXPECT_EQ(transformation->GetName(), String("TransformationComponent"));
    EXPECT_EQ(transformation->GetTransform().GetPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(m_object.GetComponent("RenderComponent"), nullptr);
}

TEST_F(GameObjectTest, ComponentsUpdateInClassNameOrderAndRenderInOrderOfAddition)
{
    // The components go in out of alphabetical order, so the sorted update cannot be mistaken for
    // order of addition.
    PlainProbe animation(&m_object, m_journal);
    Add("RenderComponent");
    Add("BlobShadowComponent");
    m_object.AddComponent(&animation);
    Add("ZProbe");

    m_object.Update(0.1f);
    EXPECT_THAT(m_journal, ElementsAre("AnimationComponent.Update", "BlobShadowComponent.Update",
                                       "RenderComponent.Update", "ZProbe.Update"));
    // Without this the update entries would stand before the render entries in the next
    // comparison.
    m_journal.clear();
    m_object.Render();
    EXPECT_THAT(m_journal, ElementsAre("RenderComponent.Render", "BlobShadowComponent.Render", "ZProbe.Render"));
}

// The map is ordered by bytes: upper-case letters come before lower-case ones.
TEST_F(GameObjectTest, ClassNamesCompareByteByByte)
{
    // The lower-case name goes in first and still updates last, as 'b' is 0x62 and 'B' is 0x42.
    // "B" comes before "Ba" because a prefix sorts before the longer name.
    Add("b");
    Add("B");
    Add("Ba");
    m_object.Update(0.0f);
    EXPECT_THAT(m_journal, ElementsAre("B.Update", "Ba.Update", "b.Update"));
}

TEST_F(GameObjectTest, ASecondComponentOfAClassIsNotFoundButStillRenders)
{
    ProbeComponent& first = Add("RenderComponent");
    Add("RenderComponent");
    EXPECT_EQ(m_object.GetComponent("RenderComponent"), &first);
    // The two are the transformation and the first probe; the second probe is refused by name and
    // not counted.
    EXPECT_EQ(m_object.GetComponentCount(), 2u);

    m_object.Update(0.0f);
    m_object.Render();
    // One update but two renders: updating walks the components by name, while rendering also
    // reaches the duplicate.
    EXPECT_THAT(m_journal, ElementsAre("RenderComponent.Update", "RenderComponent.Render", "RenderComponent.Render"));
}

TEST_F(GameObjectTest, HiddenRenderablesStillUpdate)
{
    ProbeComponent& mesh = Add("RenderComponent");
    Add("BlobShadowComponent");
    m_object.SetVisible(false);
    m_object.Update(0.0f);
    m_object.Render();
    // This call bypasses the object, so it shows that hiding the object has reached the component
    // itself.
    mesh.RenderImmediate();
    EXPECT_THAT(m_journal, ElementsAre("BlobShadowComponent.Update", "RenderComponent.Update"));

    m_journal.clear();
    m_object.SetVisible(true);
    m_object.Render();
    mesh.RenderImmediate();
    EXPECT_THAT(m_journal, ElementsAre("RenderComponent.Render", "BlobShadowComponent.Render", "RenderComponent.RenderImmediate"));
}

TEST_F(GameObjectTest, SerializeOpensOneSectionPerComponentByClassName)
{
    Add("RenderComponent");
    Add("BlobShadowComponent");
    MemoryOutputStream stream;
    {
        // The writer's scope ends before the stream is read, so anything it writes on destruction
        // is already in the text.
        XmlSerializerFromObject writer(&stream);
        m_object.Serialize(writer);
    }
    EXPECT_THAT(m_journal, ElementsAre("BlobShadowComponent.Serialize", "RenderComponent.Serialize"));
    // The length comes from the write position, so the data needs no terminating zero.
    const std::string text(reinterpret_cast<const char*>(stream.GetData()), stream.Tell());
    EXPECT_NE(text.find("<Section id=\"BlobShadowComponent\">\n    <Int32 id=\"Probe\" val=\"1\"/>\n  </Section>"), std::string::npos) << text;
    EXPECT_LT(text.find(R"("BlobShadowComponent")"), text.find(R"("RenderComponent")"));
    EXPECT_LT(text.find(R"("RenderComponent")"), text.find(R"("TransformationComponent")"));
}

TEST(GameObjectRegistration, TheObjectFamilyCreatesAGameObjectWithItsTransformation)
{
    // The factory hands back a plain pointer, and the unique pointer takes over its deletion.
    std::unique_ptr<Object> created(Factory::Create(ObjectRegistry::Get(), "GameObject", false));
    ASSERT_NE(created, nullptr);
    auto* object = dynamic_cast<GameObject*>(created.get());
    ASSERT_NE(object, nullptr);
    EXPECT_STREQ(object->GetClassName(), "GameObject");
    EXPECT_NE(object->GetComponent<TransformationComponent>(), nullptr);
}

TEST(GameObjectRegistration, ACastFileNamingAGameObjectCreatesOne)
{
    ShortcutFolder folder("[PROPS]");
    folder.WriteFile("Props.xml", R"(<Root><Section id="Cast"><Section id="CastManager">
        <Section id="Cast_0"><T id="Name" val="MiniGame/Props"/><I id="CastType" val="1"/>
        <Section id="Cast"><Section id="Props">
        <Section id="Member_0"><T id="Name" val="Stand"/><T id="Type" val="GameObject"/><I id="MemberType" val="1"/>
        <Section id="Object"><Section id="TransformationComponent"/></Section></Section>
        </Section></Section></Section></Section></Section></Root>)");
    // Declared after the folder, so the casts are removed and the manager withdrawn while the
    // folder object still exists.
    PublishedCastManager published;
    CastManager& casts = published.casts;
    // The name and the type 1 match the entry in the file, and the file name must be set before
    // the cast is loaded.
    Cast* cast = casts.GetOrCreateCast("MiniGame/Props", 1);
    cast->SetFileName("[PROPS]/Props.xml");
    ASSERT_TRUE(casts.LoadCast("MiniGame/Props"));
    CastMember* member = cast->FindMember("Stand");
    ASSERT_NE(member, nullptr);
    auto* stand = dynamic_cast<GameObject*>(member->GetObject());
    ASSERT_NE(stand, nullptr);
    EXPECT_NE(stand->GetComponent<TransformationComponent>(), nullptr);
}
