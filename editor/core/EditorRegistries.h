#pragma once

#include "data/serialization/Factory.h"

class EditorTool;
class GizmoAction;
class SelectionHandlerBase;

// The editor's three class-name registries (data/serialization/Factory.h), filled by FACTORY_REGISTER
// at start-up and emptied at exit; the game never reads them. No gizmo action registers, so the gizmo
// actions' family has no registry and a tool offers its gizmos none.
//
//   SelectionHandlerBase* handler = Factory::Create(SelectionHandlerRegistry::Get(), "SelectionHandlerSingleObject", false);
using SelectionHandlerRegistry = FactoryRegistry<SelectionHandlerBase>;
using EditorToolRegistry = FactoryRegistry<EditorTool>;
using GizmoActionRegistry = FactoryRegistry<GizmoAction>;
