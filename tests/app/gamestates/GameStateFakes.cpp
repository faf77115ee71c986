/*
 * Turns calls on game states, cameras, loading indicator and popup interface into something a test
 * can read back. States, cameras and the indicator append lines to one process-wide journal, so
 * their relative order can be checked; the popup and the mapper work on their own members instead,
 * and the popup interface does both. The exact wording of the lines matters, since tests compare
 * them as text.
 */
#include "tests/app/gamestates/GameStateFakes.h"

#include "data/serialization/Factory.h"
#include "foundation/text/Utf16ToUtf8.h"

FACTORY_REGISTER(GameState, MenuState);
FACTORY_REGISTER(GameState, PlayState);
FACTORY_REGISTER(GameState, PauseState);
FACTORY_REGISTER(GameState, StartupState);

namespace
{
std::string ToUtf8(const Text& text)
{
    // The converter writes straight into the string's buffer, so the length is measured first.
    std::string result(Utf8LengthOfUtf16(text.GetWideCString()), '\0');
    ConvertUtf16ToUtf8(text.GetWideCString(), result.data());
    return result;
}

std::string NameOf(const GameState* state)
{
    // A null state shows up as "-", as in "MenuState.OnCovered -".
    return state != nullptr ? state->GetName().GetCString() : "-";
}
} // namespace

Journal& Journal::Get()
{
    // Created on first use, which C++ makes thread-safe. It lives until the process ends, so
    // entries of one test stay until Clear is called.
    static Journal journal;
    return journal;
}

void Journal::Add(const std::string& entry)
{
    // States may load on another thread, so each access to the entries takes the lock.
    std::lock_guard<std::mutex> guard(m_lock);
    m_entries.push_back(entry);
}

std::vector<std::string> Journal::Entries() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Returns a copy, which the caller can walk through without holding the lock.
    return m_entries;
}

std::vector<std::string> Journal::EntriesStartingWith(const std::string& prefix) const
{
    std::vector<std::string> matching;
    // Goes through Entries rather than locking here as well: the mutex isn't recursive. An entry
    // shorter than the prefix doesn't match.
    for (const std::string& entry : Entries())
        if (entry.compare(0, prefix.size(), prefix) == 0)
            matching.push_back(entry);
    return matching;
}

void Journal::Clear()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_entries.clear();
}

void RecordingState::Initialize(GameStateParameters& /*parameters*/)
{
    Record("Initialize");
}

void RecordingState::Load(GameStateParameters& /*parameters*/)
{
    m_loadThread = std::this_thread::get_id();
    Record("Load");
}

void RecordingState::OnLoaded(GameStateParameters& /*parameters*/)
{
    Record("OnLoaded");
}

void RecordingState::Shutdown()
{
    Record("Shutdown");
}

void RecordingState::Update(float dt, bool isTop)
{
    // The one override that also runs the base class; whatever that journals comes before this
    // entry.
    GameState::Update(dt, isTop);
    Record(isTop ? "Update top" : "Update");
}

void RecordingState::PrepareRender()
{
    Record("PrepareRender");
}

void RecordingState::Render()
{
    Record("Render");
}

void RecordingState::OnCovered(GameState* newTop)
{
    Record("OnCovered " + NameOf(newTop));
}

void RecordingState::OnUncovered(GameState* poppedState)
{
    Record("OnUncovered " + NameOf(poppedState));
}

void RecordingState::OnControllerAbort()
{
    Record("OnControllerAbort");
}

void RecordingState::Record(const std::string& call) const
{
    // GetName is virtual, so the entry carries the subclass's name, for example "MenuState.Update
    // top".
    Journal::Get().Add(NameOf(this) + "." + call);
}

template <typename CameraType>
CameraType* RecordingCameras::Make(const std::string& name)
{
    // The name gets its own heap allocation because its address serves as both camera pointer and
    // map key. Moving the owner into the map doesn't move the string, and two cameras with the
    // same name stay distinct.
    auto storage = std::make_unique<std::string>(name);
    auto* camera = reinterpret_cast<CameraType*>(storage.get());
    m_cameras[camera] = std::move(storage);
    return camera;
}

Camera* RecordingCameras::CreateSceneCamera(const String& name)
{
    return Make<Camera>(name.GetCString());
}

OrthogonalCamera* RecordingCameras::CreateScreenCamera()
{
    return Make<OrthogonalCamera>("screen");
}

OrthogonalCamera* RecordingCameras::MakeScreenCamera(const std::string& name)
{
    return Make<OrthogonalCamera>(name);
}

void RecordingCameras::DestroyCameras(Camera* sceneCamera, OrthogonalCamera* screenCamera)
{
    // Erasing frees the name and lowers the live count; a null pointer matches no key and changes
    // nothing.
    m_cameras.erase(sceneCamera);
    m_cameras.erase(screenCamera);
}

void RecordingCameras::UpdateCameras(Camera* sceneCamera, OrthogonalCamera* screenCamera, float /*dt*/)
{
    Journal::Get().Add("camera update " + NameOf(sceneCamera) + "|" + NameOf(screenCamera));
}

void RecordingCameras::SetCurrentView(Camera* sceneCamera, OrthogonalCamera* screenCamera)
{
    Journal::Get().Add("view " + NameOf(sceneCamera) + "|" + NameOf(screenCamera));
}

std::string RecordingCameras::NameOf(const void* camera) const
{
    const auto found = m_cameras.find(camera);
    // The pointer is only looked up and never followed, so a camera already destroyed gives "" as
    // well.
    return found != m_cameras.end() ? *found->second : "";
}

void RecordingLoadingIndicator::StartShowing(float fadeSpeed)
{
    // std::to_string prints six decimals: a speed of 0.5 is recorded as "loading show 0.500000".
    Journal::Get().Add("loading show " + std::to_string(fadeSpeed));
}

void RecordingLoadingIndicator::AddLoad(float fadeSpeed)
{
    ++m_loadCount;
    Journal::Get().Add("loading add " + std::to_string(fadeSpeed));
}

void RecordingLoadingIndicator::RemoveLoad(float fadeSpeed)
{
    // There is no floor at zero, so one removal too many shows as a negative count.
    --m_loadCount;
    Journal::Get().Add("loading remove " + std::to_string(fadeSpeed));
}

void RecordingLoadingIndicator::StartHiding(float fadeSpeed)
{
    Journal::Get().Add("loading hide " + std::to_string(fadeSpeed));
}

void RecordingPopup::Setup(const Text& headline, const Text& text, std::int32_t count, const Text& firstText,
                           const Text& /*secondText*/)
{
    // The second button's text is dropped, as is its callback below; only the first button can be
    // inspected and pressed.
    m_headline = headline;
    m_text = text;
    m_buttonCount = count;
    m_firstButtonText = firstText;
}

void RecordingPopup::SetButtonCallbacks(const PopupButtonCallback& first, const PopupButtonCallback& /*second*/)
{
    m_firstCallback = first;
}

void RecordingPopup::SetHotspotEnabled(std::int32_t button, bool enabled)
{
    // The button must be 0 or 1, the two slots of the array.
    m_hotspots[button] = enabled;
}

std::string RecordingPopup::GetText() const
{
    return ToUtf8(m_text);
}

std::string RecordingPopup::GetFirstButtonText() const
{
    return ToUtf8(m_firstButtonText);
}

void RecordingPopup::PressFirstButton() const
{
    // Pressing does nothing until a callback has been set.
    if (m_firstCallback.IsBound())
        m_firstCallback();
}

void RecordingPopupUi::PopCursorType()
{
    // An extra pop is ignored, so tests compare the stack depth to find unbalanced calls.
    if (!m_cursorTypes.empty())
        m_cursorTypes.pop_back();
}

std::int32_t RecordingPopupUi::GetCursorType() const
{
    return m_cursorTypes.empty() ? NO_CURSOR : m_cursorTypes.back();
}

void RecordingPopupUi::SetCursorPosition(std::int32_t x, std::int32_t y)
{
    Journal::Get().Add("cursor " + std::to_string(x) + "," + std::to_string(y));
}

void RecordingPopupUi::InjectMouseInput(bool firstButton, bool secondButton, std::int32_t x, std::int32_t y)
{
    // The buttons are written as two digits without a space: the first one alone at 640, 360 gives
    // "mouse 10 640,360".
    Journal::Get().Add("mouse " + std::to_string(firstButton) + std::to_string(secondButton) + " " +
                       std::to_string(x) + "," + std::to_string(y));
}

void RecordingPopupUi::FindHotspot(std::int32_t direction, std::int32_t& x, std::int32_t& y)
{
    // A direction the test hasn't set yields 0, 0, so both outputs are written either way.
    const auto found = hotspots.find(direction);
    x = found != hotspots.end() ? found->second.first : 0;
    y = found != hotspots.end() ? found->second.second : 0;
}

float ScriptedMapper::GetValue(std::uint32_t id, std::int32_t /*player*/, std::int32_t /*flags*/)
{
    // An id set to 0 is still mapped and returns 0; only an absent one returns the unmapped value.
    // Using find keeps a query from adding the id.
    const auto found = values.find(id);
    return found != values.end() ? found->second : INPUT_VALUE_UNMAPPED;
}
