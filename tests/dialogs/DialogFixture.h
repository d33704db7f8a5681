// A schema window bound to the built plug-in, for driving the property dialogs: entities,
// relations and the small elements made as the mouse tools make them, and answers to the
// modal windows that a dialog opens.
#pragma once

#include "tests/mirrors/PluginFixture.h"
#include "tests/support/FakeDesignHost.h"

#include "Interface/MorvikInterface.h"
#include "mirrors/CheckRecord.h"
#include "diagram/Entity.h"
#include "diagram/Relation.h"
#include "editor/DesignSamples.h"
#include "editor/VisualModel.h"
#include "diagram/ScrolledScrollBox.h"
#include "editor/frmDesign.h"
#include "ui/MB.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace dialogtest {

// Runs Action on the next modal window (the one a click is about to open) inside its loop.
inline void AnswerNext(std::function<void(QWidget*)> Action) {
  QTimer::singleShot(0, [Action] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    Action(modal);
  });
}

// Answers the next message box with OK and records its text.
inline void AnswerMessage(QStringList& Shown) {
  AnswerNext([&Shown](QWidget* W) {
    auto* box = qobject_cast<TfMB*>(W);
    ASSERT_NE(box, nullptr);
    Shown << box->lMsg->text();
    box->Buttons().front()->click();
  });
}

// The texts of one column of a list view, top to bottom.
inline QStringList ColumnTexts(const QTreeWidget* List, int Column = 0) {
  QStringList texts;
  for (int i = 0; i < List->topLevelItemCount(); ++i) texts << List->topLevelItem(i)->text(Column);
  return texts;
}

// Resizes Dialog to each size and expects the columns of List to fit it: nothing scrolls
// sideways and every heading shows whole.
inline void ExpectColumnsFit(QWidget* Dialog, const QTreeWidget* List, std::initializer_list<QSize> Sizes) {
  for (const QSize size : Sizes) {
    SCOPED_TRACE(size.width());
    Dialog->resize(size);
    QApplication::processEvents();
    const QHeaderView* header = List->header();
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    EXPECT_EQ(List->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(header->length(), List->viewport()->width());
    for (int i = 0; i < header->count(); ++i) {
      const QString heading = List->headerItem()->text(i);
      EXPECT_GE(header->sectionSize(i), header->fontMetrics().horizontalAdvance(heading) + margin)
          << heading.toStdString();
    }
  }
}

// The contrast of two colours as the accessibility guidelines measure it, from 1 (the same
// lightness) to 21 (black on white).
inline double Contrast(const QColor& A, const QColor& B) {
  const auto luminance = [](const QColor& C) {
    const auto channel = [](int V) {
      const double c = V / 255.0;
      return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(C.red()) + 0.7152 * channel(C.green()) + 0.0722 * channel(C.blue());
  };
  const double a = luminance(A), b = luminance(B);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// One row of a list as the list paints it now (focused or not, its window active or not):
// the colour most of the row's inside takes, and its pixels that stand at least 3:1 apart
// from that ground, which the text's strokes are.
struct TDrawnRow {
  QColor Ground;
  int Standing = 0;
  // Of the standing pixels, the one that stands apart the most.
  QColor Ink;
};

inline TDrawnRow DrawnRow(QTreeWidget* List, int Row) {
  const QImage image = List->viewport()->grab().toImage();
  const QRect cell = List->visualItemRect(List->topLevelItem(Row));
  // The row across every column, inside the grid's lines.
  const QRect inside(0, cell.top() + 2, List->viewport()->width(), cell.height() - 4);
  std::map<QRgb, int> counts;
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) ++counts[image.pixel(x, y)];
  TDrawnRow drawn;
  drawn.Ground = QColor::fromRgb(std::max_element(counts.begin(), counts.end(), [](auto& A, auto& B) {
                                   return A.second < B.second;
                                 })->first);
  double most = 0;
  for (const auto& [rgb, count] : counts) {
    const double contrast = Contrast(QColor::fromRgb(rgb), drawn.Ground);
    if (contrast < 3) continue;
    drawn.Standing += count;
    if (contrast > most) {
      most = contrast;
      drawn.Ink = QColor::fromRgb(rgb);
    }
  }
  return drawn;
}

// The selected row of List can be read where it stands out as the selection: its text stands
// 3:1 apart from a ground that is not the ground of the rows around it.
inline void ExpectSelectionReadable(QTreeWidget* List, int Row, const char* When) {
  SCOPED_TRACE(When);
  ASSERT_TRUE(List->topLevelItem(Row)->isSelected());
  const TDrawnRow selected = DrawnRow(List, Row);
  EXPECT_GT(selected.Standing, 20) << "ground " << selected.Ground.name().toStdString();
  for (int other = 0; other < List->topLevelItemCount(); ++other)
    if (other != Row) {
      EXPECT_NE(DrawnRow(List, other).Ground, selected.Ground) << other;
    }
}

// A click selects Row of List: its row can be read while the list has the focus, and after Tab
// took the focus away.
inline void ClickRowAndLeave(QTreeWidget* List, int Row) {
  QTest::mouseClick(List->viewport(), Qt::LeftButton, {},
                    List->visualItemRect(List->topLevelItem(Row)).center());
  ASSERT_TRUE(List->topLevelItem(Row)->isSelected());
  EXPECT_TRUE(List->hasFocus());
  ExpectSelectionReadable(List, Row, "clicked");
  QTest::keyClick(List, Qt::Key_Tab);
  EXPECT_FALSE(List->hasFocus());
  ExpectSelectionReadable(List, Row, "the focus elsewhere");
}

// An unselected row is drawn in its own colour on the list's ground, in the frame of the grid.
inline void ExpectRowDrawnIn(QTreeWidget* List, int Row, const QColor& Color) {
  SCOPED_TRACE(Row);
  ASSERT_FALSE(List->topLevelItem(Row)->isSelected());
  const TDrawnRow drawn = DrawnRow(List, Row);
  EXPECT_EQ(drawn.Ground, List->viewport()->palette().color(QPalette::Base));
  EXPECT_GT(drawn.Standing, 20);
  EXPECT_EQ(drawn.Ink, Color) << drawn.Ink.name().toStdString();
  const QImage image = List->viewport()->grab().toImage();
  const QRect cell = List->visualItemRect(List->topLevelItem(Row));
  EXPECT_EQ(image.pixelColor(cell.center().x(), cell.bottom()), QColor(0xd0, 0xd0, 0xd0));
}

inline QStringList ColumnNames(const Morvik::TTable* Table) {
  QStringList names;
  for (int i = 0; i < Table->GetColumnCount(); ++i)
    names << QString::fromUtf8(Table->GetColumn(i)->GetName());
  return names;
}

inline QStringList AttributeNames(const TEntity* Entity) {
  QStringList names;
  for (int i = 0; i < Entity->Attributes()->Count(); ++i) names << Entity->Attributes()->Items()[i].Name;
  return names;
}

class DialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    TDesignSamples::SetCurrent(&samples);
    design = std::make_unique<TfrmDesign>(&host);
    design->setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(design->BindModel(QStringLiteral("varne.so"), QStringLiteral("InterBase 6"), "2.0"))
        << qPrintable(design->LoadError);
    design->resize(800, 600);
    design->show();
    QApplication::processEvents();
    design->sbxDesktop->SetHorzPosition(0);
    design->sbxDesktop->SetVertPosition(0);
  }
  void TearDown() override {
    design.reset();
    TDesignSamples::SetCurrent(nullptr);
  }

  Morvik::TModel* Model() const { return design->Model; }

  // An entity at (X, Y) whose table is named Table and holds ID (INTEGER, key) and NAME
  // (VARCHAR(40)).
  TEntity* NewEntity(int X, int Y, const std::string& Table) {
    TEntity* entity = design->CreateEntityAt(ui::TMouseButton::mbLeft, X, Y);
    Morvik::TTable* table = entity->Table();
    table->SetName(Table.c_str());
    plugin::AddColumn(Model(), table, "ID", "INTEGER")->SetKey(true);
    plugin::AddColumn(Model(), table, "NAME", "VARCHAR", "40");
    design->BindEntityToTable(entity, table);
    return entity;
  }
  // A relation from the parent's entity to the child's, as the relation tool draws it.
  TRelation* NewRelation(TEntity* Parent, TEntity* Child) {
    design->Mouse().StartRelationDrag(Parent, ui::ssLeft, Parent->Left() + 5, Parent->Top() + 5);
    TRelation* relation = design->Mouse().EndRelationDrag(0, Child->Left() + Child->Width() / 2,
                                                          Child->Top() + Child->Height() / 2);
    EXPECT_NE(relation, nullptr);
    return relation;
  }

  TDesignSamples samples;
  FakeDesignHost host;
  std::unique_ptr<TfrmDesign> design;
};

// A finding below the given levels: (type, index) pairs, the message last.
inline Morvik::TCheckRecord Finding(std::vector<std::pair<Morvik::TCheckRecord::TLevelType, int>> Levels,
                                    const char* Message) {
  Morvik::TCheckRecord record;
  for (std::size_t i = 0; i < Levels.size(); ++i)
    record = Morvik::TCheckRecord(record, "L" + std::to_string(i) + "/", Levels[i].first, Levels[i].second,
                                  i + 1 == Levels.size() ? Message : nullptr);
  return record;
}

} // namespace dialogtest
