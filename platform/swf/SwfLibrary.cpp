/*
 * Starts and stops the library, stores the host's callbacks in the shared runtime record, and
 * creates and destroys library objects. SwfInit has to succeed before a library can be created,
 * while the callback setters work at any time because they do not look at the initialised flag.
 * Creation and destruction keep the count of live libraries that SwfShutdown consults before it
 * gives up the allocator. Apart from the warning formatter, the entry points here also log their
 * call, refused ones included.
 */
#include "platform/swf/Swf.h"
#include "platform/swf/SwfCreation.h"
#include "platform/swf/SwfMovieReader.h"
#include "platform/swf/SwfObjects.h"
#include "platform/swf/SwfRuntime.h"

#include <algorithm>
#include <cstdio>

std::int32_t SwfInit(const SwfAllocator* allocator)
{
    SwfRuntime& runtime = GetSwfRuntime();
    runtime.calls.Record("SwfInit");
    if (allocator == nullptr || allocator->allocate == nullptr || allocator->free == nullptr)
        return SWF_ERROR_INVALID_ARGUMENT;
    // A second SwfInit without a SwfShutdown between them is refused, since replacing the
    // allocator would send blocks already handed out to the wrong free function.
    if (runtime.initialised)
        return SWF_ERROR_BUSY;
    SwfMemory::Install(allocator);
    runtime.initialised = true;
    return SWF_OK;
}

std::int32_t SwfShutdown()
{
    SwfRuntime& runtime = GetSwfRuntime();
    runtime.calls.Record("SwfShutdown");
    if (!runtime.initialised)
        return SWF_ERROR_NOT_INITIALISED;
    if (runtime.livePlayers.load() > 0 || runtime.liveLibraries.load() > 0)
        return SWF_ERROR_BUSY;
    runtime.RemoveCallbacks();
    SwfMemory::Install(nullptr);
    runtime.initialised = false;
    return SWF_OK;
}

void SwfSetWarningCallback(SwfWarningCallback callback, void* userData)
{
    SwfRuntime& runtime = GetSwfRuntime();
    // Only whether a callback was given goes into the log, not its address, so the text is the
    // same from run to run.
    runtime.calls.Record("SwfSetWarningCallback", "%s", callback != nullptr ? "callback" : "null");
    runtime.warningCallback = callback;
    runtime.warningUserData = userData;
}

void SwfSetTraceCallbackUTF8(SwfTraceCallbackUTF8 callback, void* userData)
{
    SwfRuntime& runtime = GetSwfRuntime();
    runtime.calls.Record("SwfSetTraceCallbackUTF8", "%s", callback != nullptr ? "callback" : "null");
    runtime.traceCallback = callback;
    runtime.traceUserData = userData;
}

void SwfSetSwfDraw(SwfDrawContext* context)
{
    SwfRuntime& runtime = GetSwfRuntime();
    runtime.calls.Record("SwfSetSwfDraw", "%s", context != nullptr ? "context" : "null");
    runtime.draw = context;
}

void SwfSetAS3ExternalFunctionCallbackUTF8(SwfExternalFunctionCallbackUTF8 callback)
{
    SwfRuntime& runtime = GetSwfRuntime();
    runtime.calls.Record("SwfSetAS3ExternalFunctionCallbackUTF8", "%s", callback != nullptr ? "callback" : "null");
    runtime.externalFunction = callback;
}

void SwfSetRuntimeTranslationFunctionUTF16(SwfTranslateCallbackUTF16 translate,
                                           SwfReleaseTranslationCallbackUTF16 release)
{
    SwfRuntime& runtime = GetSwfRuntime();
    runtime.calls.Record("SwfSetRuntimeTranslationFunctionUTF16", "%s, %s", translate != nullptr ? "callback" : "null",
                         release != nullptr ? "callback" : "null");
    runtime.translate = translate;
    runtime.releaseTranslation = release;
}

void SwfSetTextureSubstitutionCallbacks(SwfTextureCreateCallback create, SwfTextureDestroyCallback destroy)
{
    SwfRuntime& runtime = GetSwfRuntime();
    runtime.calls.Record("SwfSetTextureSubstitutionCallbacks", "%s, %s", create != nullptr ? "callback" : "null",
                         destroy != nullptr ? "callback" : "null");
    runtime.createTexture = create;
    runtime.destroyTexture = destroy;
}

std::int32_t SwfGetWarningStringUTF8(const SwfWarning* warning, std::uint32_t capacity, char* buffer)
{
    if (warning == nullptr || buffer == nullptr || capacity == 0)
        return 0;
    const int length = std::snprintf(buffer, capacity, "Warning %d: %s", warning->code, warning->text);
    // snprintf returns the length the whole text would have had, so the result is cut to what
    // fits: a 40-character warning in a buffer of 16 returns 15, the terminating zero not counted.
    return length < 0 ? 0 : std::min(length, static_cast<int>(capacity) - 1);
}

SwfLibrary* SwfLibraryCreateFromMemory(const char* name, const void* bytes, std::uint32_t size, std::uint32_t,
                                       std::int32_t* error, char* message, std::uint32_t messageCapacity)
{
    SwfRuntime& runtime = GetSwfRuntime();
    SwfCreation creation(error, message, messageCapacity);
    // Both refusals share this branch because the name may be null here, and the log must not pass
    // a null pointer to "%s".
    if (!runtime.initialised || name == nullptr)
    {
        runtime.calls.Record("SwfLibraryCreateFromMemory", "%s", name != nullptr ? name : "null");
        creation.Refuse(runtime.initialised ? SWF_ERROR_INVALID_ARGUMENT : SWF_ERROR_NOT_INITIALISED);
        return nullptr;
    }
    SwfLibrary* library = nullptr;
    // The movie and its declaration are locals of the lambda: the bytes are read in full to accept
    // or refuse them, and the results are dropped when it returns.
    creation.Run([&](SwfString& text) {
        library = SwfNew<SwfLibrary>();
        SwfMovie movie;
        SwfDeclaration declaration;
        return SwfMovieReader::ReadWithDeclaration(bytes, size, movie, declaration, text);
    });
    if (creation.GetError() != SWF_OK)
    {
        // The library is allocated before the bytes are read, so a refused movie leaves one to
        // give back; if the allocation itself failed the pointer is still null, which SwfDelete
        // accepts.
        SwfDelete(library);
        runtime.calls.Record("SwfLibraryCreateFromMemory", "%s, error %d", name, creation.GetError());
        return nullptr;
    }
    // Numbers and counters move only after success, so a failed creation uses up no number and
    // cannot hold up SwfShutdown.
    library->number = runtime.nextNumber.fetch_add(1);
    runtime.liveLibraries.fetch_add(1);
    runtime.moviesLoaded.fetch_add(1);
    runtime.calls.Record("SwfLibraryCreateFromMemory", "%s, library %u", name, library->number);
    return library;
}

std::int32_t SwfLibraryDestroy(SwfLibrary* library)
{
    SwfRuntime& runtime = GetSwfRuntime();
    if (library == nullptr)
    {
        runtime.calls.Record("SwfLibraryDestroy", "null");
        return SWF_ERROR_INVALID_ARGUMENT;
    }
    // Logged before the deletion because the number is read from the object.
    runtime.calls.Record("SwfLibraryDestroy", "library %u", library->number);
    SwfDelete(library);
    // Lowered only after the block is back, so SwfShutdown cannot see a count of zero while the
    // memory is still out.
    runtime.liveLibraries.fetch_sub(1);
    return SWF_OK;
}
