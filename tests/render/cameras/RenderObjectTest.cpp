/*
 * Checks that a render object reads its transform from XML held in memory, using a minimal
 * concrete subclass because the base is abstract.
 */
#include "data/files/File.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "render/cameras/RenderObject.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace
{
// What every kind of render object draws is its own.
static_assert(std::is_abstract_v<RenderObject>);

class Drawn final : public RenderObject
{
public:
    void Render(RendererInterface& /*renderer*/) override {}
    void DrawNow() override {}
};
} // namespace

TEST(RenderObject, ReadsItsTransformFromTheTransformationSection)
{
    // Declared before the file and the reader, so the buffer outlives both.
    std::string text = R"(<Root><Section id="Transformation">
        <V id="Translation" x="1" y="-2" z="3"/><V id="Scale" x="2" y="2" z="2"/></Section></Root>)";
    File file;
    file.OpenMemory(text.data(), static_cast<std::uint32_t>(text.size()), false);
    XmlSerializerToObject reader(file, 0);

    Drawn object;
    // Bounds start out empty, before anything is read.
    EXPECT_TRUE(object.GetBounds().IsEmpty());
    object.Serialize(reader);
    EXPECT_EQ(object.GetTransform().GetPosition(), Vector3(1.0f, -2.0f, 3.0f));
    EXPECT_EQ(object.GetTransform().GetScale(), Vector3(2.0f, 2.0f, 2.0f));
    // The section has no rotation entry, so the rotation keeps its default value.
    EXPECT_EQ(object.GetTransform().GetRotation(), Quaternion());
}
