/*
 * Lets the diagram-look settings window reach a schema window, with each call forwarded to the
 * window's own method. The link is a QObject child of its window, so Qt frees it with the window.
 */
#include "app/DesignSettingLink.h"

#include "editor/frmDesign.h"

TDesignSettingLink::TDesignSettingLink(TfrmDesign* Design) : QObject(Design), FDesign(Design) {}

TDesignSettingLink* TDesignSettingLink::Of(TfrmDesign* Design) {
  // Only direct children are searched, and a link is made only when none is found, so repeated
  // calls give back the same link.
  if (auto* link = Design->findChild<TDesignSettingLink*>(QString(), Qt::FindDirectChildrenOnly)) return link;
  return new TDesignSettingLink(Design);
}

ui::TDesktop* TDesignSettingLink::DesignDesktop() { return FDesign->Desktop; }

void TDesignSettingLink::GetDesktopSize(int& WidthPages, int& HeightPages, int& WidthPixels,
                                        int& HeightPixels) const {
  WidthPages = FDesign->DesktopWidthPag();
  HeightPages = FDesign->DesktopHeightPag();
  WidthPixels = FDesign->DesktopWidthPix();
  HeightPixels = FDesign->DesktopHeightPix();
}

bool TDesignSettingLink::SetDesktopSize(int WidthPages, int HeightPages, int WidthPixels, int HeightPixels) {
  return FDesign->SetDesktopSize(WidthPages, HeightPages, WidthPixels, HeightPixels);
}

void TDesignSettingLink::SetModified(bool Modified, TModifiedKind Kind) {
  FDesign->SetModified(Modified, Kind);
}
