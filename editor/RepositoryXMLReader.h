#pragma once
// Reads the XML form of a store: the start, empty and end tags of the root element
// "repository" rebuild the tree through TRepository::AddItem. A text is read whole before
// anything is added, so a text that cannot be read adds nothing.

#include "editor/Repository.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QXmlStreamReader;
class QXmlStreamAttributes;

// What an element name stands for: the root element, a name the reader ignores, or else the
// type code of an item (0 and up).
enum TElementKind : int {
  ekRoot = -1,
  ekUnknown = -2,
};

class TRepositoryXMLReader {
public:
  // Elements may nest this deep, the root element included.
  static constexpr int MaxDepth = 64;
  // The most attributes an element may have: those of a font, the richest leaf. A text with
  // a crowded element is refused before it is scanned.
  static constexpr int MaxAttributes = 8;
  // The integer keys at the top of a tree whose value may be a whole decimal number beyond the
  // integer range: it reads as the nearest integer, and the schema's reader holds each of these
  // keys to its own limits and names it (ReadSchemaDesktop, ReadViewOrigin). Anywhere else such
  // a number is refused, as any value that is no integer is.
  static constexpr std::array<QLatin1StringView, 6> NearestKeys = {
      QLatin1StringView("DesktopWPag"), QLatin1StringView("DesktopHPag"), QLatin1StringView("DesktopWPix"),
      QLatin1StringView("DesktopHPix"), QLatin1StringView("ViewOriginX"), QLatin1StringView("ViewOriginY")};

  explicit TRepositoryXMLReader(TRepository& Store);

  // Reads an XML text and adds its items to the store. On failure nothing is added and
  // Error (when given) receives the reason with its line and column.
  bool Read(QStringView Text, QString* Error = nullptr);
  // How many bytes of a file are read, checked and scanned at a time.
  static constexpr qsizetype ReadBlock = 64 * 1024;

  // The same for the bytes of a file, in the encoding its XML declaration names (see
  // DecodeFile). A file as the writer writes it is scanned straight from its bytes, Block
  // bytes at a time as ReadFile reads them.
  bool ReadBytes(const QByteArray& Bytes, QString* Error = nullptr, qsizetype Block = ReadBlock);
  // The same for a file. A file as the writer writes it is read, checked and scanned a block
  // at a time, so that its bytes are never held whole; any other is read whole and rewritten
  // first, and MaxSize holds each of the two reads alone. Throws ui::Exception when the file
  // cannot be opened or read, or is larger than MaxSize bytes (ui::TRegularFile).
  bool ReadFile(const QString& FileName, QString* Error = nullptr, qint64 MaxSize = MaxSchemaFileSize);

  // Turns the bytes of a file into text after the encoding that its XML declaration names
  // (Windows-1250 or UTF-8; UTF-8 when none is named). False with a reason when the
  // encoding is unknown or the bytes are not valid in it.
  static bool DecodeFile(const QByteArray& Bytes, QString& Text, QString& Error);

  // A date-time value in the written form "d.M.yyyy H:mm:ss", in ISO 8601 or in the
  // machine's locale form; nothing when it is none of them.
  static std::optional<QDateTime> ParseDateTime(const QString& Text);

  // Type code of an element name, compared without regard to case, or a TElementKind.
  static int ElementType(QStringView Name);

private:
  // True when Reason (the refusal of a text before scanning) is not empty; Error then gets it.
  static bool Refused(const QString& Reason, QString* Error);
  // Where ReadBlocks takes bytes from: up to Max bytes into Into, 0 at their end.
  using TByteSource = std::function<qsizetype(char* Into, qsizetype Max)>;
  // Reads bytes that the scanner can take as they are, Block at a time: each block is checked
  // as Read checks a text, and the scanner takes what the checks passed. The result of the
  // read, or nothing when the bytes turn out to need rewriting (ReadDecoded) first.
  std::optional<bool> ReadBlocks(const TByteSource& Source, qsizetype Block, QString* Error);
  // Decodes and rewrites the bytes of a file whole, and reads the text.
  bool ReadDecoded(const QByteArray& Bytes, QString* Error);
  // Scans the whole document into FTree; true when it was read to its end without an error.
  bool Scan(QXmlStreamReader& Xml, QString* Error);
  // The parts of a scan: BeginScan starts an empty tree; ScanTokens scans to the end of the
  // document or to the first error; EndScan hands the tree to the store when the document
  // was read to its end without an error, and gives the reason otherwise.
  void BeginScan(QXmlStreamReader& Xml);
  void ScanTokens(QXmlStreamReader& Xml);
  bool EndScan(QXmlStreamReader& Xml, QString* Error);
  void StartElement(const QXmlStreamReader& Xml);
  void EndElement(const QXmlStreamReader& Xml);
  void StartBranch(TRepositoryType Type, const QXmlStreamAttributes& Attributes);
  void AddLeaf(TRepositoryType Type, const QXmlStreamAttributes& Attributes);
  QString Value(const QXmlStreamAttributes& Attributes, const char* Name) const;
  // A name or string value as the tree keeps it: a text of the store's, so that the names
  // and values that come again and again ("Name", "DataType", "INTEGER", ...) are held once.
  TSharedText Shared(QStringView Text);
  // The attribute's integer; a value that is no integer sets FError. Nearest: a whole decimal
  // number beyond the integer range reads as the nearest integer instead.
  int Number(const QXmlStreamAttributes& Attributes, const char* Attribute, bool Nearest = false);

  TRepository& FStore;
  // The tree read so far; handed to the store only when the whole text was read.
  TRepositoryList FTree;
  bool FInRoot = false; // inside the root element
  // The child list each open branch fills: the list of the branch of that name (the first
  // one, when a name comes twice), the root list for a branch whose path stays empty, or
  // null inside a branch whose items cannot be stored.
  std::vector<TRepositoryList*> FLists;
  // The text was rewritten before scanning, so that values must be mapped back.
  bool FEscaped = false;
  QString FError; // first unreadable value
};
