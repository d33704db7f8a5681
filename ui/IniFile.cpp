/*
 * The constructor parses the text into sections, each an ordered vector of entries with a hash
 * from case-folded key to position, while sectionIndex maps case-folded section names to positions
 * in sections. Reads go through findSection and findValue and never add anything. Writes go
 * through sectionFor, which appends a missing section at the end. EraseSection and UpdateFile keep
 * both the vector order and the index positions in step.
 */
#include "ui/IniFile.h"

#include "ui/Exception.h"
#include "ui/RegularFile.h"
#include "ui/WholeFile.h"

#include <QFileInfo>
#include <QStringList>

namespace {

// Names compare without regard to case: the index holds them case-folded.
QString nameKey(const QString& Name) { return Name.toCaseFolded(); }

} // namespace

TIniFile::TIniFile(const QString& FileName) : fileName(FileName) {
  // A missing file (or a link to nothing) is a first start, not a fault.
  if (!QFileInfo::exists(fileName)) return;
  QByteArray bytes;
  try {
    // On failure the ini stays empty and loadError is set, which later makes UpdateFile refuse to
    // write.
    bytes = ui::ReadRegularFile(fileName, MaxIniFileSize);
  } catch (const ui::Exception& e) {
    loadError = e.Message();
    return;
  }
  const QString text = QString::fromUtf8(bytes);
  TSection* current = nullptr;
  // Splitting on '\n' and then chopping one '\r' reads both LF and CRLF files.
  for (QString line : text.split(QLatin1Char('\n'))) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';'))) continue;
    if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
      // "[ Name ]" gives "Name"; a repeated header reopens the earlier section through sectionFor,
      // so their keys merge there.
      current = &sectionFor(trimmed.mid(1, trimmed.size() - 2).trimmed());
      continue;
    }
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // Lines with no '=' or with '=' in the first column are skipped, and so is any key line before
    // the first section header.
    if (eq <= 0 || current == nullptr) continue;
    const QString key = line.left(eq).trimmed();
    // The first occurrence wins, as with profile files.
    if (current->index.contains(nameKey(key))) continue;
    // The position is taken before push_back, so it is the index of the entry pushed next.
    current->index.insert(nameKey(key), current->entries.size());
    current->entries.push_back({key, line.mid(eq + 1).trimmed()});
  }
}

const TIniFile::TSection* TIniFile::findSection(const QString& Section) const {
  const auto at = sectionIndex.constFind(nameKey(Section));
  // The pointer stays valid only until sectionFor appends a section and the vector reallocates.
  return at == sectionIndex.cend() ? nullptr : &sections[*at];
}

TIniFile::TSection& TIniFile::sectionFor(const QString& Section) {
  const auto at = sectionIndex.constFind(nameKey(Section));
  if (at != sectionIndex.cend()) return sections[*at];
  sectionIndex.insert(nameKey(Section), sections.size());
  sections.push_back({Section, {}, {}});
  return sections.back();
}

const QString* TIniFile::findValue(const QString& Section, const QString& Key) const {
  const TSection* s = findSection(Section);
  if (s == nullptr) return nullptr;
  const auto at = s->index.constFind(nameKey(Key));
  return at == s->index.cend() ? nullptr : &s->entries[*at].value;
}

QString TIniFile::ReadString(const QString& Section, const QString& Key, const QString& Default) const {
  const QString* v = findValue(Section, Key);
  return v ? *v : Default;
}

int TIniFile::ReadInteger(const QString& Section, const QString& Key, int Default) const {
  const QString* v = findValue(Section, Key);
  if (v == nullptr) return Default;
  bool ok = false;
  // " 12 " gives 12; "0x1" or "1.5" fail and give Default.
  const int n = v->trimmed().toInt(&ok, 10);
  return ok ? n : Default;
}

bool TIniFile::ReadBool(const QString& Section, const QString& Key, bool Default) const {
  // Default maps to 1 or 0 so that an unparsable value returns Default unchanged; "2" reads as
  // true.
  return ReadInteger(Section, Key, Default ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString& Section, const QString& Key, const QString& Value) {
  TSection& s = sectionFor(Section);
  const auto at = s.index.constFind(nameKey(Key));
  if (at != s.index.cend()) {
    // An existing key keeps its first spelling and its place in the file; only the value changes.
    s.entries[*at].value = Value;
    return;
  }
  s.index.insert(nameKey(Key), s.entries.size());
  s.entries.push_back({Key, Value});
}

void TIniFile::WriteInteger(const QString& Section, const QString& Key, int Value) {
  WriteString(Section, Key, QString::number(Value));
}

void TIniFile::WriteBool(const QString& Section, const QString& Key, bool Value) {
  WriteString(Section, Key, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::SectionExists(const QString& Section) const { return findSection(Section) != nullptr; }

void TIniFile::EraseSection(const QString& Section) {
  const auto at = sectionIndex.constFind(nameKey(Section));
  if (at == sectionIndex.cend()) return;
  const std::size_t erased = *at;
  sections.erase(sections.begin() + static_cast<std::ptrdiff_t>(erased));
  sectionIndex.erase(at);
  // Positions after the erased one shift down by one; erasing position 1 of 3 turns index 2 into
  // 1.
  for (std::size_t& i : sectionIndex)
    if (i > erased) --i;
}

bool TIniFile::UpdateFile(QString* Reason) const {
  // A file that was not read is no settings file of ours: it stays as it is.
  if (!loadError.isEmpty()) {
    if (Reason) *Reason = loadError;
    return false;
  }
  QString text;
  for (const TSection& s : sections) {
    // Names are written as first spelled, and a blank line follows each section.
    text += QLatin1Char('[') + s.name + QStringLiteral("]\r\n");
    for (const TEntry& e : s.entries) text += e.key + QLatin1Char('=') + e.value + QStringLiteral("\r\n");
    text += QStringLiteral("\r\n");
  }
  try {
    ui::WriteWholeFile(fileName, text.toUtf8());
  } catch (const ui::Exception& e) {
    if (Reason) *Reason = e.Message();
    return false;
  }
  return true;
}
