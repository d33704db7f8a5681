// A schema window bound to the built plug-in's InterBase 6 model and shown, with the design
// settings' samples and the fake program around it, and the mouse gestures that the tests
// draw with on its desktop (desktop positions). A table of cases starts each case from a
// fresh window with Reopen.
#pragma once

#include "tests/support/FakeDesignHost.h"
#include "tests/support/ShownDesign.h"

#include "diagram/Entity.h"
#include "editor/DesignSamples.h"
#include "editor/VisualModel.h"
#include "editor/frmDesign.h"

#include <QPoint>
#include <gtest/gtest.h>
#include <memory>

class DesignFixture : public ::testing::Test {
protected:
  // The window is shown at Width x Height.
  explicit DesignFixture(int Width = 800, int Height = 600) : FWidth(Width), FHeight(Height) {}

  void SetUp() override { Open(); }
  void TearDown() override { Close(); }
  // A fresh window on an empty schema in place of the one open; the host keeps its state.
  void Reopen() {
    Close();
    Open();
  }
  // What a suite sets up on every window it opens, once it is shown.
  virtual void Opened() {}

  void Send(QEvent::Type Type, QPoint P, Qt::MouseButton Button, Qt::MouseButtons Held,
            Qt::KeyboardModifiers Keys = Qt::NoModifier) {
    SendMouse(*design, Type, P, Button, Held, Keys);
  }
  void Press(QPoint P, Qt::MouseButton Button = Qt::LeftButton, Qt::KeyboardModifiers Keys = Qt::NoModifier) {
    Send(QEvent::MouseButtonPress, P, Button, Button, Keys);
  }
  void Move(QPoint P, Qt::MouseButtons Held = Qt::LeftButton, Qt::KeyboardModifiers Keys = Qt::NoModifier) {
    Send(QEvent::MouseMove, P, Qt::NoButton, Held, Keys);
  }
  void Release(QPoint P, Qt::MouseButton Button = Qt::LeftButton,
               Qt::KeyboardModifiers Keys = Qt::NoModifier) {
    Send(QEvent::MouseButtonRelease, P, Button, Qt::NoButton, Keys);
  }
  // Press, a few moves and the release.
  void Drag(QPoint From, QPoint To, Qt::KeyboardModifiers Keys = Qt::NoModifier) {
    Press(From, Qt::LeftButton, Keys);
    Move(From + (To - From) / 2, Qt::LeftButton, Keys);
    Move(To, Qt::LeftButton, Keys);
    Release(To, Qt::LeftButton, Keys);
  }
  void Click(QPoint P, Qt::MouseButton Button = Qt::LeftButton, Qt::KeyboardModifiers Keys = Qt::NoModifier) {
    Press(P, Button, Keys);
    Release(P, Button, Keys);
  }
  static QPoint Centre(const ui::TControl* C) {
    return QPoint(C->Left() + C->Width() / 2, C->Top() + C->Height() / 2);
  }
  // A new entity drawn with the entity tool as a box from From to To; null when none came.
  TEntity* DrawEntity(QPoint From, QPoint To) {
    host.CurrentTool = toolEntity;
    Drag(From, To);
    return design->VisualModel->Entities.empty() ? nullptr : design->VisualModel->Entities.back();
  }

  TDesignSamples samples;
  FakeDesignHost host;
  std::unique_ptr<TfrmDesign> design;

private:
  void Open() {
    TDesignSamples::SetCurrent(&samples);
    design = std::make_unique<TfrmDesign>(&host);
    ASSERT_TRUE(BindAndShow(*design, FWidth, FHeight)) << qPrintable(design->LoadError);
    Opened();
  }
  void Close() {
    design.reset();
    TDesignSamples::SetCurrent(nullptr);
  }

  int FWidth;
  int FHeight;
};
