/*
 * Formats events and passes them to the one open writer, which a process-wide atomic pointer
 * names. The writer stamps each event with the current frame, stores the line under its lock and
 * then tells the listeners. The constructor claims the pointer and the destructor clears it;
 * nothing keeps the writer alive during a Record call, so recording threads must be done before it
 * is destroyed.
 */
#include "foundation/diagnostics/Transcript.h"

#include <atomic>
#include <cstdarg>
#include <string>

namespace
{
std::atomic<TranscriptWriter*> g_openTranscript{nullptr};
} // namespace

bool Transcript::IsOpen()
{
    return g_openTranscript.load(std::memory_order_acquire) != nullptr;
}

void Transcript::Record(const char* format, ...)
{
    TranscriptWriter* writer = g_openTranscript.load(std::memory_order_acquire);
    if (writer == nullptr)
        return;
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    // The first vsnprintf uses up the argument list; a text that does not fit needs this copy for
    // its second pass.
    va_copy(again, arguments);
    const int length = std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    if (length < 0)
    {
        va_end(again);
        return;
    }
    // The length excludes the terminator: 511 characters fit, 512 take the long path.
    if (static_cast<std::size_t>(length) < sizeof(text))
    {
        va_end(again);
        writer->Write(std::string_view(text, static_cast<std::size_t>(length)));
        return;
    }
    // A long event (a show's sixteen names) is written whole.
    std::string longText(static_cast<std::size_t>(length), '\0');
    std::vsnprintf(longText.data(), longText.size() + 1, format, again);
    va_end(again);
    writer->Write(longText);
}

TranscriptWriter::TranscriptWriter(const std::string& path, Lines lines) : m_keptLines(lines)
{
    if (!path.empty())
    {
        m_file = std::fopen(path.c_str(), "w");
        if (m_file == nullptr)
            return;
    }
    TranscriptWriter* none = nullptr;
    // Succeeds only while the pointer is null, so a second writer stays closed.
    m_open = g_openTranscript.compare_exchange_strong(none, this, std::memory_order_acq_rel);
}

TranscriptWriter::~TranscriptWriter()
{
    // A writer that never claimed the pointer must not clear it, or it would close another's
    // transcript.
    if (m_open)
        g_openTranscript.store(nullptr, std::memory_order_release);
    if (m_file != nullptr)
        std::fclose(m_file);
}

void TranscriptWriter::SetFrame(std::int64_t frame)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_frame = frame;
}

std::int64_t TranscriptWriter::GetFrame() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_frame;
}

void TranscriptWriter::AddListener(Listener listener)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_listeners.push_back(std::move(listener));
}

void TranscriptWriter::Write(std::string_view event)
{
    std::string text(event);
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::int64_t frame = 0;
    std::vector<Listener> listeners;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        frame = m_frame;
        std::string line = std::to_string(frame) + ' ' + text;
        if (m_file != nullptr)
        {
            std::fputs(line.c_str(), m_file);
            std::fputc('\n', m_file);
            std::fflush(m_file);
        }
        if (m_keptLines == Lines::Kept)
            m_lines.push_back(std::move(line));
        // Copied because m_lock is not recursive: a listener that records while it is held would
        // deadlock. A listener added during the calls hears later events only.
        listeners = m_listeners;
    }
    // Outside the lock: a listener may record events of its own.
    for (const Listener& listener : listeners)
        listener(frame, text);
}

std::vector<std::string> TranscriptWriter::GetLines() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_lines;
}
