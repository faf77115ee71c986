/*
 * Checks how a ShaderMaterial keeps named values, texture slots and links to other materials, and
 * how its layout id follows from its names. The tests build small materials on an open device,
 * link some of them, and read values back through the material that holds the link. Name ids and
 * layout ids come from the one registry instance, so ids of different materials can be compared.
 * Materials are reference counted: creation gives the first count, a link adds one to the linked
 * material, and each test ends by releasing what it made. Two tests let a loading thread change a
 * material while the test thread reads it.
 */
#include "foundation/math/Color.h"
#include "foundation/math/Matrix4.h"
#include "foundation/math/Vector3.h"
#include "foundation/math/Vector4.h"
#include "render/device/TextureBase.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/shaders/ShaderMaterialBindingRegistry.h"
#include "tests/render/device/DeviceFixture.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <thread>

// Materials on an open device, whose registry hands out name and layout ids.
class ShaderMaterialTest : public DeviceFixture
{
protected:
    ShaderMaterialTest() { Open(); }

    // The caller owns the one count a new material starts with and gives it back with Release.
    static ShaderMaterial* Material(const char* name) { return new ShaderMaterial(String(name)); }
};

// A value found through a link serves until the material stores its own under the same name, and
// the link itself stays in place after that.
TEST_F(ShaderMaterialTest, LinkedValuesAreInheritedUntilTheMaterialSetsItsOwn)
{
    ShaderMaterial* lighting = Material("lighting");
    ShaderMaterial* object = Material("object");
    lighting->SetVector3("eyePosition", Vector3(1, 2, 3));
    object->LinkMaterial(lighting);
    // Asking for the layout id clears the dirty flag, so that the flag seen after the next link
    // can only come from that link.
    object->GetLayoutId();
    ASSERT_FALSE(object->IsDirty());
    object->LinkMaterial(lighting);
    EXPECT_TRUE(object->IsDirty()) << "linking again marks the material dirty, though it adds no link";
    // One count belongs to the creator and one to the link; the repeated link took none.
    EXPECT_EQ(lighting->GetReferenceCount(), 2);
    // The flag is cleared again, so that the setter below has to raise it by itself.
    object->GetLayoutId();

    Vector3 eye;
    ASSERT_TRUE(object->GetVector3("eyePosition", eye));
    EXPECT_EQ(eye, Vector3(1, 2, 3));
    // Sizes are counted in floats, so a Vector3 gives 3. The second argument decides whether links
    // are searched: without them the object has no such value yet and the size is 0.
    EXPECT_EQ(object->GetParameterSize("eyePosition", true), 3u);
    EXPECT_EQ(object->GetParameterSize("eyePosition", false), 0u);

    object->SetVector3("eyePosition", Vector3(4, 5, 6));
    EXPECT_TRUE(object->IsDirty());
    ASSERT_TRUE(object->GetVector3("eyePosition", eye));
    EXPECT_EQ(eye, Vector3(4, 5, 6));
    EXPECT_EQ(object->FindLinkedMaterial("lighting"), lighting);

    object->Release();
    lighting->Release();
}

// A stored value keeps the size it was made with: a getter of another size returns false, and a
// setter of another size is logged and changes nothing.
TEST_F(ShaderMaterialTest, GettersMatchOnlyTheStoredSizeAndSettersOfAnotherSizeAreRefused)
{
    ShaderMaterial* material = Material("m");
    material->SetFloat("scale", 2.0f);

    // The nines differ from the stored 2.0, so even a partial write to the output would show.
    Vector4 vector(9, 9, 9, 9);
    EXPECT_FALSE(material->GetVector4("scale", vector));
    EXPECT_EQ(vector, Vector4(9, 9, 9, 9)) << "output untouched";

    CapturedLog log;
    material->SetMatrix("scale", Matrix4::Identity);
    EXPECT_TRUE(log.Contains("parameter <scale> holds 1 floats; a value of 16 floats is refused"));
    float scale = 0.0f;
    ASSERT_TRUE(material->GetFloat("scale", scale));
    EXPECT_EQ(scale, 2.0f);
    EXPECT_EQ(material->GetParameterSize("scale", false), 1u);

    // The single 7 sits off the diagonal, so a transposed copy would read 0 at (1, 3).
    Matrix4 matrix = Matrix4::Identity;
    matrix(1, 3) = 7.0f;
    material->SetMatrix("world", matrix);
    Matrix4 read;
    ASSERT_TRUE(material->GetMatrix("world", read));
    EXPECT_EQ(read(1, 3), 7.0f);
    Color colour;
    material->SetColor("tint", Color(0.1f, 0.2f, 0.3f, 0.4f));
    ASSERT_TRUE(material->GetColor("tint", colour));
    EXPECT_EQ(colour, Color(0.1f, 0.2f, 0.3f, 0.4f));
    material->Release();
}

// A name made as an array of vectors stays one when a plain setter of its size writes it again, so that
// its draws still send it with the vector-array setter.
TEST_F(ShaderMaterialTest, AVectorArrayStaysOneWhenAPlainSetterWritesIt)
{
    ShaderMaterial* material = Material("m");
    // One vector has the four floats of a plain Vector4, and four vectors have the 16 floats of a
    // matrix. The plain setters therefore pass the size check, and only vectorArrayCount tells the
    // two kinds apart.
    const Vector4 lights[4] = {Vector4(1, 0, 0, 0), Vector4(0, 1, 0, 0), Vector4(0, 0, 1, 0), Vector4(0, 0, 0, 1)};
    material->SetVector4Array("light", lights, 1);
    material->SetVector4("light", Vector4(5, 6, 7, 8));
    material->SetVector4Array("lights", lights, 4);
    material->SetMatrix("lights", Matrix4::Identity);

    ShaderMaterialBindingRegistry& registry = *ShaderMaterialBindingRegistry::GetInstance();
    const ShaderMaterial::Parameter* light = material->FindParameterById(registry.GetParameterNameId("light"));
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->vectorArrayCount, 1u);
    // The write itself went through: 8 is the last component of the vector set second.
    EXPECT_EQ(light->values[3], 8.0f);
    const ShaderMaterial::Parameter* all = material->FindParameterById(registry.GetParameterNameId("lights"));
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->vectorArrayCount, 4u);
    material->Release();
}

// The layout id depends on which names a material has, not on their values or on the order in
// which they were set.
TEST_F(ShaderMaterialTest, EqualNamesShareALayoutIdAndANewNameChangesIt)
{
    ShaderMaterial* first = Material("first");
    ShaderMaterial* second = Material("second");
    first->SetFloat("a", 1.0f);
    first->SetVector4("b", Vector4());
    second->SetVector4("b", Vector4(1, 1, 1, 1));
    second->SetFloat("a", 3.0f);
    EXPECT_EQ(first->GetLayoutId(), second->GetLayoutId());

    // The id is taken before the new name, as the next call recomputes it with "c" included.
    const std::uint32_t before = second->GetLayoutId();
    second->SetFloat("c", 0.0f);
    EXPECT_NE(second->GetLayoutId(), before);

    // Inherited names count too: a material that only links "second" has its layout.
    ShaderMaterial* third = Material("third");
    third->LinkMaterial(second);
    EXPECT_EQ(third->GetLayoutId(), second->GetLayoutId());
    ShaderMaterialBindingRegistry* registry = ShaderMaterialBindingRegistry::GetInstance();
    // The registry knows a layout by its names as text, each in quotes and followed by a comma and
    // a space. The material set them in the order b, a, c, yet the text lists a, b, c; another
    // order here would be another text.
    EXPECT_EQ(registry->GetLayoutId("\"a\", \"b\", \"c\", "), third->GetLayoutId());
    EXPECT_EQ(registry->GetParameterName(registry->GetParameterNameId("a")), String("a"));
    // An id that was not handed out gives a fixed text instead of failing.
    EXPECT_EQ(registry->GetParameterName(999), String("Undefined"));

    third->Release();
    second->Release();
    first->Release();
}

// A draw asks for the layout id while a loading thread changes the material and has it recomputed: the
// flag and the id are read under the material lock, so the draw sees the id whole (the thread sanitizer
// finds no race).
TEST_F(ShaderMaterialTest, TheLayoutIdIsReadWholeWhileAnotherThreadRecomputesIt)
{
    ShaderMaterial* material = Material("shared");
    material->SetFloat("a", 1.0f);
    // The names do not change during the test, so each recomputation has to arrive at this id.
    const std::uint32_t layoutId = material->GetLayoutId();
    constexpr int kRounds = 500;
    std::thread loader([material] {
        for (int round = 0; round < kRounds; ++round)
        {
            // Marking the material dirty makes the next request for the id, on either thread,
            // recompute it.
            material->MarkDirty();
            material->GetLayoutId();
        }
    });
    for (int round = 0; round < kRounds; ++round)
        EXPECT_EQ(material->GetLayoutId(), layoutId);
    // The thread uses a plain pointer that holds no count, so it has to end before the release.
    loader.join();
    material->Release();
}

// A tool looks a value up by its name id while a loading thread gives the material new names: the id
// table is read under the material lock, so the lookup never meets it half rebuilt (the thread sanitizer
// finds no race).
TEST_F(ShaderMaterialTest, AValueIsFoundByIdWhileAnotherThreadAddsNames)
{
    ShaderMaterial* material = Material("shared");
    material->SetFloat("first", 1.0f);
    // The id is fetched before the thread starts, and names added later leave it valid.
    const std::uint32_t firstId = ShaderMaterialBindingRegistry::GetInstance()->GetParameterNameId("first");
    constexpr int kNames = 60;
    std::thread loader([material] {
        // Each round uses a new name, so that each call adds an entry to the table instead of
        // overwriting a value.
        for (int name = 0; name < kNames; ++name)
            material->SetFloat(String::Format("name%d", name), 0.0f);
    });
    for (int round = 0; round < 2000; ++round)
        ASSERT_NE(material->FindParameterById(firstId), nullptr);
    loader.join();
    material->Release();
}

// Links are followed through several materials, which would not end on a cycle; a link that would
// close one is therefore refused.
TEST_F(ShaderMaterialTest, LinkingHoldsOneCountAndNeverFormsACycle)
{
    ShaderMaterial* a = Material("a");
    ShaderMaterial* b = Material("b");
    ShaderMaterial* c = Material("c");
    // Linking a material to itself takes no count, and unlinking it gives none back, so the
    // creator's count is left as it was.
    a->LinkMaterial(a);
    a->UnlinkMaterial(a);
    EXPECT_EQ(a->GetReferenceCount(), 1);

    a->LinkMaterial(b);
    a->LinkMaterial(b);
    EXPECT_EQ(b->GetReferenceCount(), 2);
    b->LinkMaterial(c);

    CapturedLog log;
    // The links already run from a to b to c. The check has to look past direct links, because a
    // reaches c only through b.
    c->LinkMaterial(a);
    EXPECT_TRUE(log.Contains("linking <a> would close a cycle; refused"));
    EXPECT_EQ(c->FindLinkedMaterial("a"), nullptr);
    EXPECT_EQ(a->GetReferenceCount(), 1);

    c->SetFloat("deep", 5.0f);
    float deep = 0.0f;
    EXPECT_TRUE(a->GetFloat("deep", deep)) << "found through b and c";
    EXPECT_EQ(deep, 5.0f);

    // Cutting the one link to b also cuts off the values of c, which a reached through it.
    a->UnlinkMaterial(b);
    EXPECT_EQ(b->GetReferenceCount(), 1);
    EXPECT_FALSE(a->GetFloat("deep", deep));

    c->Release();
    b->Release();
    a->Release();
}

// Clearing a material drops its values, the links it holds and the links other materials hold to
// it.
TEST_F(ShaderMaterialTest, ClearDropsTheLinksBothWays)
{
    ShaderMaterial* shared = Material("shared");
    ShaderMaterial* user = Material("user");
    ShaderMaterial* base = Material("base");
    base->SetFloat("fromBase", 1.0f);
    // The chain runs from user through shared to base, so clearing the middle one has to cut both
    // sides.
    user->LinkMaterial(shared);
    shared->LinkMaterial(base);
    shared->SetFloat("own", 1.0f);

    shared->Clear();
    float value = 0.0f;
    EXPECT_FALSE(user->GetFloat("own", value));
    EXPECT_FALSE(user->GetFloat("fromBase", value));
    EXPECT_EQ(user->FindLinkedMaterial("shared"), nullptr);
    EXPECT_EQ(base->GetReferenceCount(), 1);
    EXPECT_EQ(shared->GetReferenceCount(), 1) << "the count the user held went with its link";
    // The inherited names are gone, so the layout id of the user has to be computed again.
    EXPECT_TRUE(user->IsDirty());

    base->Release();
    user->Release();
    shared->Release();
}

// A linked material is looked up by its present name, not by the name it had when it was linked.
TEST_F(ShaderMaterialTest, ARenamedMaterialIsFoundUnderItsNewName)
{
    ShaderMaterial* light = Material("light0");
    ShaderMaterial* user = Material("user");
    user->LinkMaterial(light);
    light->SetName("light1");
    EXPECT_EQ(light->GetName(), String("light1"));
    EXPECT_EQ(user->FindLinkedMaterial("light0"), nullptr);
    EXPECT_EQ(user->FindLinkedMaterial("light1"), light);
    user->Release();
    light->Release();
}

// A filled texture slot holds a count on its texture, and an empty slot is looked up in the linked
// materials.
TEST_F(ShaderMaterialTest, TextureSlotsHoldCountsAndFallBackToLinkedMaterials)
{
    auto* texture = new TextureBase<TextureImpl>(4, 4, D3DFMT_A8R8G8B8, 1, 1);
    ShaderMaterial* shared = Material("shared");
    ShaderMaterial* user = Material("user");
    shared->SetTexture(texture, 3);
    EXPECT_EQ(texture->GetReferenceCount(), 2);
    user->LinkMaterial(shared);
    // Slot 3 is empty in the user itself and filled in the shared material; slot 2 is empty in
    // both, which gives null.
    EXPECT_EQ(user->GetTexture(3), texture);
    EXPECT_EQ(user->GetTexture(2), nullptr);
    EXPECT_EQ(user->SetTexture(texture, 14), nullptr) << "no slot 14";
    EXPECT_EQ(user->GetTexture(14), nullptr);

    shared->ReleaseTexture(3);
    // Back at the creator's count: neither the lookups nor the refused slot 14 took one.
    EXPECT_EQ(texture->GetReferenceCount(), 1);
    // The user is destroyed with this slot still filled, so its destruction has to return the
    // count.
    user->SetTexture(texture, 0);
    user->Release();
    shared->Release();
    EXPECT_EQ(texture->GetReferenceCount(), 1) << "the destroyed material gave its count back";
    texture->Release();
}
