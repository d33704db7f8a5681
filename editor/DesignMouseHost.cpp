// The menus of the schema window's elements.

#include "editor/DesignMouseHost.h"

#include "diagram/MorvikGraphic.h"

// Null and every kind not listed, such as entry points and resize handles, fall to the desktop
// menu; each of the five listed kinds gets its own menu.
TDesignMenu TDesignMouseHost::MenuOf(const TMorvikGraphic* Element) {
  switch (Element ? Element->DiagramKind() : TDiagramKind::Other) {
    case TDiagramKind::Entity: return TDesignMenu::Entity;
    case TDiagramKind::Note: return TDesignMenu::Note;
    case TDiagramKind::ProjectInfo: return TDesignMenu::ProjectInfo;
    case TDiagramKind::TextLabel: return TDesignMenu::TextLabel;
    case TDiagramKind::Relation: return TDesignMenu::Relation;
    default: return TDesignMenu::Desktop;
  }
}
