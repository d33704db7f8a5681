/*
 * Writes the store's XML item by item into a TXMLMaker, keeping a stack of levels for the branches
 * still open, the root at index 0. Each write splits its path at the last dot and finds the open
 * branch whose path equals the parent, searching from the deepest. It then closes every branch
 * deeper than that one and refuses a name the branch already holds. Finally it writes a leaf, or
 * opens a branch as the next level. Finish closes the rest and the root, after which any write
 * raises.
 */
#include "editor/RepositoryStream.h"

#include "editor/RepositoryXMLWriter.h"
#include "editor/XMLMaker.h"

#include <cstring>

namespace {

std::u16string_view View(QStringView Text) {
  return std::u16string_view(Text.utf16(), static_cast<std::size_t>(Text.size()));
}

// Compared as bytes: the standard comparison of char16_t walks the characters one by one.
bool Same(std::u16string_view A, std::u16string_view B) {
  // Names and paths of one branch mostly differ in their length or their last character.
  return A.size() == B.size() && (A.empty() || A.back() == B.back()) &&
         std::memcmp(A.data(), B.data(), A.size() * sizeof(char16_t)) == 0;
}

} // namespace

void TRepositoryStream::TLevel::Open(std::u16string_view ParentPath, std::u16string_view Name,
                                     TRepositoryType Type) {
  // Cleared, not freed: the next branch at this depth reuses the room.
  FPath.clear();
  // The root's path is empty, so a top-level branch's path is just its name, with no leading dot.
  if (!ParentPath.empty()) {
    FPath.append(ParentPath);
    FPath.push_back(u'.');
  }
  FPath.append(Name);
  FType = Type;
  // The names of the previous branch at this depth no longer apply.
  FNames.clear();
}

bool TRepositoryStream::TLevel::Contains(std::u16string_view Name) const { return FNames.contains(Name); }

void TRepositoryStream::TLevel::Remember(std::u16string_view Name) { FNames.emplace(Name); }

TRepositoryStream::TRepositoryStream(const QString& FileName)
    : FFileName(FileName), FMaker(std::make_unique<TXMLMaker>()) {
  if (!FFileName.isEmpty())
    FMaker->BeginXMLFile(FFileName);
  else
    FMaker->BeginXMLText();
  TRepositoryXMLWriter::OpenRoot(*FMaker);
  FLevels.emplace_back();
  // Only the root is open; its level has an empty path.
  FDepth = 1;
}

TRepositoryStream::~TRepositoryStream() = default;

std::size_t TRepositoryStream::LevelOf(std::u16string_view ParentPath) const {
  // Stops before 0: the root is reached only through a name without a dot. With root, "A", "A.B"
  // open (FDepth 3), parent "A" gives 1.
  for (std::size_t i = FDepth - 1; i > 0; --i)
    if (Same(FLevels[i].Path(), ParentPath)) return i;
  throw ERepositoryStreamOrder();
}

std::size_t TRepositoryStream::ParentLevel(std::u16string_view& Path) const {
  const std::size_t dot = Path.rfind(u'.');
  if (dot == std::u16string_view::npos) return 0;
  const std::size_t level = LevelOf(Path.substr(0, dot));
  // For "A.B.c" the parent is the level of "A.B" and Path becomes "c".
  Path.remove_prefix(dot + 1);
  return level;
}

int TRepositoryStream::Add(QStringView Path, TRepositoryType Type, const TRepositoryValue& Value) {
  std::u16string_view name = View(Path);
  const std::size_t level = ParentLevel(name);
  return AddAt(level, name, Type, Value);
}

int TRepositoryStream::AddWhole(QStringView Path, TRepositoryType Type,
                                const std::function<void(TXMLMaker&)>& Items) {
  std::u16string_view name = View(Path);
  const std::size_t level = ParentLevel(name);
  const int result = AddAt(level, name, Type, {});
  if (result != rrOk) return result;
  Items(*FMaker);
  // Closes the branch opened at level + 1, so a later path under it finds no open level and
  // raises.
  CloseAbove(level);
  return rrOk;
}

bool TRepositoryStream::Enter(std::size_t Level, std::u16string_view Name) {
  if (FFinished) throw ERepositoryStreamOrder();
  // Checked before closing anything, so a refused name leaves the deeper branches open.
  if (FLevels[Level].Contains(Name)) return false;
  // A new item of this branch ends any deeper branch.
  CloseAbove(Level);
  FLevels[Level].Remember(Name);
  return true;
}

int TRepositoryStream::AddText(QStringView Path, TRepositoryType Type, QStringView Text) {
  std::u16string_view name = View(Path);
  const std::size_t level = ParentLevel(name);
  if (!Enter(level, name)) return rrAlreadyExists;
  TRepositoryXMLWriter::WriteText(Type, QStringView(name), Text, *FMaker);
  return rrOk;
}

int TRepositoryStream::AddAt(std::size_t Level, std::u16string_view Name, TRepositoryType Type,
                             const TRepositoryValue& Value) {
  if (!Enter(Level, Name)) return rrAlreadyExists;
  if (!IsBranchType(Type)) {
    TRepositoryXMLWriter::WriteLeaf(Type, QStringView(Name), Value, *FMaker);
    return rrOk;
  }
  TRepositoryXMLWriter::OpenBranch(Type, QStringView(Name), *FMaker);
  // Grows only at the vector's end; otherwise a closed level's room is reused.
  if (FDepth == FLevels.size()) FLevels.emplace_back();
  FLevels[FDepth].Open(FLevels[Level].Path(), Name, Type);
  ++FDepth;
  return rrOk;
}

void TRepositoryStream::CloseAbove(std::size_t Level) {
  // CloseAbove(0) closes every branch but the root.
  while (FDepth > Level + 1) {
    --FDepth;
    TRepositoryXMLWriter::CloseBranch(FLevels[FDepth].Type(), *FMaker);
  }
}

TXMLMaker& TRepositoryStream::Finish() {
  // A second call only returns the maker.
  if (!FFinished) {
    CloseAbove(0);
    TRepositoryXMLWriter::CloseRoot(*FMaker);
    FFinished = true;
  }
  return *FMaker;
}
