// Saving and loading the plug-in's objects in the store. The store knows nothing of the
// parameters a plug-in defines: it walks each object through the plug-in interface and keeps
// every scalar value under its parameter's name, every list parameter as a group of items.

#include "editor/RepositoryError.h"
#include "editor/Repository.h"
#include "editor/RepositoryStream.h"
#include "editor/RepositoryXMLWriter.h"
#include "editor/XMLMaker.h"

#include "Interface/MorvikInterface.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

QString Text(const char* Utf8) { return QString::fromUtf8(Utf8 != nullptr ? Utf8 : ""); }

// Path + "." + Key, made in one piece.
template <typename TKey>
QString Sub(const QString& Path, TKey Key) {
  QString path(Path.size() + 1 + Key.size(), Qt::Uninitialized);
  QChar* out = std::copy(Path.cbegin(), Path.cend(), path.data());
  *out++ = QLatin1Char('.');
  std::copy(Key.begin(), Key.end(), out);
  return path;
}

QString Sub(const QString& Path, const QString& Key) { return Sub(Path, QStringView(Key)); }

// The decimal key of a number, as QString::number writes it, into Out (room for 11
// characters); returns its end.
char16_t* NumberKey(int Number, char16_t* Out) {
  char digits[12];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, Number);
  return std::copy(digits, end, Out);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Savers
//
// One walk gives every object's items in the order of the file, into either of two sinks: the
// kept tree, item by item through the store's own writes, or a streamed store's text, written
// straight from the plug-in's values. A third walk, before a streamed object is written, looks
// at the keys the plug-in gives. A sink names each branch it enters (by a fixed key, a
// number, or a name the plug-in gives), each leaf, and leaves each branch again.

namespace {

// The keys a plug-in gives, looked at before an object is written: the text takes them as they
// come only when the kept tree would hold them under exactly that name and they need no
// escaping: printable ASCII without a dot or a markup character, once in their branch. An
// object with any other key is gathered in a tree of its own first, which places such keys as
// the kept tree does.
class TPlainKeys {
  // The characters such a key may hold.
  static constexpr auto KeyChars = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x7F; ++c)
      plain[c] = std::string_view(".\"&'<>").find(char(c)) == std::string_view::npos;
    return plain;
  }();

public:
  bool Plain() const { return FPlain; }

  void Open(TRepositoryType, QLatin1StringView) { ++FDepth; }
  void Open(TRepositoryType, int) { ++FDepth; }
  void OpenPlugin(TRepositoryType, const char* Name) {
    Given(Name);
    ++FDepth;
  }
  void Close(TRepositoryType) {
    if (FDepth < FKeys.size()) FKeys[FDepth].clear();
    --FDepth;
  }
  template <typename TValue>
  void Leaf(TRepositoryType, QLatin1StringView, const TValue&) {}
  void PluginLeaf(TRepositoryType, const char* Name, const char*) { Given(Name); }

private:
  // A key the plug-in gives, checked against the keys given before in the same branch.
  void Given(const char* Name) {
    const char* const key = Name != nullptr ? Name : "";
    std::size_t n = 0;
    for (; key[n] != 0; ++n) FPlain &= KeyChars[static_cast<unsigned char>(key[n])];
    const std::string_view text(key, n);
    if (n == 0) FPlain = false;
    if (FKeys.size() <= FDepth) FKeys.resize(FDepth + 1);
    std::vector<std::string_view>& given = FKeys[FDepth];
    for (const std::string_view g : given)
      if (g == text) FPlain = false;
    given.push_back(text);
  }

  bool FPlain = true;
  // The depth below the object's own branch, and the plug-in's keys given at each depth.
  std::size_t FDepth = 0;
  std::vector<std::vector<std::string_view>> FKeys;
};

// The text of a streamed store: every item of an object whose keys are plain (TPlainKeys),
// written as it comes.
class TXMLSink {
public:
  explicit TXMLSink(TXMLMaker& Maker) : FMaker(Maker) {}

  void Open(TRepositoryType Type, QLatin1StringView Key) {
    FMaker.OpenNamedElement(TRepositoryItem::ElementLatin1(Type), Key);
  }
  void Open(TRepositoryType Type, int Number) { Open(Type, NumberKey(Number)); }
  void OpenPlugin(TRepositoryType Type, const char* Name) { Open(Type, PluginKey(Name)); }
  void Close(TRepositoryType Type) { FMaker.CloseElement(TRepositoryItem::ElementLatin1(Type)); }

  void Leaf(TRepositoryType Type, QLatin1StringView Key, const char* Utf8) {
    FMaker.NamedLeaf(TRepositoryItem::ElementLatin1(Type), Key, QUtf8StringView(Utf8 != nullptr ? Utf8 : ""),
                     Type == rtMemo);
  }
  void Leaf(TRepositoryType Type, QLatin1StringView Key, int Value) {
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, Value);
    FMaker.NamedLeaf(TRepositoryItem::ElementLatin1(Type), Key, QLatin1StringView(digits, end - digits));
  }
  void Leaf(TRepositoryType Type, QLatin1StringView Key, bool Value) {
    FMaker.NamedLeaf(TRepositoryItem::ElementLatin1(Type), Key,
                     Value ? QLatin1StringView("true") : QLatin1StringView("false"));
  }
  void PluginLeaf(TRepositoryType Type, const char* Name, const char* Utf8) {
    Leaf(Type, PluginKey(Name), Utf8);
  }

private:
  static QLatin1StringView PluginKey(const char* Name) { return QLatin1StringView(Name); }
  QLatin1StringView NumberKey(int Number) {
    const auto [end, ec] = std::to_chars(FDigits, FDigits + sizeof FDigits, Number);
    return QLatin1StringView(FDigits, end - FDigits);
  }

  TXMLMaker& FMaker;
  char FDigits[16];
};

template <typename TSink>
void ParamObjectItems(TSink& Sink, const Morvik::TParamObject* Object) {
  Sink.Leaf(rtMemo, QLatin1StringView("Note"), Object->GetComment());
  // Each list gets its items before the next one starts, in the order of the file.
  Sink.Open(rtList, QLatin1StringView("Scalar"));
  for (int i = 0; i < Object->GetParamCount(); ++i) {
    const Morvik::TParamInfo* info = Object->GetParam(i);
    Sink.PluginLeaf(info->GetType() == Morvik::ptMemo ? rtMemo : rtString, info->GetName(),
                    Object->GetParamValue(i));
  }
  Sink.Close(rtList);
  Sink.Open(rtList, QLatin1StringView("Vector"));
  for (int j = 0; j < Object->GetListParamCount(); ++j) {
    Sink.OpenPlugin(rtListParam, Object->GetListParamInfo(j)->GetName());
    const Morvik::TListParam* items = Object->GetListParam(j);
    for (int k = 0; k < items->GetItemsCount(); ++k) {
      Sink.Open(rtParamObject, k);
      ParamObjectItems(Sink, items->GetItem(k));
      Sink.Close(rtParamObject);
    }
    Sink.Close(rtListParam);
  }
  Sink.Close(rtList);
}

// A named plug-in object's name and parameters.
template <typename TSink>
void NamedObjectItems(TSink& Sink, const char* Name, const Morvik::TParamObject* Object) {
  Sink.Leaf(rtString, QLatin1StringView("Name"), Name);
  Sink.Open(rtParamObject, QLatin1StringView("ParamObject"));
  ParamObjectItems(Sink, Object);
  Sink.Close(rtParamObject);
}

// A column is read back through its data type: one without cannot be stored.
void RequireDataType(const Morvik::TColumn* Column) {
  if (Column->GetDataType() == nullptr)
    RaiseRepositoryError(reUnknownDataType,
                         QStringLiteral("Sloupec \"%1\" nemá datový typ.").arg(Text(Column->GetName())));
}

template <typename TSink>
void ColumnItems(TSink& Sink, const Morvik::TColumn* Column) {
  NamedObjectItems(Sink, Column->GetName(), Column);
  Sink.Leaf(rtBoolean, QLatin1StringView("Primary"), Column->GetKey());
  Sink.Open(rtDataType, QLatin1StringView("DataType"));
  NamedObjectItems(Sink, Column->GetDataType()->GetName(), Column->GetDataType());
  Sink.Close(rtDataType);
}

template <typename TSink>
void TableItems(TSink& Sink, const Morvik::TTable* Table) {
  NamedObjectItems(Sink, Table->GetName(), Table);
  Sink.Leaf(rtInteger, QLatin1StringView("CountOfColumns"), Table->GetColumnCount());
  for (int i = 0; i < Table->GetColumnCount(); ++i) {
    RequireDataType(Table->GetColumn(i));
    Sink.Open(rtColumn, i);
    ColumnItems(Sink, Table->GetColumn(i));
    Sink.Close(rtColumn);
  }
}

// Pairs are stored by their columns' names; a pair that lacks a column is refused before
// anything of the reference is written.
void RequirePairColumns(const Morvik::TReference* Reference) {
  for (int i = 0; i < Reference->GetPairCount(); ++i)
    if (Reference->GetPairColumn(0, i) == nullptr || Reference->GetPairColumn(1, i) == nullptr)
      RaiseRepositoryError(
          reUnknownColumn,
          QStringLiteral("Reference \"%1\" má dvojici bez sloupce.").arg(Text(Reference->GetName())));
}

template <typename TSink>
void ReferenceItems(TSink& Sink, const Morvik::TReference* Reference) {
  NamedObjectItems(Sink, Reference->GetName(), Reference);
  Sink.Leaf(rtInteger, QLatin1StringView("CountOfPair"), Reference->GetPairCount());
  for (int i = 0; i < Reference->GetPairCount(); ++i) {
    char key[24];
    for (const int side : {0, 1}) {
      const char* prefix = side == 0 ? "Parent_" : "Child_";
      const auto [end, ec] =
          std::to_chars(std::copy_n(prefix, std::strlen(prefix), key), key + sizeof key, i);
      Sink.Leaf(rtString, QLatin1StringView(key, end - key), Reference->GetPairColumn(side, i)->GetName());
    }
  }
}

} // namespace

// The items of the kept tree: Path is one buffer for every path of the object, lengthened by
// the key of each branch entered and shortened again when it is left.
class TRepository::TTreeSink {
public:
  TTreeSink(TRepository& Store, QString& Path) : FStore(Store), FPath(Path) {}

  void Open(TRepositoryType Type, QLatin1StringView Key) { Enter(Type, Key); }
  void Open(TRepositoryType Type, int Number) {
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, Number);
    Enter(Type, QLatin1StringView(digits, end - digits));
  }
  void OpenPlugin(TRepositoryType Type, const char* Name) { Enter(Type, FStore.PluginName(Name)); }
  void Close(TRepositoryType) {
    FPath.truncate(FOpened.back().Length);
    FOpened.pop_back();
  }
  // The object's own branch, at the path given.
  void OpenRoot(TRepositoryType Type) {
    FOpened.push_back({FStore.AddBranchList(FPath, Type), FPath.size()});
  }

  void Leaf(TRepositoryType Type, QLatin1StringView Key, const char* Utf8) { Leaf(Type, Key, Text(Utf8)); }
  void Leaf(TRepositoryType Type, QLatin1StringView Key, TRepositoryValue Value) {
    FStore.AddChild(FOpened.back().List, FPath, QString(Key), Type, std::move(Value));
  }
  void PluginLeaf(TRepositoryType Type, const char* Name, const char* Utf8) {
    FStore.AddChild(FOpened.back().List, FPath, FStore.PluginName(Name), Type, Text(Utf8));
  }

private:
  template <typename TKey>
  void Enter(TRepositoryType Type, TKey Key) {
    const qsizetype length = FPath.size();
    FPath.append(QLatin1Char('.'));
    FPath.append(Key);
    FOpened.push_back({FStore.AddBranchList(FPath, Type), length});
  }

  struct TOpened {
    TRepositoryList* List;
    qsizetype Length; // of the path before the branch was entered
  };
  TRepository& FStore;
  QString& FPath;
  std::vector<TOpened> FOpened;
};

TRepositoryList* TRepository::AddBranchList(const QString& Path, TRepositoryType Type) {
  TRepositoryItem* item = nullptr;
  RaiseOnError(AddItem(Path, Type, {}, &item));
  return item != nullptr ? item->Children() : nullptr;
}

void TRepository::AddChild(TRepositoryList* List, const QString& ListPath, const QString& Name,
                           TRepositoryType Type, TRepositoryValue Value) {
  if (Name.contains(QLatin1Char('.'))) {
    // Such a name reads as a path through other branches.
    RaiseOnError(AddItem(Sub(ListPath, Name), Type, std::move(Value)));
    return;
  }
  const TSharedText name = FTexts.Share(Name);
  if (List->FindShared(name) != nullptr) RaiseOnError(rrAlreadyExists);
  List->Append(std::make_unique<TRepositoryItem>(name, Type, std::move(Value)));
}

const QString& TRepository::PluginName(const char* Name) {
  static const QString empty;
  if (Name == nullptr) return empty;
  auto it = FPluginNames.find(Name);
  if (it == FPluginNames.end()) {
    // The plug-in gives its keys in UTF-8; any other key would be stored under another name,
    // which reading it back does not find.
    if (!QByteArrayView(Name).isValidUtf8())
      RaiseRepositoryError(
          rrWrongParameters,
          QStringLiteral("Klíč \"%1\" modulu není platné UTF-8.").arg(QString::fromUtf8(Name)));
    it = FPluginNames.insert(Name, QString::fromUtf8(Name));
  }
  return *it;
}

template <typename TWalk>
void TRepository::SaveObject(const QString& Path, TRepositoryType Type, const TWalk& Walk) {
  if (FStream) {
    if (Path.isEmpty()) RaiseOnError(rrWrongParameters);
    TPlainKeys keys;
    Walk(keys);
    if (keys.Plain()) {
      RaiseOnError(FStream->AddWhole(Path, Type, [&](TXMLMaker& Maker) {
        TXMLSink sink(Maker);
        Walk(sink);
      }));
      return;
    }
    // The object's items go into a tree of their own under its last key, where every key
    // lands where the kept tree puts it (a key never reaches outside its object's branch),
    // and the text takes the tree's branch whole.
    const QString name = Path.mid(Path.lastIndexOf(QLatin1Char('.')) + 1);
    TRepository gathered;
    gathered.SaveObject(name, Type, Walk);
    const TRepositoryList& items = *gathered.FRoot.Find(name)->Children();
    RaiseOnError(FStream->AddWhole(Path, Type, [&](TXMLMaker& Maker) {
      for (int i = 0; i < items.Count(); ++i) TRepositoryXMLWriter::WriteItem(items.At(i), Maker);
    }));
    return;
  }
  QString path;
  path.reserve(Path.size() + 64);
  path.append(Path);
  TTreeSink sink(*this, path);
  sink.OpenRoot(Type);
  Walk(sink);
}

void TRepository::SaveParamObject(const QString& Path, const Morvik::TParamObject* Object) {
  SaveObject(Path, rtParamObject, [&](auto& Sink) { ParamObjectItems(Sink, Object); });
}

void TRepository::SaveTable(const QString& Path, const Morvik::TTable* Table) {
  SaveObject(Path, rtTable, [&](auto& Sink) { TableItems(Sink, Table); });
}

void TRepository::SaveReference(const QString& Path, const Morvik::TReference* Reference) {
  RequirePairColumns(Reference);
  SaveObject(Path, rtReference, [&](auto& Sink) { ReferenceItems(Sink, Reference); });
}

void TRepository::SaveModel(const QString& Path, const Morvik::TModel* Model) {
  SaveObject(Path, rtModel, [&](auto& Sink) { NamedObjectItems(Sink, Model->GetName(), Model); });
}

// ---------------------------------------------------------------------------------------------
// Loaders

void TRepository::LoadParamObject(const TRepositoryItem* Branch, Morvik::TParamObject* Object) {
  const TRepositoryItem& note = Require(Branch, u"Note", rtMemo);
  Object->SetComment(std::get<QString>(note.Value()).toUtf8().constData());

  const TRepositoryList& scalars = *Require(Branch, u"Scalar", rtList).Children();
  for (int i = 0; i < scalars.Count(); ++i) {
    const TRepositoryItem& item = scalars.At(i);
    if (item.Type() != rtString && item.Type() != rtMemo) continue;
    const int idx = FindParamIndex(Object, item.Name());
    if (idx < 0) continue; // a parameter the plug-in no longer defines
    Object->SetParamValue(idx, std::get<QString>(item.Value()).toUtf8().constData());
  }

  const TRepositoryList& vector = *Require(Branch, u"Vector", rtList).Children();
  for (int j = 0; j < vector.Count(); ++j) {
    const TRepositoryItem& list = vector.At(j);
    if (list.Type() != rtListParam) continue;
    const int idx = FindListParamIndex(Object, list.Name());
    if (idx < 0) continue; // a list the plug-in no longer defines
    Morvik::TListParam* target = Object->GetListParam(idx);
    // The names in a list are unique: each item is the one its path finds.
    const TRepositoryList& items = *list.Children();
    for (int k = 0; k < items.Count(); ++k) {
      if (items.At(k).Type() != rtParamObject) continue;
      LoadParamObject(&items.At(k), target->AddItem());
    }
  }
}

template <typename TNamed>
const QString& TRepository::LoadNamedObject(const TRepositoryItem* Branch, TNamed* Object) {
  const auto& name = std::get<QString>(Require(Branch, u"Name", rtString).Value());
  Object->SetName(name.toUtf8().constData());
  LoadParamObject(FindBelow(Branch, u"ParamObject"), Object);
  return name;
}

void TRepository::LoadColumn(const TRepositoryItem* Branch, Morvik::TColumn* Column,
                             const Morvik::TModel* Model) {
  const QString& name = LoadNamedObject(Branch, Column);
  Column->SetKey(std::get<bool>(Require(Branch, u"Primary", rtBoolean).Value()));
  const TRepositoryItem* dataType = FindBelow(Branch, u"DataType");
  const auto& typeName = std::get<QString>(Require(dataType, u"Name", rtString).Value());
  const int idx = FindDataTypeIndex(Model, typeName);
  if (idx < 0)
    RaiseRepositoryError(reUnknownDataType, QStringLiteral("Sloupec \"%1\" má datový typ \"%2\", který model "
                                                           "nenabízí.")
                                                .arg(name, typeName));
  LoadParamObject(FindBelow(dataType, u"ParamObject"), Column->SetDataType(idx));
}

void TRepository::LoadTable(const TRepositoryItem* Branch, Morvik::TTable* Table,
                            const Morvik::TModel* Model) {
  LoadNamedObject(Branch, Table);
  const int count = std::get<int>(Require(Branch, u"CountOfColumns", rtInteger).Value());
  for (int i = 0; i < count; ++i) {
    char16_t key[11];
    // The stored column must be there before the table gets a new, empty column for it.
    const TRepositoryItem& column = Require(Branch, QStringView(key, NumberKey(i, key)), rtColumn);
    LoadColumn(&column, Table->AddColumn(), Model);
  }
}

void TRepository::LoadReference(const TRepositoryItem* Branch, Morvik::TReference* Reference) {
  const QString& name = LoadNamedObject(Branch, Reference);
  const int count = std::get<int>(Require(Branch, u"CountOfPair", rtInteger).Value());
  const Morvik::TTable* parentTable = Reference->GetParentTable();
  const Morvik::TTable* childTable = Reference->GetChildTable();
  // The keys "Parent_<i>" and "Child_<i>", made in place.
  char16_t parentKey[19] = u"Parent_";
  char16_t childKey[18] = u"Child_";
  for (int i = 0; i < count; ++i) {
    const QStringView parentPair(parentKey, NumberKey(i, parentKey + 7));
    const QStringView childPair(childKey, NumberKey(i, childKey + 6));
    const auto& parentName = std::get<QString>(Require(Branch, parentPair, rtString).Value());
    const auto& childName = std::get<QString>(Require(Branch, childPair, rtString).Value());
    Morvik::TColumn* parent = FindColumn(parentTable, parentName);
    Morvik::TColumn* child = FindColumn(childTable, childName);
    if (parent == nullptr || child == nullptr) {
      const bool parentSide = parent == nullptr;
      const Morvik::TTable* table = parentSide ? parentTable : childTable;
      RaiseRepositoryError(reUnknownColumn,
                           QStringLiteral("Reference \"%1\" páruje sloupec \"%2\", který %3 tabulka \"%4\" "
                                          "nemá.")
                               .arg(name, parentSide ? parentName : childName,
                                    parentSide ? QStringLiteral("nadřízená") : QStringLiteral("podřízená"),
                                    table != nullptr ? Text(table->GetName()) : QString()));
    }
    Reference->AddPair(parent, child);
  }
}

void TRepository::LoadModel(const QString& Path, Morvik::TModel* Model) const {
  LoadParamObject(FindBelow(Lookup(Path), u"ParamObject"), Model);
}

// ---------------------------------------------------------------------------------------------
// Lookups by name: byte for byte, first match

namespace {

// Whether Name's UTF-8 bytes are Utf8's, up to its terminating zero (none for null). A name of printable ASCII
// (every name the plug-in gives) is compared where it stands; any other is encoded first.
bool SameName(const QString& Name, const char* Utf8) {
  if (Utf8 == nullptr) return Name.isEmpty();
  const char* byte = Utf8;
  for (const QChar c : Name) {
    if (c.unicode() == 0 || c.unicode() >= 0x80) return Name.toUtf8() == Utf8;
    if (*byte++ != static_cast<char>(c.unicode())) return false;
  }
  return *byte == '\0';
}

} // namespace

int TRepository::FindParamIndex(const Morvik::TParamObject* Object, const QString& Name) {
  for (int i = 0; i < Object->GetParamCount(); ++i)
    if (SameName(Name, Object->GetParam(i)->GetName())) return i;
  return -1;
}

int TRepository::FindListParamIndex(const Morvik::TParamObject* Object, const QString& Name) {
  for (int i = 0; i < Object->GetListParamCount(); ++i)
    if (SameName(Name, Object->GetListParamInfo(i)->GetName())) return i;
  return -1;
}

int TRepository::FindDataTypeIndex(const Morvik::TModel* Model, const QString& Name) {
  for (int i = 0; i < Model->GetDataTypeCount(); ++i)
    if (SameName(Name, Model->GetDataTypeInfo(i)->GetName())) return i;
  return -1;
}

Morvik::TColumn* TRepository::FindColumn(const Morvik::TTable* Table, const QString& Name) {
  if (Table == nullptr) return nullptr;
  for (int i = 0; i < Table->GetColumnCount(); ++i)
    if (SameName(Name, Table->GetColumn(i)->GetName())) return Table->GetColumn(i);
  return nullptr;
}
