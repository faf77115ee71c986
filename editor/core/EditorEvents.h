#pragma once

// The names of the notifications that the editor hands its tools and their gizmo actions
// (Editor::GetEventId turns a name into the id they compare). The editor sends the mouse, drag and
// rebuild events; a gizmo's mouse action sends "editor/gizmo moved" with the shape's new position; a
// message button sends its own message, such as the scale tool's "scale tool/reset".
//
//   if (id == Editor::GetEventId(EditorEvents::GIZMO_MOVED)) ...
namespace EditorEvents
{
// The first mouse button went down or up over the view.
inline constexpr const char* MOUSE_PRESSED = "editor/mouse pressed";
inline constexpr const char* MOUSE_RELEASED = "editor/mouse released";
// A gizmo's mouse action moved its shape; the value holds the new position as a Vector3.
inline constexpr const char* GIZMO_MOVED = "editor/gizmo moved";
// A drag of a gizmo began or ended.
inline constexpr const char* DRAG_STARTED = "editor/drag started";
inline constexpr const char* DRAG_ENDED = "editor/drag ended";
// The selection changed under the tool: its gizmos are built again.
inline constexpr const char* REBUILD_GIZMOS = "editor/rebuild gizmos";
// The scale tools' return to scale 1.
inline constexpr const char* SCALE_TOOL_RESET = "scale tool/reset";
} // namespace EditorEvents
