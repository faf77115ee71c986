/*
 * Passes the screens' camera calls on to the game camera and adds its own bookkeeping for end
 * events. AddEndEvent stores the callback in a list and gives the timeline controller its index,
 * which comes back to OnAnimationEnd to find the callback again. The list and the controller's
 * events therefore have to be cleared together.
 */
#include "minigames/framework/MiniGameUiCamera.h"

#include "scene/cameras/TimelineCameraController.h"
#include "scene/cameras/ZMKCamera.h"

#include <cstdint>

void MiniGameUiCamera::SetName(const String& name)
{
    m_camera.SetName(name);
}

void MiniGameUiCamera::SetControllerMode(std::int32_t mode)
{
    m_camera.SetControllerMode(static_cast<std::uint32_t>(mode));
}

void MiniGameUiCamera::SetPublished(bool published)
{
    m_camera.SetPublished(published);
}

void MiniGameUiCamera::PlayAnimation(const String& file, bool reversed)
{
    if (reversed)
        m_camera.PlayAnimationReversed(file);
    else
        m_camera.PlayAnimation(file);
}

float MiniGameUiCamera::GetAnimationLength() const
{
    return m_camera.GetAnimationEndTime() - m_camera.GetAnimationStartTime();
}

void MiniGameUiCamera::SetAnimationTime(float seconds)
{
    m_camera.SetAnimationTime(seconds);
}

void MiniGameUiCamera::Update(float dt)
{
    m_camera.Update(dt);
}

void MiniGameUiCamera::AddEndEvent(const EndEvent& event)
{
    m_endEvents.push_back(event);
    // An index rather than an element's address, because a growing vector moves its elements. The
    // third callback added makes the size 3 and gets index 2.
    auto* index = reinterpret_cast<void*>(static_cast<std::uintptr_t>(m_endEvents.size() - 1));
    m_camera.GetTimelineController().AddEvent(
        TimelineCameraController::Callback(this, &MiniGameUiCamera::OnAnimationEnd), index);
}

void MiniGameUiCamera::ClearEvents()
{
    // If only the list were emptied, an event left in the controller could run a callback added
    // later under the same index.
    m_camera.GetTimelineController().ClearEvents();
    m_endEvents.clear();
}

void MiniGameUiCamera::OnAnimationEnd(TimelineCameraController*, void* index)
{
    const auto position = static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(index));
    if (position < m_endEvents.size())
        m_endEvents[position]();
}

Matrix4 MiniGameUiCamera::GetWorldViewProjection() const
{
    // No world matrix is multiplied in, so points to be projected must already be in world space.
    return m_camera.GetViewProjectionMatrix();
}
