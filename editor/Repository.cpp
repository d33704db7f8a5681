/*
 * Keeps a tree of named items addressed by dotted paths; each item is either a branch holding a
 * list of children or a leaf holding one typed value, and the tree is written to and read from
 * XML. Every write goes through AddItem, which checks the path and the value, finds the parent
 * list and appends to it; when the parent path repeats, it reuses the list from the last add.
 * Reads go through Lookup, which walks the path one segment at a time. Names are shared through
 * FTexts, so a list can match a name by the address of its text. A store made with a stream hands
 * every add to the stream instead of building the tree, and when saved its text comes from the
 * stream.
 */
#include "editor/Repository.h"

#include "editor/RepositoryError.h"
#include "editor/RepositoryStream.h"
#include "editor/RepositoryXMLReader.h"
#include "editor/RepositoryXMLWriter.h"
#include "editor/XMLMaker.h"
#include "ui/Exception.h"

namespace {

// Lists up to this length are searched directly; longer ones through their name index.
constexpr int IndexThreshold = 16;

// RaiseOnError indexes these texts by the result code itself, so their order must follow the codes
// from rrWrongParameters to rrParentNotBranch.
const char* const ResultTexts[] = {
    "",
    "You try call method with wrong parameters.",
    "Not exists record with this name.",
    "You want cast another type.",
    "Object with this name already exists.",
    "I can not find father for this item.",
    "Your parent do not suppose branch.",
};

// True when the value holds what a leaf of this type keeps.
bool ValueFitsType(TRepositoryType Type, const TRepositoryValue& Value) {
  // Branch types and anything unlisted give false; rtString and rtMemo both keep a QString.
  switch (Type) {
    case rtString:
    case rtMemo: return std::holds_alternative<QString>(Value);
    case rtInteger: return std::holds_alternative<int>(Value);
    case rtBoolean: return std::holds_alternative<bool>(Value);
    case rtDateTime: return std::holds_alternative<QDateTime>(Value);
    case rtFont: return std::holds_alternative<TFontBox>(Value);
    case rtBrush: return std::holds_alternative<TBrushValue>(Value);
    case rtPen: return std::holds_alternative<TPenValue>(Value);
    default: return false;
  }
}

// The value of type T at Path when it is a leaf of Type, or Default.
template <typename T>
T ReadValue(const TRepository& Store, const QString& Path, TRepositoryType Type, const T& Default) {
  const TRepositoryItem* item = nullptr;
  Store.FindItem(Path, Type, &item); // leaves it null unless a leaf of Type is there
  // Item is still null when the path is missing or its item has another type, and that is how
  // Default comes back.
  return LeafValue(item, Type, Default);
}

} // namespace

// Every branch type other than rtList must lie together from rtProjectInfo to rtModel in the type
// enumeration; a type placed between them becomes a branch.
bool IsBranchType(int Type) { return Type == rtList || (Type >= rtProjectInfo && Type <= rtModel); }

// ---------------------------------------------------------------------------------------------

TRepositoryItem* TRepositoryList::Find(QStringView Name) const {
  // A list of up to 16 items is scanned by name, and FIndex is filled only once the list grows
  // past that.
  if (FItems.size() <= IndexThreshold) {
    for (const auto& item : FItems)
      if (item->Name() == Name) return item.get();
    return nullptr;
  }
  const auto it = FIndex.constFind(Name.toString());
  return it == FIndex.cend() ? nullptr : FItems[*it].get();
}

// Compares the addresses of the names rather than their text: names made through FTexts.Share are
// one QString per text. In the indexed case the hash finds a position by text, and the address
// must then also agree.
TRepositoryItem* TRepositoryList::FindShared(TSharedText Name) const {
  const QString* text = &Name.Text();
  if (FItems.size() <= IndexThreshold) {
    for (const auto& item : FItems)
      if (&item->Name() == text) return item.get();
    return nullptr;
  }
  const auto it = FIndex.constFind(*text);
  if (it == FIndex.cend() || &FItems[*it]->Name() != text) return nullptr;
  return FItems[*it].get();
}

// The positions in FIndex stay right only because items are appended here and never reordered.
TRepositoryItem& TRepositoryList::Append(std::unique_ptr<TRepositoryItem> Item) {
  // Most lists hold a few items: room for them at once instead of growing one by one.
  if (FItems.empty()) FItems.reserve(4);
  FItems.push_back(std::move(Item));
  // The index is built when the 17th item arrives, holding all 17 with room for 34; after that,
  // each new item is added to it alone.
  if (FItems.size() > IndexThreshold) {
    if (FIndex.isEmpty()) {
      FIndex.reserve(static_cast<qsizetype>(FItems.size()) * 2);
      for (int i = 0; i < static_cast<int>(FItems.size()); ++i) FIndex.insert(FItems[i]->Name(), i);
    } else {
      FIndex.insert(FItems.back()->Name(), static_cast<int>(FItems.size()) - 1);
    }
  }
  return *FItems.back();
}

// FName keeps only the address of the shared text, not a copy.
TRepositoryItem::TRepositoryItem(TSharedText Name, TRepositoryType Type, TRepositoryValue Value)
    : FName(&Name.Text()), FType(Type) {
  // A branch type gets an empty child list and Value is dropped; a leaf keeps Value.
  if (IsBranchType(Type))
    FContent.emplace<TRepositoryList>();
  else
    FContent.emplace<TRepositoryValue>(std::move(Value));
}

// A branch has no value, so it gets one empty value that is shared by every call.
const TRepositoryValue& TRepositoryItem::Value() const {
  static const TRepositoryValue None;
  const auto* value = std::get_if<TRepositoryValue>(&FContent);
  return value != nullptr ? *value : None;
}

// ---------------------------------------------------------------------------------------------

TRepository::TRepository() = default;
TRepository::TRepository(const TStreamed& Stream)
    : FStream(std::make_unique<TRepositoryStream>(Stream.FileName)) {}

// A store streamed to a file name does not hold its text, so asking for it raises, naming that
// file.
void TRepository::RequireTextHeld() const {
  if (FStream && !FStream->FileName().isEmpty())
    throw ui::Exception(
        QStringLiteral("Text úložiště byl zapsán do souboru \"%1\".").arg(FStream->FileName()));
}
TRepository::~TRepository() = default;

const TRepositoryItem* TRepository::Lookup(QStringView Path) const { return Lookup(&FRoot, Path); }

const TRepositoryItem* TRepository::FindBelow(const TRepositoryItem* Branch, QStringView Path) {
  if (Branch == nullptr || !Branch->IsBranch()) return nullptr;
  return Lookup(Branch->Children(), Path);
}

// For example "a.b.c": a is found in List and must be a branch, b is then found in its children,
// then c. A missing segment, or a leaf before the last segment, gives null.
const TRepositoryItem* TRepository::Lookup(const TRepositoryList* List, QStringView Path) {
  const TRepositoryList* list = List;
  for (;;) {
    const qsizetype dot = Path.indexOf(QLatin1Char('.'));
    if (dot < 0) return list->Find(Path);
    const TRepositoryItem* head = list->Find(Path.left(dot));
    if (head == nullptr || !head->IsBranch()) return nullptr;
    list = head->Children();
    Path = Path.mid(dot + 1);
  }
}

int TRepository::AddItem(const QString& Path, TRepositoryType Type, TRepositoryValue Value) {
  return AddItem(Path, Type, std::move(Value), nullptr);
}

int TRepository::AddItem(const QString& Path, TRepositoryType Type, TRepositoryValue Value,
                         TRepositoryItem** Added) {
  // An empty path, a type out of range, or a leaf whose value holds another type all give
  // rrWrongParameters; branch types skip the value check.
  if (Path.isEmpty() || static_cast<int>(Type) >= RepositoryTypeCount) return rrWrongParameters;
  if (!IsBranchType(Type) && !ValueFitsType(Type, Value)) return rrWrongParameters;
  // A streamed store builds no tree, so no added item can be reported.
  if (FStream) {
    if (Added != nullptr) *Added = nullptr;
    return FStream->Add(Path, Type, Value);
  }

  // Everything before the last dot is the parent path: "a.b.c" adds c under "a.b".
  const qsizetype dot = Path.lastIndexOf(QLatin1Char('.'));
  if (dot >= 0) {
    const QStringView parentPath = QStringView(Path).left(dot);
    const TSharedText name = FTexts.Share(QStringView(Path).mid(dot + 1));
    // Consecutive adds under the same parent reuse the list found last time instead of walking the
    // path again.
    if (FRememberedList != nullptr && parentPath == FRememberedPath) {
      if (FRememberedList->FindShared(name) != nullptr) return rrAlreadyExists;
      TRepositoryItem& item =
          FRememberedList->Append(std::make_unique<TRepositoryItem>(name, Type, std::move(Value)));
      if (Added != nullptr) *Added = &item;
      return rrOk;
    }
    // A missing parent gives rrNoFather, and a leaf parent gives rrParentNotBranch.
    const TRepositoryItem* parent = Lookup(parentPath);
    if (parent == nullptr) return rrNoFather;
    if (!parent->IsBranch()) return rrParentNotBranch;
    // The lookup gave a const item of our own tree.
    TRepositoryList* children = const_cast<TRepositoryItem*>(parent)->Children();
    if (children->FindShared(name) != nullptr) return rrAlreadyExists;
    TRepositoryItem& item = children->Append(std::make_unique<TRepositoryItem>(name, Type, std::move(Value)));
    if (Added != nullptr) *Added = &item;
    // The parent is remembered only after a successful add, so a failed add leaves the last
    // remembered parent as it was.
    FRememberedList = children;
    FRememberedPath = parentPath.toString();
    return rrOk;
  }
  // A path without a dot names an item of the root list; the remembered parent is forgotten.
  const TSharedText name = FTexts.Share(Path);
  if (FRoot.FindShared(name) != nullptr) return rrAlreadyExists;
  TRepositoryItem& item = FRoot.Append(std::make_unique<TRepositoryItem>(name, Type, std::move(Value)));
  if (Added != nullptr) *Added = &item;
  FRememberedList = nullptr;
  FRememberedPath.clear();
  return rrOk;
}

int TRepository::FindItem(const QString& Path, TRepositoryType Type, const TRepositoryItem** Item) const {
  // Item is written only on rrOk, so the caller's initial value survives every failure.
  if (Path.isEmpty()) return rrWrongParameters;
  const TRepositoryItem* found = Lookup(Path);
  if (found == nullptr) return rrNotExists;
  if (found->Type() != Type) return rrAnotherType;
  if (Item != nullptr) *Item = found;
  return rrOk;
}

// Any other code, rrOk among them, passes with nothing raised, and the return is always 0.
int TRepository::RaiseOnError(int Code) {
  if (Code >= rrWrongParameters && Code <= rrParentNotBranch)
    RaiseRepositoryError(Code, QString::fromLatin1(ResultTexts[Code]));
  return 0;
}

const TRepositoryItem& TRepository::Require(const QString& Path, TRepositoryType Type) const {
  const TRepositoryItem* item = nullptr;
  RaiseOnError(FindItem(Path, Type, &item));
  return *item;
}

// Key is a path below Branch, not from the root; a null Branch or a leaf Branch counts as
// rrNotExists.
const TRepositoryItem& TRepository::Require(const TRepositoryItem* Branch, QStringView Key,
                                            TRepositoryType Type) {
  const TRepositoryItem* item = FindBelow(Branch, Key);
  if (item == nullptr) RaiseOnError(rrNotExists);
  if (item->Type() != Type) RaiseOnError(rrAnotherType);
  return *item;
}

// ---------------------------------------------------------------------------------------------

void TRepository::WriteString(const QString& Path, const QString& Text) { WriteText(Path, rtString, Text); }

void TRepository::WriteMemo(const QString& Path, const QString& Text) { WriteText(Path, rtMemo, Text); }

// A streamed store takes the text directly. An empty path falls through to AddItem, which answers
// rrWrongParameters, so that case raises as well.
void TRepository::WriteText(const QString& Path, TRepositoryType Type, const QString& Text) {
  // A streamed store writes the text where it stands, without a copy of it.
  if (FStream && !Path.isEmpty()) {
    RaiseOnError(FStream->AddText(Path, Type, Text));
    return;
  }
  RaiseOnError(AddItem(Path, Type, Text));
}

// A duplicate name, a missing parent or a leaf parent reaches RaiseOnError through AddItem's code.
void TRepository::WriteInteger(const QString& Path, int Value) {
  RaiseOnError(AddItem(Path, rtInteger, Value));
}

void TRepository::WriteBoolean(const QString& Path, bool Value) {
  RaiseOnError(AddItem(Path, rtBoolean, Value));
}

void TRepository::WriteDateTime(const QString& Path, const QDateTime& Value) {
  RaiseOnError(AddItem(Path, rtDateTime, Value));
}

void TRepository::WriteFont(const QString& Path, const TFontValue& Font) {
  RaiseOnError(AddItem(Path, rtFont, Font));
}

void TRepository::WriteBrush(const QString& Path, const TBrushValue& Brush) {
  RaiseOnError(AddItem(Path, rtBrush, Brush));
}

void TRepository::WritePen(const QString& Path, const TPenValue& Pen) {
  RaiseOnError(AddItem(Path, rtPen, Pen));
}

QString TRepository::ReadString(const QString& Path, const QString& Default) const {
  return ReadValue(*this, Path, rtString, Default);
}

QString TRepository::ReadMemo(const QString& Path, const QString& Default) const {
  return ReadValue(*this, Path, rtMemo, Default);
}

int TRepository::ReadInteger(const QString& Path, int Default) const {
  return ReadValue(*this, Path, rtInteger, Default);
}

bool TRepository::ReadBoolean(const QString& Path, bool Default) const {
  return ReadValue(*this, Path, rtBoolean, Default);
}

QDateTime TRepository::ReadDateTime(const QString& Path, const QDateTime& Default) const {
  return ReadValue(*this, Path, rtDateTime, Default);
}

TFontValue TRepository::ReadFont(const QString& Path, const TFontValue& Default) const {
  return ReadValue(*this, Path, rtFont, Default);
}

TBrushValue TRepository::ReadBrush(const QString& Path, const TBrushValue& Default) const {
  return ReadValue(*this, Path, rtBrush, Default);
}

TPenValue TRepository::ReadPen(const QString& Path, const TPenValue& Default) const {
  return ReadValue(*this, Path, rtPen, Default);
}

// Whether the new item gets children is decided by IsBranchType on Type.
void TRepository::AddBranch(const QString& Path, TRepositoryType Type) { RaiseOnError(AddItem(Path, Type)); }

void TRepository::AddList(const QString& Path) { AddBranch(Path, rtList); }
void TRepository::AddProjectInfo(const QString& Path) { AddBranch(Path, rtProjectInfo); }
void TRepository::AddEntity(const QString& Path) { AddBranch(Path, rtEntity); }
void TRepository::AddNote(const QString& Path) { AddBranch(Path, rtNote); }
void TRepository::AddEntryPoint(const QString& Path) { AddBranch(Path, rtEntryPoint); }
void TRepository::AddTextLabel(const QString& Path) { AddBranch(Path, rtTextLabel); }
void TRepository::AddRelation(const QString& Path) { AddBranch(Path, rtRelation); }

// ---------------------------------------------------------------------------------------------

void TRepository::AddTree(TRepositoryList&& Tree) {
  // An empty store takes the tree whole; the remembered parent belonged to the old root and is
  // forgotten.
  if (FRoot.Count() == 0) {
    FRoot = std::move(Tree);
    FRememberedList = nullptr;
    FRememberedPath.clear();
    return;
  }
  // Otherwise each item is added again by its dotted path, with parents before children.
  AddTreeItems(Tree, QString());
}

// The branch itself stays, with an empty child list in place of its children.
void TRepository::Release(const TRepositoryItem* Branch) {
  if (Branch == nullptr || !Branch->IsBranch()) return;
  // The remembered list may lie below the branch.
  FRememberedList = nullptr;
  FRememberedPath.clear();
  // Every item is the store's own: the branch is found through the store that owns it.
  *const_cast<TRepositoryItem*>(Branch)->Children() = TRepositoryList();
}

// AddItem's codes are ignored. Adding the tree {a: {b}} to a store that already holds branch a
// skips a and adds a.b under the existing a; if that a is a leaf, a.b is refused as well.
void TRepository::AddTreeItems(const TRepositoryList& List, const QString& Path) {
  for (int i = 0; i < List.Count(); ++i) {
    const TRepositoryItem& item = List.At(i);
    const QString path = Path.isEmpty() ? item.Name() : Path + QLatin1Char('.') + item.Name();
    AddItem(path, item.Type(), item.Value());
    if (item.IsBranch()) AddTreeItems(*item.Children(), path);
  }
}

// A streamed store writes what the stream finished; otherwise the XML is made from the tree.
void TRepository::SaveToFile(const QString& FileName) const {
  if (FStream) return FStream->Finish().GenerateXMLFile(FileName);
  TXMLMaker maker;
  maker.BeginXMLFile(FileName);
  TRepositoryXMLWriter::Write(FRoot, maker);
  maker.GenerateXMLFile(FileName);
}

QByteArray TRepository::SaveToTextBytes() const {
  RequireTextHeld();
  if (FStream) return FStream->Finish().GenerateXMLTextBytes();
  TXMLMaker maker;
  TRepositoryXMLWriter::Write(FRoot, maker);
  return maker.GenerateXMLTextBytes();
}

// An exception while reading becomes reCannotOpenFile; a read that reports failure becomes
// reMalformedFile, carrying the reader's error text.
void TRepository::LoadFromFile(const QString& FileName) {
  QString error;
  bool read = false;
  try {
    read = TRepositoryXMLReader(*this).ReadFile(FileName, &error);
  } catch (const ui::Exception& e) {
    RaiseRepositoryError(reCannotOpenFile, e.Message());
  }
  if (!read)
    RaiseRepositoryError(
        reMalformedFile,
        QStringLiteral("Soubor \"%1\" není čitelný soubor schématu: %2.").arg(FileName, error));
}

// The reader is given this store to fill.
void TRepository::LoadFromText(const QString& Text) { TRepositoryXMLReader(*this).Read(Text); }

void TRepository::LoadFromTextBytes(const QByteArray& TextBytes) {
  // The bytes declare the code page that they are in, as a file's do.
  TRepositoryXMLReader(*this).ReadBytes(TextBytes);
}
