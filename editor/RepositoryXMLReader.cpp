#include "editor/RepositoryXMLReader.h"

#include "editor/RepositoryValueFields.h"
#include "editor/RepositoryXMLWriter.h"
#include "editor/XMLMaker.h"
#include "ui/RegularFile.h"
#include "ui/Windows1250.h"

#include <QIODevice>
#include <QLocale>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <limits>

namespace {

// Character references to characters that XML does not allow (most control characters,
// U+FFFE, U+FFFF, lone surrogates) are what the writer uses to keep such characters; the
// scanner refuses them. Before scanning, each is replaced by the private-use character Escape
// followed by a marker of the character, and a real Escape is doubled; attribute values are
// mapped back after scanning.
constexpr char16_t Escape = 0xE000;

bool IsXmlIllegal(char32_t c) {
  if (c < 0x20) return c != 0x09 && c != 0x0A && c != 0x0D;
  return c == 0xFFFE || c == 0xFFFF || (c >= 0xD800 && c <= 0xDFFF);
}

char16_t MarkerOf(char32_t c) {
  if (c < 0x20) return static_cast<char16_t>(0xE100 + c);
  if (c == 0xFFFE) return 0xE120;
  if (c == 0xFFFF) return 0xE121;
  return static_cast<char16_t>(0xF000 + (c - 0xD800));
}

std::optional<char16_t> CharOfMarker(char16_t m) {
  if (m >= 0xE100 && m < 0xE120) return static_cast<char16_t>(m - 0xE100);
  if (m == 0xE120) return char16_t(0xFFFE);
  if (m == 0xE121) return char16_t(0xFFFF);
  if (m >= 0xF000 && m < 0xF800) return static_cast<char16_t>(0xD800 + (m - 0xF000));
  return std::nullopt;
}

// Parses a character reference "&#...;" or "&#x...;" at Pos; its code point and length.
bool ParseReference(QStringView Text, qsizetype Pos, char32_t& CodePoint, qsizetype& Length) {
  qsizetype i = Pos + 2;
  int base = 10;
  if (i < Text.size() && Text[i] == QLatin1Char('x')) {
    base = 16;
    ++i;
  }
  const qsizetype digitsStart = i;
  uint64_t value = 0;
  while (i < Text.size() && i - digitsStart < 9) {
    const char16_t c = Text[i].unicode();
    int d = -1;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    if (d < 0) break;
    value = value * base + d;
    ++i;
  }
  if (i == digitsStart || i >= Text.size() || Text[i] != QLatin1Char(';')) return false;
  CodePoint = static_cast<char32_t>(value);
  Length = i + 1 - Pos;
  return true;
}

QString EscapeIllegal(QStringView Text) {
  QString out;
  out.reserve(Text.size());
  for (qsizetype i = 0; i < Text.size(); ++i) {
    const char16_t c = Text[i].unicode();
    if (c == Escape) {
      out += QChar(Escape);
      out += QChar(Escape);
      continue;
    }
    if (c == '&' && i + 1 < Text.size() && Text[i + 1] == QLatin1Char('#')) {
      char32_t codePoint = 0;
      qsizetype length = 0;
      if (ParseReference(Text, i, codePoint, length) && (IsXmlIllegal(codePoint) || codePoint == Escape)) {
        out += QChar(Escape);
        out += QChar(codePoint == Escape ? Escape : MarkerOf(codePoint));
        i += length - 1;
        continue;
      }
      out += QChar(c);
      continue;
    }
    if (QChar::isHighSurrogate(c) && i + 1 < Text.size() && QChar::isLowSurrogate(Text[i + 1].unicode())) {
      out += Text[i];
      out += Text[++i];
      continue;
    }
    if (IsXmlIllegal(c)) {
      out += QChar(Escape);
      out += QChar(MarkerOf(c));
      continue;
    }
    out += QChar(c);
  }
  return out;
}

QString UnescapeIllegal(QStringView Value) {
  if (!Value.contains(QChar(Escape))) return Value.toString();
  QString out;
  out.reserve(Value.size());
  for (qsizetype i = 0; i < Value.size(); ++i) {
    if (Value[i].unicode() == Escape && i + 1 < Value.size()) {
      const char16_t next = Value[i + 1].unicode();
      if (next == Escape) {
        out += QChar(Escape);
        ++i;
        continue;
      }
      if (const auto c = CharOfMarker(next)) {
        out += QChar(*c);
        ++i;
        continue;
      }
    }
    out += Value[i];
  }
  return out;
}

// The encoding named by the XML declaration at the start of Bytes, lower-cased; empty when
// there is none. Bytes that begin with a UTF-8 byte-order mark give "utf-8" and lose it.
QByteArray DeclaredEncoding(QByteArrayView& Bytes) {
  if (Bytes.startsWith("\xEF\xBB\xBF")) {
    Bytes = Bytes.sliced(3);
    return "utf-8";
  }
  if (!Bytes.startsWith("<?xml")) return {};
  const qsizetype end = Bytes.indexOf("?>");
  const QByteArrayView declaration = Bytes.first(end < 0 ? Bytes.size() : end);
  const qsizetype at = declaration.indexOf("encoding");
  if (at < 0) return {};
  qsizetype i = at + 8;
  while (i < declaration.size() && (declaration[i] == ' ' || declaration[i] == '=')) ++i;
  if (i >= declaration.size() || (declaration[i] != '"' && declaration[i] != '\'')) return {};
  const char quote = declaration[i];
  const qsizetype close = declaration.indexOf(quote, i + 1);
  if (close <= i) return {};
  return declaration.sliced(i + 1, close - i - 1).toByteArray().toLower();
}

// How far ScannableAt looks beyond the byte it looks at.
constexpr qsizetype ScannableLookahead = 16;

// Whether the scanner can take bytes as they are: true for a file that declares Windows-1250
// (false) or UTF-8 (true) at its start; nothing for any other.
std::optional<bool> ScannableUtf8(QByteArrayView Bytes) {
  if (!Bytes.startsWith("<?xml")) return std::nullopt;
  const QByteArray encoding = DeclaredEncoding(Bytes);
  if (encoding == "utf-8") return true;
  if (encoding == "windows-1250") return false;
  return std::nullopt;
}

// The bytes that ScannableAt passes without looking further: most of a file.
constexpr auto OrdinaryBytes = [] {
  std::array<bool, 256> ordinary{};
  for (int b = 0x20; b < 0x100; ++b) ordinary[b] = b != '&' && b != 0xEF;
  ordinary[0x09] = ordinary[0x0A] = ordinary[0x0D] = true;
  return ordinary;
}();

// False when the byte at I of P[0, N) is a character that the scanner refuses (a control
// character, or a reference to one, or U+FFFE and U+FFFF), so that the bytes need rewriting
// before the scanner takes them. Looks at fewer than ScannableLookahead bytes from I on.
bool ScannableAt(const char* P, qsizetype I, qsizetype N, bool Utf8) {
  const auto b = static_cast<unsigned char>(P[I]);
  if (b < 0x20) return b == 0x09 || b == 0x0A || b == 0x0D;
  if (b == '&') {
    if (I + 1 < N && P[I + 1] == '#') {
      char32_t codePoint = 0;
      qsizetype length = 0;
      const QString reference = QString::fromLatin1(P + I, std::min<qsizetype>(N - I, ScannableLookahead));
      if (ParseReference(reference, 0, codePoint, length) && (IsXmlIllegal(codePoint) || codePoint == Escape))
        return false;
    }
    return true;
  }
  return !(Utf8 && b == 0xEF && I + 2 < N && static_cast<unsigned char>(P[I + 1]) == 0xBF &&
           (static_cast<unsigned char>(P[I + 2]) & 0xFE) == 0xBE);
}

static_assert(TRepositoryXMLReader::MaxAttributes == 2 + std::size(FontFields),
              "a font leaf has its name, its face name and its fields");

// Where the character C first stands in Text from From on; Size when nowhere.
qsizetype FindChar(const char* Text, qsizetype From, qsizetype Size, char C) {
  if (From >= Size) return Size;
  const void* at = std::memchr(Text + From, C, static_cast<std::size_t>(Size - From));
  return at == nullptr ? Size : static_cast<const char*>(at) - Text;
}

qsizetype FindChar(const char16_t* Text, qsizetype From, qsizetype Size, char C) {
  if (From >= Size) return Size;
  const qsizetype at = QStringView(Text + From, Size - From).indexOf(QLatin1Char(C));
  return at < 0 ? Size : From + at;
}

// The lines that end in Text[From, To) of Text[0, Size), counted as the scanner counts them:
// LF, CR LF and a lone CR end a line (a CR last in Text ends one).
template <typename TChar>
qsizetype LinesIn(const TChar* Text, qsizetype From, qsizetype To, qsizetype Size) {
  qsizetype lines = std::count(Text + From, Text + To, TChar('\n'));
  for (qsizetype k = FindChar(Text, From, To, '\r'); k < To; k = FindChar(Text, k + 1, To, '\r'))
    if (k + 1 == Size || Text[k + 1] != '\n') ++lines;
  return lines;
}

// One pass over a text before the scanner sees it, for the two kinds of markup that would
// cost the scanner time out of all proportion to the text: an element with more attributes
// than the format has (each attribute is compared with every earlier one) and an internal
// document type definition (its attribute defaults are looked at for every element). The
// pass follows the markup as far as the text is well-formed; where it is not, the scanner
// stops anyway. Works on the bytes of a file (UTF-8 or Windows-1250, where markup characters
// are single bytes) and on text alike.
//
// Text[0, Size) starts outside markup, on line FirstLine. When Whole is false, more text
// follows: the pass then stops at the start of markup that is not yet complete. Returns how
// far the text is checked (Size, or where the incomplete markup starts); Reason gets the
// reason for a refusal, with its line.
template <typename TChar>
qsizetype CheckMarkup(const TChar* Text, qsizetype Size, bool Whole, qsizetype FirstLine, QString& Reason) {
  // The longest markup start told apart below: "<![CDATA[" and "<!DOCTYPE".
  constexpr qsizetype LongestStart = 9;
  const auto startsWith = [Text, Size](qsizetype At, const char* Prefix) {
    for (qsizetype k = 0; Prefix[k] != 0; ++k)
      if (At + k >= Size || Text[At + k] != static_cast<TChar>(Prefix[k])) return false;
    return true;
  };
  const auto find = [Text, Size](qsizetype From, char C) { return FindChar(Text, From, Size, C); };
  // Just past the first End from From on; -1 when there is none.
  const auto after = [&](qsizetype From, const char* End) -> qsizetype {
    for (qsizetype at = find(From, End[0]); at < Size; at = find(at + 1, End[0]))
      if (startsWith(at, End)) return at + static_cast<qsizetype>(std::strlen(End));
    return -1;
  };
  const auto lineOf = [&](qsizetype At) { return FirstLine + LinesIn(Text, 0, At, Size); };
  const auto isQuote = [](TChar C) { return C == '"' || C == '\''; };
  for (qsizetype i = find(0, '<'); i < Size; i = find(i, '<')) {
    const qsizetype tag = i;
    if (!Whole && Size - tag < LongestStart) return tag;
    if (startsWith(i, "<!--")) {
      i = after(i + 4, "-->");
    } else if (startsWith(i, "<![CDATA[")) {
      i = after(i + 9, "]]>");
    } else if (startsWith(i, "<?")) {
      i = after(i + 2, "?>");
    } else if (startsWith(i, "<!DOCTYPE")) {
      // Quoted literals may hold anything; an internal part opens with '['.
      for (i += 9; i < Size && Text[i] != '>'; ++i) {
        if (isQuote(Text[i])) {
          i = find(i + 1, static_cast<char>(Text[i]));
        } else if (Text[i] == '[') {
          Reason = QStringLiteral("vnitřní definice typu dokumentu (řádek %1)").arg(lineOf(tag));
          return tag;
        }
      }
    } else if (startsWith(i, "</") || startsWith(i, "<!")) {
      i = find(i, '>');
    } else {
      // A start tag: one '=' outside the quoted values for each attribute.
      int attributes = 0;
      for (++i; i < Size && Text[i] != '>'; ++i) {
        if (isQuote(Text[i])) {
          i = find(i + 1, static_cast<char>(Text[i]));
        } else if (Text[i] == '=' && ++attributes > TRepositoryXMLReader::MaxAttributes) {
          Reason = QStringLiteral("prvek s více než %1 atributy (řádek %2)")
                       .arg(TRepositoryXMLReader::MaxAttributes)
                       .arg(lineOf(tag));
          return tag;
        }
      }
    }
    // Markup whose end is not in the text yet is looked at again with what follows.
    if (i < 0 || i >= Size) {
      if (!Whole) return tag;
      break;
    }
  }
  return Size;
}

// The bytes of a file as the scanner takes them, in blocks read from their source: a byte is
// given only once both checks passed it, the check that the scanner can take it as it is and
// the check of the markup around it. The bytes end where a check stops them. Read whole, a
// byte that needs rewriting anywhere sends a file to be decoded before its markup is looked
// at: after a refusal of the markup, the rest is still checked for such a byte.
//
// The source may throw (a file that cannot be read, or grows beyond its size limit) from
// within readData, that is from within the scanner's readNext, whose frames are not made to be
// unwound: the exception is kept here, the bytes end where the source failed, and
// RethrowFailure throws it again once the scan is over.
class TCheckedBytes : public QIODevice {
public:
  using TSource = std::function<qsizetype(char* Into, qsizetype Max)>;
  enum class TStop {
    None,
    Refused,
    NotAsIs,
    Failed // the source threw
  };

  TCheckedBytes(const TSource& Source, qsizetype Block) : FSource(Source), FBlock(Block) {
    open(QIODevice::ReadOnly);
  }
  TStop Stop() const { return FStop; }
  // The reason of a refusal, with its line.
  const QString& Reason() const { return FReason; }
  // Reads and checks the rest of the bytes without giving them, so that a stop anywhere in
  // them is known, and a byte that needs rewriting after a refusal.
  void CheckRest() {
    while (Pull()) FGiven = Checked();
  }
  // Throws what the source threw, if it threw.
  void RethrowFailure() const {
    if (FFailure) std::rethrow_exception(FFailure);
  }

  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override { return Ready() + QIODevice::bytesAvailable(); }
  bool atEnd() const override {
    return (FEnd || FStop != TStop::None) && Ready() == 0 && QIODevice::bytesAvailable() == 0;
  }

protected:
  qint64 readData(char* Data, qint64 Max) override {
    // The scanner gets as much as it asks for wherever the blocks end: where it meets bytes
    // that are no valid UTF-8 depends on the pieces it decodes.
    while (FStop == TStop::None && Ready() < Max && Pull()) {}
    const qsizetype given = std::min<qsizetype>(Ready(), Max);
    std::memcpy(Data, FHeld.constData() + FGiven, static_cast<std::size_t>(given));
    FGiven += given;
    return given;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

private:
  qsizetype Checked() const { return std::min(FMarkupAt, FBytesAt); }
  qsizetype Ready() const { return FStop == TStop::None ? Checked() - FGiven : 0; }

  // Reads one more block and checks what it can; false at the end of the bytes or at a stop.
  bool Pull() {
    if (FStop == TStop::Refused) return PullRefused();
    if (FEnd || FStop != TStop::None) return false;
    FHeld.remove(0, FGiven);
    FMarkupAt -= FGiven;
    FBytesAt -= FGiven;
    FGiven = 0;
    const qsizetype kept = FHeld.size();
    FHeld.resize(kept + FPull);
    const qsizetype got = FromSource(FHeld.data() + kept, FPull);
    FHeld.resize(kept + got);
    FEnd = got == 0;
    if (FFailure) return Stopped(TStop::Failed);
    const char* bytes = FHeld.constData();
    const qsizetype size = FHeld.size();
    if (!FUtf8) {
      // The XML declaration names the encoding once it is whole.
      if (!FEnd && (size < 5 || (FHeld.startsWith("<?xml") && !FHeld.contains("?>")))) return Unfinished();
      FUtf8 = ScannableUtf8(FHeld);
      if (!FUtf8) return Stopped(TStop::NotAsIs);
    }
    if (!CheckBytes()) return Stopped(TStop::NotAsIs);
    qsizetype checked =
        FMarkupAt + CheckMarkup(bytes + FMarkupAt, size - FMarkupAt, FEnd, FMarkupLine, FReason);
    if (!FReason.isEmpty()) return Stopped(TStop::Refused);
    // A CR last in what was read may start a CR LF.
    if (!FEnd && checked == size && checked > FMarkupAt && bytes[checked - 1] == '\r') --checked;
    if (checked == FMarkupAt) return Unfinished();
    FMarkupLine += LinesIn(bytes, FMarkupAt, checked, size);
    FMarkupAt = checked;
    FPull = FBlock;
    return !FEnd;
  }
  // After a refusal of the markup: reads one more block and checks only that the scanner can
  // take its bytes as they are; nothing more is given. False at the end of the bytes or at a
  // byte that needs rewriting.
  bool PullRefused() {
    if (FEnd) return false;
    FHeld.remove(0, FBytesAt);
    FBytesAt = 0;
    FGiven = FMarkupAt = 0;
    const qsizetype kept = FHeld.size();
    FHeld.resize(kept + FBlock);
    const qsizetype got = FromSource(FHeld.data() + kept, FBlock);
    FHeld.resize(kept + got);
    FEnd = got == 0;
    if (FFailure) return Stopped(TStop::Failed);
    if (!CheckBytes()) return Stopped(TStop::NotAsIs);
    return !FEnd;
  }
  // Checks each byte up to the end of what was read, or to the look-ahead before it while
  // more follows; false at a byte that needs rewriting.
  bool CheckBytes() {
    const char* bytes = FHeld.constData();
    const qsizetype size = FHeld.size();
    for (const qsizetype to = FEnd ? size : size - ScannableLookahead; FBytesAt < to; ++FBytesAt)
      if (!OrdinaryBytes[static_cast<unsigned char>(bytes[FBytesAt])] &&
          !ScannableAt(bytes, FBytesAt, size, *FUtf8))
        return false;
    return true;
  }
  // Markup that the bytes read so far leave unfinished is checked again from its start with
  // the next block: each next block is twice as large, so that markup over many blocks
  // (a long value) costs its checks a few times over, not once per block.
  bool Unfinished() {
    FPull *= 2;
    return !FEnd;
  }
  bool Stopped(TStop Stop) {
    FStop = Stop;
    return false;
  }
  // Up to Max bytes of the source into Into; 0 at their end, or when the source threw, which
  // is kept in FFailure.
  qsizetype FromSource(char* Into, qsizetype Max) {
    try {
      return FSource(Into, Max);
    } catch (...) {
      FFailure = std::current_exception();
      return 0;
    }
  }

  const TSource& FSource;
  const qsizetype FBlock;
  qsizetype FPull = FBlock; // how many bytes the next read asks for
  // FHeld holds the bytes read and not yet dropped, with three cursors into it that always
  // stand in this order:
  //   FGiven <= min(FMarkupAt, FBytesAt) <= FHeld.size()
  // The scanner has had FHeld[0, FGiven); the markup is checked up to FMarkupAt, which stands
  // outside markup (at the start of markup not yet whole) on line FMarkupLine; each byte is
  // checked up to FBytesAt, which stays ScannableLookahead bytes short of the end of what was
  // read until the source ends, so that a character cut by the end of a read is looked at
  // whole with the next one. So only what both checks passed is ever given. Pull drops the
  // bytes given and moves the three cursors back by as many. After a refusal nothing more is
  // given: FGiven and FMarkupAt stay 0 and FBytesAt alone moves on.
  QByteArray FHeld;
  qsizetype FGiven = 0;
  qsizetype FMarkupAt = 0;
  qsizetype FMarkupLine = 1;
  qsizetype FBytesAt = 0;
  std::optional<bool> FUtf8; // known once the declaration is whole
  bool FEnd = false;
  TStop FStop = TStop::None;
  QString FReason;
  std::exception_ptr FFailure;
};

// The scanner's kind of error in the program's words: the scanner's own text is English, or
// Czech only where Qt's translation has it.
QString ScannerErrorText(QXmlStreamReader::Error Kind) {
  switch (Kind) {
    case QXmlStreamReader::PrematureEndOfDocumentError: return QStringLiteral("text předčasně končí");
    case QXmlStreamReader::UnexpectedElementError: return QStringLiteral("neočekávaný prvek");
    case QXmlStreamReader::NotWellFormedError:
    default: return QStringLiteral("text není správně utvořené XML");
  }
}

} // namespace

int TRepositoryXMLReader::ElementType(QStringView Name) {
  // Element names are short and ASCII: lower-case them into a small buffer and compare.
  constexpr qsizetype Longest = 11; // "paramobject"
  if (Name.isEmpty() || Name.size() > Longest) return ekUnknown;
  char lower[Longest + 1];
  for (qsizetype i = 0; i < Name.size(); ++i) {
    const char16_t c = Name[i].unicode();
    if (c >= 'A' && c <= 'Z')
      lower[i] = static_cast<char>(c - 'A' + 'a');
    else if (c >= 'a' && c <= 'z')
      lower[i] = static_cast<char>(c);
    else
      return ekUnknown;
  }
  const QLatin1StringView name(lower, Name.size());
  if (name == QLatin1StringView("repository")) return ekRoot;
  for (int t = 0; t < RepositoryTypeCount; ++t)
    if (name == TRepositoryItem::ElementLatin1(t)) return t;
  return ekUnknown;
}

TRepositoryXMLReader::TRepositoryXMLReader(TRepository& Store) : FStore(Store) {}

bool TRepositoryXMLReader::Read(QStringView Text, QString* Error) {
  FEscaped = true;
  const QString escaped = EscapeIllegal(Text);
  QString reason;
  CheckMarkup(QStringView(escaped).utf16(), escaped.size(), true, 1, reason);
  if (Refused(reason, Error)) return false;
  QXmlStreamReader xml(escaped);
  return Scan(xml, Error);
}

bool TRepositoryXMLReader::Refused(const QString& Reason, QString* Error) {
  if (Reason.isEmpty()) return false;
  if (Error != nullptr) *Error = Reason;
  return true;
}

bool TRepositoryXMLReader::ReadBytes(const QByteArray& Bytes, QString* Error, qsizetype Block) {
  qsizetype at = 0;
  const auto source = [&Bytes, &at](char* Into, qsizetype Max) {
    const qsizetype got = std::min(Max, Bytes.size() - at);
    std::memcpy(Into, Bytes.constData() + at, static_cast<std::size_t>(got));
    at += got;
    return got;
  };
  if (const auto read = ReadBlocks(source, Block, Error)) return *read;
  return ReadDecoded(Bytes, Error);
}

bool TRepositoryXMLReader::ReadFile(const QString& FileName, QString* Error, qint64 MaxSize) {
  ui::TRegularFile file(FileName, MaxSize);
  const auto source = [&file](char* Into, qsizetype Max) { return file.Read(Into, Max); };
  if (const auto read = ReadBlocks(source, ReadBlock, Error)) return *read;
  return ReadDecoded(file.ReadAll(), Error);
}

bool TRepositoryXMLReader::ReadDecoded(const QByteArray& Bytes, QString* Error) {
  QString text;
  QString error;
  if (!DecodeFile(Bytes, text, error)) {
    if (Error != nullptr) *Error = error;
    return false;
  }
  return Read(text, Error);
}

std::optional<bool> TRepositoryXMLReader::ReadBlocks(const TByteSource& Source, qsizetype Block,
                                                     QString* Error) {
  FEscaped = false;
  TCheckedBytes bytes(Source, Block);
  QXmlStreamReader xml(&bytes);
  BeginScan(xml);
  ScanTokens(xml);
  // Bytes that a check stops count wherever they stand, as if the checks had read all bytes
  // before the scan: a scan that failed first still reads the rest, and so does a refusal,
  // which a byte that needs rewriting after it overrules.
  if (!FError.isEmpty() || xml.hasError() || bytes.Stop() == TCheckedBytes::TStop::Refused) bytes.CheckRest();
  switch (bytes.Stop()) {
    case TCheckedBytes::TStop::Failed:
      FLists.clear();
      FTree = TRepositoryList();
      bytes.RethrowFailure();
      return false;
    case TCheckedBytes::TStop::NotAsIs: return std::nullopt;
    case TCheckedBytes::TStop::Refused:
      FLists.clear();
      FTree = TRepositoryList();
      Refused(bytes.Reason(), Error);
      return false;
    case TCheckedBytes::TStop::None: break;
  }
  return EndScan(xml, Error);
}

bool TRepositoryXMLReader::Scan(QXmlStreamReader& Xml, QString* Error) {
  BeginScan(Xml);
  ScanTokens(Xml);
  return EndScan(Xml, Error);
}

void TRepositoryXMLReader::BeginScan(QXmlStreamReader& Xml) {
  FTree = TRepositoryList();
  FInRoot = false;
  FLists.assign(1, &FTree);
  FError.clear();
  Xml.setNamespaceProcessing(false);
}

void TRepositoryXMLReader::ScanTokens(QXmlStreamReader& Xml) {
  int depth = 0;
  while (!Xml.atEnd() && FError.isEmpty()) {
    switch (Xml.readNext()) {
      case QXmlStreamReader::StartElement:
        if (++depth > MaxDepth) {
          FError = QStringLiteral("prvky vnořené hlouběji než do %1 úrovní").arg(MaxDepth);
          break;
        }
        StartElement(Xml);
        break;
      case QXmlStreamReader::EndElement:
        --depth;
        EndElement(Xml);
        break;
      default: break;
    }
  }
}

bool TRepositoryXMLReader::EndScan(QXmlStreamReader& Xml, QString* Error) {
  if (FError.isEmpty() && Xml.hasError()) FError = ScannerErrorText(Xml.error());
  FLists.clear();
  if (!FError.isEmpty()) {
    if (Error != nullptr)
      *Error = QStringLiteral("%1 (řádek %2, sloupec %3)")
                   .arg(FError)
                   .arg(Xml.lineNumber())
                   .arg(Xml.columnNumber());
    FTree = TRepositoryList();
    return false;
  }
  FStore.AddTree(std::move(FTree));
  FTree = TRepositoryList();
  return true;
}

QString TRepositoryXMLReader::Value(const QXmlStreamAttributes& Attributes, const char* Name) const {
  const QStringView value = Attributes.value(QLatin1StringView(Name));
  return FEscaped ? UnescapeIllegal(value) : value.toString();
}

TSharedText TRepositoryXMLReader::Shared(QStringView Text) {
  if (FEscaped && Text.contains(QChar(Escape))) return FStore.Texts().Share(UnescapeIllegal(Text));
  return FStore.Texts().Share(Text);
}

void TRepositoryXMLReader::StartElement(const QXmlStreamReader& Xml) {
  const int type = ElementType(Xml.name());
  if (type == ekRoot) {
    FInRoot = true;
    return;
  }
  if (type == ekUnknown || !FInRoot) return;
  if (IsBranchType(type))
    StartBranch(static_cast<TRepositoryType>(type), Xml.attributes());
  else
    AddLeaf(static_cast<TRepositoryType>(type), Xml.attributes());
}

void TRepositoryXMLReader::EndElement(const QXmlStreamReader& Xml) {
  const int type = ElementType(Xml.name());
  if (type == ekRoot) {
    FInRoot = false;
    return;
  }
  // The root list at the bottom of the stack stays.
  if (type != ekUnknown && FInRoot && IsBranchType(type) && FLists.size() > 1) FLists.pop_back();
}

void TRepositoryXMLReader::StartBranch(TRepositoryType Type, const QXmlStreamAttributes& Attrs) {
  // A branch is named by the attribute whose name sorts first (the writer writes only
  // "name"), or has an empty name.
  QStringView named;
  if (!Attrs.isEmpty()) {
    qsizetype first = 0;
    for (qsizetype i = 1; i < Attrs.size(); ++i)
      if (Attrs[i].qualifiedName() < Attrs[first].qualifiedName()) first = i;
    named = Attrs[first].value();
  }
  const TSharedText name = Shared(named);
  TRepositoryList* list = FLists.back();
  if (list == nullptr || name.Text().contains(QLatin1Char('.'))) {
    // A name holding '.' would be read back as a path through other branches: such a branch
    // is dropped with everything under it.
    FLists.push_back(nullptr);
    return;
  }
  if (list == &FTree && name.Text().isEmpty()) {
    // A nameless branch at the top has no path of its own: it is not kept, and what it holds
    // goes to the top.
    FLists.push_back(list);
    return;
  }
  // A second branch of a name that is taken fills the first item of that name, when that is
  // a branch; under a leaf nothing can be stored.
  TRepositoryItem* item = list->FindShared(name);
  if (item == nullptr)
    item = &list->Append(std::make_unique<TRepositoryItem>(name, Type, TRepositoryValue{}));
  FLists.push_back(item->Children());
}

int TRepositoryXMLReader::Number(const QXmlStreamAttributes& Xml, const char* Attribute, bool Nearest) {
  const QStringView text = Xml.value(QLatin1StringView(Attribute));
  bool ok = false;
  const int value = text.toInt(&ok, 10);
  if (ok) return value;
  if (Nearest) {
    // As one at the limit would: whoever reads the key holds it to the key's own limits.
    const QStringView number = text.trimmed();
    const bool negative = number.startsWith(u'-');
    const QStringView digits = negative || number.startsWith(u'+') ? number.mid(1) : number;
    if (!digits.isEmpty() &&
        std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
      return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
  }
  if (FError.isEmpty())
    FError = QStringLiteral("\"%1\" není celé číslo (%2 \"%3\")")
                 .arg(Value(Xml, Attribute), QString::fromLatin1(Attribute), Value(Xml, "name"));
  return value;
}

void TRepositoryXMLReader::AddLeaf(TRepositoryType Type, const QXmlStreamAttributes& Xml) {
  auto readFields = [&](auto Value, const auto& Fields) {
    for (const auto& field : Fields) Value.*field.Member = Number(Xml, field.Attribute);
    return Value;
  };
  TRepositoryValue value;
  switch (Type) {
    case rtString: value = Shared(Xml.value(QLatin1StringView("value"))).Text(); break;
    case rtMemo: value = ConvertControlChars(Value(Xml, "value"), true); break;
    case rtInteger: {
      const QStringView name = Xml.value(QLatin1StringView("name"));
      const bool nearest = FLists.back() == &FTree &&
                           std::find(NearestKeys.begin(), NearestKeys.end(), name) != NearestKeys.end();
      value = Number(Xml, "value", nearest);
      break;
    }
    case rtBoolean:
      value =
          Xml.value(QLatin1StringView("value")).compare(QLatin1StringView("true"), Qt::CaseInsensitive) == 0;
      break;
    case rtDateTime: {
      const auto parsed = ParseDateTime(Value(Xml, "value"));
      if (!parsed) return; // the reader's default stands
      value = *parsed;
      break;
    }
    case rtFont: {
      TFontValue font;
      font.Name = Value(Xml, "fontname");
      value = readFields(font, FontFields);
      break;
    }
    case rtBrush: value = readFields(TBrushValue{}, BrushFields); break;
    case rtPen: value = readFields(TPenValue{}, PenFields); break;
    default: return;
  }
  TRepositoryList* list = FLists.back();
  if (list == nullptr) return;
  const TSharedText name = Shared(Xml.value(QLatin1StringView("name")));
  // A leaf needs a name at the top, and a name without '.' anywhere.
  if ((list == &FTree && name.Text().isEmpty()) || name.Text().contains(QLatin1Char('.'))) return;
  if (list->FindShared(name) != nullptr) return; // the first value stays
  list->Append(std::make_unique<TRepositoryItem>(name, Type, std::move(value)));
}

bool TRepositoryXMLReader::DecodeFile(const QByteArray& Bytes, QString& Text, QString& Error) {
  QByteArrayView bytes(Bytes);
  const QByteArray encoding = DeclaredEncoding(bytes);
  if (encoding == "windows-1250" || encoding == "cp1250" || encoding == "x-cp1250") {
    Text = Windows1250::Decode(bytes);
    return true;
  }
  if (encoding.isEmpty() || encoding == "utf-8" || encoding == "utf8" || encoding == "us-ascii") {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    Text = decoder.decode(bytes);
    if (decoder.hasError()) {
      Error = QStringLiteral("text není platné UTF-8");
      return false;
    }
    return true;
  }
  Error = QStringLiteral("nepodporované kódování \"%1\"").arg(QString::fromLatin1(encoding));
  return false;
}

std::optional<QDateTime> TRepositoryXMLReader::ParseDateTime(const QString& Text) {
  const QString text = Text.trimmed();
  if (text.isEmpty()) return std::nullopt;
  const QLocale c = QLocale::c();
  QDateTime value = c.toDateTime(text, TRepositoryXMLWriter::DateTimeFormat);
  if (value.isValid()) return value;
  value = c.toDateTime(text, QStringLiteral("d.M.yyyy H:mm"));
  if (value.isValid()) return value;
  if (const QDate date = c.toDate(text, QStringLiteral("d.M.yyyy")); date.isValid())
    return QDateTime(date, QTime(0, 0));
  for (const char* format : {"H:mm:ss", "H:mm"}) {
    // A time alone is a time of day on the day the date-time count starts from.
    if (const QTime time = c.toTime(text, QString::fromLatin1(format)); time.isValid())
      return QDateTime(QDate(1899, 12, 30), time);
  }
  for (Qt::DateFormat format : {Qt::ISODateWithMs, Qt::ISODate}) {
    value = QDateTime::fromString(text, format);
    if (value.isValid()) return value.timeSpec() == Qt::LocalTime ? value : value.toLocalTime();
  }
  const QLocale system = QLocale::system();
  for (QLocale::FormatType format : {QLocale::ShortFormat, QLocale::LongFormat}) {
    value = system.toDateTime(text, format);
    if (value.isValid()) return value;
  }
  for (QLocale::FormatType format : {QLocale::ShortFormat, QLocale::LongFormat}) {
    if (const QDate date = system.toDate(text, format); date.isValid()) return QDateTime(date, QTime(0, 0));
  }
  return std::nullopt;
}
