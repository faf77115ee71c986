#include "ui/hud/HudCountryBorders.h"

#include "data/files/File.h"
#include "data/files/FileImpl.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"
#include "foundation/memory/MemoryOperators.h"
#include "ui/flash/FlashFile.h"

namespace
{
HudCountryBorders* g_instance = nullptr;

std::uint32_t RoundedBufferSize(std::uint32_t size)
{
    constexpr std::uint32_t mask = HudCountryBorders::BUFFER_ALIGNMENT - 1;
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(size) + mask) & ~std::uint64_t{mask});
}
} // namespace

HudCountryBorders::HudCountryBorders() : m_loader(String(LOADER_NAME))
{
    g_instance = this;
}

HudCountryBorders::~HudCountryBorders()
{
    // A job still running writes the buffer: it ends before the buffer goes.
    m_loader.Stop();
    // The current widget is the newest: deleting an older one leaves the current one reachable.
    if (g_instance == this)
        g_instance = nullptr;
    UnloadMovie();
    FreeMovieBytes();
}

HudCountryBorders* HudCountryBorders::GetInstance()
{
    return g_instance;
}

void HudCountryBorders::StartLoading()
{
    m_ready.store(false, std::memory_order_relaxed);
    // A running job still reads its path, so the new one is taken only when the loader is free to start.
    if (!m_loader.IsIdle())
        return;
    m_loadingPath = MoviePath();
    m_loader.Call(AsyncCall(this, &HudCountryBorders::Load), nullptr);
}

void HudCountryBorders::Load(void*)
{
    const String& path = m_loadingPath;
    File file;
    if (!file.Open(path, FileMode::Read))
    {
        LogDataProblem("HudCountryBorders: cannot open %s; no movie to show", path.GetCString());
        return;
    }
    const std::uint32_t size = file.GetSize();
    {
        MemoryHint hint(Memory::DefaultHeapId, Memory::DefaultHeapId);
        FreeMovieBytes();
        m_movieSize = size;
        const std::uint32_t bufferSize = RoundedBufferSize(size);
        m_movieBytes = new (Alignment{BUFFER_ALIGNMENT}) char[bufferSize];
        if (file.Read(m_movieBytes, bufferSize) == size)
            m_ready.store(true, std::memory_order_release);
        else
            LogDataProblem("HudCountryBorders: could not read %s whole; no movie to show", path.GetCString());
    }
    file.Close();
}

void HudCountryBorders::CreateMovie()
{
    // Until the job has handed the bytes over, the buffer is missing, partly written or still being
    // written on the loader's thread: a player made over it would read what is not there.
    if (!IsReady())
    {
        Log("HudCountryBorders: the movie of %s is not read yet", m_countryName.GetCString());
        return;
    }
    // The outline is shown before its "Init" runs.
    InitFromMemory(m_movieBytes, m_movieSize, MoviePath(), true, false);
    // A movie made before is gone now, also when the player refuses these bytes.
    m_loaded = HasMovie();
    if (!m_loaded)
        return;
    CallFunction(INIT_FUNCTION);
    SetString("countryName", m_countryName);
}

void HudCountryBorders::UnloadMovie()
{
    ReleaseMovie();
    m_loaded = false;
}

void HudCountryBorders::Pause()
{
    if (HasMovie())
        GetMovie()->SetPaused(true);
}

void HudCountryBorders::Resume()
{
    if (HasMovie())
        GetMovie()->SetPaused(false);
}

void HudCountryBorders::SetCountryIndex(std::uint32_t index)
{
    if (m_loaded)
        SetInt("countryIndex", static_cast<std::int32_t>(index));
}

void HudCountryBorders::SetDirection(bool direction)
{
    SetBool("direction", direction);
}

String HudCountryBorders::MoviePath() const
{
    return String::Format(MOVIE_PATH_FORMAT, m_countryName.GetCString());
}

void HudCountryBorders::CallWhileLoaded(const char* function)
{
    if (m_loaded)
        CallFunction(function);
}

void HudCountryBorders::FreeMovieBytes()
{
    delete[] m_movieBytes;
    m_movieBytes = nullptr;
}
