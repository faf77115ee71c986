#pragma once

#include "data/serialization/Factory.h"

class EditorTool;
class GizmoAction;
class SelectionHandlerBase;

// The editor's three class-name registries (data/serialization/Factory.h), filled by FACTORY_REGISTER
// at start-up and emptied at exit; the game never reads them. No gizmo action registers: the first tool
// that offers the registered actions to a gizmo makes their registry empty, and offers none.
//
//   SelectionHandlerBase* handler = Factory::Create(SelectionHandlerRegistry::Get(), "SelectionHandlerSingleObject", false);
using SelectionHandlerRegistry = FactoryRegistry<SelectionHandlerBase>;
using EditorToolRegistry = FactoryRegistry<EditorTool>;
using GizmoActionRegistry = FactoryRegistry<GizmoAction>;
