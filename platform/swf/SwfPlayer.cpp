/*
 * Takes a player through its life, from movie bytes to destruction, and logs calls for tests to
 * read. Creation reads the movie into the player's declaration and lays out one state per bitmap
 * and text field. The first initialising call offers the texts for translation, and only after it
 * do playing, ticking and drawing succeed. A draw offers bitmaps for substitution before it hands
 * the display size to the draw context. Callbacks, counters and logs are shared by all players
 * through GetSwfRuntime, while the clock and the movie state belong to each player.
 */
#include "platform/swf/Swf.h"
#include "platform/swf/SwfCreation.h"
#include "platform/swf/SwfDrawContext.h"
#include "platform/swf/SwfMovieReader.h"
#include "platform/swf/SwfObjects.h"
#include "platform/swf/SwfRuntime.h"
#include "platform/swf/SwfUtf.h"
#include "platform/windows/Clock.h"

#include <new>

namespace
{
// Raw performance-counter counts, not seconds: they measure time only together with Frequency.
std::int64_t Now()
{
    std::int64_t counter = 0;
    QueryPerformanceCounter(&counter);
    return counter;
}

std::int64_t Frequency()
{
    std::int64_t frequency = 1;
    QueryPerformanceFrequency(&frequency);
    return frequency;
}

// Records the call on a player; false (and "null" recorded) for a null player.
bool Record(const char* function, const SwfPlayer* player)
{
    if (player == nullptr)
    {
        GetSwfRuntime().calls.Record(function, "null");
        return false;
    }
    GetSwfRuntime().calls.Record(function, "player %u", player->number);
    return true;
}

// The state of the movie's bitmaps and text fields, which start as declared.
void PrepareMovieState(SwfPlayer& player)
{
    const SwfDeclaration& declaration = player.declaration;
    // Entry i of bitmaps and of fieldTexts belongs to entry i of the declaration's bitmaps and
    // textFields. SwfStandIn::GetBitmaps and GetTextFieldText index across these pairs, so the
    // sizes must stay equal.
    player.bitmaps.resize(declaration.bitmaps.size());
    for (const SwfTextField& field : declaration.textFields)
        player.fieldTexts.push_back(SwfUtf::ToUtf16(field.content));
}

// Offers each text field's content to the translation callback; a field takes the translation it gets.
std::int32_t TranslateTextFields(SwfPlayer& player)
{
    const SwfRuntime& runtime = GetSwfRuntime();
    // Without a callback the loop ends at once and the declared contents stay.
    for (std::size_t index = 0; index < player.fieldTexts.size() && runtime.translate != nullptr; ++index)
    {
        const SwfU16String& content = player.fieldTexts[index];
        const char16_t* translated = nullptr;
        std::uint32_t length = 0;
        if (!runtime.translate(content.c_str(), static_cast<std::uint32_t>(content.size()), &translated, &length) ||
            translated == nullptr)
            continue;
        // The translated text is given back after the copy, whether or not the copy succeeded, so
        // running out of memory is only noted here and returned after the release.
        bool copied = true;
        try
        {
            player.fieldTexts[index].assign(translated, length);
        }
        catch (const std::bad_alloc&)
        {
            copied = false;
        }
        if (runtime.releaseTranslation != nullptr)
            runtime.releaseTranslation(translated);
        if (!copied)
            return SWF_ERROR_OUT_OF_MEMORY;
    }
    return SWF_OK;
}

// Offers each bitmap not yet drawn to the texture-create callback.
std::int32_t OfferBitmaps(SwfPlayer& player)
{
    const SwfRuntime& runtime = GetSwfRuntime();
    for (std::size_t index = 0; index < player.bitmaps.size(); ++index)
    {
        if (player.bitmaps[index].asked)
            continue;
        // Marked before anything can fail or be skipped, so a bitmap is offered at most once:
        // without a callback, after a null handle or after a failed name conversion, later draws
        // pass it over.
        player.bitmaps[index].asked = true;
        if (runtime.createTexture == nullptr)
            continue;
        SwfU16String name;
        try
        {
            name = SwfUtf::ToUtf16(player.declaration.bitmaps[index]);
        }
        catch (const std::bad_alloc&)
        {
            return SWF_ERROR_OUT_OF_MEMORY;
        }
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        // A null handle means no substitute: the entry keeps its null handle and zero size, and
        // ReturnBitmaps skips it.
        SwfDrawTexture* handle =
            runtime.createTexture(name.c_str(), static_cast<std::uint32_t>(name.size()), &width, &height);
        if (handle != nullptr)
            player.bitmaps[index] = SwfBitmapState{true, handle, width, height};
    }
    return SWF_OK;
}

// Gives the substituted textures' handles back: to the destroy callback, or to SwfDraw without one.
void ReturnBitmaps(SwfPlayer& player)
{
    const SwfRuntime& runtime = GetSwfRuntime();
    for (SwfBitmapState& bitmap : player.bitmaps)
    {
        if (bitmap.handle == nullptr)
            continue;
        if (runtime.destroyTexture != nullptr)
            runtime.destroyTexture(bitmap.handle);
        else
            SwfDrawDestroyTextureHandle(runtime.draw, bitmap.handle);
        // Cleared so that a handle goes back only once, even if the bitmaps are walked again.
        bitmap.handle = nullptr;
    }
}
} // namespace

// Builds the player inside creation.Run and hands it out only when the creation's error is SWF_OK;
// otherwise the player is deleted and null returned. The unnamed third parameter is ignored.
SwfPlayer* SwfPlayerCreateFromMemory(const void* bytes, std::uint32_t size, std::uint32_t, std::int32_t* error,
                                     char* message, std::uint32_t messageCapacity)
{
    SwfRuntime& runtime = GetSwfRuntime();
    SwfCreation creation(error, message, messageCapacity);
    if (!runtime.initialised)
    {
        runtime.calls.Record("SwfPlayerCreateFromMemory", "error %d", SWF_ERROR_NOT_INITIALISED);
        creation.Refuse(SWF_ERROR_NOT_INITIALISED);
        return nullptr;
    }
    SwfPlayer* player = nullptr;
    creation.Run([&](SwfString& text) {
        player = SwfNew<SwfPlayer>();
        SwfMovie movie;
        const std::int32_t result = SwfMovieReader::ReadWithDeclaration(bytes, size, movie, player->declaration, text);
        player->properties = movie.GetProperties();
        player->frameRate = movie.frameRate;
        if (result == SWF_OK)
            PrepareMovieState(*player);
        return result;
    });
    if (creation.GetError() != SWF_OK)
    {
        SwfDelete(player);
        runtime.calls.Record("SwfPlayerCreateFromMemory", "error %d", creation.GetError());
        return nullptr;
    }
    // The number and both counts move only for a created player, so a refused movie leaves no gap:
    // after player 1 and a refusal comes player 2.
    player->number = runtime.nextNumber.fetch_add(1);
    // The root path points back at its own player; Call refuses a path that belongs to another
    // one.
    player->root.player = player;
    player->root.error = SWF_OK;
    runtime.livePlayers.fetch_add(1);
    runtime.moviesLoaded.fetch_add(1);
    Record("SwfPlayerCreateFromMemory", player);
    return player;
}

// Repeated calls are logged and return SWF_OK without offering the texts again.
std::int32_t SwfPlayerInitializeAndTickRS(SwfPlayer* player)
{
    if (!Record("SwfPlayerInitializeAndTickRS", player))
        return SWF_ERROR_INVALID_ARGUMENT;
    if (player->initialised)
        return SWF_OK;
    player->initialised = true;
    return TranslateTextFields(*player);
}

std::int32_t SwfPlayerPlay(SwfPlayer* player)
{
    if (!Record("SwfPlayerPlay", player))
        return SWF_ERROR_INVALID_ARGUMENT;
    if (!player->initialised)
        return SWF_ERROR_NOT_READY;
    player->playing = true;
    player->clock.Start(Now(), player->frameRate, Frequency());
    return SWF_OK;
}

// The path lies inside the player, so the pointer is good only while the player lives.
SwfValuePath* SwfPlayerRootPath(SwfPlayer* player)
{
    return player != nullptr ? &player->root : nullptr;
}

// Leaves no log entry. A false answer does not stop SwfPlayerTickRS, which tests no due time
// itself.
bool SwfPlayerReadyToTick(SwfPlayer* player)
{
    return player != nullptr && player->playing && player->clock.IsDue(Now());
}

std::int32_t SwfPlayerTickRS(SwfPlayer* player)
{
    if (!Record("SwfPlayerTickRS", player))
        return SWF_ERROR_INVALID_ARGUMENT;
    if (!player->initialised)
        return SWF_ERROR_NOT_READY;
    SwfRuntime& runtime = GetSwfRuntime();
    // An initialised player's tick counts even before it plays; only the clock waits for that.
    runtime.ticks.fetch_add(1);
    if (player->playing)
        player->clock.Advance(Now());
    // The hook runs last and so finds the clock already advanced.
    if (runtime.tickHook)
        runtime.tickHook(player);
    return SWF_OK;
}

std::int32_t SwfPlayerSetDisplaySize(SwfPlayer* player, std::uint32_t width, std::uint32_t height)
{
    if (player == nullptr)
    {
        Record("SwfPlayerSetDisplaySize", player);
        return SWF_ERROR_INVALID_ARGUMENT;
    }
    // The size is logged with the number: player 3 at 1280 by 720 gives "player 3, 1280, 720".
    GetSwfRuntime().calls.Record("SwfPlayerSetDisplaySize", "player %u, %u, %u", player->number, width, height);
    player->displayWidth = width;
    player->displayHeight = height;
    return SWF_OK;
}

// The renderer is checked before initialisation, so a draw lacking both returns
// SWF_ERROR_NO_RENDERER. Playing is not required.
std::int32_t SwfPlayerDraw(SwfPlayer* player)
{
    if (!Record("SwfPlayerDraw", player))
        return SWF_ERROR_INVALID_ARGUMENT;
    SwfRuntime& runtime = GetSwfRuntime();
    SwfDrawContext* draw = runtime.draw;
    if (draw == nullptr)
        return SWF_ERROR_NO_RENDERER;
    if (!player->initialised)
        return SWF_ERROR_NOT_READY;
    // If DrawMovie fails after this, the bitmaps stay asked and the next draw does not offer them
    // again.
    if (const std::int32_t result = OfferBitmaps(*player); result != SWF_OK)
        return result;
    if (const std::int32_t result = draw->DrawMovie(player->displayWidth, player->displayHeight); result != SWF_OK)
        return result;
    // Failed draws are neither counted nor recorded. The count goes up even while draw recording
    // is off.
    runtime.draws.fetch_add(1);
    if (runtime.recordDraws.load())
        runtime.drawRecords.Add({player->number, player->displayWidth, player->displayHeight, draw->colour, draw->depth,
                                 draw->tileX, draw->tileY});
    return SWF_OK;
}

// Works from creation on, before initialisation, and leaves no log entry.
std::int32_t SwfPlayerGetMovieProperties(SwfPlayer* player, SwfMovieProperties* properties)
{
    if (player == nullptr || properties == nullptr)
        return SWF_ERROR_INVALID_ARGUMENT;
    *properties = player->properties;
    return SWF_OK;
}

// The order matters: the hook gets the player whole, with its texture handles still held; the
// handles go back while the bitmap list exists; the delete comes last.
void SwfPlayerDestroy(SwfPlayer* player)
{
    if (!Record("SwfPlayerDestroy", player))
        return;
    if (const auto& hook = GetSwfRuntime().destroyHook)
        hook(player);
    ReturnBitmaps(*player);
    SwfDelete(player);
    GetSwfRuntime().livePlayers.fetch_sub(1);
}
