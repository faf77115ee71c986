/*
 * Checks the functions that turn the texts of a material definition into values: parameter types,
 * texture channels, the publish flag and default numbers. They share no state, so each test runs a
 * table of texts against expected results. Unknown or null names give a "none" value instead of an
 * error, and default values fall back to 0.
 */
#include "scene/materials/MaterialDefinitionFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace MaterialDefinitionFormat;

// Case is ignored but nothing else is: a trailing space, another spelling or a shortened name
// gives None. Types that are not made of default numbers, such as Matrix4 and the textures, have 0
// components.
TEST(MaterialDefinitionFormatTest, TypeNamesDecodeWithoutRegardToCase)
{
    const struct
    {
        const char* text;
        ParameterType type;
        std::int32_t components;
    } cases[] = {
        {"Float", ParameterType::Float, 1},       {"float", ParameterType::Float, 1},
        {"FLOAT", ParameterType::Float, 1},       {"Vector2", ParameterType::Vector2, 2},
        {"vector3", ParameterType::Vector3, 3},   {"Vector4", ParameterType::Vector4, 4},
        {"COLOR", ParameterType::Color, 4},       {"Matrix4", ParameterType::Matrix4, 0},
        {"texture2d", ParameterType::Texture2D, 0}, {"TextureCube", ParameterType::TextureCube, 0},
        {"None", ParameterType::None, 0},         {"", ParameterType::None, 0},
        {"Float ", ParameterType::None, 0},       {"Colour", ParameterType::None, 0},
        {"Vector", ParameterType::None, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseParameterType(c.text), c.type);
        EXPECT_EQ(ComponentCount(c.type), c.components);
    }
    EXPECT_EQ(ParseParameterType(nullptr), ParameterType::None);
    // Pins the number behind the last type, so inserting or reordering enumerators is noticed.
    EXPECT_EQ(static_cast<int>(ParseParameterType("texturecube")), 8);
}

TEST(MaterialDefinitionFormatTest, ChannelNamesGiveTheirSlots)
{
    const char* const twoD[] = {"MAP_TYPE_DIFFUSE0",  "MAP_TYPE_DIFFUSE1", "MAP_TYPE_DIFFUSE2", "MAP_TYPE_DIFFUSE3",
                                "MAP_TYPE_SPECULAR0", "MAP_TYPE_SPECULAR1", "MAP_TYPE_NORMAL0", "MAP_TYPE_NORMAL1",
                                "MAP_TYPE_LIGHT0",    "MAP_TYPE_LIGHT1",   "MAP_TYPE_SHADOW0",  "MAP_TYPE_PORE0",
                                "MAP_TYPE_NOISE0",    "MAP_TYPE_DEPTH0"};
    // The table is in slot order, so the index is the expected slot. The names' own digits restart
    // for each kind: MAP_TYPE_SPECULAR0 is slot 4.
    for (std::int32_t slot = 0; slot < 14; ++slot)
        EXPECT_EQ(ParseTextureChannel(twoD[slot]), slot) << twoD[slot];

    // Cube maps are numbered from 0 apart from the 2D channels, so slot 0 alone does not tell the
    // two apart. A digit beyond a kind's range gives NO_CHANNEL.
    const struct
    {
        const char* text;
        std::int32_t slot;
    } cases[] = {
        {"map_type_normal0", 6}, {"Map_Type_Depth0", 13}, {"CUBE_MAP_TYPE0", 0}, {"cube_map_type1", 1},
        {"MAP_TYPE_NORMAL2", NO_CHANNEL}, {"", NO_CHANNEL}, {"MAP_TYPE_DIFFUSE0 ", NO_CHANNEL}, {"CUBE_MAP_TYPE2", NO_CHANNEL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseTextureChannel(c.text), c.slot) << c.text;
    EXPECT_EQ(ParseTextureChannel(nullptr), NO_CHANNEL);
}

// Unlike the type and channel names, this text is compared with regard to case, and any other
// spelling counts as no.
TEST(MaterialDefinitionFormatTest, OnlyExactlyTruePublishes)
{
    EXPECT_TRUE(PublishesShaderMaterial("true"));
    for (const char* other : {"True", "TRUE", "true ", "1", "yes", "false", ""})
        EXPECT_FALSE(PublishesShaderMaterial(other)) << other;
    EXPECT_FALSE(PublishesShaderMaterial(nullptr));
}

// Reading stops at the first thing that is not a number followed by a comma, or when the wanted
// count is reached. "1 2 3" therefore reads one value, and "+4,5,6,7,8" with a count of 4 ignores
// the 8.
TEST(MaterialDefinitionFormatTest, DefaultTextsReadCommaSeparatedNumbers)
{
    const struct
    {
        const char* text;
        std::int32_t count;
        std::int32_t read;
        std::vector<float> values;
    } cases[] = {
        {"0.5", 1, 1, {0.5f}},
        {"1, 2", 2, 2, {1.0f, 2.0f}},
        {"  1.5 ,-2.25,\t3e1 ", 3, 3, {1.5f, -2.25f, 30.0f}},
        {"0.1, 0.2, 0.3, 1.0", 4, 4, {0.1f, 0.2f, 0.3f, 1.0f}},
        {"+4,5,6,7,8", 4, 4, {4.0f, 5.0f, 6.0f, 7.0f}},
        // What the text leaves out is 0.
        {"1, 2", 4, 2, {1.0f, 2.0f, 0.0f, 0.0f}},
        {"1 2 3", 3, 1, {1.0f, 0.0f, 0.0f}},
        {"1,,3", 3, 1, {1.0f, 0.0f, 0.0f}},
        {"1;2", 2, 1, {1.0f, 0.0f}},
        {"", 3, 0, {0.0f, 0.0f, 0.0f}},
        {"abc", 1, 0, {0.0f}},
        {"1,", 2, 1, {1.0f, 0.0f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Filled with -99 so that a 0 in the result must have been written by the function, not
        // left over from the buffer.
        std::vector<float> values(static_cast<std::size_t>(c.count), -99.0f);
        EXPECT_EQ(ReadDefaultValues(c.text, values.data(), c.count), c.read);
        EXPECT_EQ(values, c.values);
    }
}
