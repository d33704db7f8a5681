// Copy and paste of schema elements as clipboard text, through the real plug-in: twice into
// one window and into another, refused from another model, and a failed paste taken back.

#include "SchemaTestWindow.h"

#include "editor/SchemaClipboard.h"
#include "ui/Exception.h"
#include "tests/support/SchemaTexts.h"

using testsupport::CopySchemaText;

namespace {

using SchemaFileTest::Bounds;
using SchemaFileTest::TSchemaWindow;

class SchemaClipboard : public SchemaFileTest::WindowTest {
protected:
  // Both entities, the note, the free label and the block of a schema of every kind.
  static std::vector<TMorvikGraphic*> Selection(TSchemaWindow& W) {
    const TVisualModel& d = W.Document;
    return {d.Entities[0], d.Entities[1], d.Notes[0], d.TextLabels[0], d.ProjectInfo};
  }
  static QStringList Names(const auto& Elements) {
    QStringList names;
    for (const auto* e : Elements) names << e->Name();
    return names;
  }
};

TEST_F(SchemaClipboard, CopiesTheSelectionWithClipNames) {
  TSchemaWindow a(Plugin);
  a.FillEveryKind();
  // Only the first entity: neither relation has both ends, so neither is copied, nor the
  // relation label; the entry point belongs to the other entity.
  const QString one = CopySchemaText(a.Document, {a.Document.Entities[0]}, a.Origin);
  EXPECT_TRUE(one.contains("value=\"_clip_Entity_0\""));
  EXPECT_FALSE(one.contains("Entity_1"));
  EXPECT_FALSE(one.contains("<relation"));
  EXPECT_FALSE(one.contains("<entrypoint"));
  EXPECT_FALSE(one.contains("name=\"Created\""));
  EXPECT_TRUE(one.contains("<string name=\"DLLFileName\" value=\"varne.dll\"/>"));

  const QString all = CopySchemaText(a.Document, Selection(a), a.Origin);
  for (const char* name :
       {"_clip_Entity_1", "_clip_Note_0", "_clip_EntryPoint_0", "_clip_TextLabel_0", "_clip_TextLabel_1",
        "_clip_Relation_0", "_clip_Relation_1", "_clip_ProjectInfo_0"})
    EXPECT_TRUE(all.contains(QString("value=\"%1\"").arg(name))) << name;
}

TEST_F(SchemaClipboard, PastesTwiceIntoOneWindowAndIntoAnother) {
  TSchemaWindow a(Plugin);
  a.FillEveryKind();
  const QString text = CopySchemaText(a.Document, Selection(a), a.Origin);

  TPastedElements pasted;
  ASSERT_EQ(PasteSchemaText(a, text, a.Origin, &pasted), TPasteResult::Pasted);
  ASSERT_EQ(PasteSchemaText(a, text, a.Origin), TPasteResult::Pasted);
  const TVisualModel& d = a.Document;
  EXPECT_EQ(Names(d.Entities),
            (QStringList{"Entity_0", "Entity_1", "Entity_2", "Entity_3", "Entity_4", "Entity_5"}));
  EXPECT_EQ(Names(d.Notes), (QStringList{"Note_0", "Note_1", "Note_2"}));
  EXPECT_EQ(Names(d.EntryPoints), (QStringList{"EntryPoint_0", "EntryPoint_1", "EntryPoint_2"}));
  EXPECT_EQ(Names(d.Relations).mid(2), (QStringList{"Relation_2", "Relation_3", "Relation_4", "Relation_5"}));
  EXPECT_EQ(Names(d.TextLabels).mid(2),
            (QStringList{"TextLabel_2", "TextLabel_3", "TextLabel_4", "TextLabel_5"}));
  EXPECT_EQ(d.ProjectInfo, a.Document.ProjectInfo); // the window has its block: the copy is left out
  EXPECT_EQ(a.Model->GetTableCount(), 6);
  EXPECT_EQ(a.Model->GetReferenceCount(), 3);
  // Same places as the originals; the entry point and relation belong to pasted elements.
  EXPECT_EQ(Bounds(d.Entities[2]), Bounds(d.Entities[0]));
  EXPECT_EQ(d.EntryPoints[1]->Entity(), d.Entities[3]);
  EXPECT_EQ(d.Relations[2]->Base(), d.Entities[2]);
  EXPECT_EQ(d.Relations[2]->MainLabel(), d.TextLabels[3]);
  EXPECT_EQ(d.TextLabels[3]->Caption(), "FK_ORDER_ITEM");
  EXPECT_NE(d.Relations[2]->Reference(), d.Relations[0]->Reference());
  EXPECT_EQ(d.Relations[2]->Reference()->GetParentTable(), d.Entities[2]->Table());
  // The first paste's elements to select: entities, note, both labels; not relations.
  EXPECT_EQ(Names(pasted.Selected),
            (QStringList{"Entity_2", "Entity_3", "Note_1", "TextLabel_2", "TextLabel_3"}));
  EXPECT_EQ(pasted.Relations.size(), 2u);

  // Into an empty window of the same model that shows another part of the desktop.
  TSchemaWindow b(Plugin);
  b.Document.DLLFileName = "VARNE.DLL"; // the file name is compared without regard to case
  b.Origin = ui::TPoint{100, 50};
  const QDateTime created(QDate(2020, 1, 2), QTime(3, 4, 5));
  b.Document.CreatedAt = created;
  b.Document.UpdatedAt = created;
  ASSERT_EQ(PasteSchemaText(b, text, b.Origin), TPasteResult::Pasted);
  EXPECT_EQ(Names(b.Document.Entities), (QStringList{"Entity_0", "Entity_1"}));
  EXPECT_EQ(b.Document.Entities[0]->Left(), d.Entities[0]->Left() - a.Origin.x + 100);
  EXPECT_EQ(b.Document.Entities[0]->Top(), d.Entities[0]->Top() - a.Origin.y + 50);
  ASSERT_NE(b.Document.ProjectInfo, nullptr);
  EXPECT_EQ(b.Document.ProjectInfo->Name(), "ProjectInfo_0");
  EXPECT_EQ(b.Document.ProjectInfo->CreatedAt(), created);
  EXPECT_EQ(b.Document.CreatedAt, created);
  EXPECT_EQ(b.Document.ProjectInfo->Author(), a.Document.ProjectInfo->Author());
  EXPECT_EQ(b.Model->GetTableCount(), 2);
}

TEST_F(SchemaClipboard, PasteOfOtherDataChangesNothing) {
  TSchemaWindow a(Plugin);
  a.FillEveryKind();
  const QString text = CopySchemaText(a.Document, Selection(a), a.Origin);
  TSchemaWindow other(Plugin);
  other.Document.DBModelName = "Oracle 8";
  EXPECT_EQ(PasteSchemaText(other, text, other.Origin), TPasteResult::OtherModel);
  EXPECT_EQ(PasteSchemaText(other, "Text from another program.", other.Origin), TPasteResult::NoSchemaData);
  EXPECT_EQ(PasteSchemaText(other, "<repository><list name=\"Entities\"/></repository>", other.Origin),
            TPasteResult::NoSchemaData);
  EXPECT_EQ(other.Desktop_.ComponentCount(), 0);
  EXPECT_EQ(other.Model->GetTableCount(), 0);
}

// A paste that fails part-way takes back every element and plug-in object it made, the
// table of the entity it failed on included; two elements of one name fail before anything.
TEST_F(SchemaClipboard, FailedPasteLeavesTheSchemaAsItWas) {
  TSchemaWindow a(Plugin);
  a.FillEveryKind();
  const QString text = CopySchemaText(a.Document, Selection(a), a.Origin);
  // The second entity's table (three columns) claims a fourth.
  const QString badTable =
      QString(text).replace("name=\"CountOfColumns\" value=\"3\"", "name=\"CountOfColumns\" value=\"4\"");
  ASSERT_NE(badTable, text);
  const QString twice = QString(text).replace("\"_clip_Note_0\"", "\"_clip_Entity_1\"");
  TSchemaWindow b(Plugin);
  b.Document.CreatedAt = QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5));
  for (const QString& bad : {badTable, twice}) {
    EXPECT_THROW(PasteSchemaText(b, bad, b.Origin), ui::Exception);
    EXPECT_EQ(b.Desktop_.ComponentCount(), 0);
    EXPECT_TRUE(b.Document.Entities.empty());
    EXPECT_EQ(b.Document.ProjectInfo, nullptr);
    EXPECT_EQ(b.Model->GetTableCount(), 0);
    EXPECT_EQ(b.Model->GetReferenceCount(), 0);
    EXPECT_EQ(b.Document.CreatedAt, QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
    EXPECT_TRUE(b.Browser.empty());
  }
}

// A pasted element always gets a free name with a number that names are read with: after the
// highest number of its kind while that number stays in range, else the lowest number that no
// element has, whatever numbers the schema's names hold, at the int limit and beyond it.
TEST_F(SchemaClipboard, PastedNamesAreFreeWhateverNumbersTheSchemaHolds) {
  const struct {
    std::vector<const char*> Entities; // the schema pasted into
    std::vector<const char*> Notes;
    const char* Copied; // the name of the copied entity
    const char* First;  // its name pasted once, and again
    const char* Second;
  } cases[] = {
      {{"Entity_1073741823", "Entity_2147483647"}, {}, "Entity_1073741823", "Entity_0", "Entity_1"},
      {{"Entity_1073741823", "Entity_2147483647"}, {}, "Entity_2147483647", "Entity_0", "Entity_1"},
      {{"Entity_2147483646"}, {}, "Entity_2147483646", "Entity_0", "Entity_1"},
      {{"Entity_2147483647"}, {}, "Entity_2147483647", "Entity_0", "Entity_1"},
      {{"Entity_99999999999"}, {}, "Entity_99999999999", "Entity_0", "Entity_1"},
      {{"Entity_0", "Entity_1", "Entity_2147483646"}, {}, "Entity_2147483646", "Entity_2", "Entity_3"},
      // The largest number that is read is still given after the highest.
      {{"Entity_2147483645"}, {}, "Entity_0", "Entity_2147483646", "Entity_0"},
      // A number that is not read leaves the others to the rule.
      {{"Entity_3", "Entity_99999999999"}, {}, "Entity_3", "Entity_7", "Entity_11"},
      // The name after the highest is a note's.
      {{"Entity_4"}, {"Entity_5"}, "Entity_0", "Entity_0", "Entity_1"},
      // Names without a number, as written by hand, keep every character.
      {{"Entity_4"}, {}, "Foo", "Foo5", "Foo0"},
      {{"Entity_4"}, {}, "Entity_", "Entity_5", "Entity_6"},
      {{"Entity_4"}, {}, "Entity_x", "Entity_x5", "Entity_x0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Copied + std::string(" into ") + c.Entities.front());
    TSchemaWindow source(Plugin);
    source.AddEntity(c.Copied, 100, 100);
    const QString text = CopySchemaText(source.Document, {source.Document.Entities[0]}, source.Origin);
    TSchemaWindow target(Plugin);
    for (const char* name : c.Entities) target.AddEntity(name, 300, 300);
    for (const char* name : c.Notes) target.AddNote(name, 500, 500, "note");
    QStringList pasted;
    for (int i = 0; i < 2; ++i) {
      TPastedElements p;
      ASSERT_EQ(PasteSchemaText(target, text, target.Origin, &p), TPasteResult::Pasted);
      ASSERT_EQ(p.Selected.size(), 1u);
      pasted << p.Selected[0]->Name();
    }
    EXPECT_EQ(pasted, (QStringList{c.First, c.Second}));
    EXPECT_EQ(target.Document.Entities.size(), c.Entities.size() + 2);
    EXPECT_EQ(target.Model->GetTableCount(), static_cast<int>(c.Entities.size()) + 2);
  }

  // Relations and entry points alike: an entity and a note copied with theirs into their own
  // schema.
  TSchemaWindow w(Plugin);
  TEntity* entity = w.AddEntity("Entity_0", 100, 100);
  TNote* note = w.AddNote("Note_0", 400, 100, "note");
  w.AddRelation("Relation_2147483646", note, entity, rkNone);
  w.Document.AddEntryPoint(CreateEntryPoint(&w.Desktop_, 1000, 1000, "EntryPoint_2147483646", entity, {}));
  const QString text = CopySchemaText(w.Document, {entity, note}, w.Origin);
  for (int i = 0; i < 2; ++i) ASSERT_EQ(PasteSchemaText(w, text, w.Origin), TPasteResult::Pasted);
  auto sorted = [](QStringList List) {
    List.sort();
    return List;
  };
  EXPECT_EQ(sorted(Names(w.Document.Entities)), (QStringList{"Entity_0", "Entity_1", "Entity_2"}));
  EXPECT_EQ(sorted(Names(w.Document.Notes)), (QStringList{"Note_0", "Note_1", "Note_2"}));
  EXPECT_EQ(sorted(Names(w.Document.Relations)),
            (QStringList{"Relation_0", "Relation_1", "Relation_2147483646"}));
  EXPECT_EQ(sorted(Names(w.Document.EntryPoints)),
            (QStringList{"EntryPoint_0", "EntryPoint_1", "EntryPoint_2147483646"}));
}

} // namespace
