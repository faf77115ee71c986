/*
 * Passes the menu's camera calls on to the game camera and keeps track of one flight at a time.
 * PlayAnimation marks a flight as running, and FinishFlight, reached from Update, from the
 * timeline's event or from outside, runs the collected end events once the animation time reaches
 * its end. Without a game camera, setters do nothing and getters answer neutral values.
 */
#include "gameflow/mainmenu/MenuCamera.h"

#include "scene/cameras/TimelineCameraController.h"
#include "scene/cameras/ZMKCamera.h"

void MenuCamera::SetName(const String& name)
{
    if (m_camera != nullptr)
        m_camera->SetName(name);
}

void MenuCamera::SetControllerMode(std::int32_t mode)
{
    if (m_camera != nullptr)
        m_camera->SetControllerMode(static_cast<std::uint32_t>(mode));
}

void MenuCamera::SetPublished(bool published)
{
    if (m_camera != nullptr)
        m_camera->SetPublished(published);
}

void MenuCamera::PlayAnimation(const String& file, bool reversed)
{
    if (m_camera != nullptr)
    {
        // A flight replaced before it landed leaves its event behind; it finds no flight to end then.
        m_camera->GetTimelineController().AddEvent(TimelineCameraController::Callback(this, &MenuCamera::OnTimelineEnd),
                                                   nullptr);
        if (reversed)
            m_camera->PlayAnimationReversed(file);
        else
            m_camera->PlayAnimation(file);
    }
    // Set even without a game camera: HasFlightEnded is then true, so the next FinishFlight still
    // runs the end events.
    m_flying = true;
}

float MenuCamera::GetAnimationLength() const
{
    return m_camera != nullptr ? m_camera->GetAnimationEndTime() - m_camera->GetAnimationStartTime() : 0.0f;
}

void MenuCamera::SetAnimationTime(float seconds)
{
    if (m_camera != nullptr)
        m_camera->SetAnimationTime(seconds);
}

bool MenuCamera::HasFlightEnded() const
{
    return m_camera == nullptr || m_camera->GetAnimationTime() >= m_camera->GetAnimationEndTime();
}

void MenuCamera::Update(float dt)
{
    if (m_camera != nullptr)
        m_camera->Update(dt);
    // Does nothing if the timeline's event has already ended the flight during the camera's
    // update, since m_flying is false by then.
    FinishFlight();
}

void MenuCamera::OnTimelineEnd(TimelineCameraController* /*controller*/, void* /*value*/)
{
    FinishFlight();
}

void MenuCamera::FinishFlight()
{
    if (!m_flying || !HasFlightEnded())
        return;
    // Cleared before the events run, so that a flight started by one of them stays marked as
    // flying.
    m_flying = false;
    // Moved out first: an event that starts the next flight adds its own end event.
    const std::vector<EndEvent> events = std::move(m_endEvents);
    m_endEvents.clear();
    for (const EndEvent& event : events)
        if (event.IsBound())
            event();
}

Matrix4 MenuCamera::GetWorldViewProjection() const
{
    return m_camera != nullptr ? m_camera->GetViewProjectionMatrix() : Matrix4::Identity;
}
