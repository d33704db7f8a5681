// What a window shows and writes while zoomed, held to what is true at 100 %. The tests hold up
// to three schema windows of one schema, given the same history:
// - the zoomed window: it makes every edit, save, copy, cut and paste where it stands, zoomed
//   in or out;
// - its twin, at the same zoom and view: it makes the edits there too, but takes the whole
//   desktop's road to 100 % and back by hand around each save, copy, cut and paste;
// - the judge, which never zooms: it makes the same edits at 100 %, a point or a distance the
//   user gave at the zoom taken there as the zoom takes it, dialog and look values as given.
// What each comparison proves:
// - zoomed window and twin (the file's bytes, the clipboard texts, every element's and handle's
//   place, size, anchors and font height, the selection, the zoom and the view): an operation
//   done while zoomed, which takes only the elements that changed, is the whole desktop's road;
// - zoomed window and judge (the files and clipboard texts, places counted from the views):
//   what is written while zoomed is what the same edits at 100 % write, and a file opened and
//   saved again at the zoom is the same file;
// - after each zoom, every box at the zoom against the judge's box at 100 %: the picture at a
//   zoom is the one at 100 % scaled (inside the desktop where the box is inside it at 100 %).
// Written against the window's commands, its dialogs as the host answers them, the look
// settings, the drops and handles of the arrow tool and reverse engineering through the tests'
// plug-in that offers it, as a user drives them.
#include "tests/editor/DesignTwin.h"
#include "tests/support/FakeDesignHost.h"
#include "tests/support/PluginModel.h"

#include "Interface/MorvikInterface.h"
#include "diagram/Entity.h"
#include "diagram/EntryPoint.h"
#include "diagram/Note.h"
#include "diagram/Geometry.h"
#include "diagram/ProjectInfo.h"
#include "diagram/ResizeBox.h"
#include "diagram/Relation.h"
#include "diagram/TextLabel.h"
#include "editor/CreateComp.h"
#include "editor/DesignSamples.h"
#include "editor/SchemaMimeData.h"
#include "editor/VisualModel.h"
#include "editor/frmDesign.h"
#include "ui/Graphics.h"
#include "ui/MB.h"
#include "ui/Windows1250.h"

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
#include <map>
#include <limits>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace DesignTwin;

const int ZoomLevels[] = {125, 250, 500, 1000, 2000, 4000};
// The width of Entity_3 named CUSTOMER_ORDERS at 100 %.
constexpr int RenamedWidth = 136;
// A colour no dialog here gives: the dialog keeps the colour it has.
constexpr ui::TColor NoColour = -1;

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

// The place at zoom To of a place or distance Value at zoom From, as the program's zoom takes
// it: in halving or doubling steps through 100 %, each rounded.
int Stepped(int Value, int From, int To) {
  for (int zoom = From; zoom != To;) {
    const int next = zoom < To ? zoom * 2 : zoom / 2;
    Value = ui::MulDiv(Value, next, zoom);
    zoom = next;
  }
  return Value;
}

// Schema text with every place taken from its view origin: each Left and Top plus the origin
// (for a file, the one it stores, whose lines go), so that two texts written from different
// views compare.
QList<QByteArray> Absolute(const QByteArray& Text, QPoint Origin = QPoint()) {
  static const QRegularExpression origin(
      QStringLiteral("<integer name=\"ViewOrigin([XY])\" value=\"(-?\\d+)\"/>"));
  static const QRegularExpression place(QStringLiteral("<integer name=\"(Left|Top)\" value=\"(-?\\d+)\"/>"));
  QList<QByteArray> lines = Text.split('\n');
  // The writer ends a long run of lines with an empty one, wherever the run ends.
  lines.removeIf([](const QByteArray& Line) { return Line.trimmed().isEmpty(); });
  for (qsizetype i = 0; i < lines.size();) {
    const QRegularExpressionMatch m = origin.match(QString::fromLatin1(lines[i]));
    if (!m.hasMatch()) {
      ++i;
      continue;
    }
    (m.captured(1) == "X" ? Origin.rx() : Origin.ry()) = m.captured(2).toInt();
    lines.removeAt(i);
  }
  for (QByteArray& line : lines) {
    const QString text = QString::fromLatin1(line);
    const QRegularExpressionMatch m = place.match(text);
    if (!m.hasMatch()) continue;
    const int value = m.captured(2).toInt() + (m.captured(1) == "Left" ? Origin.x() : Origin.y());
    line = QString(text).replace(m.capturedStart(2), m.capturedLength(2), QString::number(value)).toLatin1();
  }
  return lines;
}

QByteArray Joined(const QList<QByteArray>& Lines) {
  QByteArray joined;
  for (const QByteArray& line : Lines) joined += line + '\n';
  joined.chop(1);
  return joined;
}

// The places of a text moved by Delta, as pasting it at a view Delta further gives them.
QString Shifted(const QString& Text, QPoint Delta) {
  return Delta.isNull() ? Text : QString::fromLatin1(Joined(Absolute(Text.toLatin1(), Delta)));
}

// The first lines where the zoomed window's text A and the never-zoomed judge's text B differ,
// empty when they agree. A place or size of an element in Loose (by name, with the distance
// allowed) may differ by less than that distance.
std::string JudgedLines(const QList<QByteArray>& A, const QList<QByteArray>& B,
                        const std::map<QString, int>& Loose) {
  static const QRegularExpression name(QStringLiteral("<string name=\"Name\" value=\"([^\"]*)\"/>"));
  static const QRegularExpression number(
      QStringLiteral("<integer name=\"(Left|Top|Width|Height)\" value=\"(-?\\d+)\"/>"));
  std::string differing;
  QString element;
  for (qsizetype i = 0; i < std::max(A.size(), B.size()); ++i) {
    const QByteArray x = i < A.size() ? A[i].trimmed() : "(none)",
                     y = i < B.size() ? B[i].trimmed() : "(none)";
    // A clipboard text names its elements with a prefix of its own.
    if (const QRegularExpressionMatch m = name.match(QString::fromLatin1(x)); m.hasMatch())
      element = m.captured(1).startsWith(QLatin1String("_clip_")) ? m.captured(1).mid(6) : m.captured(1);
    if (x == y) continue;
    const QRegularExpressionMatch mx = number.match(QString::fromLatin1(x)),
                                  my = number.match(QString::fromLatin1(y));
    const auto loose = Loose.find(element);
    if (loose != Loose.end() && mx.hasMatch() && my.hasMatch() && mx.captured(1) == my.captured(1) &&
        std::abs(mx.captured(2).toInt() - my.captured(2).toInt()) < loose->second)
      continue;
    differing += std::to_string(i + 1) + " (" + element.toStdString() + "): " + x.toStdString() + " | " +
                 y.toStdString() + "\n";
  }
  return differing;
}

// Two windows of one schema with one history. The zoomed window runs each operation where it
// stands; its twin takes the whole desktop's road to 100 % and back by hand around it (with
// ByHand both do, which must always agree). A third window, the judge, may join: it never
// zooms, and what it writes is what the zoomed window must write. Each operation answers the
// first divergence after it, empty when the windows agree.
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
  TfrmDesign* Judge() const { return FJudge; }

  // What the judge needs besides its window: a file, how a file is opened in a window of its
  // own for the check that a file opened and saved again is the same, and how a Save As is
  // answered.
  struct TJudging {
    TfrmDesign* Window = nullptr;
    QString File;
    std::function<std::unique_ptr<TfrmDesign>(const QString&)> Reopen;
    std::function<void(const QString&)> AnswerSaveAs;
  };
  void SetJudge(TJudging Judging) {
    FJudging = std::move(Judging);
    FJudge = FJudging.Window;
    FJudgeFile = FJudging.File;
    FJudge->SetFileName(FJudgeFile, QString());
  }
  // Elements whose places or sizes the judge may miss by less than the distance given (a
  // place set by the mouse at a zoom below 100 %, in pixels at 100 %).
  std::map<QString, int>& Loose() { return FLoose; }

  // The same edit in every window.
  void Both(const std::function<void(TfrmDesign*)>& Edit) {
    Edit(FZoomed);
    Edit(FTwin);
    if (FJudge) Edit(FJudge);
  }
  // The windows that edit at the zoom.
  void Zoomed(const std::function<void(TfrmDesign*)>& Edit) {
    Edit(FZoomed);
    Edit(FTwin);
  }

  std::string Save(bool As = false) {
    if (As) {
      // Each window's file gets its other name.
      auto other = [](QString& File) {
        File = File.endsWith("-as.xml") ? File.chopped(7) + ".xml" : File.chopped(4) + "-as.xml";
      };
      other(FZoomedFile);
      other(FTwinFile);
      if (FJudge) other(FJudgeFile);
    }
    for (TfrmDesign* w : {FZoomed, FTwin, FJudge})
      if (w) StampAlike(w);
    auto save = [&](TfrmDesign* W) {
      if (!As) return W->Save();
      FJudging.AnswerSaveAs(W == FZoomed ? FZoomedFile : W == FTwin ? FTwinFile : FJudgeFile);
      // The file is there from an earlier save: the user agrees to overwrite it.
      AnswerMessageBox();
      return W->SaveAs();
    };
    std::string differs = Run("save", save);
    const QByteArray a = Bytes(FZoomedFile), b = Bytes(FTwinFile);
    // The file first: what a user keeps.
    if (a != b) differs = "the files differ (zoomed | twin):\n" + Head(DifferingLines(a, b)) + differs;
    if (FJudge) {
      if (!save(FJudge)) return "the judge's save failed";
      const std::string judged = JudgedLines(Absolute(a), Absolute(Bytes(FJudgeFile)), FLoose);
      if (!judged.empty())
        differs =
            "the zoomed window's file differs from the judge's (zoomed | judge):\n" + Head(judged) + differs;
      // Opened and saved again, at the zoom, the file is the same.
      const std::unique_ptr<TfrmDesign> reopened = FJudging.Reopen(FZoomedFile);
      reopened->SetZoomCentered(FZoomed->Zoom());
      const QString again = FJudgeFile.chopped(4) + "-again.xml";
      reopened->SetFileName(again, QString());
      StampAlike(reopened.get());
      if (!reopened->Save()) return "the reopened file's save failed";
      const std::string kept = JudgedLines(Absolute(a), Absolute(Bytes(again)), {});
      if (!kept.empty())
        differs =
            "opened and saved again at the zoom, the file differs (saved | again):\n" + Head(kept) + differs;
    }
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
  // Pastes what the clipboard holds into every window. A window on the road by hand pastes
  // at 100 % where it stands: the text is moved for it to land where the zoomed window's
  // view places it. A copy of the program's own reaches the windows as the program's copy
  // offers it, its bytes, and the judge as plain text, so that the two roads of a paste are
  // held to each other.
  std::string Paste() {
    AnswerMessageBox();
    const QString text = QGuiApplication::clipboard()->text();
    const bool own = !FCopied.isEmpty() && text == FCopied;
    const QPoint at = ViewAtFull();
    std::string differs = Run("paste", [&](TfrmDesign* W) {
      AnswerMessageBox();
      const QString shifted = Shifted(text, at - CornerAtFull(W));
      if (own)
        QGuiApplication::clipboard()->setMimeData(new TSchemaMimeData(Windows1250::Encode(shifted)));
      else
        QGuiApplication::clipboard()->setText(shifted);
      const bool done = W->PasteFromClipboard();
      QGuiApplication::clipboard()->setText(text);
      return done;
    });
    QApplication::processEvents();
    if (FJudge) {
      // What the judge copied, placed as the zoomed window's view places it: the places of the
      // judge's text count from the judge's view when it copied, and land from its view now.
      const QPoint shift = (ViewAtFull() - View(FJudge)) - (FCopiedAt - FJudgeCopiedAt);
      QGuiApplication::clipboard()->setText(text == FCopied ? Shifted(FJudgeCopied, shift) : text);
      AnswerMessageBox();
      FJudge->PasteFromClipboard();
      QApplication::processEvents();
      QGuiApplication::clipboard()->setText(text);
    }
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

  // The zoomed window's view at 100 %: its top left corner taken there as the zoom takes a
  // point.
  QPoint ViewAtFull() const { return CornerAtFull(FZoomed); }
  static QPoint CornerAtFull(const TfrmDesign* W) {
    const QPoint v = View(W);
    return QPoint(Stepped(v.x(), W->Zoom(), 1000), Stepped(v.y(), W->Zoom(), 1000));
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
    // Each window's text and the view at 100 % its places are counted from: a window on the
    // road by hand copies at 100 %, where it stands.
    QString copied, twins;
    QPoint copiedAt, twinsAt;
    std::string differs = Run(Name, [&](TfrmDesign* W) {
      const bool done = Operation(W);
      (W == FZoomed ? copied : twins) = QGuiApplication::clipboard()->text();
      (W == FZoomed ? copiedAt : twinsAt) = CornerAtFull(W);
      return done;
    });
    const QByteArray a = Joined(Absolute(copied.toLatin1(), copiedAt)),
                     b = Joined(Absolute(twins.toLatin1(), twinsAt));
    if (a != b)
      differs = "the clipboard texts differ (zoomed | twin):\n" + Head(DifferingLines(a, b)) + differs;
    if (FJudge) {
      QGuiApplication::clipboard()->clear();
      Operation(FJudge);
      FJudgeCopied = QGuiApplication::clipboard()->text();
      FJudgeCopiedAt = View(FJudge);
      FCopied = copied;
      FCopiedAt = copiedAt;
      // The places of both from the view at 100 % of the zoomed window.
      const std::string judged = JudgedLines(Absolute(copied.toLatin1(), FCopiedAt),
                                             Absolute(FJudgeCopied.toLatin1(), View(FJudge)), FLoose);
      if (!judged.empty())
        differs = "the zoomed window's clipboard text differs from the judge's (zoomed | judge):\n" +
                  Head(judged) + differs;
    }
    QGuiApplication::clipboard()->setText(copied);
    return differs;
  }

  TfrmDesign* FZoomed;
  TfrmDesign* FTwin;
  TfrmDesign* FJudge = nullptr;
  QString FZoomedFile, FTwinFile, FJudgeFile;
  bool FByHand;
  TJudging FJudging;
  std::map<QString, int> FLoose;
  // The zoomed window's last copy, the judge's, and the zoomed window's view at 100 % then.
  QString FCopied, FJudgeCopied;
  QPoint FCopiedAt, FJudgeCopiedAt;
};

class ZoomTwin : public ::testing::Test {
protected:
  void SetUp() override {
    TDesignSamples::SetCurrent(&samples);
    ASSERT_TRUE(dir.isValid());
    // The windows are bound to the tests' plug-in that offers reverse engineering, the
    // delivered model besides.
    host.Folder = QStringLiteral(REVERSE_PLUGIN_DIR);
    QByteArray schema = GeneratedSchema(Entities);
    schema.replace("varne.dll", "reversetest.dll");
    Write(Temp("generated.xml"), schema);
  }
  void TearDown() override {
    windows.clear();
    host.Dialog = nullptr;
    TDesignSamples::SetCurrent(nullptr);
  }

  TfrmDesign* Open(const QString& Path) {
    windows.push_back(LoadedWindow(host, Path, QSize(500, 350)));
    return windows.back().get();
  }
  // Two windows of the generated schema, both at 100 %.
  TTwins Twins(bool ByHand = false) {
    TfrmDesign* zoomed = Open(Temp("generated.xml"));
    TfrmDesign* twin = Open(Temp("generated.xml"));
    QApplication::processEvents();
    return TTwins(zoomed, twin, Temp("zoomed.xml"), Temp("twin.xml"), ByHand);
  }
  // The zoomed window and its twin, and a judge that never zooms, all of the generated schema.
  TTwins Judged() {
    TTwins twins = Twins();
    TTwins::TJudging judging;
    judging.Window = Open(Temp("generated.xml"));
    judging.File = Temp("judge.xml");
    judging.Reopen = [this](const QString& Path) { return LoadedWindow(host, Path, QSize(500, 350)); };
    judging.AnswerSaveAs = [this](const QString& Path) { host.SaveName = Path; };
    twins.SetJudge(std::move(judging));
    return twins;
  }
  QString Temp(const char* Name) const { return dir.filePath(QLatin1String(Name)); }

public:
  TDesignSamples& Samples() { return samples; }
  FakeDesignHost& Host() { return host; }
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
        // The dialog shows and sets the font as it stands at 100 %.
        ui::TFont font;
        Label->NaturalFont(&font);
        font.SetSize(Size);
        Label->SetNaturalFont(&font);
      }
    });
  }
  // The note's dialog: new lines, and a new background colour unless Colour is clNone.
  bool EditNote(TfrmDesign* W, TNote* N, const QStringList& Lines, ui::TColor Colour = NoColour) {
    W->SelectOnly(N);
    return Dialog<TNote>(&TfrmDesign::EditSelectedNote, W, [&](TNote* Note) {
      Note->SetLines(Lines);
      if (Colour != NoColour) Note->Brush()->SetColor(Colour);
    });
  }
  // The project block's dialog: a new author.
  bool EditProjectInfo(TfrmDesign* W, TProjectInfo* P, const QString& Author) {
    W->SelectOnly(P);
    return Dialog<TProjectInfo>(&TfrmDesign::EditSelectedProjectInfo, W,
                                [&](TProjectInfo* Info) { Info->SetAuthor(Author); });
  }
  // A box moved by (DX, DY) at the zoom, as a drag moves it with its handles.
  static void Move(TfrmDesign* W, TRectangle* Box, int DX, int DY) {
    const bool selected = W->Selection.Holds(Box);
    if (selected) W->Deselect(Box);
    Box->SetBounds(std::max(0, Box->Left() + DX), std::max(0, Box->Top() + DY), Box->Width(), Box->Height());
    W->SetModified(true, mkDrawing);
    if (selected) W->Select(Box);
  }

  // Box dropped at Left, Top by a drag of its body, as the arrow tool drops it: its handle box
  // held inside the desktop, the box taking the handle box's place.
  static void Drop(TfrmDesign* W, TRectangle* Box, int Left, int Top) {
    W->SelectOnly(Box);
    TResizeBox* handles = ResizeBoxOf(W->Desktop, Box);
    ASSERT_NE(handles, nullptr);
    const int s = handles->HandleSize();
    const ui::TRect held =
        KeptInside(ui::Bounds(Left - s / 2, Top - s / 2, handles->Width(), handles->Height()), W->HorzRange(),
                   W->VertRange());
    handles->SetBounds(held.Left, held.Top, held.Width(), held.Height());
    handles->SetHostPosition();
    W->SetModified(true, mkDrawing);
  }
  // Edges cut to W's desktop as the arrow tool cuts a handle's drag.
  static ui::TRect Cut(const TfrmDesign* W, const ui::TRect& Edges) {
    return ui::Rect(std::max(0, Edges.Left), std::max(0, Edges.Top), std::min(Edges.Right, W->HorzRange()),
                    std::min(Edges.Bottom, W->VertRange()));
  }
  // Box resized by one handle or two, its edges moved to Edges (each of them where the drag
  // leaves it), cut to the desktop as the arrow tool cuts it.
  static void ResizeTo(TfrmDesign* W, TRectangle* Box, ui::TRect Edges) {
    W->SelectOnly(Box);
    const ui::TRect cut = Cut(W, Edges);
    Box->SetBounds(cut.Left, cut.Top, cut.Width(), cut.Height());
    W->SetModified(true, mkDrawing);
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

// The value of Key stored for the element Name in a schema file or clipboard text (a place
// taken from the view origin), or INT_MIN.
int Stored(const QByteArray& File, const QString& Name, const char* Key) {
  const QList<QByteArray> lines = Absolute(File);
  const QByteArray name = "<string name=\"Name\" value=\"" + Name.toLatin1() + "\"/>";
  const QByteArray key = QByteArray("<integer name=\"") + Key + "\" value=\"";
  bool in = false;
  for (const QByteArray& l : lines) {
    const QByteArray line = l.trimmed();
    if (line == name) in = true;
    if (in && line.startsWith(key))
      return line.mid(key.size(), line.indexOf('"', key.size()) - key.size()).toInt();
  }
  return std::numeric_limits<int>::min();
}

// What a user did at a zoom, saved: the values written are those the same done at 100 % gives.
TEST_F(ZoomTwin, WhatIsDoneAtAZoomIsSavedAsAt100) {
  const QString file = Temp("saved.xml");
  auto open = [&](int Zoom) {
    TfrmDesign* w = Open(Temp("generated.xml"));
    w->SetFileName(file, QString());
    w->SetZoomCentered(Zoom);
    return w;
  };
  auto save = [&](TfrmDesign* W) {
    StampAlike(W);
    EXPECT_TRUE(W->Save());
    return Bytes(file);
  };
  // A note of a fixed size, 50x35, at 100 %.
  auto fixedNote = [](TfrmDesign* W) {
    TNote* note = W->VisualModel->Notes.at(0);
    note->SetAutoSize(false);
    note->SetBounds(note->Left(), note->Top(), 50, 35);
    return note;
  };
  struct TAt {
    int Zoom, X, Y;
  };
  for (const int zoom : {125, 250, 500})
    for (const bool colour : {false, true}) {
      SCOPED_TRACE(QStringLiteral("a note of a fixed size given new %1 at %2")
                       .arg(colour ? "colours" : "text")
                       .arg(zoom)
                       .toStdString());
      TfrmDesign* w = Open(Temp("generated.xml"));
      w->SetFileName(file, QString());
      TNote* note = fixedNote(w);
      w->SetZoomCentered(zoom);
      ASSERT_TRUE(EditNote(w, note, colour ? note->Lines() : QStringList{"a new text"},
                           colour ? ui::clAqua : NoColour));
      const QByteArray saved = save(w);
      EXPECT_EQ(Stored(saved, note->Name(), "Width"), 50);
      EXPECT_EQ(Stored(saved, note->Name(), "Height"), 35);
      windows.clear();
    }
  for (const int zoom : {125, 250}) {
    SCOPED_TRACE(QStringLiteral("cut and pasted at %1, the view resized in between").arg(zoom).toStdString());
    TfrmDesign* w = open(zoom);
    w->sbxDesktop->SetHorzPosition(10);
    w->sbxDesktop->SetVertPosition(20);
    w->SelectOnly(Named<TEntity>(w, "Entity_1"));
    w->Cut();
    // As the error list docking or going away resizes the view.
    w->resize(700, 520);
    QApplication::processEvents();
    w->sbxDesktop->SetHorzPosition(10);
    w->sbxDesktop->SetVertPosition(20);
    ASSERT_TRUE(w->PasteFromClipboard());
    ASSERT_EQ(w->Selection.size(), 1u);
    const QByteArray saved = save(w);
    EXPECT_EQ(Stored(saved, w->Selection.front()->Name(), "Left"), 400);
    EXPECT_EQ(Stored(saved, w->Selection.front()->Name(), "Top"), 50);
    windows.clear();
  }
  {
    SCOPED_TRACE("copied at 100 %, pasted at 12.5 %");
    TfrmDesign* w = open(1000);
    w->SelectOnly(Named<TEntity>(w, "Entity_1"));
    ASSERT_TRUE(w->CopyToClipboard());
    w->SetZoomCentered(125);
    w->sbxDesktop->SetHorzPosition(30);
    w->sbxDesktop->SetVertPosition(40);
    ASSERT_TRUE(w->PasteFromClipboard());
    ASSERT_EQ(w->Selection.size(), 1u);
    // At 100 % the box stood 300,0 from the view's corner; here the corner is at 240,320 there.
    const QByteArray saved = save(w);
    EXPECT_EQ(Stored(saved, w->Selection.front()->Name(), "Left"), 540);
    EXPECT_EQ(Stored(saved, w->Selection.front()->Name(), "Top"), 320);
    windows.clear();
  }
  for (const std::vector<int>& path :
       {std::vector<int>{1000, 250, 1000}, {2000, 250, 2000}, {2000, 125, 2000}}) {
    SCOPED_TRACE(
        QStringLiteral("zoomed %1 -> %2 -> %3").arg(path[0]).arg(path[1]).arg(path[2]).toStdString());
    TfrmDesign* w = open(path[0]);
    w->sbxDesktop->SetHorzPosition(700 * path[0] / 1000);
    w->sbxDesktop->SetVertPosition(400 * path[0] / 1000);
    const QPoint view = View(w);
    for (size_t i = 1; i < path.size(); ++i) {
      w->SetZoomCentered(path[i]);
      QApplication::processEvents();
    }
    EXPECT_EQ(View(w), view);
    windows.clear();
  }
  for (const int zoom : ZoomLevels) {
    SCOPED_TRACE(QStringLiteral("an anchor of 1 through %1").arg(zoom).toStdString());
    TfrmDesign* w = open(1000);
    TRelation* r = w->AddRelation(Named<TEntity>(w, "Entity_0"), ui::TPoint{1, 33},
                                  Named<TEntity>(w, "Entity_2"), ui::TPoint{6, 4});
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(QPoint(r->BaseX(), r->BaseY()), QPoint(1, 33));
    w->ClearSelection();
    w->SetZoomCentered(zoom);
    // A box related to the same entity moved: the relation is routed again where it stands.
    Move(w, Named<TEntity>(w, "Entity_1"), 1, 1);
    const QByteArray saved = save(w);
    EXPECT_EQ(Stored(saved, r->Name(), "BaseX"), 1);
    EXPECT_EQ(Stored(saved, r->Name(), "BaseY"), 33);
    w->SetZoomCentered(1000);
    EXPECT_EQ(QPoint(r->BaseX(), r->BaseY()), QPoint(1, 33));
    windows.clear();
  }
  {
    SCOPED_TRACE("an anchor clamped at 12.5 % when a rename shrinks its box");
    TfrmDesign* w = open(1000);
    TEntity* e = Named<TEntity>(w, "Entity_0");
    ASSERT_TRUE(EditEntity(w, e, "T_OF_A_VERY_LONG_NAME"));
    ASSERT_GT(e->Width(), 100);
    TRelation* r = w->VisualModel->Relations.at(0);
    ASSERT_EQ(r->Base(), e);
    r->SetBaseXY(e->Width() - 3, 10);
    w->SetZoomCentered(125);
    ASSERT_TRUE(EditEntity(w, e, "T"));
    const QByteArray saved = save(w);
    EXPECT_EQ(Stored(saved, "Entity_0", "Width"), 50);
    EXPECT_EQ(Stored(saved, r->Name(), "BaseX"), 49);
    windows.clear();
  }
  for (const int zoom : {125, 1000}) {
    SCOPED_TRACE(
        QStringLiteral("a note with a relation sized below its least size at %1").arg(zoom).toStdString());
    TfrmDesign* w = open(zoom);
    TNote* note = w->VisualModel->Notes.at(3);
    TRelation* r = Named<TRelation>(w, "Relation_19");
    ASSERT_EQ(r->Base(), note);
    note->SetAutoSize(false);
    // The note is held at its least size; its relation's anchor at 10,10 fits in that.
    note->SetBounds(note->Left(), note->Top(), 1, 1);
    w->SetModified(true, mkDrawing);
    const QByteArray saved = save(w);
    EXPECT_GE(Stored(saved, note->Name(), "Width"), TNote::DefMinWidth);
    EXPECT_EQ(Stored(saved, r->Name(), "BaseX"), 10);
    EXPECT_EQ(Stored(saved, r->Name(), "BaseY"), 10);
    windows.clear();
  }
  for (const int zoom : ZoomLevels) {
    SCOPED_TRACE(QStringLiteral("notes made and sized as small as they go at %1, copied and pasted")
                     .arg(zoom)
                     .toStdString());
    TfrmDesign* w = open(1000);
    TNote* sized = w->VisualModel->Notes.at(0);
    sized->SetAutoSize(false);
    sized->SetBounds(sized->Left(), sized->Top(), 80, 60);
    w->SetZoomCentered(zoom);
    // One made by a click, one of a fixed size dragged below its least size: both held there.
    const QPoint at = View(w) + QPoint(40, 30);
    TNote* made = w->CreateNoteAt(ui::TMouseButton::mbLeft, at.x(), at.y());
    ASSERT_NE(made, nullptr);
    sized->SetBounds(sized->Left(), sized->Top(), 1, 1);
    w->SetModified(true, mkDrawing);
    w->SelectOnly(made);
    w->Select(sized);
    ASSERT_TRUE(w->CopyToClipboard());
    ASSERT_TRUE(w->PasteFromClipboard());
    std::vector<QString> notes{made->Name(), sized->Name()};
    for (const TMorvikGraphic* pasted : w->Selection) notes.push_back(pasted->Name());
    ASSERT_EQ(notes.size(), 4u);
    const QByteArray saved = save(w);
    for (const QString& name : notes) {
      EXPECT_EQ(Stored(saved, name, "Width"), TNote::DefMinWidth) << name.toStdString();
      EXPECT_EQ(Stored(saved, name, "Height"), TNote::DefMinHeight) << name.toStdString();
    }
    windows.clear();
  }
  {
    SCOPED_TRACE("a relation's label partly outside the desktop");
    TfrmDesign* w = open(1000);
    // Two boxes at the desktop's left edge, one above the other: the label in the middle of
    // their relation stands partly left of the desktop.
    TRelation* r = w->VisualModel->Relations.at(0);
    for (TRectangle* box : {r->Base(), r->Target()}) Move(w, box, -box->Left(), box == r->Base() ? 0 : 300);
    r->SetBaseXY(2, 10);
    r->SetTargetXY(2, 10);
    r->ChangePositionOfMainLabel();
    ASSERT_NE(r->MainLabel(), nullptr);
    ASSERT_LT(r->MainLabel()->Left(), 0);
    const QByteArray saved = save(w);
    windows.clear();
    TfrmDesign* reopened = Open(file);
    const QByteArray again = save(reopened);
    EXPECT_EQ(again, saved) << DifferingLines(saved, again);
    windows.clear();
  }
  for (const int zoom : {250, 1000}) {
    SCOPED_TRACE(QStringLiteral("a note given a text that runs past the desktop's edge at %1, its relation "
                                "labelled")
                     .arg(zoom)
                     .toStdString());
    TfrmDesign* w = open(zoom);
    // Note_2 stands near the desktop's right edge; its relation to Entity_3 has a label.
    TNote* note = Named<TNote>(w, "Note_2");
    ASSERT_NE(Named<TRelation>(w, "Relation_18")->MainLabel(), nullptr);
    ASSERT_TRUE(EditNote(w, note, {QString(60, QLatin1Char('m'))}));
    const QByteArray saved = save(w);
    // Stored inside the desktop, as opening holds it: its relation and the label move with it.
    EXPECT_EQ(Stored(saved, note->Name(), "Left") + Stored(saved, note->Name(), "Width"),
              w->DesktopWidthPix());
    windows.clear();
    TfrmDesign* reopened = Open(file);
    reopened->SetZoomCentered(zoom);
    const QByteArray again = save(reopened);
    EXPECT_EQ(again, saved) << DifferingLines(saved, again);
    windows.clear();
  }
  // Relation_0's label, FK_0 (34 wide at 100 %, at 258,51), re-captioned at the zoom to a text
  // as wide there (at 100 % 31, 37, 33 and 34 wide): it is saved where its relation places the
  // new text at 100 %.
  const std::map<int, std::pair<const char*, int>> recaptioned = {
      {125, {"FK_I", 260}},  {250, {"FK_0I", 257}}, {500, {"FK_il", 259}},
      {1000, {"FK_1", 258}}, {2000, {"FK_9", 258}}, {4000, {"FK_J", 258}}};
  for (const auto& [zoom, expected] : recaptioned) {
    const auto& [caption, left] = expected;
    SCOPED_TRACE(QStringLiteral("a relation's label re-captioned to %1 at %2, as wide there")
                     .arg(caption)
                     .arg(zoom)
                     .toStdString());
    TfrmDesign* w = open(zoom);
    TRelation* r = Named<TRelation>(w, "Relation_0");
    TTextLabel* label = r->MainLabel();
    ASSERT_NE(label, nullptr);
    const int width = label->Width();
    ASSERT_TRUE(RenameRelation(w, r, caption));
    ASSERT_EQ(label->Width(), width);
    const QByteArray saved = save(w);
    EXPECT_EQ(Stored(saved, label->Name(), "Left"), left);
    EXPECT_EQ(Stored(saved, label->Name(), "Top"), 51);
    windows.clear();
  }
  // Moved and resized by 2,2 pixels at the zoom: Entity_1 stands at 400,50, a note of 50x35
  // whose right and bottom edges stand where the zoom shows them, taken to 100 % as points.
  const std::map<int, QRect> moved = {{125, {416, 72, 76, 62}},  {250, {408, 60, 60, 46}},
                                      {500, {404, 54, 54, 40}},  {1000, {402, 52, 52, 37}},
                                      {2000, {401, 51, 51, 36}}, {4000, {401, 51, 51, 36}}};
  // Relation_0's base anchor at 10,10 moved by 1,1 at the zoom.
  const std::map<int, int> anchor = {{125, 24}, {250, 16}, {500, 12}, {1000, 11}, {2000, 11}, {4000, 10}};
  for (const int zoom : ZoomLevels) {
    SCOPED_TRACE(QStringLiteral("moved, resized and renamed at %1").arg(zoom).toStdString());
    TfrmDesign* w = Open(Temp("generated.xml"));
    w->SetFileName(file, QString());
    TNote* note = fixedNote(w);
    w->SetZoomCentered(zoom);
    Move(w, Named<TEntity>(w, "Entity_1"), 2, 2);
    note->SetBounds(note->Left(), note->Top(), note->Width() + 2, note->Height() + 2);
    TRelation* r = w->VisualModel->Relations.at(0);
    r->SetBaseXY(r->BaseX() + 1, r->BaseY() + 1);
    // Its place kept, its size what the name gives at 100 %.
    ASSERT_TRUE(EditEntity(w, Named<TEntity>(w, "Entity_3"), "CUSTOMER_ORDERS"));
    const QByteArray saved = save(w);
    const QRect expected = moved.at(zoom);
    EXPECT_EQ(Stored(saved, "Entity_1", "Left"), expected.x());
    EXPECT_EQ(Stored(saved, "Entity_1", "Top"), expected.y());
    EXPECT_EQ(Stored(saved, note->Name(), "Width"), expected.width());
    EXPECT_EQ(Stored(saved, note->Name(), "Height"), expected.height());
    EXPECT_EQ(Stored(saved, r->Name(), "BaseX"), anchor.at(zoom));
    EXPECT_EQ(Stored(saved, r->Name(), "BaseY"), anchor.at(zoom));
    EXPECT_EQ(Stored(saved, "Entity_3", "Left"), 1000);
    EXPECT_EQ(Stored(saved, "Entity_3", "Top"), 50);
    EXPECT_EQ(Stored(saved, "Entity_3", "Width"), RenamedWidth);
    // The project block stamped as every save stamps it.
    EXPECT_EQ(Stored(saved, "ProjectInfo_0", "Left"), 100);
    EXPECT_EQ(Stored(saved, "ProjectInfo_0", "Top"), 50);
    windows.clear();
  }
}

// The look settings give the entities a font of Size, in every window given, as the settings
// dialog's Apply does.
void ApplyEntityFont(TDesignSamples& Samples, const std::vector<TfrmDesign*>& Windows, int Size) {
  ui::TFont font;
  font.Assign(Samples.DefEntity->Font());
  font.SetSize(Size);
  Samples.DefEntity->SetFont(&font);
  for (TfrmDesign* w : Windows) Samples.ApplyTo(w->Desktop);
}

// Both ends of a relation 3 px above their boxes' bottoms; the look shrinks the boxes at one
// zoom and grows them again at another: the anchors stay where the shrink held them, as in a
// window that never zooms.
TEST_F(ZoomTwin, AnchorsHeldInAShrunkBoxStayHeld) {
  const std::pair<int, int> paths[] = {{125, 125}, {500, 125}, {500, 2000}, {2000, 2000}, {1000, 1000}};
  for (const auto& [shrunkAt, grownAt] : paths) {
    SCOPED_TRACE(QStringLiteral("shrunk at %1, grown at %2").arg(shrunkAt).arg(grownAt).toStdString());
    samples.ResetToInit();
    TfrmDesign* zoomed = Open(Temp("generated.xml"));
    TfrmDesign* judge = Open(Temp("generated.xml"));
    zoomed->SetFileName(Temp("zoomed.xml"), QString());
    judge->SetFileName(Temp("judge.xml"), QString());
    for (TfrmDesign* w : {zoomed, judge}) {
      TRelation* r = Named<TRelation>(w, "Relation_0");
      ASSERT_NE(r, nullptr);
      r->SetBaseXY(r->BaseX(), r->Base()->Height() - 3);
      r->SetTargetXY(r->TargetX(), r->Target()->Height() - 3);
      w->SetModified(true, mkDrawing);
    }
    zoomed->SetZoomCentered(shrunkAt);
    ApplyEntityFont(samples, {zoomed, judge}, 5);
    zoomed->SetZoomCentered(grownAt);
    ApplyEntityFont(samples, {zoomed, judge}, 12);
    StampAlike(zoomed);
    StampAlike(judge);
    ASSERT_TRUE(zoomed->Save());
    ASSERT_TRUE(judge->Save());
    const QByteArray a = Bytes(Temp("zoomed.xml")), b = Bytes(Temp("judge.xml"));
    for (const char* key : {"BaseX", "BaseY", "TargetX", "TargetY"})
      EXPECT_EQ(Stored(a, "Relation_0", key), Stored(b, "Relation_0", key)) << key;
    EXPECT_EQ(JudgedLines(Absolute(a), Absolute(b), {}), "");
    windows.clear();
  }
}

// An edit made while zoomed, and the same made in a window that never zooms (a point at the
// zoom taken to 100 % as the zoom takes it): the zoomed window writes what the other writes,
// and every edge the user did not move stays where it stood at 100 %.
TEST_F(ZoomTwin, AZoomedEditMovesOnlyWhatTheUserMoved) {
  struct TRow {
    const char* Name;
    int Zoom;
    // Both windows at 100 %.
    std::function<void(TfrmDesign*)> Prepare;
    // The edit in the zoomed window, and in the judge given the zoom.
    std::function<void(TfrmDesign*, bool Judge, int Zoom)> Edit;
  };
  auto full = [](int Value, int Zoom) { return Stepped(Value, Zoom, 1000); };
  // A note of a fixed size at 100 %: Note_0 at 600,300, 80 x 60.
  auto fixedNote = [](TfrmDesign* W) {
    TNote* note = Named<TNote>(W, "Note_0");
    ASSERT_NE(note, nullptr);
    note->SetAutoSize(false);
    note->SetBounds(600, 300, 80, 60);
    W->SetModified(true, mkDrawing);
  };
  auto smaller = [](int Width, int Height) {
    return [Width, Height](TfrmDesign* W, bool, int) { ASSERT_TRUE(W->SetDesktopSize(0, 0, Width, Height)); };
  };
  // The left or top handle of Note_0 dragged by By pixels at the zoom, Times times.
  auto startHandle = [&](bool Left, int By, int Times) {
    return [=](TfrmDesign* W, bool Judge, int Zoom) {
      TNote* note = Named<TNote>(W, "Note_0");
      ASSERT_NE(note, nullptr);
      const int shown = Stepped(Left ? note->Left() : note->Top(), 1000, Zoom);
      for (int i = 0; i < Times; ++i) {
        ui::TRect edges = note->BoundsRect();
        // The judge's note stands at 100 %: the drop is where the zoomed window shows it.
        int& start = Left ? edges.Left : edges.Top;
        start = Judge ? full(shown + (i + 1) * By, Zoom) : start + By;
        ResizeTo(W, note, edges);
      }
    };
  };
  auto flushRight = [](TfrmDesign* W) {
    for (TEntity* e : W->VisualModel->Entities)
      e->SetBounds(W->DesktopWidthPix() - e->Width(), e->Top(), e->Width(), e->Height());
    W->SetModified(true, mkDrawing);
  };
  // Entity_5 dragged past the desktop's right edge: held there.
  auto dragRight = [&](TfrmDesign* W, bool Judge, int Zoom) {
    TEntity* e = Named<TEntity>(W, "Entity_5");
    ASSERT_NE(e, nullptr);
    if (!Judge) return Drop(W, e, W->HorzRange(), e->Top());
    // Where the zoomed window held it, at 100 %, held inside the desktop there.
    TfrmDesign* zoomed = windows.front().get();
    const TEntity* z = Named<TEntity>(zoomed, "Entity_5");
    const int left = std::min(full(z->Left(), Zoom), W->DesktopWidthPix() - e->Width());
    e->SetBounds(left, e->Top(), e->Width(), e->Height());
    W->SetModified(true, mkDrawing);
  };
  const TRow rows[] = {
      {"the desktop made 3000 x 1500 at 12.5 %", 125, nullptr, smaller(3000, 1500)},
      {"the desktop made 3000 x 1500 at 25 %", 250, nullptr, smaller(3000, 1500)},
      {"the desktop made 300 x 200 at 12.5 %", 125, nullptr, smaller(300, 200)},
      {"the desktop made 300 x 200 at 25 %", 250, nullptr, smaller(300, 200)},
      {"a note's left handle dragged at 200 %", 2000, fixedNote, startHandle(true, -3, 1)},
      {"a note's top handle dragged at 200 %", 2000, fixedNote, startHandle(false, 5, 1)},
      {"a note's left handle dragged at 400 %", 4000, fixedNote, startHandle(true, 7, 1)},
      {"a note's top handle dragged at 400 %", 4000, fixedNote, startHandle(false, -2, 1)},
      {"a note's left handle dragged twice at 12.5 %", 125, fixedNote, startHandle(true, 1, 2)},
      {"boxes flush with the desktop's right edge, seen at 12.5 %", 125, flushRight, nullptr},
      {"boxes flush with the desktop's right edge, seen at 25 %", 250, flushRight, nullptr},
      {"a box dragged to the desktop's right edge at 12.5 %", 125, nullptr, dragRight},
      {"a box dragged to the desktop's right edge at 25 %", 250, nullptr, dragRight},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    TfrmDesign* zoomed = Open(Temp("generated.xml"));
    TfrmDesign* judge = Open(Temp("generated.xml"));
    zoomed->SetFileName(Temp("zoomed.xml"), QString());
    judge->SetFileName(Temp("judge.xml"), QString());
    if (row.Prepare) {
      row.Prepare(zoomed);
      row.Prepare(judge);
    }
    if (HasFatalFailure()) return;
    zoomed->SetZoomCentered(row.Zoom);
    // Every box inside the desktop at 100 % is shown inside it at the zoom.
    auto shownInside = [&](const char* When) {
      for (const TEntity* e : zoomed->VisualModel->Entities)
        EXPECT_TRUE(e->Left() >= 0 && e->Left() + e->Width() <= zoomed->HorzRange() &&
                    e->Top() + e->Height() <= zoomed->VertRange())
            << When << ": " << qPrintable(PlaceLine(e)) << " on a desktop of " << zoomed->HorzRange() << " x "
            << zoomed->VertRange();
    };
    shownInside("zoomed");
    if (row.Edit) {
      row.Edit(zoomed, false, row.Zoom);
      row.Edit(judge, true, row.Zoom);
    }
    if (HasFatalFailure()) return;
    shownInside("after the edit");
    StampAlike(zoomed);
    StampAlike(judge);
    ASSERT_TRUE(zoomed->Save());
    ASSERT_TRUE(judge->Save());
    EXPECT_EQ(JudgedLines(Absolute(Bytes(Temp("zoomed.xml"))), Absolute(Bytes(Temp("judge.xml"))), {}), "");
    // At 100 % again the window shows what the judge shows, every box inside the desktop.
    zoomed->SetZoomCentered(1000);
    for (const TEntity* e : judge->VisualModel->Entities) {
      const TEntity* z = Named<TEntity>(zoomed, e->Name());
      ASSERT_NE(z, nullptr);
      EXPECT_EQ(PlaceLine(z), PlaceLine(e));
      EXPECT_LE(z->Left() + z->Width(), zoomed->DesktopWidthPix()) << qPrintable(PlaceLine(z));
    }
    const TNote* note = Named<TNote>(zoomed, "Note_0");
    EXPECT_EQ(PlaceLine(note), PlaceLine(Named<TNote>(judge, "Note_0")));
    windows.clear();
  }
}

// ---- The random history -------------------------------------------------------------------

// A seeded history of random steps, one function per kind: edits of every kind (boxes dragged
// and resized by any handle as the arrow tool drops them, the property dialogs, the look
// settings of every kind, the desktop's size, Arrange, relations anchored near a box's far
// sides, one end of a relation deleted, reverse engineering), zooms between any two levels, scrolls, saves, Save As,
// copies, cuts and pastes (also of text that is no schema of the model). Each step is made in
// the zoomed window and its twin where they stand, and in the judge (when there is one) at
// 100 %: a point or a distance at the zoom taken to 100 % as the zoom takes it, dialog and look
// values as given. The windows are compared after every save, copy, cut, paste and zoom; the
// first divergence ends the history with the numbered steps that led to it.
class TRandomHistory {
public:
  // How often each kind of step comes, one weight per kind of TStep.
  using TMix = std::array<int, 24>;
  enum TStep {
    sMove,
    sResizeNote,
    sRenameEntity,
    sColumns,
    sNote,
    sFreeLabel,
    sRenameRelation,
    sClick,
    sRelation,
    sEntryPoint,
    sSelect,
    sClearSelection,
    sDelete,
    sScroll,
    sSave,
    sClipboard,
    sForeignPaste,
    sRelationEnd,
    sZoom,
    sLook,
    sDesktopSize,
    sArrange,
    sDeleteRelationEnd,
    sReverse,
  };
  // The project block's dialog and Save As come with the judge.
  static constexpr TMix DefaultMix = {4, 3, 2, 2, 2, 2, 2, 2, 2, 1, 4, 1, 1, 2, 2, 3, 1, 2, 6, 2, 1, 1, 1, 1};

  TRandomHistory(ZoomTwin& Test, TTwins& Twins, unsigned Seed, bool Zooms, const TMix& Mix = DefaultMix)
      : FTest(Test), FTwins(Twins), FRandom(Seed), FZooms(Zooms), FMix(Mix) {
    if (!FZooms) FMix[sZoom] = 0;
    // The history is the seed's alone, whatever ran before it.
    QGuiApplication::clipboard()->clear();
  }

  // Runs Steps steps; the divergence with the steps before it, or empty.
  std::string Run(int Steps) {
    for (int i = 0; i < Steps; ++i) {
      const std::string differs = Step();
      ++FSteps;
      // The event loop runs between a user's steps: the windows paint what changed.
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
  // Steps run and operations compared so far.
  int StepsRun() const { return FSteps; }
  int Compared() const { return FCompared; }

private:
  int Pick(int Count) { return std::uniform_int_distribution<int>(0, Count - 1)(FRandom); }
  int Between(int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(FRandom); }
  template <class T>
  T* Any(const std::vector<T*>& List) {
    return List.empty() ? nullptr : List[static_cast<size_t>(Pick(static_cast<int>(List.size())))];
  }
  TfrmDesign* Z() const { return FTwins.Zoomed(); }
  bool IsJudge(const TfrmDesign* W) const { return W == FTwins.Judge(); }
  bool Judged() const { return FTwins.Judge() != nullptr; }
  // A place or distance at the zoom at 100 %, and one at 100 % at the zoom.
  int Full(int Value) const { return Stepped(Value, Z()->Zoom(), 1000); }
  int AtZoom(int Value) const { return Stepped(Value, 1000, Z()->Zoom()); }
  // Below 100 %, what one pixel at the zoom is worth at 100 %.
  int Pixel() const { return Z()->Zoom() < 1000 ? 1000 / Z()->Zoom() : 1; }
  void Log(const QString& Text) { FLog.push_back(Text.toStdString()); }
  std::string Compared(const std::string& Differs) {
    ++FCompared;
    return Differs;
  }
  // An edit of the element named Name in every window; a window without it diverged.
  template <class T>
  std::string OnBoth(QString Name, const std::function<void(TfrmDesign*, T*)>& Edit) {
    for (TfrmDesign* w : {FTwins.Zoomed(), FTwins.Twin(), FTwins.Judge()}) {
      if (!w) continue;
      T* element = Named<T>(w, Name);
      if (!element)
        return "no element " + Name.toStdString() +
               (w == Z()     ? " in the zoomed window"
                : IsJudge(w) ? " in the judge"
                             : " in the twin");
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
  // Moves or resizes Box as a drag of it or its handles does.
  static void Drag(TfrmDesign* W, TRectangle* Box, int Left, int Top, int Width, int Height) {
    const bool selected = W->Selection.Holds(Box);
    if (selected) W->Deselect(Box);
    Box->SetBounds(Left, Top, Width, Height);
    W->SetModified(true, mkDrawing);
    if (selected) W->Select(Box);
  }
  // Picks the kind of the next step by the mix's weights.
  TStep Kind() {
    int total = 0;
    for (int w : FMix) total += w;
    int at = Pick(total);
    for (size_t k = 0; k < FMix.size(); ++k)
      if ((at -= FMix[k]) < 0) return static_cast<TStep>(k);
    return sZoom;
  }
  // The look settings window's Apply at any zoom: the sample of any kind given a font size (a
  // box's) and a colour, the looks applied to every window.
  std::string Look() {
    TDesignSamples& samples = FTest.Samples();
    const int what = Pick(7), size = Between(5, 20);
    static const ui::TColor colours[] = {ui::clSilver, ui::clYellow, ui::clLime, ui::clWhite, ui::clAqua};
    const ui::TColor colour = colours[Pick(5)];
    TRectangle* boxes[] = {samples.DefEntity, samples.DefNote, samples.DefTextLabel, samples.DefFreeTextLabel,
                           samples.DefProjectInfo};
    static const char* const names[] = {"entities",      "notes",        "relation labels", "free labels",
                                        "project block", "entry points", "relations"};
    Log(QStringLiteral("look of %1: font size %2, colour %3").arg(names[what]).arg(size).arg(colour));
    if (what < 5) {
      TRectangle* sample = boxes[what];
      ui::TFont font;
      font.Assign(sample->Font());
      font.SetSize(size);
      sample->SetFont(&font);
      sample->Brush()->SetColor(colour);
    } else if (what == 5) {
      samples.DefEntryPoint->Brush()->SetColor(colour);
    } else {
      samples.DefRelation->Pen()->SetColor(colour);
    }
    FTwins.Both([&](TfrmDesign* W) { samples.ApplyTo(W->Desktop); });
    return {};
  }

  // The desktop's size set in the settings at any zoom; boxes beyond it are pulled inside.
  std::string DesktopSize() {
    static const QSize sizes[] = {{4000, 2000}, {3000, 1500}, {1500, 1000},
                                  {700, 500},   {300, 200},   {5000, 2500}};
    const QSize size = sizes[Pick(static_cast<int>(std::size(sizes)))];
    Log(QStringLiteral("desktop of %1 x %2").arg(size.width()).arg(size.height()));
    FTwins.Both([&](TfrmDesign* W) {
      if (W->SetDesktopSize(0, 0, size.width(), size.height())) W->SetModified(true, mkDrawing);
    });
    return {};
  }

  // Arrange, confirmed: every window at 100 % with its view at the desktop's corner.
  std::string Arrange() {
    Log("arrange");
    FTwins.Both([](TfrmDesign* W) {
      AnswerMessageBox();
      W->Arrange();
    });
    return {};
  }

  // One end of a relation deleted, which takes the relation with it.
  std::string DeleteRelationEnd() {
    TRelation* relation = Any(Z()->VisualModel->Relations);
    if (!relation || Z()->VisualModel->Entities.size() < 6) return {};
    const TRectangle* end = Pick(2) ? relation->Base() : relation->Target();
    if (!end) return {};
    const QString name = end->Name();
    Log(QStringLiteral("delete %1, an end of %2").arg(name, relation->Name()));
    return OnBoth<TRectangle>(name, [](TfrmDesign* W, TRectangle* E) {
      W->SelectOnly(E);
      W->DeleteSelection();
    });
  }

  // Reverse engineering, full or differential, of either catalogue of the tests' plug-in at
  // any zoom, its dialogs answered alike in every window: tables the catalogue lacks go with
  // their entities, new ones come as entities and relations placed as at 100 %.
  std::string Reverse() {
    const bool differential = Pick(2);
    const char* const source = Pick(2) ? "v2" : "v1";
    Log(QStringLiteral("%1 reverse engineering of %2").arg(differential ? "differential" : "full", source));
    FTwins.Both([&](TfrmDesign* W) {
      FTest.Host().NextLogin = TReverseLogin{"sysdba", "masterkey", source};
      W->ReverseEngineer(0, differential);
    });
    return {};
  }

  // After a zoom every box stands where the zoom takes its place at 100 %: the judge's.
  std::string PlacedFromFull() {
    for (const TRectangle* box : Boxes()) {
      const auto* judge = Named<TRectangle>(FTwins.Judge(), box->Name());
      if (!judge) return "no element " + box->Name().toStdString() + " in the judge";
      QPoint at(AtZoom(judge->Left()), AtZoom(judge->Top()));
      // A box inside the desktop at 100 % stands inside it at the zoom.
      const TfrmDesign* j = FTwins.Judge();
      if (KeptInside(judge->BoundsRect(), j->DesktopWidthPix(), j->DesktopHeightPix()) ==
          judge->BoundsRect()) {
        const ui::TRect held = KeptInside(ui::Bounds(at.x(), at.y(), box->Width(), box->Height()),
                                          Z()->HorzRange(), Z()->VertRange());
        at = QPoint(held.Left, held.Top);
      }
      if (at != QPoint(box->Left(), box->Top()) && !FTwins.Loose().count(box->Name()))
        return QStringLiteral("after the zoom %1 stands at %2,%3, the judge's place there is %4,%5")
            .arg(box->Name())
            .arg(box->Left())
            .arg(box->Top())
            .arg(at.x())
            .arg(at.y())
            .toStdString();
    }
    return {};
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
    using TStepFunction = std::string (TRandomHistory::*)();
    static constexpr TStepFunction steps[] = {
        &TRandomHistory::MoveBox,
        &TRandomHistory::ResizeNote,
        &TRandomHistory::RenameEntity,
        &TRandomHistory::Columns,
        &TRandomHistory::EditNote,
        &TRandomHistory::EditFreeLabel,
        &TRandomHistory::RenameRelation,
        &TRandomHistory::Click,
        &TRandomHistory::DrawRelation,
        &TRandomHistory::AddEntryPoint,
        &TRandomHistory::SelectOne,
        &TRandomHistory::ClearSelection,
        &TRandomHistory::DeleteSelection,
        &TRandomHistory::Scroll,
        &TRandomHistory::Save,
        &TRandomHistory::Clipboard,
        &TRandomHistory::ForeignPaste,
        &TRandomHistory::MoveRelationEnd,
        &TRandomHistory::Zoom,
        &TRandomHistory::Look,
        &TRandomHistory::DesktopSize,
        &TRandomHistory::Arrange,
        &TRandomHistory::DeleteRelationEnd,
        &TRandomHistory::Reverse,
    };
    return (this->*steps[Kind()])();
  }

  // ---- One function per kind of step

  // A box dragged by its body at the zoom and dropped where the arrow tool holds it; the judge
  // takes the drop to 100 % along each axis it moved, held inside the desktop there.
  std::string MoveBox() {
    TRectangle* box = Any(Boxes());
    if (!box) return {};
    const int dx = Between(-30, 30), dy = Between(-30, 30);
    Log(QStringLiteral("drag %1 by %2,%3").arg(box->Name()).arg(dx).arg(dy));
    QPoint before, after;
    return OnBoth<TRectangle>(box->Name(), [&](TfrmDesign* W, TRectangle* B) {
      if (!IsJudge(W)) {
        if (W == Z()) before = QPoint(B->Left(), B->Top());
        ZoomTwin::Drop(W, B, B->Left() + dx, B->Top() + dy);
        if (W == Z()) after = QPoint(B->Left(), B->Top());
        return;
      }
      W->SelectOnly(B);
      auto held = [](int At, int Length, int Extent) { return std::max(0, std::min(At, Extent - Length)); };
      const int left = after.x() != before.x() ? held(Full(after.x()), B->Width(), W->DesktopWidthPix())
                                               : B->Left(),
                top = after.y() != before.y() ? held(Full(after.y()), B->Height(), W->DesktopHeightPix())
                                              : B->Top();
      Drag(W, B, left, top, B->Width(), B->Height());
    });
  }

  // One axis of the judge's note, Start to End at 100 %, after a handle's drag dropped the
  // zoomed note's edges from Before at Dropped (cut to the desktop), where the window then shows
  // them at After: an edge the drag moved stands where the user dropped it, taken to 100 % (the
  // window shows the size at 100 % scaled, which may put the edge a pixel off the drop); where
  // the drag only pushed the note (held at its least size), the note moves and keeps its size;
  // where it held the note at its least size at the zoom (LeastZoomed), the note takes its least
  // size at 100 % (Least), from the edge the drag left, and may stand a pixel of the zoom larger.
  void FitAxis(int& Start, int& End, int Before0, int Before1, int Dropped0, int Dropped1, int After0,
               int After1, int LeastZoomed, int Least, int Extent, const QString& Name) {
    if (After1 - After0 == Before1 - Before0) {
      if (After0 == Before0) return;
      const int length = End - Start;
      Start = std::max(0, std::min(Full(After0), Extent - length));
      End = Start + length;
      return;
    }
    if (Dropped0 != Before0) Start = Full(Dropped0);
    if (Dropped1 != Before1) End = Full(Dropped1);
    if (After1 - After0 > LeastZoomed) return;
    if (After1 == Before1) Start = End - Least;
    End = Start + Least;
    if (Pixel() > 1) FTwins.Loose()[Name] = Pixel();
  }

  // A handle of a note of a fixed size dragged at the zoom: one edge, or two at a corner, moved
  // where the zoomed window shows them, cut to the desktop, the note held at its least size. The
  // judge moves the edges the drag moved to their places at 100 %; the others stay.
  std::string ResizeNote() {
    // A note sized to its contents gets a fixed size at 100 % (as its dialog gives it), where
    // the size it shows is its size.
    std::vector<TNote*> notes;
    for (TNote* n : Z()->VisualModel->Notes)
      if (!n->AutoSize() || Z()->Zoom() == 1000) notes.push_back(n);
    TNote* note = Any(notes);
    if (!note) return {};
    // The edges each handle moves: left, top, right, bottom.
    static const bool handles[8][4] = {{true, false, false, false}, {false, true, false, false},
                                       {false, false, true, false}, {false, false, false, true},
                                       {true, true, false, false},  {true, false, false, true},
                                       {false, true, true, false},  {false, false, true, true}};
    static const char* const names[] = {"left",     "top",         "right",     "bottom",
                                        "top left", "bottom left", "top right", "bottom right"};
    const int handle = Pick(8), dx = Between(-15, 25), dy = Between(-15, 25);
    const bool* moves = handles[handle];
    Log(QStringLiteral("resize %1 by its %2 handle by %3,%4")
            .arg(note->Name(), names[handle])
            .arg(dx)
            .arg(dy));
    ui::TRect before, dropped, after;
    int leastWidth = 0, leastHeight = 0;
    return OnBoth<TNote>(note->Name(), [&](TfrmDesign* W, TNote* N) {
      N->SetAutoSize(false);
      ui::TRect edges = N->BoundsRect();
      if (!IsJudge(W)) {
        if (W == Z()) before = edges;
        edges.Left += moves[0] ? dx : 0;
        edges.Top += moves[1] ? dy : 0;
        edges.Right += moves[2] ? dx : 0;
        edges.Bottom += moves[3] ? dy : 0;
        ZoomTwin::ResizeTo(W, N, edges);
        if (W == Z()) {
          dropped = ZoomTwin::Cut(W, edges);
          after = N->BoundsRect();
          leastWidth = N->MinWidth();
          leastHeight = N->MinHeight();
        }
        return;
      }
      FitAxis(edges.Left, edges.Right, before.Left, before.Right, dropped.Left, dropped.Right, after.Left,
              after.Right, leastWidth, N->MinWidth(), W->DesktopWidthPix(), N->Name());
      FitAxis(edges.Top, edges.Bottom, before.Top, before.Bottom, dropped.Top, dropped.Bottom, after.Top,
              after.Bottom, leastHeight, N->MinHeight(), W->DesktopHeightPix(), N->Name());
      ZoomTwin::ResizeTo(W, N, edges);
    });
  }

  std::string RenameEntity() {
    TEntity* entity = Any(Z()->VisualModel->Entities);
    if (!entity) return {};
    static const char* const tails[] = {"", "_A", "_OF_ORDERS", "_OF_ALL_OUR_CUSTOMERS", "X"};
    const QString name = QStringLiteral("T%1%2").arg(++FNames).arg(tails[Pick(5)]);
    Log(QStringLiteral("rename %1 to %2").arg(entity->Name(), name));
    return OnBoth<TEntity>(entity->Name(),
                           [&](TfrmDesign* W, TEntity* E) { EXPECT_TRUE(FTest.EditEntity(W, E, name)); });
  }

  std::string Columns() {
    TEntity* entity = Any(Z()->VisualModel->Entities);
    if (!entity || !entity->Table()) return {};
    // Only the columns added here go again: the references hold the first two.
    const int add = entity->Table()->GetColumnCount() > 2 && Pick(2) ? -1 : 1;
    Log(QStringLiteral("%1 a column of %2").arg(add > 0 ? "add" : "remove", entity->Name()));
    return OnBoth<TEntity>(entity->Name(), [&](TfrmDesign* W, TEntity* E) {
      EXPECT_TRUE(FTest.EditEntity(W, E, QString::fromUtf8(E->Table()->GetName()), add));
    });
    return {};
  }

  std::string EditNote() {
    const bool judged = Judged();
    TNote* note = Any(Z()->VisualModel->Notes);
    if (!note) return {};
    QStringList lines;
    for (int i = Between(1, 4); i > 0; --i) lines << QString(Between(1, 30), QLatin1Char('a' + Pick(26)));
    const ui::TColor colour = judged && Pick(2) ? ui::clAqua + Pick(4) : NoColour;
    Log(QStringLiteral("text of %1: %2%3")
            .arg(note->Name(), lines.join("|"), colour != NoColour ? " and a new colour" : ""));
    return OnBoth<TNote>(note->Name(),
                         [&](TfrmDesign* W, TNote* N) { EXPECT_TRUE(FTest.EditNote(W, N, lines, colour)); });
  }

  std::string EditFreeLabel() {
    const bool judged = Judged();
    TTextLabel* label = Any(FreeLabels());
    if (!label) {
      if (!judged || !Z()->VisualModel->ProjectInfo) return {};
      label = nullptr;
    }
    if (judged && (!label || Pick(3) == 0) && Z()->VisualModel->ProjectInfo) {
      const QString author(Between(0, 30), QLatin1Char('a' + Pick(26)));
      Log(QStringLiteral("author in the project block: %1").arg(author));
      return OnBoth<TProjectInfo>(Z()->VisualModel->ProjectInfo->Name(), [&](TfrmDesign* W, TProjectInfo* P) {
        EXPECT_TRUE(FTest.EditProjectInfo(W, P, author));
      });
    }
    const bool font = Pick(2);
    const QString caption = font ? QString() : QString(Between(1, 25), QLatin1Char('A' + Pick(26)));
    const int size = font ? Between(6, 30) : 0;
    Log(font ? QStringLiteral("font of %1 size %2").arg(label->Name()).arg(size)
             : QStringLiteral("caption of %1: %2").arg(label->Name(), caption));
    return OnBoth<TTextLabel>(label->Name(), [&](TfrmDesign* W, TTextLabel* L) {
      EXPECT_TRUE(FTest.EditLabel(W, L, caption, size));
    });
    return {};
  }

  std::string RenameRelation() {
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
    return {};
  }

  std::string Click() {
    const QPoint at = InView();
    const int what = Pick(3);
    static const char* const kinds[] = {"entity", "note", "label"};
    Log(QStringLiteral("make %1 by a click at %2,%3").arg(kinds[what]).arg(at.x()).arg(at.y()));
    FTwins.Both([&](TfrmDesign* W) {
      const int x = IsJudge(W) ? Full(at.x()) : at.x(), y = IsJudge(W) ? Full(at.y()) : at.y();
      TMorvikGraphic* made = nullptr;
      if (what == 0) made = W->CreateEntityAt(ui::TMouseButton::mbLeft, x, y);
      if (what == 1) made = W->CreateNoteAt(ui::TMouseButton::mbLeft, x, y);
      if (what == 2) made = W->CreateTextLabelAt(ui::TMouseButton::mbLeft, x, y);
      EXPECT_NE(made, nullptr);
    });
    return {};
  }

  // A relation drawn between two entities, each end anchored near the box's top left corner or
  // near its far sides, where a box that shrinks later holds the anchor.
  std::string DrawRelation() {
    TEntity* base = Any(Z()->VisualModel->Entities);
    TEntity* target = Any(Z()->VisualModel->Entities);
    if (!base || !target || base == target) return {};
    const QString b = base->Name(), t = target->Name();
    // Drawn from and to points inside the boxes as the zoomed window shows them.
    auto pick = [&](const TRectangle* Box, int X, int Y) {
      if (Pick(2)) return ui::TPoint{std::min(X, Box->Width() / 2), std::min(Y, Box->Height() / 2)};
      return ui::TPoint{std::max(2, Box->Width() - 1 - Pick(3)), std::max(2, Box->Height() - 1 - Pick(3))};
    };
    const ui::TPoint baseAt = pick(base, 5, 5), targetAt = pick(target, 6, 4);
    Log(QStringLiteral("relation from %1 at %2,%3 to %4 at %5,%6")
            .arg(b)
            .arg(baseAt.x)
            .arg(baseAt.y)
            .arg(t)
            .arg(targetAt.x)
            .arg(targetAt.y));
    FTwins.Both([&](TfrmDesign* W) {
      TEntity* from = Named<TEntity>(W, b);
      TEntity* to = Named<TEntity>(W, t);
      // Anchors, which lie in their boxes, are taken to 100 % in one step, and lie in the boxes
      // there.
      auto full = [&](ui::TPoint At, const TRectangle* Box) {
        if (!IsJudge(W)) return At;
        return ui::TPoint{std::min(ui::MulDiv(At.x, 1000, Z()->Zoom()), Box->Width() - 1),
                          std::min(ui::MulDiv(At.y, 1000, Z()->Zoom()), Box->Height() - 1)};
      };
      EXPECT_NE(W->AddRelation(from, full(baseAt, from), to, full(targetAt, to)), nullptr);
    });
    return {};
  }

  std::string AddEntryPoint() {
    TEntity* entity = Any(Z()->VisualModel->Entities);
    if (!entity) return {};
    for (const TEntryPoint* p : Z()->VisualModel->EntryPoints)
      if (p->Entity() == entity) return {};
    Log(QStringLiteral("entry point for %1").arg(entity->Name()));
    return OnBoth<TEntity>(entity->Name(), [](TfrmDesign* W, TEntity* E) {
      EXPECT_NE(W->CreateEntryPointFor(E, ui::TMouseButton::mbLeft), nullptr);
    });
    return {};
  }

  std::string SelectOne() {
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
    return {};
  }

  std::string ClearSelection() {
    Log("clear the selection");
    FTwins.Both([](TfrmDesign* W) { W->ClearSelection(); });
    return {};
  }

  std::string DeleteSelection() {
    if (Z()->VisualModel->Entities.size() < 6 || Z()->Selection.size() > 3) return {};
    Log("delete the selection");
    FTwins.Both([](TfrmDesign* W) { W->DeleteSelection(); });
    return {};
  }

  std::string Scroll() {
    const QPoint at = View(Z()) + QPoint(Between(-200, 200), Between(-200, 200));
    Log(QStringLiteral("scroll to %1,%2").arg(at.x()).arg(at.y()));
    FTwins.Zoomed([&](TfrmDesign* W) {
      W->sbxDesktop->SetHorzPosition(std::max(0, at.x()));
      W->sbxDesktop->SetVertPosition(std::max(0, at.y()));
    });
    return {};
  }

  std::string Save() {
    const bool judged = Judged();
    const bool as = judged && Pick(4) == 0;
    Log(as ? "save as" : "save");
    return Compared(FTwins.Save(as));
  }

  std::string Clipboard() {
    const int what = Pick(6);
    if (what < 2) {
      Log("copy");
      return Compared(FTwins.Copy());
    }
    if (what == 2) {
      Log("cut");
      return Compared(FTwins.Cut());
    }
    Log("paste");
    return Compared(FTwins.Paste());
  }

  std::string ForeignPaste() {
    const bool foreign = Pick(2);
    Log(foreign ? "paste text of another program" : "paste a schema of another model");
    if (foreign) {
      QGuiApplication::clipboard()->setText("plain text");
    } else {
      QString text = QGuiApplication::clipboard()->text();
      text.replace("value=\"InterBase 6\"", "value=\"Other server\"");
      QGuiApplication::clipboard()->setText(text);
    }
    return Compared(FTwins.Paste());
  }

  std::string MoveRelationEnd() {
    const bool judged = Judged();
    TRelation* relation = Any(Z()->VisualModel->Relations);
    if (!relation) return {};
    const bool base = Pick(2);
    const int dx = Between(-3, 3), dy = Between(-3, 3);
    Log(QStringLiteral("move the %1 end of %2 by %3,%4")
            .arg(base ? "base" : "target", relation->Name())
            .arg(dx)
            .arg(dy));
    // The end is dragged from where the zoomed window shows it; where it refuses the
    // drop, nothing changes.
    const QPoint was = base ? QPoint(relation->BaseX(), relation->BaseY())
                            : QPoint(relation->TargetX(), relation->TargetY());
    // A drop that would stand below 2 at 100 %, where a drag cannot put an anchor, is left
    // out.
    if (judged && (ui::MulDiv(std::max(0, was.x() + dx), 1000, Z()->Zoom()) < 2 ||
                   ui::MulDiv(std::max(0, was.y() + dy), 1000, Z()->Zoom()) < 2))
      return {};
    QPoint dropped;
    return OnBoth<TRelation>(relation->Name(), [&](TfrmDesign* W, TRelation* R) {
      const bool selected = W->Selection.Holds(R);
      if (selected) W->Deselect(R);
      if (!IsJudge(W)) {
        if (base)
          R->SetBaseXY(std::max(0, R->BaseX() + dx), std::max(0, R->BaseY() + dy));
        else
          R->SetTargetXY(std::max(0, R->TargetX() + dx), std::max(0, R->TargetY() + dy));
        if (W == Z()) dropped = base ? QPoint(R->BaseX(), R->BaseY()) : QPoint(R->TargetX(), R->TargetY());
      } else if (dropped != was) {
        // An anchor, which lies in its box, is taken to 100 % in one step, and lies in the box
        // there.
        const TRectangle* box = base ? R->Base() : R->Target();
        const int x = std::min(ui::MulDiv(dropped.x(), 1000, Z()->Zoom()), box->Width() - 1),
                  y = std::min(ui::MulDiv(dropped.y(), 1000, Z()->Zoom()), box->Height() - 1);
        if (base)
          R->SetBaseXY(x, y);
        else
          R->SetTargetXY(x, y);
      }
      W->SetModified(true, mkDrawing);
      if (selected) W->Select(R);
    });
    return {};
  }

  std::string Zoom() {
    const bool judged = Judged();
    const int zoom = ZoomLevels[Pick(6)], from = Z()->Zoom();
    if (Pick(2)) {
      Log(QStringLiteral("zoom %1 -> %2").arg(Z()->Zoom()).arg(zoom));
      FTwins.Zoomed([&](TfrmDesign* W) { W->SetZoomCentered(zoom); });
    } else {
      const int x = Pick(Z()->ClientWidth()), y = Pick(Z()->ClientHeight());
      Log(QStringLiteral("zoom %1 -> %2 about %3,%4").arg(Z()->Zoom()).arg(zoom).arg(x).arg(y));
      FTwins.Zoomed([&](TfrmDesign* W) { W->SetZoom(zoom, x, y); });
    }
    return judged && Z()->Zoom() != from ? Compared(PlacedFromFull()) : std::string();
  }

  static constexpr size_t MaxEntities = 24;
  ZoomTwin& FTest;
  TTwins& FTwins;
  std::mt19937 FRandom;
  bool FZooms;
  TMix FMix;
  int FNames = 0;
  int FSteps = 0;
  int FCompared = 0;
  std::vector<std::string> FLog;
};

// The seeds the suite runs; MORVIK_ZOOM_SEEDS (a count), MORVIK_ZOOM_STEPS (steps per seed) and
// MORVIK_ZOOM_FIRST (the index of the first) make a longer run of seeds counted on from the
// first.
constexpr unsigned Seeds[] = {51, 5122, 20013, 2026};
// A step of the three windows takes about 50 ms in the sanitizer build (a save opens the file
// again): the steps of the four histories take under a minute there.
constexpr int StepsPerSeed = 60;

int FromEnvironment(const char* Name, int Default) {
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(Name, &ok);
  return ok && value > 0 ? value : Default;
}

TEST_F(ZoomTwin, RandomHistoriesGiveTheWholeDesktopsRoadAndWhatTheNeverZoomedWindowWrites) {
  const int seeds = FromEnvironment("MORVIK_ZOOM_SEEDS", static_cast<int>(std::size(Seeds)));
  const int steps = FromEnvironment("MORVIK_ZOOM_STEPS", StepsPerSeed);
  // Mixes beside the default: mostly edits of boxes and the clipboard, and mostly zooms and
  // saves.
  TRandomHistory::TMix boxes = TRandomHistory::DefaultMix, zooms = TRandomHistory::DefaultMix;
  boxes[TRandomHistory::sMove] = boxes[TRandomHistory::sResizeNote] = boxes[TRandomHistory::sClipboard] = 8;
  zooms[TRandomHistory::sZoom] = zooms[TRandomHistory::sSave] = 10;
  const TRandomHistory::TMix mixes[] = {TRandomHistory::DefaultMix, boxes, zooms};
  long long run = 0, compared = 0;
  const int first = FromEnvironment("MORVIK_ZOOM_FIRST", 0);
  for (int i = first; i < first + seeds; ++i) {
    const unsigned seed =
        i < static_cast<int>(std::size(Seeds)) ? Seeds[i] : Seeds[0] + static_cast<unsigned>(i);
    SCOPED_TRACE("seed " + std::to_string(seed));
    // The look settings of one history do not run into the next: each is the seed's alone.
    samples.ResetToInit();
    TTwins twins = Judged();
    TRandomHistory history(*this, twins, seed, true, mixes[static_cast<size_t>(i) % std::size(mixes)]);
    EXPECT_EQ(history.Run(steps), "");
    run += history.StepsRun();
    compared += history.Compared();
    windows.clear();
  }
  RecordProperty("steps", std::to_string(run));
  RecordProperty("compared", std::to_string(compared));
  if (seeds > static_cast<int>(std::size(Seeds)) || first > 0)
    std::printf("%lld steps, %lld saves, copies, cuts and pastes compared\n", run, compared);
}

// The test's own ground: two windows that both take the road by hand always agree, and so do
// two windows that never zoom.
TEST_F(ZoomTwin, TwinsThatBothTakeTheRoadOrNeverZoomAgree) {
  for (const bool zooms : {true, false}) {
    const unsigned seed = Seeds[0];
    SCOPED_TRACE(zooms ? "both by hand" : "never zoomed");
    TTwins twins = Twins(zooms);
    TRandomHistory history(*this, twins, seed, zooms);
    EXPECT_EQ(history.Run(250), "");
    windows.clear();
  }
}

} // namespace
