// Two schema windows of one schema given the same history: one saves, copies, cuts and pastes
// where it stands, zoomed in or out; its twin zooms the whole desktop to 100 % by hand, does
// the same and zooms back to the same zoom and view. After each operation the two agree in
// the file's bytes, the clipboard text, every element's and handle's place, size, anchors and
// font height, the selection, the zoom and the view. Written against the window's commands
// alone, as a user drives it.
#include "tests/editor/DesignTwin.h"
#include "tests/support/FakeDesignHost.h"
#include "tests/support/PluginModel.h"

#include "Interface/MorvikInterface.h"
#include "diagram/Entity.h"
#include "diagram/EntryPoint.h"
#include "diagram/Note.h"
#include "diagram/ProjectInfo.h"
#include "diagram/Relation.h"
#include "diagram/TextLabel.h"
#include "editor/DesignSamples.h"
#include "editor/VisualModel.h"
#include "editor/frmDesign.h"
#include "ui/Graphics.h"
#include "ui/MB.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace DesignTwin;

const int ZoomLevels[] = {125, 250, 500, 1000, 2000, 4000};

// The first Count lines of Text.
std::string Head(const std::string& Text, int Count = 4) {
  size_t at = 0;
  for (int i = 0; i < Count && at != std::string::npos; ++i) {
    at = Text.find('\n', at);
    if (at != std::string::npos) ++at;
  }
  return at >= Text.size() ? Text : Text.substr(0, at) + "...\n";
}

std::string SelectionOf(const TfrmDesign* W) {
  std::string names;
  for (const TMorvikGraphic* e : W->Selection) names += e->Name().toStdString() + " ";
  return names;
}

// The width and height a box Name is stored with in a schema file, or (-1, -1).
QSize StoredSize(const QByteArray& File, const QString& Name) {
  const QString text = QString::fromLatin1(File);
  const qsizetype at = text.indexOf("<string name=\"Name\" value=\"" + Name + "\"/>");
  if (at < 0) return QSize(-1, -1);
  auto value = [&](const char* Key) {
    const QRegularExpression key(QStringLiteral("<integer name=\"%1\" value=\"(-?\\d+)\"/>").arg(Key));
    const QRegularExpressionMatch m = key.match(text, at);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
  };
  return QSize(value("Width"), value("Height"));
}

template <class T>
T* Named(TfrmDesign* W, const QString& Name) {
  return dynamic_cast<T*>(W->Desktop->FindComponent(Name));
}

// Answers the message box that a refused paste shows, should one show.
void AnswerMessageBox() {
  QTimer::singleShot(0, [] {
    if (auto* box = qobject_cast<TfMB*>(QApplication::activeModalWidget())) box->Buttons().front()->click();
  });
}

// Two windows of one schema with one history. The zoomed window runs each operation where it
// stands; its twin takes the whole desktop's road to 100 % and back by hand around it (with
// ByHand both do, which must always agree). Each operation answers the first divergence
// after it, empty when the windows agree.
class TTwins {
public:
  TTwins(TfrmDesign* Zoomed, TfrmDesign* Twin, QString ZoomedFile, QString TwinFile, bool ByHand = false)
      : FZoomed(Zoomed), FTwin(Twin), FZoomedFile(std::move(ZoomedFile)), FTwinFile(std::move(TwinFile)),
        FByHand(ByHand) {
    FZoomed->SetFileName(FZoomedFile, QString());
    FTwin->SetFileName(FTwinFile, QString());
  }
  TfrmDesign* Zoomed() const { return FZoomed; }
  TfrmDesign* Twin() const { return FTwin; }

  // The same edit in both windows.
  void Both(const std::function<void(TfrmDesign*)>& Edit) {
    Edit(FZoomed);
    Edit(FTwin);
  }

  std::string Save() {
    StampAlike(FZoomed);
    StampAlike(FTwin);
    std::string differs = Run("save", [](TfrmDesign* W) { return W->Save(); });
    const QByteArray a = Bytes(FZoomedFile), b = Bytes(FTwinFile);
    // The file first: what a user keeps.
    if (a != b) differs = "the files differ (zoomed | twin):\n" + Head(DifferingLines(a, b)) + differs;
    return differs;
  }
  std::string Copy() {
    return WithClipboard("copy", [](TfrmDesign* W) { return W->CopyToClipboard(); });
  }
  std::string Cut() {
    return WithClipboard("cut", [](TfrmDesign* W) {
      W->Cut();
      return true;
    });
  }
  // Pastes what the clipboard holds into both windows.
  std::string Paste() {
    AnswerMessageBox();
    std::string differs = Run("paste", [](TfrmDesign* W) {
      AnswerMessageBox();
      return W->PasteFromClipboard();
    });
    QApplication::processEvents();
    return differs;
  }

  // Zoom, view, every element's and handle's place and the selection of the two windows.
  std::string Compare() const {
    if (FZoomed->Zoom() != FTwin->Zoom())
      return "zoom " + std::to_string(FZoomed->Zoom()) + " | " + std::to_string(FTwin->Zoom());
    const QPoint a = View(FZoomed), b = View(FTwin);
    if (a != b)
      return QStringLiteral("view %1,%2 | %3,%4").arg(a.x()).arg(a.y()).arg(b.x()).arg(b.y()).toStdString();
    const std::vector<TPlace> pa = PlaceList(FZoomed), pb = PlaceList(FTwin);
    if (pa != pb)
      return "places (line: zoomed | twin):\n" +
             Head(DifferingLines(QByteArray::fromStdString(Text(pa)), QByteArray::fromStdString(Text(pb))));
    if (SelectionOf(FZoomed) != SelectionOf(FTwin))
      return "selection " + SelectionOf(FZoomed) + "| " + SelectionOf(FTwin);
    return {};
  }

private:
  // Operation in the zoomed window where it stands, in the twin on the road; then both compared.
  std::string Run(const char* Name, const std::function<bool(TfrmDesign*)>& Operation) {
    bool done = false, twinDone = false;
    auto byRoad = [&](TfrmDesign* W, bool& Done) {
      ThereAndBack(W, W->Zoom(), View(W), [&] { Done = Operation(W); });
    };
    if (FByHand)
      byRoad(FZoomed, done);
    else
      done = Operation(FZoomed);
    QApplication::processEvents();
    byRoad(FTwin, twinDone);
    QApplication::processEvents();
    if (done != twinDone)
      return std::string(Name) + (done ? " succeeded" : " failed") + " | " +
             (twinDone ? "succeeded" : "failed");
    return Compare();
  }
  std::string WithClipboard(const char* Name, const std::function<bool(TfrmDesign*)>& Operation) {
    QString copied;
    std::string differs = Run(Name, [&](TfrmDesign* W) {
      const bool done = Operation(W);
      if (W == FZoomed) copied = QGuiApplication::clipboard()->text();
      return done;
    });
    const QString twins = QGuiApplication::clipboard()->text();
    if (copied != twins)
      differs = "the clipboard texts differ (zoomed | twin):\n" +
                Head(DifferingLines(copied.toUtf8(), twins.toUtf8())) + differs;
    return differs;
  }

  TfrmDesign* FZoomed;
  TfrmDesign* FTwin;
  QString FZoomedFile, FTwinFile;
  bool FByHand;
};

class ZoomTwin : public ::testing::Test {
protected:
  void SetUp() override {
    TDesignSamples::SetCurrent(&samples);
    ASSERT_TRUE(dir.isValid());
    Write(Temp("generated.xml"), GeneratedSchema(Entities));
  }
  void TearDown() override {
    windows.clear();
    host.Dialog = nullptr;
    TDesignSamples::SetCurrent(nullptr);
  }

  TfrmDesign* Open(const QString& Path) {
    auto window = std::make_unique<TfrmDesign>(&host);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->resize(500, 350);
    window->show();
    QApplication::processEvents();
    window->SetFileName(Path, QString());
    EXPECT_TRUE(window->LoadSchema()) << qPrintable(host.Joined.join("|"));
    windows.push_back(std::move(window));
    return windows.back().get();
  }
  // Two windows of the generated schema, both at 100 %.
  TTwins Twins(bool ByHand = false) {
    TfrmDesign* zoomed = Open(Temp("generated.xml"));
    TfrmDesign* twin = Open(Temp("generated.xml"));
    QApplication::processEvents();
    return TTwins(zoomed, twin, Temp("zoomed.xml"), Temp("twin.xml"), ByHand);
  }
  QString Temp(const char* Name) const { return dir.filePath(QLatin1String(Name)); }

public:
  // The property dialog of the one selected element, played by Edit and confirmed.
  template <class T>
  bool Dialog(bool (TfrmDesign::*Command)(), TfrmDesign* W, const std::function<void(T*)>& Edit) {
    host.Dialog = [&](const void* Element, const Morvik::TCheckRecord*) {
      Edit(static_cast<T*>(const_cast<void*>(Element)));
      return true;
    };
    const bool done = (W->*Command)();
    host.Dialog = nullptr;
    return done;
  }
  // The entity dialog: a new name, and columns added (Add > 0) or taken off the end.
  bool EditEntity(TfrmDesign* W, TEntity* E, const QString& Name, int Add = 0) {
    W->SelectOnly(E);
    return Dialog<TEntity>(&TfrmDesign::EditSelectedEntity, W, [&](TEntity* Entity) {
      Morvik::TTable* table = Entity->Table();
      table->SetName(Name.toUtf8().constData());
      for (int i = 0; i < Add; ++i) {
        Morvik::TColumn* column = table->AddColumn();
        column->SetName(QStringLiteral("C%1").arg(table->GetColumnCount()).toUtf8().constData());
        column->SetDataType(SchemaTest::DataTypeIndex(*W->Model, "INTEGER"));
      }
      for (int i = 0; i > Add; --i) table->DeleteColumn(table->GetColumnCount() - 1);
      W->BindEntityToTable(Entity, table);
    });
  }
  // The relation dialog: the reference's new name.
  bool RenameRelation(TfrmDesign* W, TRelation* R, const QString& Name) {
    W->SelectOnly(R);
    return Dialog<TRelation>(&TfrmDesign::EditSelectedRelation, W, [&](TRelation* Relation) {
      Relation->Reference()->SetName(Name.toUtf8().constData());
    });
  }
  // The free label's dialog: a caption, or a font of Size.
  bool EditLabel(TfrmDesign* W, TTextLabel* L, const QString& Caption, int Size) {
    W->SelectOnly(L);
    return Dialog<TTextLabel>(&TfrmDesign::EditSelectedTextLabel, W, [&](TTextLabel* Label) {
      if (!Caption.isEmpty()) Label->SetCaption(Caption);
      if (Size > 0) {
        ui::TFont font;
        font.Assign(Label->Font());
        font.SetSize(Size);
        Label->SetFont(&font);
      }
    });
  }
  bool EditNote(TfrmDesign* W, TNote* N, const QStringList& Lines) {
    W->SelectOnly(N);
    return Dialog<TNote>(&TfrmDesign::EditSelectedNote, W, [&](TNote* Note) { Note->SetLines(Lines); });
  }
  // A box moved by (DX, DY) at the zoom, as a drag moves it with its handles.
  static void Move(TfrmDesign* W, TRectangle* Box, int DX, int DY) {
    const bool selected = W->Selection.Holds(Box);
    if (selected) W->Deselect(Box);
    Box->SetBounds(std::max(0, Box->Left() + DX), std::max(0, Box->Top() + DY), Box->Width(), Box->Height());
    W->SetModified(true, mkDrawing);
    if (selected) W->Select(Box);
  }

protected:
  static constexpr int Entities = 16;
  TDesignSamples samples;
  FakeDesignHost host;
  QTemporaryDir dir;
  std::vector<std::unique_ptr<TfrmDesign>> windows;
};

// Every case a user met where the zoomed window wrote or showed otherwise than the whole
// desktop's road: the edit, made in both windows, and the operations after it, each compared.
TEST_F(ZoomTwin, WhatWasDoneWhileZoomedIsSavedCopiedAndPastedAsTheWholeDesktopsRoadGives) {
  struct TRow {
    const char* Name;
    // Both windows at 100 %: Prepare, then through the zooms of Path, then Edit.
    std::function<void(TfrmDesign*)> Prepare;
    std::vector<int> Path;
    std::function<void(TfrmDesign*)> Edit;
    // Copy the selection and paste it before the save.
    bool CopyAndPaste = false;
    // What else must hold of the zoomed window after the operations.
    std::function<void(TTwins&)> Check;
  };
  int longWidth = 0;
  const TRow rows[] = {
      // Its box is wider than the smallest at 100 %, not at 12.5 %; the new name shrinks it to
      // the smallest.
      {"an entity renamed at 12.5 % shrinks at 100 % but not at 12.5 %",
       [&](TfrmDesign* W) {
         TEntity* e = W->VisualModel->Entities.at(2);
         ASSERT_TRUE(EditEntity(W, e, "T_22222"));
         longWidth = e->Width();
         ASSERT_GT(longWidth, TEntity::DefMinWidth);
         W->ClearSelection();
       },
       {125},
       [&](TfrmDesign* W) {
         // The first name narrower than the old one that keeps the box's width at the zoom.
         TEntity* e = W->VisualModel->Entities.at(2);
         const int width = e->Width();
         bool kept = false;
         for (const char* name : {"T_2222i", "T_222ii", "T_22iii", "T_2iiii", "T_iiiii", "T_2222", "T_222"}) {
           ASSERT_TRUE(EditEntity(W, e, name));
           if ((kept = e->Width() == width)) break;
         }
         ASSERT_TRUE(kept);
         W->ClearSelection();
       },
       false,
       [&](TTwins&) { EXPECT_LT(StoredSize(Bytes(Temp("twin.xml")), "Entity_2").width(), longWidth); }},
      {"a relation renamed while zoomed",
       nullptr,
       {125},
       [&](TfrmDesign* W) {
         TRelation* r = W->VisualModel->Relations.at(0);
         ASSERT_NE(r->MainLabel(), nullptr);
         ASSERT_TRUE(RenameRelation(W, r, "FK_OF_EVERY_ORDER_OF_A_CUSTOMER"));
       },
       false,
       nullptr},
      {"a note made by a click at 12.5 %",
       nullptr,
       {125},
       [&](TfrmDesign* W) { ASSERT_NE(W->CreateNoteAt(ui::TMouseButton::mbLeft, 61, 43), nullptr); },
       false,
       [&](TTwins& T) {
         TNote* note = T.Zoomed()->VisualModel->Notes.back();
         const QSize stored = StoredSize(Bytes(Temp("zoomed.xml")), note->Name());
         EXPECT_GE(stored.width(), TNote::DefMinWidth);
         EXPECT_GE(stored.height(), TNote::DefMinHeight);
       }},
      {"a box copied and pasted at 25 % while another touches the desktop's right edge",
       [&](TfrmDesign* W) {
         TEntity* edge = W->VisualModel->Entities.at(5);
         edge->SetBounds(W->DesktopWidthPix() - edge->Width(), edge->Top(), edge->Width(), edge->Height());
       },
       {250},
       [&](TfrmDesign* W) { W->SelectOnly(W->VisualModel->Entities.at(0)); },
       true,
       [&](TTwins& T) {
         // Nothing but the pasted moved, in the file neither: opened, the box touches the edge.
         TfrmDesign* reopened = Open(Temp("zoomed.xml"));
         const TEntity* edge = Named<TEntity>(reopened, "Entity_5");
         ASSERT_NE(edge, nullptr);
         EXPECT_EQ(edge->Left() + edge->Width(), reopened->DesktopWidthPix());
       }},
      {"zoomed 12.5 % -> 50 %, a box moved",
       nullptr,
       {125, 500},
       [&](TfrmDesign* W) { Move(W, W->VisualModel->Entities.at(4), 3, 2); },
       false,
       nullptr},
      {"zoomed 25 % -> 200 %, a box moved",
       nullptr,
       {250, 2000},
       [&](TfrmDesign* W) { Move(W, W->VisualModel->Entities.at(4), 3, 2); },
       false,
       nullptr},
      {"a box selected at 25 %",
       nullptr,
       {250},
       [&](TfrmDesign* W) { W->SelectOnly(W->VisualModel->Entities.at(2)); },
       false,
       nullptr},
      {"a box selected at 25 % reached from 12.5 %",
       nullptr,
       {125, 250},
       [&](TfrmDesign* W) { W->SelectOnly(W->VisualModel->Entities.at(2)); },
       false,
       nullptr},
      {"a free label's font set at 200 %",
       [&](TfrmDesign* W) {
         ASSERT_NE(W->CreateTextLabelAt(ui::TMouseButton::mbLeft, 333, 222), nullptr);
         W->ClearSelection();
       },
       {2000},
       [&](TfrmDesign* W) {
         TTextLabel* label = W->VisualModel->TextLabels.back();
         ASSERT_EQ(label->Tag(), 0);
         ASSERT_TRUE(EditLabel(W, label, QString(), 23));
       },
       false,
       nullptr},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    TTwins twins = Twins();
    if (row.Prepare) twins.Both(row.Prepare);
    if (HasFatalFailure()) return;
    for (const int zoom : row.Path) twins.Both([zoom](TfrmDesign* W) { W->SetZoomCentered(zoom); });
    twins.Both([](TfrmDesign* W) {
      W->sbxDesktop->SetHorzPosition(37);
      W->sbxDesktop->SetVertPosition(21);
    });
    twins.Both(row.Edit);
    if (HasFatalFailure()) return;
    QApplication::processEvents();
    EXPECT_EQ(twins.Compare(), "") << "after the edit";
    if (row.CopyAndPaste) {
      EXPECT_EQ(twins.Copy(), "");
      EXPECT_EQ(twins.Paste(), "");
    }
    EXPECT_EQ(twins.Save(), "");
    EXPECT_EQ(twins.Save(), "") << "saved again";
    if (!row.CopyAndPaste) {
      twins.Both([](TfrmDesign* W) {
        for (TEntity* e : W->VisualModel->Entities) W->Select(e);
      });
      EXPECT_EQ(twins.Copy(), "");
    }
    if (row.Check) row.Check(twins);
    EXPECT_TRUE(host.Joined.isEmpty()) << qPrintable(host.Joined.join("|"));
    windows.clear();
  }
}

// A note made by a click at any zoom is written at least at its minimum size, at every save.
TEST_F(ZoomTwin, ANoteIsNeverWrittenBelowItsMinimum) {
  for (const int zoom : ZoomLevels) {
    SCOPED_TRACE(zoom);
    TfrmDesign* w = Open(Temp("generated.xml"));
    w->SetZoomCentered(zoom);
    TNote* note = w->CreateNoteAt(ui::TMouseButton::mbLeft, 61, 43);
    ASSERT_NE(note, nullptr);
    w->SetFileName(Temp("note.xml"), QString());
    for (int save = 0; save < 2; ++save) {
      ASSERT_TRUE(w->Save());
      const QSize stored = StoredSize(Bytes(Temp("note.xml")), note->Name());
      EXPECT_GE(stored.width(), TNote::DefMinWidth) << "save " << save;
      EXPECT_GE(stored.height(), TNote::DefMinHeight) << "save " << save;
    }
    windows.clear();
  }
}

// ---- The random history -------------------------------------------------------------------

// A seeded history of random steps for two twins: edits of every kind, zooms between any two
// levels, scrolls, saves, copies, cuts and pastes (also of text that is no schema of the model).
// The windows are compared after every save, copy, cut and paste; the first divergence ends
// the history with the numbered steps that led to it.
class TRandomHistory {
public:
  TRandomHistory(ZoomTwin& Test, TTwins& Twins, unsigned Seed, bool Zooms)
      : FTest(Test), FTwins(Twins), FRandom(Seed), FZooms(Zooms) {
    // The history is the seed's alone, whatever ran before it.
    QGuiApplication::clipboard()->clear();
  }

  // Runs Steps steps; the divergence with the steps before it, or empty.
  std::string Run(int Steps) {
    for (int i = 0; i < Steps; ++i) {
      const std::string differs = Step();
      // The event loop runs between a user's steps: both windows paint what changed.
      QApplication::processEvents();
      if (!differs.empty()) {
        std::string told =
            "divergence after step " + std::to_string(FLog.size()) + ": " + differs + "\nsteps:\n";
        for (size_t s = 0; s < FLog.size(); ++s) told += std::to_string(s + 1) + ". " + FLog[s] + "\n";
        return told;
      }
    }
    return {};
  }

private:
  int Pick(int Count) { return std::uniform_int_distribution<int>(0, Count - 1)(FRandom); }
  int Between(int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(FRandom); }
  template <class T>
  T* Any(const std::vector<T*>& List) {
    return List.empty() ? nullptr : List[static_cast<size_t>(Pick(static_cast<int>(List.size())))];
  }
  TfrmDesign* Z() const { return FTwins.Zoomed(); }
  void Log(const QString& Text) { FLog.push_back(Text.toStdString()); }
  // An edit of the element named Name in both windows; a window without it diverged.
  template <class T>
  std::string OnBoth(const QString& Name, const std::function<void(TfrmDesign*, T*)>& Edit) {
    for (TfrmDesign* w : {FTwins.Zoomed(), FTwins.Twin()}) {
      T* element = Named<T>(w, Name);
      if (!element)
        return "no element " + Name.toStdString() + (w == Z() ? " in the zoomed window" : " in the twin");
      Edit(w, element);
    }
    return {};
  }
  std::vector<TRectangle*> Boxes() const {
    std::vector<TRectangle*> boxes(Z()->VisualModel->Entities.begin(), Z()->VisualModel->Entities.end());
    boxes.insert(boxes.end(), Z()->VisualModel->Notes.begin(), Z()->VisualModel->Notes.end());
    for (TTextLabel* l : Z()->VisualModel->TextLabels)
      if (l->Tag() == 0) boxes.push_back(l);
    if (Z()->VisualModel->ProjectInfo) boxes.push_back(Z()->VisualModel->ProjectInfo);
    return boxes;
  }
  std::vector<TTextLabel*> FreeLabels() const {
    std::vector<TTextLabel*> labels;
    for (TTextLabel* l : Z()->VisualModel->TextLabels)
      if (l->Tag() == 0) labels.push_back(l);
    return labels;
  }
  // A desktop point in the view at the zoom.
  QPoint InView() {
    const QPoint v = View(Z());
    return v +
           QPoint(Pick(std::max(1, Z()->ClientWidth() - 20)), Pick(std::max(1, Z()->ClientHeight() - 20)));
  }

  std::string Step() {
    // Pastes make boxes faster than deletions take them: a schema grown past its size loses
    // its newest entity.
    if (Z()->VisualModel->Entities.size() > MaxEntities) {
      const QString last = Z()->VisualModel->Entities.back()->Name();
      Log("delete " + last);
      return OnBoth<TEntity>(last, [](TfrmDesign* W, TEntity* E) {
        W->SelectOnly(E);
        W->DeleteSelection();
      });
    }
    const int kind = Pick(FZooms ? 25 : 22);
    switch (kind) {
      case 0:
      case 1: {
        std::vector<TRectangle*> boxes = Boxes();
        TRectangle* box = Any(boxes);
        if (!box) return {};
        const int dx = Between(-30, 30), dy = Between(-30, 30);
        Log(QStringLiteral("move %1 by %2,%3").arg(box->Name()).arg(dx).arg(dy));
        return OnBoth<TRectangle>(box->Name(),
                                  [&](TfrmDesign* W, TRectangle* B) { ZoomTwin::Move(W, B, dx, dy); });
      }
      case 2: {
        TNote* note = Any(Z()->VisualModel->Notes);
        if (!note) return {};
        const int dw = Between(-10, 40), dh = Between(-10, 30);
        Log(QStringLiteral("resize %1 by %2,%3").arg(note->Name()).arg(dw).arg(dh));
        return OnBoth<TNote>(note->Name(), [&](TfrmDesign* W, TNote* N) {
          const bool selected = W->Selection.Holds(N);
          if (selected) W->Deselect(N);
          N->SetAutoSize(false);
          N->SetBounds(N->Left(), N->Top(), std::max(1, N->Width() + dw), std::max(1, N->Height() + dh));
          W->SetModified(true, mkDrawing);
          if (selected) W->Select(N);
        });
      }
      case 3: {
        TEntity* entity = Any(Z()->VisualModel->Entities);
        if (!entity) return {};
        static const char* const tails[] = {"", "_A", "_OF_ORDERS", "_OF_ALL_OUR_CUSTOMERS", "X"};
        const QString name = QStringLiteral("T%1%2").arg(++FNames).arg(tails[Pick(5)]);
        Log(QStringLiteral("rename %1 to %2").arg(entity->Name(), name));
        return OnBoth<TEntity>(entity->Name(),
                               [&](TfrmDesign* W, TEntity* E) { EXPECT_TRUE(FTest.EditEntity(W, E, name)); });
      }
      case 4: {
        TEntity* entity = Any(Z()->VisualModel->Entities);
        if (!entity || !entity->Table()) return {};
        // Only the columns added here go again: the references hold the first two.
        const int add = entity->Table()->GetColumnCount() > 2 && Pick(2) ? -1 : 1;
        Log(QStringLiteral("%1 a column of %2").arg(add > 0 ? "add" : "remove", entity->Name()));
        return OnBoth<TEntity>(entity->Name(), [&](TfrmDesign* W, TEntity* E) {
          EXPECT_TRUE(FTest.EditEntity(W, E, QString::fromUtf8(E->Table()->GetName()), add));
        });
      }
      case 5: {
        TNote* note = Any(Z()->VisualModel->Notes);
        if (!note) return {};
        QStringList lines;
        for (int i = Between(1, 4); i > 0; --i) lines << QString(Between(1, 30), QLatin1Char('a' + Pick(26)));
        Log(QStringLiteral("text of %1: %2").arg(note->Name(), lines.join("|")));
        return OnBoth<TNote>(note->Name(),
                             [&](TfrmDesign* W, TNote* N) { EXPECT_TRUE(FTest.EditNote(W, N, lines)); });
      }
      case 6: {
        TTextLabel* label = Any(FreeLabels());
        if (!label) return {};
        const bool font = Pick(2);
        const QString caption = font ? QString() : QString(Between(1, 25), QLatin1Char('A' + Pick(26)));
        const int size = font ? Between(6, 30) : 0;
        Log(font ? QStringLiteral("font of %1 size %2").arg(label->Name()).arg(size)
                 : QStringLiteral("caption of %1: %2").arg(label->Name(), caption));
        return OnBoth<TTextLabel>(label->Name(), [&](TfrmDesign* W, TTextLabel* L) {
          EXPECT_TRUE(FTest.EditLabel(W, L, caption, size));
        });
      }
      case 7: {
        std::vector<TRelation*> named;
        for (TRelation* r : Z()->VisualModel->Relations)
          if (r->Reference() && dynamic_cast<TEntity*>(r->Base()) && dynamic_cast<TEntity*>(r->Target()))
            named.push_back(r);
        TRelation* relation = Any(named);
        if (!relation) return {};
        static const char* const tails[] = {"", "_OF_EVERY_ORDER", "_X"};
        const QString name = QStringLiteral("FK%1%2").arg(++FNames).arg(tails[Pick(3)]);
        Log(QStringLiteral("rename %1 to %2").arg(relation->Name(), name));
        return OnBoth<TRelation>(relation->Name(), [&](TfrmDesign* W, TRelation* R) {
          EXPECT_TRUE(FTest.RenameRelation(W, R, name));
        });
      }
      case 8: {
        const QPoint at = InView();
        const int what = Pick(3);
        static const char* const kinds[] = {"entity", "note", "label"};
        Log(QStringLiteral("make %1 by a click at %2,%3").arg(kinds[what]).arg(at.x()).arg(at.y()));
        FTwins.Both([&](TfrmDesign* W) {
          TMorvikGraphic* made = nullptr;
          if (what == 0) made = W->CreateEntityAt(ui::TMouseButton::mbLeft, at.x(), at.y());
          if (what == 1) made = W->CreateNoteAt(ui::TMouseButton::mbLeft, at.x(), at.y());
          if (what == 2) made = W->CreateTextLabelAt(ui::TMouseButton::mbLeft, at.x(), at.y());
          EXPECT_NE(made, nullptr);
        });
        return {};
      }
      case 9: {
        TEntity* base = Any(Z()->VisualModel->Entities);
        TEntity* target = Any(Z()->VisualModel->Entities);
        if (!base || !target || base == target) return {};
        const QString b = base->Name(), t = target->Name();
        Log(QStringLiteral("relation from %1 to %2").arg(b, t));
        FTwins.Both([&](TfrmDesign* W) {
          EXPECT_NE(
              W->AddRelation(Named<TEntity>(W, b), ui::TPoint{5, 5}, Named<TEntity>(W, t), ui::TPoint{6, 4}),
              nullptr);
        });
        return {};
      }
      case 10: {
        TEntity* entity = Any(Z()->VisualModel->Entities);
        if (!entity) return {};
        for (const TEntryPoint* p : Z()->VisualModel->EntryPoints)
          if (p->Entity() == entity) return {};
        Log(QStringLiteral("entry point for %1").arg(entity->Name()));
        return OnBoth<TEntity>(entity->Name(), [](TfrmDesign* W, TEntity* E) {
          EXPECT_NE(W->CreateEntryPointFor(E, ui::TMouseButton::mbLeft), nullptr);
        });
      }
      case 11:
      case 12: {
        const std::vector<TRectangle*> boxes = Boxes();
        std::vector<TMorvikGraphic*> all(boxes.begin(), boxes.end());
        all.insert(all.end(), Z()->VisualModel->Relations.begin(), Z()->VisualModel->Relations.end());
        TMorvikGraphic* element = Any(all);
        if (!element) return {};
        const int how = Pick(3);
        static const char* const hows[] = {"select", "deselect", "select only"};
        Log(QStringLiteral("%1 %2").arg(hows[how], element->Name()));
        return OnBoth<TMorvikGraphic>(element->Name(), [&](TfrmDesign* W, TMorvikGraphic* E) {
          if (how == 0) W->Select(E);
          if (how == 1) W->Deselect(E);
          if (how == 2) W->SelectOnly(E);
        });
      }
      case 13:
        Log("clear the selection");
        FTwins.Both([](TfrmDesign* W) { W->ClearSelection(); });
        return {};
      case 14:
        if (Z()->VisualModel->Entities.size() < 6 || Z()->Selection.size() > 3) return {};
        Log("delete the selection");
        FTwins.Both([](TfrmDesign* W) { W->DeleteSelection(); });
        return {};
      case 15: {
        const QPoint at = View(Z()) + QPoint(Between(-200, 200), Between(-200, 200));
        Log(QStringLiteral("scroll to %1,%2").arg(at.x()).arg(at.y()));
        FTwins.Both([&](TfrmDesign* W) {
          W->sbxDesktop->SetHorzPosition(std::max(0, at.x()));
          W->sbxDesktop->SetVertPosition(std::max(0, at.y()));
        });
        return {};
      }
      case 16:
      case 17: Log("save"); return FTwins.Save();
      case 18: Log("copy"); return FTwins.Copy();
      case 19: {
        if (Pick(3) == 0) {
          Log("cut");
          return FTwins.Cut();
        }
        Log("paste");
        return FTwins.Paste();
      }
      case 20: {
        const bool foreign = Pick(2);
        Log(foreign ? "paste text of another program" : "paste a schema of another model");
        if (foreign) {
          QGuiApplication::clipboard()->setText("plain text");
        } else {
          QString text = QGuiApplication::clipboard()->text();
          text.replace("value=\"InterBase 6\"", "value=\"Other server\"");
          QGuiApplication::clipboard()->setText(text);
        }
        return FTwins.Paste();
      }
      case 21: {
        TRelation* relation = Any(Z()->VisualModel->Relations);
        if (!relation) return {};
        const bool base = Pick(2);
        const int dx = Between(-3, 3), dy = Between(-3, 3);
        Log(QStringLiteral("move the %1 end of %2 by %3,%4")
                .arg(base ? "base" : "target", relation->Name())
                .arg(dx)
                .arg(dy));
        return OnBoth<TRelation>(relation->Name(), [&](TfrmDesign* W, TRelation* R) {
          // As a drag of its handle moves it.
          const bool selected = W->Selection.Holds(R);
          if (selected) W->Deselect(R);
          if (base)
            R->SetBaseXY(std::max(0, R->BaseX() + dx), std::max(0, R->BaseY() + dy));
          else
            R->SetTargetXY(std::max(0, R->TargetX() + dx), std::max(0, R->TargetY() + dy));
          W->SetModified(true, mkDrawing);
          if (selected) W->Select(R);
        });
      }
      default: {
        const int zoom = ZoomLevels[Pick(6)];
        if (Pick(2)) {
          Log(QStringLiteral("zoom %1 -> %2").arg(Z()->Zoom()).arg(zoom));
          FTwins.Both([&](TfrmDesign* W) { W->SetZoomCentered(zoom); });
        } else {
          const int x = Pick(Z()->ClientWidth()), y = Pick(Z()->ClientHeight());
          Log(QStringLiteral("zoom %1 -> %2 about %3,%4").arg(Z()->Zoom()).arg(zoom).arg(x).arg(y));
          FTwins.Both([&](TfrmDesign* W) { W->SetZoom(zoom, x, y); });
        }
        return {};
      }
    }
  }

  static constexpr size_t MaxEntities = 24;
  ZoomTwin& FTest;
  TTwins& FTwins;
  std::mt19937 FRandom;
  bool FZooms;
  int FNames = 0;
  std::vector<std::string> FLog;
};

constexpr unsigned Seeds[] = {51, 5122, 20013, 2026};
// A step takes about 20 ms in the sanitizer build: the 2,000 steps of the four histories take
// under a minute there.
constexpr int StepsPerSeed = 500;

TEST_F(ZoomTwin, RandomHistoriesGiveTheWholeDesktopsRoad) {
  for (const unsigned seed : Seeds) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TTwins twins = Twins();
    TRandomHistory history(*this, twins, seed, true);
    EXPECT_EQ(history.Run(StepsPerSeed), "");
    windows.clear();
  }
}

// The test's own ground: two windows that both take the road by hand always agree, and so do
// two windows that never zoom.
TEST_F(ZoomTwin, TwinsThatBothTakeTheRoadOrNeverZoomAgree) {
  for (const bool zooms : {true, false}) {
    const unsigned seed = Seeds[0];
    SCOPED_TRACE(zooms ? "both by hand" : "never zoomed");
    TTwins twins = Twins(zooms);
    TRandomHistory history(*this, twins, seed, zooms);
    EXPECT_EQ(history.Run(StepsPerSeed / 2), "");
    windows.clear();
  }
}

} // namespace
