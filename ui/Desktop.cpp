/*
 * Hosts windowless controls on one Qt widget. It paints them in list order over its background
 * colour, routes Qt mouse events to the topmost control hit (or, when none is hit, to its own
 * handlers), and keeps that control as the mouse target until every button is up. A control's
 * repaint request reaches InvalidateRect, which either updates the widget at once or collects the
 * area in the innermost TUpdateBatch. Exceptions from handlers and painting never leave an event:
 * Guard and PaintControl turn them into reports through ReportError. Forget drops every pointer
 * the desktop keeps to a control once it is taken off or its removal notification arrives.
 */
#include "ui/Desktop.h"

#include "ui/Control.h"
#include "ui/Exception.h"
#include "ui/ScopeGuard.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QtDebug>
#include <algorithm>
#include <exception>

namespace ui {

namespace {

QString MessageOf(std::exception_ptr Error) { return ui::MessageOf(Error, QStringLiteral("Neznámá chyba.")); }

// Any button other than right or middle, including extra buttons, counts as left.
TMouseButton ButtonOf(Qt::MouseButton Button) {
  switch (Button) {
    case Qt::RightButton: return TMouseButton::mbRight;
    case Qt::MiddleButton: return TMouseButton::mbMiddle;
    default: return TMouseButton::mbLeft;
  }
}

} // namespace

TShiftState ShiftStateOf(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons) {
  TShiftState s = 0;
  if (Modifiers & Qt::ShiftModifier) s |= ssShift;
  if (Modifiers & Qt::AltModifier) s |= ssAlt;
  if (Modifiers & Qt::ControlModifier) s |= ssCtrl;
  if (Buttons & Qt::LeftButton) s |= ssLeft;
  if (Buttons & Qt::RightButton) s |= ssRight;
  if (Buttons & Qt::MiddleButton) s |= ssMiddle;
  return s;
}

Qt::CursorShape CursorShapeOf(TCursor Cursor) {
  switch (Cursor) {
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    case crHourGlass: return Qt::WaitCursor;
    case crDrag: return Qt::DragMoveCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    default: return Qt::ArrowCursor;
  }
}

TDesktop::TDesktop(QWidget* Parent) : QWidget(Parent), TComponent(nullptr) {
  // Mouse tracking makes Qt deliver moves with no button held, so the cursor follows the control
  // under it. The opaque attribute fits because PaintControls fills the whole painted area first.
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

TDesktop::~TDesktop() {
  // Owned controls go first (they take themselves off this desktop); controls of other
  // owners are only taken off.
  FreeComponents();
  // The controls are copied first, because SetParent(nullptr) removes each one from FControls
  // while the loop runs.
  const std::span<TControl* const> controls = FControls.Items();
  for (TControl* c : std::vector<TControl*>(controls.begin(), controls.end())) c->SetParent(nullptr);
}

TControl* TDesktop::Control(int Index) const { return FControls.At(static_cast<std::size_t>(Index)); }

int TDesktop::IndexOfControl(const TControl* Control) const {
  return static_cast<int>(FControls.IndexOf(Control));
}

void TDesktop::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  update();
}

void TDesktop::SetDefaultCursor(TCursor Value) {
  FDefaultCursor = Value;
  const QPoint p = mapFromGlobal(QCursor::pos());
  UpdateCursorAt(TPoint{p.x(), p.y()});
}

TControl* TDesktop::ControlAtPos(const TPoint& P) const {
  // The search starts from the last control, since the last is painted on top. An invisible
  // control, or one whose HitTest refuses the point, lets the ones below answer.
  for (int i = ControlCount() - 1; i >= 0; --i) {
    TControl* c = Control(i);
    if (!c->Visible()) continue;
    if (!PtInRect(c->BoundsRect(), P)) continue;
    if (c->HitTest(P.x - c->Left(), P.y - c->Top())) return c;
  }
  return nullptr;
}

void TDesktop::PaintControl(QPainter& Painter, TControl* Control, const QRect& Area) {
  const QRect bounds(Control->Left(), Control->Top(), Control->Width(), Control->Height());
  const QRect clip = bounds.intersected(Area);
  if (clip.isEmpty()) return;
  // A control inside the painted area is clipped by its canvas only where a primitive
  // reaches beyond it; one that crosses the area's edge is clipped by the painter.
  const bool inside = Area.contains(bounds);
  if (!inside) Painter.setClipRect(clip);
  // From here the control draws in its own coordinates, with 0,0 at its top left.
  Painter.translate(bounds.left(), bounds.top());
  TCanvas* canvas = Control->Canvas();
  canvas->Attach(&Painter);
  if (inside) canvas->SetClipBounds(TRect{0, 0, bounds.width(), bounds.height()});
  try {
    Control->DoPaint();
  } catch (...) {
    const QString msg = MessageOf(std::current_exception());
    // emplace adds only the first failure of each control, so a control that fails at every paint
    // is reported once, until Forget drops its entry.
    if (FPaintFailures.emplace(Control, msg).second) ReportError(msg);
  }
  canvas->Detach();
  Painter.translate(-bounds.left(), -bounds.top());
  // Clipping and composition mode are reset so that the next control starts from the same painter
  // state.
  Painter.setClipping(false);
  Painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TDesktop::PaintControls(QPainter& Painter, const QRect& Area) {
  Painter.save();
  Painter.setRenderHint(QPainter::Antialiasing, false);
  // The background is filled first and controls are painted in list order, so a later control
  // covers an earlier one.
  Painter.fillRect(Area, ColorToQColor(FColor));
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Control(i);
    if (c->Visible() && c->Width() > 0 && c->Height() > 0) PaintControl(Painter, c, Area);
  }
  Painter.restore();
}

void TDesktop::RenderTo(QImage& Image, const TPoint& Origin) {
  QPainter painter(&Image);
  // With Origin (100, 50) and a 200 by 100 image, the desktop area from (100, 50) to (300, 150)
  // lands on the image starting at (0, 0).
  painter.translate(-Origin.x, -Origin.y);
  PaintControls(painter, QRect(Origin.x, Origin.y, Image.width(), Image.height()));
}

void TDesktop::ReportError(const QString& Message) {
  if (OnError) {
    try {
      OnError(Message);
      return;
    } catch (...) {
      // The reporter itself failed: the message goes to the log below.
    }
  }
  qWarning("%s", qPrintable(Message));
}

bool TDesktop::Guard(const std::function<void()>& Action) {
  try {
    Action();
    return true;
  } catch (...) {
    // One report per failure and gesture: a drag that keeps failing is not reported at
    // every mouse move.
    const QString msg = MessageOf(std::current_exception());
    if (msg != FLastGuardError) {
      FLastGuardError = msg;
      ReportError(msg);
    }
    return false;
  }
}

void TDesktop::InsertControl(TControl* Control) { FControls.Add(Control); }

void TDesktop::Forget(const TComponent* Control) {
  // Each pointer is compared only by address, since the control may already be in destruction.
  // Dropping the capture also drops its pending click.
  if (FClicked && static_cast<const TComponent*>(FClicked) == Control) FClicked = nullptr;
  if (FCaptured && static_cast<const TComponent*>(FCaptured) == Control) {
    FCaptured = nullptr;
    FClickPending = false;
  }
  for (auto it = FPaintFailures.begin(); it != FPaintFailures.end();)
    it = static_cast<const TComponent*>(it->first) == Control ? FPaintFailures.erase(it) : std::next(it);
}

void TDesktop::RemoveControl(TControl* Control) {
  if (!FControls.Remove(Control)) return;
  // The area is invalidated after the removal, so it is redrawn without the control.
  InvalidateRect(Control->BoundsRect());
  Forget(Control);
}

void TDesktop::MoveControl(TControl* Control, bool ToFront) {
  if (!FControls.Remove(Control)) return;
  // The end of the list is the top of the painting order.
  if (ToFront)
    FControls.Add(Control);
  else
    FControls.AddFirst(Control);
}

void TDesktop::InvalidateRect(const TRect& R) {
  if (R.IsEmpty()) return;
  const QRect rect(R.Left, R.Top, R.Width(), R.Height());
  // Without a batch the area goes straight to update; inside one it is held until the batch ends.
  if (FBatch == nullptr) {
    update(rect);
    return;
  }
  FBatch->Hold(rect);
}

// Batches nest: each remembers the one it replaced and restores it on destruction, handing its
// areas upward so that only the outermost one calls update.
TDesktop::TUpdateBatch::TUpdateBatch(TDesktop& Desktop) : FDesktop(Desktop), FOuter(Desktop.FBatch) {
  FDesktop.FBatch = this;
}

TDesktop::TUpdateBatch::~TUpdateBatch() {
  FDesktop.FBatch = FOuter;
  if (FOuter != nullptr) {
    // A batch that gave up its list passes on only its bounding rectangle, and the outer batch
    // then gives up its list too.
    if (FMany) {
      FOuter->FBounds |= FBounds;
      FOuter->FMany = true;
      FOuter->FRects.clear();
    } else {
      for (const QRect& rect : FRects) FOuter->Hold(rect);
    }
  } else if (FMany) {
    FDesktop.update(FBounds);
  } else {
    for (const QRect& rect : FRects) FDesktop.update(rect);
  }
}

void TDesktop::TUpdateBatch::Hold(const QRect& Rect) {
  // The bounding rectangle is always kept, so switching to it after MaxHeldUpdates areas loses no
  // area, only precision.
  FBounds |= Rect;
  if (FMany) return;
  if (static_cast<int>(FRects.size()) < MaxHeldUpdates) {
    FRects.push_back(Rect);
    return;
  }
  FMany = true;
  FRects.clear();
}

void TDesktop::TUpdateBatch::DropHeld() {
  FRects.clear();
  FBounds = QRect();
  FMany = false;
}

void TDesktop::ControlCursorChanged(TControl* Control) {
  // The cursor shape depends on the control under the mouse, so the change matters only while the
  // mouse is over the desktop.
  if (!underMouse()) return;
  UpdateCursorAt(TPoint{mapFromGlobal(QCursor::pos()).x(), mapFromGlobal(QCursor::pos()).y()});
}

TControl* TDesktop::MouseTarget(const TPoint& P) const {
  if (FCaptured) return FCaptured;
  // While a press that began on the empty desktop is held, no control gets the mouse.
  return FHeldByDesktop ? nullptr : ControlAtPos(P);
}

void TDesktop::UpdateCursorAt(const TPoint& P) {
  TControl* c = MouseTarget(P);
  setCursor(CursorShapeOf(c && c->Cursor() != crDefault ? c->Cursor() : FDefaultCursor));
}

void TDesktop::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // The base drops the FreeNotification link. Forget then drops the capture, the click and the
  // paint-failure entries for the component, whether or not it was a control of this desktop.
  if (Operation == TOperation::opRemove) Forget(AComponent);
}

void TDesktop::paintEvent(QPaintEvent* Event) {
  try {
    QPainter painter(this);
    PaintControls(painter, Event->rect());
  } catch (...) {
    ReportError(MessageOf(std::current_exception()));
  }
}

void TDesktop::EndStaleCapture(Qt::MouseButtons Held) {
  // A control keeps the mouse only while a button is held. When a press opens a modal window
  // (a double click opens a dialog), its release goes to that window, and the desktop learns
  // that the button is up only from the next event.
  if (Held != Qt::NoButton) return;
  FHeldByDesktop = false;
  FCaptured = nullptr;
  FClickPending = false;
}

void TDesktop::mousePressEvent(QMouseEvent* Event) {
  const TPoint p{Event->position().toPoint().x(), Event->position().toPoint().y()};
  const TMouseButton button = ButtonOf(Event->button());
  const TShiftState shift = ShiftStateOf(Event->modifiers(), Event->buttons());
  // Only buttons other than the one just pressed count here; if none is held, any capture left
  // from an earlier gesture is stale.
  EndStaleCapture(Event->buttons() & ~Event->button());
  // A new gesture may report the same message again.
  if (!FCaptured) FLastGuardError.clear();
  Guard([&] {
    if (FCaptured) return; // a second button while one is held goes to the same control
    TControl* c = MouseTarget(p);
    if (c) {
      FCaptured = c;
      // Only a left press can end in a click.
      FClickPending = button == TMouseButton::mbLeft;
      c->DoMouseDown(button, shift, p.x - c->Left(), p.y - c->Top());
    } else {
      FHeldByDesktop = true;
      if (OnMouseDown) OnMouseDown(this, button, shift, p.x, p.y);
    }
  });
}

// Qt sends this in place of the second press of a double click, so it captures just as a press
// does, with ssDouble added to the shift state.
void TDesktop::mouseDoubleClickEvent(QMouseEvent* Event) {
  const TPoint p{Event->position().toPoint().x(), Event->position().toPoint().y()};
  const TMouseButton button = ButtonOf(Event->button());
  const TShiftState shift = ShiftStateOf(Event->modifiers(), Event->buttons()) | ssDouble;
  EndStaleCapture(Event->buttons() & ~Event->button());
  Guard([&] {
    TControl* c = MouseTarget(p);
    if (c) {
      FCaptured = c;
      FClickPending = false;
      if (button == TMouseButton::mbLeft) c->DoDblClick();
      // DblClick may remove the control, and Forget then clears FCaptured, so the press goes on
      // only while the control is still captured.
      if (FCaptured == c) c->DoMouseDown(button, shift, p.x - c->Left(), p.y - c->Top());
    } else {
      FHeldByDesktop = true;
      if (button == TMouseButton::mbLeft && OnDblClick) OnDblClick(this);
      if (OnMouseDown) OnMouseDown(this, button, shift, p.x, p.y);
    }
  });
}

void TDesktop::mouseMoveEvent(QMouseEvent* Event) {
  const TPoint p{Event->position().toPoint().x(), Event->position().toPoint().y()};
  const TShiftState shift = ShiftStateOf(Event->modifiers(), Event->buttons());
  EndStaleCapture(Event->buttons());
  Guard([&] {
    TControl* c = MouseTarget(p);
    if (c)
      c->DoMouseMove(shift, p.x - c->Left(), p.y - c->Top());
    else if (OnMouseMove)
      OnMouseMove(this, shift, p.x, p.y);
    UpdateCursorAt(p);
  });
}

void TDesktop::mouseReleaseEvent(QMouseEvent* Event) {
  const TPoint p{Event->position().toPoint().x(), Event->position().toPoint().y()};
  const TMouseButton button = ButtonOf(Event->button());
  const TShiftState shift = ShiftStateOf(Event->modifiers(), Event->buttons());
  Guard([&] {
    TControl* c = FCaptured;
    // The capture ends only when no button is left held, so releasing one of two buttons keeps the
    // same target.
    if (Event->buttons() == Qt::NoButton) {
      FCaptured = nullptr;
      FHeldByDesktop = false;
    }
    if (c) {
      // A click needs a left press that began on the control and a left release inside its bounds,
      // in desktop coordinates.
      const bool click = FClickPending && button == TMouseButton::mbLeft && PtInRect(c->BoundsRect(), p);
      FClickPending = false;
      // Click comes before the release, as the control library does it; either may remove
      // the control, which the removal notification tells us.
      TControl* target = c;
      if (click) {
        FClicked = target;
        const TScopeGuard clicked([this] { FClicked = nullptr; });
        target->DoClick();
        // Forget cleared FClicked, which means the control was removed during the click, so it
        // gets no release.
        if (FClicked != target) return;
      }
      target->DoMouseUp(button, shift, p.x - target->Left(), p.y - target->Top());
    } else if (OnMouseUp) {
      OnMouseUp(this, button, shift, p.x, p.y);
    }
  });
  // This runs outside Guard, so the cursor shape follows the target once the capture has ended,
  // even when a handler threw.
  UpdateCursorAt(p);
}

} // namespace ui
