// The schema file of the benchmarks, written as the schema window writes it, bound to the real
// plug-in: N entities of 10 columns in a grid of 100 boxes a row (or as many as asked), 1.5 N relations between them
// (each with a reference of one column pair), N / 50 notes, N / 50 free text labels and a label
// on every tenth relation.
#pragma once

#include "bench/support/PluginBench.h"
#include "diagram/Relation.h"
#include "editor/Repository.h"
#include "editor/SchemaFile.h"

#include <QDateTime>
#include <QString>

#include <algorithm>
#include <string>

namespace SchemaSample {

// Registry indexes of the data types the columns take.
enum {
  NUMERIC = 0,
  VARCHAR = 3,
  INTEGER = 7,
  DATE = 10
};

constexpr int Columns = 10;
constexpr int GridColumns = 100;
// How many relations the first entity holds in a schema of the hub's shape.
constexpr int HubRelations = 303;

inline int RelationCount(int Entities) { return Entities * 3 / 2; }
inline int NoteCount(int Entities) { return Entities / 50; }
inline int LabelCount(int Entities) { return Entities / 50; }
inline int RelationLabelCount(int Entities) { return (RelationCount(Entities) + 9) / 10; }
inline int ElementCount(int Entities) {
  return Entities + RelationCount(Entities) + NoteCount(Entities) + LabelCount(Entities) +
         RelationLabelCount(Entities);
}

// How the relations' parents are chosen: spread over the schema; the first entity for all (a
// star); or spread, with the first entity holding HubRelations of them (a hub).
enum class TShape {
  Spread,
  Star,
  Hub
};

// The parent and the child entity of relation R, when the first Share relations have the first
// entity as their parent: every entity is a child once and every other one a second time, of
// parents spread over the schema or of the first entity.
inline int ParentOf(int R, int Entities, int Share) { return R < Share ? 0 : (R * 7 + 3) % Entities; }
inline int ChildOf(int R, int Entities, int Share) {
  const int child = R < Entities ? R : (R - Entities) * 2;
  const int parent = ParentOf(R, Entities, Share);
  return child == parent ? (child + 1) % Entities : child;
}

// How many of the first relations have the first entity as their parent. A hub's share is
// found by steps: the relations after the share that reach the first entity anyway only grow
// as the share shrinks, so the share falls until it and they make HubRelations.
inline int ShareOf(int Entities, TShape Shape) {
  const int relations = RelationCount(Entities);
  if (Shape == TShape::Spread) return 0;
  if (Shape == TShape::Star) return relations;
  int share = std::min(HubRelations, relations);
  for (;;) {
    int others = 0;
    for (int r = share; r < relations; ++r)
      others += ParentOf(r, Entities, share) == 0 || ChildOf(r, Entities, share) == 0;
    const int next = std::clamp(HubRelations - others, 0, share);
    if (next == share) return share;
    share = next;
  }
}

inline QString Number(const char* Prefix, int I) { return QString::fromLatin1(Prefix) + QString::number(I); }

// The plug-in objects of the schema: one table per entity, one reference per relation.
inline PluginBench::ModelPtr Build(int Entities, int Share) {
  PluginBench::ModelPtr m = PluginBench::NewModel();
  for (int t = 0; t < Entities; ++t) {
    Morvik::TTable* table = m->NewTable();
    table->SetName(("TABLE_" + std::to_string(t)).c_str());
    table->SetComment(("Rows of table " + std::to_string(t) + "\r\nsecond line").c_str());
    for (int c = 0; c < Columns; ++c) {
      Morvik::TColumn* column = table->AddColumn();
      column->SetName(("COL_" + std::to_string(c)).c_str());
      static const int types[] = {INTEGER, VARCHAR, NUMERIC, DATE};
      Morvik::TDataType* type = column->SetDataType(types[c % 4]);
      if (c % 4 == 1) type->SetParamValue(0, "40");
    }
    table->GetColumn(0)->SetKey(true);
  }
  for (int r = 0; r < RelationCount(Entities); ++r) {
    Morvik::TTable* parent = m->GetTable(ParentOf(r, Entities, Share));
    Morvik::TTable* child = m->GetTable(ChildOf(r, Entities, Share));
    Morvik::TReference* reference = m->NewReference(parent, child);
    reference->SetName(("FK_" + std::to_string(r)).c_str());
    reference->AddPair(parent->GetColumn(0), child->GetColumn(4 + 4 * (r % 2)));
  }
  return m;
}

// Box I of a grid of Grid boxes a row.
inline void WriteBox(TRepository& Store, const QString& Group, const QString& Name, int I, int Grid) {
  Store.WriteString(Group + ".Name", Name);
  Store.WriteInteger(Group + ".Left", 20 + (I % Grid) * 200);
  Store.WriteInteger(Group + ".Top", 20 + (I / Grid) * 300);
}

// The schema file as the schema window writes it, its boxes in a grid of Grid boxes a row.
inline void WriteFile(int Entities, TShape Shape, const QString& FileName, int Grid = GridColumns) {
  const int share = ShareOf(Entities, Shape);
  const PluginBench::ModelPtr model = Build(Entities, share);
  TRepository store;
  const int rows = (Entities + NoteCount(Entities) + LabelCount(Entities)) / Grid + 1;
  store.WriteInteger("DesktopWPag", 0);
  store.WriteInteger("DesktopHPag", 0);
  store.WriteInteger("DesktopWPix", Grid * 200 + 200);
  store.WriteInteger("DesktopHPix", std::min(rows * 300 + 300, TSchemaDesktop::MaxPixels));
  store.WriteInteger("ViewOriginX", 0);
  store.WriteInteger("ViewOriginY", 0);
  store.SaveModel("Model", model.get());
  store.WriteString("DocumentationPath", QString());
  store.AddProjectInfo("ProjectInfo");
  store.WriteString("ProjectInfo.DBModelName", "InterBase 6");
  store.WriteString("ProjectInfo.DLLFileName", "varne.dll");
  store.WriteString("ProjectInfo.DLLVersion", "1.0");
  int place = 0;
  store.AddList("Entities");
  store.WriteInteger("Entities.Count", Entities);
  for (int e = 0; e < Entities; ++e) {
    const QString group = Number("Entities.E", e);
    store.AddEntity(group);
    WriteBox(store, group, Number("Entity_", e), place++, Grid);
    store.WriteString(group + ".Caption", QString::fromUtf8(model->GetTable(e)->GetName()));
    store.WriteInteger(group + ".Width", 150);
    store.WriteInteger(group + ".Height", 200);
    store.WriteBoolean(group + ".ShowAttrib", true);
    store.SaveTable(group + ".Data", model->GetTable(e));
  }
  store.AddList("Notes");
  store.WriteInteger("Notes.Count", NoteCount(Entities));
  for (int n = 0; n < NoteCount(Entities); ++n) {
    const QString group = Number("Notes.N", n);
    store.AddNote(group);
    WriteBox(store, group, Number("Note_", n), place++, Grid);
    store.WriteMemo(group + ".Text", "A note\r\nof two lines");
    store.WriteInteger(group + ".Width", 120);
    store.WriteInteger(group + ".Height", 60);
    store.WriteBoolean(group + ".AutoSize", true);
  }
  store.AddList("EntryPoints");
  store.WriteInteger("EntryPoints.Count", 0);
  const int labels = LabelCount(Entities) + RelationLabelCount(Entities);
  store.AddList("TextLabels");
  store.WriteInteger("TextLabels.Count", labels);
  for (int l = 0; l < labels; ++l) {
    const QString group = Number("TextLabels.TL", l);
    store.AddTextLabel(group);
    WriteBox(store, group, Number("TextLabel_", l), place++, Grid);
    store.WriteString(group + ".Caption", Number("Label ", l));
  }
  store.AddList("Relations");
  store.WriteInteger("Relations.Count", RelationCount(Entities));
  for (int r = 0; r < RelationCount(Entities); ++r) {
    const QString group = Number("Relations.R", r);
    store.AddRelation(group);
    store.WriteString(group + ".Name", Number("Relation_", r));
    store.WriteString(group + ".Base", Number("Entity_", ParentOf(r, Entities, share)));
    store.WriteString(group + ".Target", Number("Entity_", ChildOf(r, Entities, share)));
    if (r % 10 == 0)
      store.WriteString(group + ".MainLabel", Number("TextLabel_", LabelCount(Entities) + r / 10));
    for (const char* key : {".BaseX", ".BaseY", ".TargetX", ".TargetY"}) store.WriteInteger(group + key, 10);
    store.WriteInteger(group + ".RelationKind", rkOneOneToZeroMany);
    store.SaveReference(group + ".Data", model->GetReference(r));
  }
  store.WriteBoolean("ProjectInfo.Created", false);
  store.WriteDateTime("ProjectInfo.CreatedAt", QDateTime(QDate(2024, 3, 1), QTime(8, 15)));
  store.WriteDateTime("ProjectInfo.UpdatedAt", QDateTime(QDate(2024, 3, 2), QTime(9, 30)));
  store.SaveToFile(FileName);
}

} // namespace SchemaSample
