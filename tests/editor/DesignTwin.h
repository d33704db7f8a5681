// What the tests of a schema window zoomed out or in share with a twin window that takes the
// road to 100 % and back by hand: generated schemas, the file's bytes and the places of every
// element and handle, the road itself, and the lines where two files differ.
#pragma once

#include "diagram/Line.h"
#include "diagram/MorvikAbstract.h"
#include "diagram/ProjectInfo.h"
#include "diagram/Rectangle.h"
#include "diagram/ScrolledScrollBox.h"
#include "editor/VisualModel.h"
#include "editor/frmDesign.h"
#include "tests/support/FakeDesignHost.h"

#include <QApplication>
#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace DesignTwin {

// A shown window of Size, with the schema file Path loaded.
inline std::unique_ptr<TfrmDesign> LoadedWindow(FakeDesignHost& Host, const QString& Path, QSize Size) {
  auto window = std::make_unique<TfrmDesign>(&Host);
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  window->resize(Size);
  window->show();
  QApplication::processEvents();
  window->SetFileName(Path, QString());
  EXPECT_TRUE(window->LoadSchema()) << qPrintable(Host.Joined.join("|"));
  return window;
}

inline QByteArray Bytes(const QString& Path) {
  QFile f(Path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void Write(const QString& Path, const QByteArray& Bytes) {
  QFile f(Path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(Bytes);
}

// The XML of a table of two INTEGER columns, ID (the key) and REF_ID, at indentation Tabs.
inline QString TableXml(const QString& Name, int Tabs) {
  const QString t(Tabs, QLatin1Char('\t'));
  auto paramObject = [&](const QString& In) {
    return In + "<paramobject name=\"ParamObject\">\r\n" + In + "\t<memo name=\"Note\" value=\"\"/>\r\n" +
           In + "\t<list name=\"Scalar\">\r\n" + In + "\t</list>\r\n" + In + "\t<list name=\"Vector\">\r\n" +
           In + "\t</list>\r\n" + In + "</paramobject>\r\n";
  };
  QString xml = t + "<table name=\"Data\">\r\n" + t + "\t<string name=\"Name\" value=\"" + Name + "\"/>\r\n" +
                paramObject(t + "\t") + t + "\t<integer name=\"CountOfColumns\" value=\"2\"/>\r\n";
  const char* columns[] = {"ID", "REF_ID"};
  for (int c = 0; c < 2; ++c) {
    const QString in = t + "\t\t";
    xml += t + "\t<column name=\"" + QString::number(c) + "\">\r\n" + in + "<string name=\"Name\" value=\"" +
           columns[c] + "\"/>\r\n" + paramObject(in) + in + "<boolean name=\"Primary\" value=\"" +
           (c == 0 ? "true" : "false") + "\"/>\r\n" + in + "<datatype name=\"DataType\">\r\n" + in +
           "\t<string name=\"Name\" value=\"INTEGER\"/>\r\n" + paramObject(in + "\t") + in +
           "</datatype>\r\n" + t + "\t</column>\r\n";
  }
  return xml + t + "</table>\r\n";
}

// A schema file of Entities entities in a ring of relations (each relation's ends named in
// capitals, every third relation with a label), notes tied to entities, an entry point on
// every fifth entity and the project block.
inline QByteArray GeneratedSchema(int Entities) {
  QString x = "<?xml version=\"1.0\" encoding=\"windows-1250\" standalone=\"yes\"?>\r\n<repository>\r\n";
  auto leaf = [&](int Tabs, const char* Type, const QString& Name, const QString& Value) {
    x += QString(Tabs, QLatin1Char('\t')) + "<" + Type + " name=\"" + Name + "\" value=\"" + Value +
         "\"/>\r\n";
  };
  auto open = [&](int Tabs, const char* Type, const QString& Name) {
    x += QString(Tabs, QLatin1Char('\t')) + "<" + Type + " name=\"" + Name + "\">\r\n";
  };
  auto close = [&](int Tabs, const char* Type) {
    x += QString(Tabs, QLatin1Char('\t')) + "</" + Type + ">\r\n";
  };
  auto number = [](int N) { return QString::number(N); };
  const int notes = Entities / 4, relations = Entities + notes;
  for (const char* key : {"DesktopWPag", "DesktopHPag"}) leaf(1, "integer", key, "0");
  leaf(1, "integer", "DesktopWPix", "5000");
  leaf(1, "integer", "DesktopHPix", "5000");
  leaf(1, "integer", "ViewOriginX", "100");
  leaf(1, "integer", "ViewOriginY", "50");
  leaf(1, "string", "DocumentationPath", "");
  open(1, "projectinfo", "ProjectInfo");
  leaf(2, "string", "DBModelName", "InterBase 6");
  leaf(2, "string", "DLLFileName", "varne.dll");
  leaf(2, "string", "DLLVersion", "1.0");
  close(1, "projectinfo");
  open(1, "list", "Entities");
  leaf(2, "integer", "Count", number(Entities));
  for (int e = 0; e < Entities; ++e) {
    open(2, "entity", "E" + number(e));
    leaf(3, "string", "Name", "Entity_" + number(e));
    leaf(3, "string", "Caption", "T_" + number(e));
    leaf(3, "integer", "Left", number((e % 15) * 300));
    leaf(3, "integer", "Top", number((e / 15) * 200));
    leaf(3, "boolean", "ShowAttrib", e % 2 ? "true" : "false");
    x += TableXml("T_" + number(e), 3);
    close(2, "entity");
  }
  close(1, "list");
  open(1, "list", "Notes");
  leaf(2, "integer", "Count", number(notes));
  for (int n = 0; n < notes; ++n) {
    open(2, "note", "N" + number(n));
    leaf(3, "string", "Name", "Note_" + number(n));
    leaf(3, "memo", "Text", "Note " + number(n));
    leaf(3, "integer", "Left", number(4600));
    leaf(3, "integer", "Top", number(n * 100));
    close(2, "note");
  }
  close(1, "list");
  open(1, "list", "EntryPoints");
  leaf(2, "integer", "Count", number(Entities / 5));
  for (int p = 0; p < Entities / 5; ++p) {
    open(2, "entrypoint", "EP" + number(p));
    leaf(3, "string", "Name", "EntryPoint_" + number(p));
    leaf(3, "string", "Entity", "entity_" + number(p * 5));
    close(2, "entrypoint");
  }
  close(1, "list");
  const int labels = (relations + 2) / 3;
  open(1, "list", "TextLabels");
  leaf(2, "integer", "Count", number(labels));
  for (int l = 0; l < labels; ++l) {
    open(2, "textlabel", "TL" + number(l));
    leaf(3, "string", "Name", "TextLabel_" + number(l));
    leaf(3, "string", "Caption", "label");
    close(2, "textlabel");
  }
  close(1, "list");
  open(1, "list", "Relations");
  leaf(2, "integer", "Count", number(relations));
  for (int r = 0; r < relations; ++r) {
    const bool toNote = r >= Entities;
    open(2, "relation", "R" + number(r));
    leaf(3, "string", "Name", "Relation_" + number(r));
    leaf(3, "string", "Base", toNote ? "NOTE_" + number(r - Entities) : "ENTITY_" + number(r));
    leaf(3, "string", "Target", "ENTITY_" + number((r + 1) % Entities));
    if (r % 3 == 0) leaf(3, "string", "MainLabel", "TEXTLABEL_" + number(r / 3));
    for (const char* key : {"BaseX", "BaseY", "TargetX", "TargetY"}) leaf(3, "integer", key, "10");
    leaf(3, "integer", "RelationKind", toNote ? "18" : "7");
    if (!toNote) {
      open(3, "reference", "Data");
      leaf(4, "string", "Name", "FK_" + number(r));
      x += QString(4, QLatin1Char('\t')) +
           "<paramobject name=\"ParamObject\">\r\n\t\t\t\t\t<memo name=\"Note\" "
           "value=\"\"/>\r\n\t\t\t\t\t<list name=\"Scalar\">\r\n\t\t\t\t\t</list>\r\n\t\t\t\t\t<list "
           "name=\"Vector\">\r\n\t\t\t\t\t</list>\r\n\t\t\t\t</paramobject>\r\n";
      leaf(4, "integer", "CountOfPair", "1");
      leaf(4, "string", "Parent_0", "ID");
      leaf(4, "string", "Child_0", "REF_ID");
      close(3, "reference");
    }
    close(2, "relation");
  }
  close(1, "list");
  open(1, "projectinfo", "ProjectInfo");
  leaf(2, "boolean", "Created", "true");
  leaf(2, "string", "Name", "ProjectInfo_0");
  leaf(2, "string", "Project", "Generated");
  leaf(2, "datetime", "CreatedAt", "1.6.2001 9:30:00");
  leaf(2, "datetime", "UpdatedAt", "2.6.2001 10:00:00");
  close(1, "projectinfo");
  x += "</repository>\r\n";
  return x.toLatin1();
}

// An element's or handle's name, place and size, a line's anchors, and a box's font height
// and the height its font has at 100 %: numbers until a difference is to be shown.
struct TPlace {
  QString Name;
  ui::TRect Bounds;
  bool Line = false, Box = false;
  int BaseX = 0, BaseY = 0, TargetX = 0, TargetY = 0;
  int FontHeight = 0, NaturalFontHeight = 0;

  explicit TPlace(const TMorvikAbstract* E) : Name(E->Name()), Bounds(E->BoundsRect()) {
    if (const auto* l = dynamic_cast<const TLine*>(E)) {
      Line = true;
      BaseX = l->BaseX();
      BaseY = l->BaseY();
      TargetX = l->TargetX();
      TargetY = l->TargetY();
    }
    if (const auto* r = dynamic_cast<const TRectangle*>(E)) {
      Box = true;
      FontHeight = r->Font()->Height();
      NaturalFontHeight = r->NaturalFontHeight();
    }
  }
  bool operator==(const TPlace&) const = default;
  // "name left,top widthxheight[ base target][ hfont]", with Natural " nnatural" for a box.
  QString Text(bool Natural) const {
    QString line = QStringLiteral("%1 %2,%3 %4x%5")
                       .arg(Name)
                       .arg(Bounds.Left)
                       .arg(Bounds.Top)
                       .arg(Bounds.Width())
                       .arg(Bounds.Height());
    if (Line) line += QStringLiteral(" %1,%2 %3,%4").arg(BaseX).arg(BaseY).arg(TargetX).arg(TargetY);
    if (Box) line += QStringLiteral(" h%1").arg(FontHeight);
    if (Box && Natural) line += QStringLiteral(" n%1").arg(NaturalFontHeight);
    return line;
  }
};

// An element's name, place and size, a line's anchors and a box's font height.
inline QString PlaceLine(const TMorvikAbstract* E) { return TPlace(E).Text(false); }

// Every element's and handle's place, one each in the desktop's order; relation labels too.
inline std::vector<TPlace> PlaceList(const TfrmDesign* W) {
  std::vector<TPlace> places;
  places.reserve(static_cast<size_t>(W->Desktop->ComponentCount()));
  for (int i = 0; i < W->Desktop->ComponentCount(); ++i)
    if (const auto* e = dynamic_cast<const TMorvikAbstract*>(W->Desktop->Component(i)))
      places.emplace_back(e);
  return places;
}

inline std::string Text(const std::vector<TPlace>& Places) {
  QStringList out;
  for (const TPlace& p : Places) out << p.Text(true);
  return out.join(QLatin1Char('\n')).toStdString();
}

// Every element's and handle's place and size, a line's anchors, a box's font height and its
// height at 100 %, one line each in the desktop's order; relation labels too by their place.
inline std::string Places(const TfrmDesign* W) { return Text(PlaceList(W)); }

// The view's position on the desktop.
inline QPoint View(const TfrmDesign* W) {
  return QPoint(W->sbxDesktop->HorzPosition(), W->sbxDesktop->VertPosition());
}

// The road by hand: to 100 %, the operation, back to the zoom and the view.
inline void ThereAndBack(TfrmDesign* W, int Zoom, QPoint View, const std::function<void()>& Operation) {
  W->SetZoomCentered(1000);
  Operation();
  W->SetZoomCentered(Zoom);
  W->sbxDesktop->SetHorzPosition(View.x());
  W->sbxDesktop->SetVertPosition(View.y());
}

// The lines where two files differ, each with its number and both texts; empty when they
// are the same.
inline std::string DifferingLines(const QByteArray& A, const QByteArray& B) {
  const QList<QByteArray> a = A.split('\n'), b = B.split('\n');
  std::string differing;
  for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
    const QByteArray x = i < a.size() ? a[i].trimmed() : "(none)",
                     y = i < b.size() ? b[i].trimmed() : "(none)";
    if (x != y) differing += std::to_string(i + 1) + ": " + x.toStdString() + " | " + y.toStdString() + "\n";
  }
  return differing;
}

// One stamp of the last change for every window compared: two windows make the same change
// a moment apart.
inline void StampAlike(TfrmDesign* W) {
  W->VisualModel->UpdatedAt = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));
  if (W->VisualModel->ProjectInfo) W->VisualModel->ProjectInfo->SetUpdatedAt(W->VisualModel->UpdatedAt);
}

} // namespace DesignTwin
