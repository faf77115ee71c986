/*
 * Checks how game textures stand in for the bitmaps of a movie. SubstituteTexture and UnmapTexture
 * keep a name-to-texture mapping with a count of names per texture, and when a movie is first
 * drawn the player's create callback looks each bitmap up by name and makes a handle for the
 * texture found, or for the fallback. The handles are kept per texture until their player is
 * destroyed. The tests follow both tables through the manager and through the exact log lines.
 */
#include "render/device/TextureBase.h"
#include "tests/ui/flash/FlashFixture.h"
#include "ui/flash/FlashManager.h"

#include <gmock/gmock.h>

#include <cstdio>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
constexpr const char* BITMAP_MOVIE = "swfdecl 1\nbitmap img\nbitmap other\n";

// A pointer as the substitution log lines print it.
std::string Hex(const void* pointer)
{
    // Upper-case digits without prefix or padding, because the expected messages are compared as
    // whole strings.
    char text[32];
    std::snprintf(text, sizeof(text), "%llX",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(pointer)));
    return text;
}

// The manager's tables use a texture's address as their key, so lookups compare identity and never
// content.
std::uintptr_t Key(const void* texture)
{
    return reinterpret_cast<std::uintptr_t>(texture);
}
} // namespace

// Two game textures, A (64 x 32) and B (16 x 16), that tests substitute for movie bitmaps.
class FlashTextureTest : public FlashFixture
{
protected:
    ~FlashTextureTest() override
    {
        // The mapping goes before the textures do, so the name img does not keep pointing to a
        // released texture. Unmapping a name that has no mapping only logs.
        FlashFile::UnmapTexture("img");
        m_a->Release();
        m_b->Release();
    }

    // Returns a copy, so a comparison works on a snapshot of the table.
    static std::map<std::uintptr_t, std::int32_t> Counts() { return GetFlashManager().substitutionCounts; }

    // Draws a new movie with the bitmaps "img" and "other" once; the log holds what the draw wrote.
    FlashFile* DrawnMovie()
    {
        // The log is cleared between loading and drawing, as the create callbacks come with the
        // first draw and their lines are what the callers check.
        FlashFile* movie = Shown("[CP]/Gui/bitmaps.swf", 0, BITMAP_MOVIE);
        m_log.Clear();
        Draw();
        return movie;
    }

    // m_textures belongs to the base class and is therefore ready when these initializers run.
    FlashFile::Texture* m_a = m_textures->CreateTexture(64, 32, D3DFMT_A8R8G8B8, 1);
    FlashFile::Texture* m_b = m_textures->CreateTexture(16, 16, D3DFMT_A8R8G8B8, 1);
};

TEST_F(FlashTextureTest, SubstitutionsCountTheNamesThatPointToEachTexture)
{
    const std::string a = Hex(m_a);
    const std::string b = Hex(m_b);
    FlashFile::SubstituteTexture("img", m_a);
    m_log.Clear();
    // Mapping a name to the texture it already has raises the count to 2 before lowering it to 1.
    // In the other order the count would touch 0, the value at which an entry is removed.
    FlashFile::SubstituteTexture("img", m_a);
    EXPECT_THAT(FlashMessages(), ElementsAre("[TEXSUB] Substituting texture " + a + " for 'img'",
                                             "[TEXSUB]   " + a + " now has 2 substitution references",
                                             "[TEXSUB]   'img' already had a texture substitution to " + a,
                                             "[TEXSUB]   Decrementing substitution count for " + a + ", new count is 1",
                                             "[TEXSUB] 'img' now points to " + a));
    EXPECT_EQ(Counts(), (std::map<std::uintptr_t, std::int32_t>{{Key(m_a), 1}}));

    m_log.Clear();
    // The new texture is counted first here too; then A drops from 1 to 0 and loses its entry,
    // which leaves B as the only key.
    FlashFile::SubstituteTexture("img", m_b);
    EXPECT_THAT(FlashMessages(), ElementsAre("[TEXSUB] Substituting texture " + b + " for 'img'",
                                             "[TEXSUB]   Fresh substitution, " + b + " had no entry",
                                             "[TEXSUB]   " + b + " now has 1 substitution references",
                                             "[TEXSUB]   'img' already had a texture substitution to " + a,
                                             "[TEXSUB]   Decrementing substitution count for " + a + ", new count is 0",
                                             "[TEXSUB]   Removing substitution entry for " + a + ", no references left",
                                             "[TEXSUB] 'img' now points to " + b));
    EXPECT_EQ(Counts(), (std::map<std::uintptr_t, std::int32_t>{{Key(m_b), 1}}));
    EXPECT_EQ(FlashFile::FindSubstitution("img"), m_b);

    m_log.Clear();
    FlashFile::UnmapTexture("img");
    // The second call finds no mapping and writes just its first and last line.
    FlashFile::UnmapTexture("img");
    // This lookup writes the final "could not find" line expected below, so it has to stay between
    // the unmapping and the check of the messages.
    EXPECT_EQ(FlashFile::FindSubstitution("img"), nullptr);
    EXPECT_THAT(FlashMessages(), ElementsAre("[TEXSUB] Unmapping texture 'img'",
                                             "[TEXSUB]   Texture 'img' was pointing to " + b,
                                             "[TEXSUB]   Texture " + b + " has 0 references left",
                                             "[TEXSUB]   Erasing substitution entry for texture " + b,
                                             "[TEXSUB] Texture 'img' has been unmapped",
                                             "[TEXSUB] Unmapping texture 'img'", "[TEXSUB] Texture 'img' has been unmapped",
                                             "## TEXSUB ## could not find texture with name 'img'"));
    EXPECT_THAT(Counts(), IsEmpty());
}

TEST_F(FlashTextureTest, ABitmapDrawsWithItsSubstituteOrTheFallbackUntilThePlayerGoes)
{
    FlashFile::SubstituteTexture("img", m_a);
    FlashFile* first = DrawnMovie();
    const std::vector<SwfBitmapRecord> bitmaps = SwfStandIn::GetBitmaps(first->GetPlayer());
    ASSERT_EQ(bitmaps.size(), 2u);
    // The substitute brings its own size, 64 x 32, so the bitmap takes on the dimensions of A; the
    // one without a mapping gets the 32 x 32 of the fallback.
    EXPECT_EQ(bitmaps[0].texture, m_a->GetImpl()->GetTexture());
    EXPECT_EQ(bitmaps[0].width, 64u);
    EXPECT_EQ(bitmaps[0].height, 32u);
    FlashFile::Texture* fallback = GetFlashManager().fallbackTexture;
    EXPECT_EQ(bitmaps[1].texture, fallback->GetImpl()->GetTexture()) << "never substituted";
    EXPECT_EQ(bitmaps[1].width, 32u);
    EXPECT_EQ(bitmaps[1].height, 32u);
    const std::string a = Hex(m_a);
    const std::string handle = Hex(bitmaps[0].handle);
    EXPECT_THAT(FlashMessages(),
                ElementsAre("[TEXSUB] CreateCallback Name: img", "[TEXSUB] CreateCallback Name: img, Texture " + a,
                            "Number of Textures that have SwfDraw handles: 1",
                            "[TEXSUB] CreateCallback Name: img, Texture " + a + ", Handle " + handle,
                            "[TEXSUB] CreateCallback Name: other",
                            "## TEXSUB ## could not find texture with name 'other'",
                            "Number of Textures that have SwfDraw handles: 2"));

    m_log.Clear();
    Draw();
    EXPECT_THAT(FlashMessages(), IsEmpty()) << "each bitmap is asked for once";
    // A second movie from the same path gets handles of its own. The first movie is drawn again as
    // well but adds no lines.
    FlashFile* second = DrawnMovie();
    const SwfDrawTexture* secondHandle = SwfStandIn::GetBitmaps(second->GetPlayer())[0].handle;
    EXPECT_THAT(FlashMessages(), ::testing::Contains("## TEXSUB ## found existing substitution for texture (" + a +
                                                     "), adding (" + Hex(secondHandle) + ")"));
    // This count is written before the new handle is added, which is why the log says 1 while the
    // table holds 2 just after.
    EXPECT_THAT(FlashMessages(), ::testing::Contains("## TEXSUB ## texture now has 1 swfdraw handles"));
    const FlashManager& manager = GetFlashManager();
    EXPECT_EQ(manager.textureHandles.at(Key(m_a)).size(), 2u);
    // Two movies with two bitmaps each make four handles: two on A and two on the fallback.
    EXPECT_EQ(SwfStandIn::GetLiveTextureHandleCount(), 4);

    // The handle outlives Unload and is destroyed in the course of the next Draw, when the waiting
    // player goes.
    FlashFile::Unload(first);
    m_log.Clear();
    Draw();
    EXPECT_THAT(FlashMessages(), ::testing::Contains("[TEXSUB] DestroyCallback Handle: " + handle));
    EXPECT_EQ(manager.textureHandles.at(Key(m_a)).size(), 1u);
    FlashFile::Unload(second);
    // With no further draw, the queue is emptied by hand. A texture's entry disappears with its
    // last handle, so the table ends up empty and not filled with empty lists.
    FlashFile::DestroyPendingPlayers();
    EXPECT_THAT(manager.textureHandles, IsEmpty());
    EXPECT_EQ(SwfStandIn::GetLiveTextureHandleCount(), 0);
}
