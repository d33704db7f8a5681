// Files the reader must refuse whole, with the error each gives, and files it reads in part
// as it always has.

#include "editor/Repository.h"
#include "editor/RepositoryXMLReader.h"
#include "StoreErrors.h"
#include "tests/support/WatchedFifo.h"
#include "ui/Exception.h"
#include "tests/support/SchemaTexts.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

using testsupport::SaveToText;

namespace {

const QByteArray Header = "<?xml version=\"1.0\" encoding=\"windows-1250\" standalone=\"yes\"?>\r\n";

QByteArray Nested(int Depth) {
  QByteArray text = Header + "<repository>";
  for (int i = 0; i < Depth; ++i) text += "<list name=\"L\">";
  for (int i = 0; i < Depth; ++i) text += "</list>";
  return text + "</repository>";
}

// A string element, left open, of Count attributes besides its name.
QByteArray StringOfAttributes(int Count) {
  QByteArray element = "<string name=\"S\"";
  for (int i = 0; i < Count; ++i) element += " a" + QByteArray::number(i) + "='1'";
  return element;
}

QByteArray FixtureBytes() {
  QFile file(REPOSITORY_FIXTURES "/example.xml");
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class RepositoryBadFile : public ::testing::Test {
protected:
  QString Write(const QByteArray& Bytes) {
    const QString name = dir.filePath(QString("f%1.xml").arg(++count));
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Bytes);
    return name;
  }
  QTemporaryDir dir;
  int count = 0;
};

} // namespace

TEST_F(RepositoryBadFile, RefusedWholeWithTheirError) {
  const QByteArray example = FixtureBytes();
  ASSERT_FALSE(example.isEmpty());
  struct Case {
    const char* what;
    QByteArray bytes;
    int number;
    bool badAsText = true;      // also unreadable as clipboard text
    const char* Text = nullptr; // the program's own words in the error, where it has them
  } cases[] = {
      {"not XML", "Dear colleague, the schema is attached.", reMalformedFile},
      {"truncated", example.left(example.size() / 2), reMalformedFile},
      {"truncated after a whole line", example.left(example.indexOf("</note>")), reMalformedFile},
      {"0-byte file", "", reMalformedFile},
      {"10,000 nested elements", Nested(10000), reMalformedFile},
      {"65 levels", Nested(64), reMalformedFile, true, "prvky vnořené hlouběji než do 64 úrovní (řádek "},
      {"bad integer", Header + "<repository><integer name=\"I\" value=\"12x\"/></repository>",
       reMalformedFile, true, "\"12x\" není celé číslo (value \"I\") (řádek 2, sloupec "},
      {"integer without its value", Header + "<repository><integer name=\"I\"/></repository>",
       reMalformedFile},
      {"pen without its width",
       Header + "<repository><pen name=\"P\" color=\"0\" style=\"0\" mode=\"4\"/></repository>",
       reMalformedFile},
      {"integer beyond the range with text after it",
       Header + "<repository><integer name=\"I\" value=\"2147483648x\"/></repository>", reMalformedFile},
      {"a sign alone", Header + "<repository><integer name=\"I\" value=\"-\"/></repository>",
       reMalformedFile},
      {"unknown encoding", "<?xml version=\"1.0\" encoding=\"koi8-r\"?><repository></repository>",
       reMalformedFile, false, "nepodporované kódování \"koi8-r\""},
      {"declared UTF-8 but Windows-1250 bytes",
       "<?xml version=\"1.0\" encoding=\"utf-8\"?><repository><string name=\"S\" value=\"\xF8\"/>"
       "</repository>",
       reMalformedFile, false},
      {"text after the root", Header + "<repository></repository><repository>", reMalformedFile},
      {"bad reference", Header + "<repository><string name=\"S\" value=\"&#xZZ;\"/></repository>",
       reMalformedFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TRepository store;
    store.WriteString("Before", "kept");
    EXPECT_STORE_ERROR(store.LoadFromFile(Write(c.bytes)), c.number);
    if (c.Text) {
      const auto e = StoreError([&] { store.LoadFromFile(Write(c.bytes)); });
      ASSERT_TRUE(e);
      EXPECT_TRUE(e->Message().contains(QString::fromUtf8(c.Text))) << e->Message().toStdString();
    }
    EXPECT_EQ(store.Root().Count(), 1); // nothing partly loaded
    // The clipboard stays silent and adds nothing.
    TRepository pasted;
    EXPECT_NO_THROW(pasted.LoadFromText(QString::fromLatin1(c.bytes)));
    if (c.badAsText) {
      EXPECT_EQ(pasted.Root().Count(), 0);
    }
  }
  TRepository deepest;
  deepest.LoadFromFile(Write(Nested(63))); // 64 levels with the root
  EXPECT_EQ(deepest.Root().Count(), 1);
}

TEST_F(RepositoryBadFile, UnopenableFiles) {
  TRepository store;
  // A file whose reading fails once it is open (this process's memory at address 0) is
  // refused with the system's reason, and the store stays as it was.
  store.WriteString("Before", "kept");
  const auto unreadable = StoreError([&] { store.LoadFromFile("/proc/self/mem"); });
  ASSERT_TRUE(unreadable);
  EXPECT_EQ(unreadable->ErrorCode(), reCannotOpenFile);
  EXPECT_TRUE(unreadable->Message().contains(QString::fromUtf8("nelze přečíst")))
      << unreadable->Message().toStdString();
  EXPECT_EQ(store.Root().Count(), 1);
  EXPECT_STORE_ERROR(store.LoadFromFile(dir.filePath("missing.xml")), reCannotOpenFile);
  EXPECT_STORE_ERROR(store.LoadFromFile(dir.path()), reCannotOpenFile);
  const auto e = StoreError([&] { store.LoadFromFile(dir.filePath("missing.xml")); });
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->Message().contains("missing.xml"));
  EXPECT_TRUE(e->Message().contains(QString::fromUtf8("Adresář nebo soubor neexistuje")))
      << e->Message().toStdString();
}

// What is no regular file, or is far larger than any schema, is refused before a byte of it is
// read: a pipe would wait for its writer for good, a device would be read without end.
TEST_F(RepositoryBadFile, OnlyRegularFilesOfASchemasSizeAreRead) {
  const QString fifo = dir.filePath("pipe.xml");
  const test_support::TWatchedFifo watched(fifo);
  ASSERT_TRUE(watched.Made());
  const QString huge = dir.filePath("huge.xml");
  {
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(MaxSchemaFileSize + 1)); // sparse: no disk space taken
  }
  ASSERT_TRUE(QFile::link(huge, dir.filePath("link.xml")));
  const struct {
    QString Path;
    const char* Says;
  } cases[] = {
      {fifo, "není obyčejný soubor"},
      {"/dev/zero", "není obyčejný soubor"},
      {"/dev/urandom", "není obyčejný soubor"},
      {dir.path(), "není obyčejný soubor"},
      {huge, "je větší než 256 MB"},
      {dir.filePath("link.xml"), "je větší než 256 MB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path.toStdString());
    TRepository store;
    store.WriteString("Before", "kept");
    const auto raised = StoreError([&] { store.LoadFromFile(c.Path); });
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->ErrorCode(), reCannotOpenFile);
    EXPECT_TRUE(raised->Message().contains(c.Path)) << raised->Message().toStdString();
    EXPECT_TRUE(raised->Message().contains(QString::fromUtf8(c.Says))) << raised->Message().toStdString();
    EXPECT_EQ(store.Root().Count(), 1);
  }
  EXPECT_FALSE(watched.Opened());
}

// An element with more attributes than the format has, or an internal document type
// definition, would cost the scanner time out of all proportion to the file (every attribute is
// compared with every earlier one; every element looks at every default the definition
// declares): such a file is refused before it is scanned, naming the line, and such a text on
// the clipboard adds nothing. Markup characters in values, comments, instructions and an
// external definition's name count for nothing.
// Whatever the scanner refuses is said in Czech, by its kind of error, with the line where the
// scanner stopped, read from a file and from text alike.
TEST_F(RepositoryBadFile, ScannerRefusalsAreCzechWithTheirLine) {
  const QString broken = QStringLiteral("text není správně utvořené XML (řádek %1, sloupec ");
  const QString early = QStringLiteral("text předčasně končí (řádek %1, sloupec ");
  const struct {
    const char* What;
    QByteArray Bytes;
    QString Refusal;
  } cases[] = {
      {"a document type in lower case", Header + "<!doctype repository>\r\n<repository></repository>",
       broken.arg(2)},
      {"an attribute in an end tag", Header + "<repository>\r\n\r\n</repository a=\"1\">", broken.arg(4)},
      {"a quote never closed", Header + "<repository>\r\n<string name=\"S value=\"x\"/>\r\n</repository>",
       broken.arg(3)},
      {"tags that do not match", Header + "<repository>\r\n<list name=\"L\">\r\n</note></repository>",
       broken.arg(4)},
      {"an element never closed", Header + "<repository>\r\n<list name=\"L\">\r\n", early.arg(4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TRepository store;
    const auto raised = StoreError([&] { store.LoadFromFile(Write(c.Bytes)); });
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->ErrorCode(), reMalformedFile);
    EXPECT_TRUE(raised->Message().contains(c.Refusal)) << raised->Message().toStdString();
    QString error;
    TRepository text;
    EXPECT_FALSE(TRepositoryXMLReader(text).Read(QString::fromLatin1(c.Bytes), &error));
    EXPECT_TRUE(error.startsWith(c.Refusal)) << error.toStdString();
  }
}

// A source that fails while the scanner reads through it, a file that cannot be read and one
// that turns out larger than it may be (a file of the kernel's, whose size shows as 0), is
// reported with the file's reason, and the store stays as it was.
TEST_F(RepositoryBadFile, ASourceFailingDuringTheScanIsReportedWithItsReason) {
  const struct {
    const char* Path;
    qint64 MaxSize;
    const char* Says;
  } cases[] = {
      {"/proc/self/mem", MaxSchemaFileSize, "nelze přečíst"},
      {"/proc/self/maps", 16, "je větší než 0 MB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path);
    TRepository store;
    store.WriteString("Before", "kept");
    QString error;
    try {
      TRepositoryXMLReader(store).ReadFile(QString::fromLatin1(c.Path), &error, c.MaxSize);
      ADD_FAILURE() << "read: " << error.toStdString();
    } catch (const ui::Exception& e) {
      EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.Path))) << e.Message().toStdString();
      EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.Says))) << e.Message().toStdString();
    }
    EXPECT_EQ(store.Root().Count(), 1);
    EXPECT_EQ(store.ReadString("Before", {}), "kept");
  }
}

TEST_F(RepositoryBadFile, CrowdedElementsAndInternalTypeDefinitionsAreRefusedNamingTheLine) {
  const auto font = [](int Attributes, const char* FaceName) {
    QByteArray tag = QByteArray("<font name=\"F\" fontname=\"") + FaceName + '"';
    const char* fields[] = {"height", "size", "charset", "color", "pitch", "style"};
    for (int i = 2; i < Attributes; ++i)
      tag += ' ' + (i < 8 ? QByteArray(fields[i - 2]) : "extra" + QByteArray::number(i)) + "=\"1\"";
    return tag + "/>";
  };
  // More '=' in one value than an element has attributes, and no '>' among them.
  static constexpr const char* kCheck =
      "S = 'A' OR S = 'B' OR S = 'C' OR S = 'D' OR S = 'E' OR S = 'F' OR S = 'G' OR S = 'H' OR S = 'I'";
  const QByteArray many = StringOfAttributes(200000) + "/>";
  const struct {
    const char* What;
    QByteArray Bytes;
    const char* Refusal;        // null: read, with the font's face name "a"
    const char* Memo = nullptr; // the memo "C" that is read, if any
  } cases[] = {
      {"a font with its eight attributes", Header + "<repository>\r\n" + font(8, "a") + "</repository>",
       nullptr},
      {"a ninth attribute", Header + "<repository>\r\n" + font(9, "a") + "</repository>",
       "prvek s více než 8 atributy (řádek 3)"},
      {"200,000 attributes", Header + "<repository>\r\n\r\n" + many + "</repository>",
       "prvek s více než 8 atributy (řádek 4)"},
      {"markup in values, comments, instructions and sections",
       Header + "<!-- <x a=1 b=2 c=3 d=4 e=5 f=6 g=7 h=8 i=9> -->\r\n<repository>\r\n" +
           "<?pi a=1 b=2 c=3 d=4 e=5 f=6 g=7 h=8 i=9?><![CDATA[<x a=1 b=2 c=3 d=4 e=5 f=6 g=7 h=8 "
           "i=9>]]>\r\n" +
           font(8, "a") + "<string name='T' value='==========\"=&apos;=&gt;=>'/>" + "</repository>",
       nullptr},
      {"a check constraint in a memo",
       Header + "<repository>\r\n" + font(8, "a") + "<memo name=\"C\" value=\"" + kCheck +
           "\"/></repository>",
       nullptr, kCheck},
      {"an external definition",
       "<!DOCTYPE repository SYSTEM \"a[1].dtd\">\r\n<repository>" + font(8, "a") + "</repository>", nullptr},
      {"an internal definition",
       Header + "<!DOCTYPE repository [\r\n<!ATTLIST font a CDATA \"v\">\r\n]>\r\n<repository>" +
           font(8, "a") + "</repository>",
       "vnitřní definice typu dokumentu (řádek 2)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TRepository store;
    store.WriteString("Before", "kept");
    const auto raised = StoreError([&] { store.LoadFromFile(Write(c.Bytes)); });
    TRepository pasted;
    pasted.LoadFromText(QString::fromLatin1(c.Bytes));
    if (c.Refusal == nullptr) {
      EXPECT_FALSE(raised) << raised->Message().toStdString();
      EXPECT_EQ(store.ReadFont("F", {}).Name, "a");
      EXPECT_EQ(pasted.ReadFont("F", {}).Name, "a");
      if (c.Memo) {
        EXPECT_EQ(store.ReadMemo("C", {}), QString::fromLatin1(c.Memo));
        EXPECT_EQ(pasted.ReadMemo("C", {}), QString::fromLatin1(c.Memo));
      }
      continue;
    }
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->ErrorCode(), reMalformedFile);
    EXPECT_TRUE(raised->Message().contains(QString::fromUtf8(c.Refusal))) << raised->Message().toStdString();
    EXPECT_EQ(store.Root().Count(), 1);
    EXPECT_EQ(pasted.Root().Count(), 0);
    // The text road gives the same reason.
    QString error;
    TRepository text;
    EXPECT_FALSE(TRepositoryXMLReader(text).Read(QString::fromLatin1(c.Bytes), &error));
    EXPECT_EQ(error, QString::fromUtf8(c.Refusal));
  }
}

TEST_F(RepositoryBadFile, ReadAsBeforeWhereNothingIsBroken) {
  struct Case {
    const char* what;
    QByteArray bytes;
    QString path;
    QString value;
  } cases[] = {
      {"wrong root gives an empty tree", Header + "<schema><string name=\"S\" value=\"x\"/></schema>", "S",
       "default"},
      {"unknown element is ignored",
       Header + "<repository><widget name=\"W\"/><string name=\"S\" value=\"x\"/></repository>", "S", "x"},
      {"leaf without a name at the top is skipped",
       Header + "<repository><string value=\"x\"/><string name=\"S\" value=\"y\"/></repository>", "S", "y"},
      {"string without its value is empty", Header + "<repository><string name=\"S\"/></repository>", "S",
       ""},
      {"UTF-8 that declares it",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><repository><string name=\"S\" value=\"" +
           QString::fromUtf8("Čeština ř ů").toUtf8() + "\"/></repository>",
       "S", QString::fromUtf8("Čeština ř ů")},
      {"UTF-8 with a byte-order mark and no declaration",
       "\xEF\xBB\xBF<repository><string name=\"S\" value=\"" + QString::fromUtf8("ž").toUtf8() +
           "\"/></repository>",
       "S", QString::fromUtf8("ž")},
      {"raw control bytes of an older writer",
       Header + "<repository><string name=\"S\" value=\"a\x07"
                "b\"/></repository>",
       "S",
       QString("a\x07"
               "b")},
      {"unreadable date-time keeps the default",
       Header + "<repository><datetime name=\"D\" value=\"soon\"/><string name=\"S\" "
                "value=\"x\"/></repository>",
       "S", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TRepository store;
    EXPECT_NO_THROW(store.LoadFromFile(Write(c.bytes)));
    EXPECT_EQ(store.ReadString(c.path, "default"), c.value);
  }
}

// A whole decimal number beyond the integer range reads as the nearest integer in the desktop
// keys and the view origin at the top of a tree, whose reader holds them to their own limits;
// the numbers at the limits read as they are.
TEST_F(RepositoryBadFile, DesktopKeysBeyondTheIntegerRangeReadAsTheNearestInteger) {
  constexpr int Max = std::numeric_limits<int>::max(), Min = std::numeric_limits<int>::min();
  const struct {
    const char* Text;
    int Read;
  } cases[] = {
      {"2147483647", Max},
      {"2147483648", Max},
      {"+99999999999999999999999999", Max},
      {" 4294967296 ", Max},
      {"-2147483648", Min},
      {"-2147483649", Min},
      {"-99999999999999999999999999", Min},
      {"-0000000000000000000001", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    QByteArray text = Header + "<repository>";
    for (const QLatin1StringView key : TRepositoryXMLReader::NearestKeys)
      text += "<integer name=\"" + QByteArray(key.data(), key.size()) + "\" value=\"" + c.Text + "\"/>";
    text += "</repository>";
    TRepository store;
    ASSERT_NO_THROW(store.LoadFromFile(Write(text)));
    TRepository pasted;
    pasted.LoadFromText(QString::fromLatin1(text));
    for (const QLatin1StringView key : TRepositoryXMLReader::NearestKeys) {
      EXPECT_EQ(store.ReadInteger(QString(key), 0), c.Read) << key.data();
      EXPECT_EQ(pasted.ReadInteger(QString(key), 0), c.Read) << key.data();
    }
  }
}

// Any other number beyond the integer range is no integer: the file is refused naming the value,
// its attribute, its key, and where it stands, and the text of a paste adds nothing.
TEST_F(RepositoryBadFile, OtherNumbersBeyondTheIntegerRangeAreRefusedWithTheirKeyAndPlace) {
  const struct {
    const char* What;
    const char* Element;
    const char* Error;
  } cases[] = {
      {"a free label's colour written unsigned",
       "<list name=\"TextLabels\"><textlabel name=\"TL0\"><brush name=\"BrushColor\" color=\"2147483656\" "
       "style=\"0\"/></textlabel></list>",
       "\"2147483656\" není celé číslo (color \"BrushColor\") (řádek 2, sloupec "},
      {"an entity's Left",
       "<list name=\"Entities\"><entity name=\"E0\"><integer name=\"Left\" value=\"99999999999\"/>"
       "</entity></list>",
       "\"99999999999\" není celé číslo (value \"Left\") (řádek 2, sloupec "},
      {"a relation's kind below the range",
       "<list name=\"Relations\"><relation name=\"R0\"><integer name=\"RelationKind\" "
       "value=\"-2147483649\"/></relation></list>",
       "\"-2147483649\" není celé číslo (value \"RelationKind\") (řádek 2, sloupec "},
      {"a pen's width", "<pen name=\"P\" color=\"0\" style=\"0\" mode=\"4\" width=\"2147483648\"/>",
       "\"2147483648\" není celé číslo (width \"P\") (řádek 2, sloupec "},
      {"a font's height",
       "<font name=\"F\" fontname=\"Arial\" height=\"-99999999999\" size=\"8\" "
       "charset=\"1\" color=\"0\" pitch=\"0\" style=\"0\"/>",
       "\"-99999999999\" není celé číslo (height \"F\") (řádek 2, sloupec "},
      {"a desktop key's name below the top",
       "<list name=\"L\"><integer name=\"DesktopWPix\" value=\"2147483648\"/></list>",
       "\"2147483648\" není celé číslo (value \"DesktopWPix\") (řádek 2, sloupec "},
      {"a desktop key's name in another case", "<integer name=\"desktopwpix\" value=\"2147483648\"/>",
       "\"2147483648\" není celé číslo (value \"desktopwpix\") (řádek 2, sloupec "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const QByteArray text = Header + "<repository>" + c.Element + "</repository>";
    TRepository store;
    store.WriteString("Before", "kept");
    const auto e = StoreError([&] { store.LoadFromFile(Write(text)); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->ErrorCode(), reMalformedFile);
    EXPECT_TRUE(e->Message().contains(QString::fromUtf8(c.Error))) << e->Message().toStdString();
    EXPECT_EQ(store.Root().Count(), 1);
    QString error;
    TRepository pasted;
    EXPECT_FALSE(TRepositoryXMLReader(pasted).Read(QString::fromLatin1(text), &error));
    EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.Error))) << error.toStdString();
    EXPECT_EQ(pasted.Root().Count(), 0);
  }
}

// A file is read, checked and scanned a block at a time. Wherever the blocks end (inside a
// tag, a value, a comment, a reference, a CR LF, a UTF-8 character), the file gives what it
// gives read whole: the same tree, or the same refusal on the same line.
TEST_F(RepositoryBadFile, ReadInBlocksAFileGivesWhatItGivesWhole) {
  const QByteArray example = FixtureBytes();
  QFile encoding(REPOSITORY_FIXTURES "/encoding.xml");
  ASSERT_TRUE(encoding.open(QIODevice::ReadOnly));
  const QByteArray lines = "\r\n\r\r\n\n";
  const QByteArray crowded = StringOfAttributes(9);
  const QByteArray utf8 =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<repository><string name=\"S\" value=\"" +
      QString::fromUtf8("Čeština ř ů \u20AC").toUtf8() + "\"/></repository>";
  const struct {
    const char* What;
    QByteArray Bytes;
    bool Reads;
  } cases[] = {
      {"a file as the writer writes it", example, true},
      {"every character of the code page", encoding.readAll(), true},
      {"UTF-8", utf8, true},
      {"comments, instructions and sections",
       Header + "<!-- <x a=1 b=2 c=3 d=4 e=5 f=6 g=7 h=8 i=9> -->" + lines + "<repository>" +
           "<?pi a=1 b=2 c=3 d=4 e=5 f=6 g=7 h=8 i=9?><![CDATA[<x a=1>]]>" + lines +
           "<string name='T' value='==========\"=&apos;=&gt;=>&#x159;&#345;'/></repository>",
       true},
      {"a crowded element after lines of every end",
       Header + "<repository>" + lines + crowded + "/></repository>", false},
      {"an internal definition after lines", Header + lines + "<!DOCTYPE repository [ ]><repository/>",
       false},
      {"a control character late in the file",
       example.left(example.lastIndexOf("</repository>")) +
           "<string name=\"Late\" value=\"a\x07\"/></repository>",
       true},
      {"a reference to a control character late in the file",
       example.left(example.lastIndexOf("</repository>")) +
           "<string name=\"Late\" value=\"&#x7;\"/></repository>",
       true},
      {"a value over many blocks, with lines in it",
       Header + "<repository>" + lines + "<memo name=\"M\" value=\"" + QByteArray(200000, 'x') +
           "&#x0D;&#x0A;" + QByteArray(200000, '=') + "\"/>" + lines + crowded + "/></repository>",
       false},
      {"a truncated file", example.left(example.size() - 40), false},
      {"content after the root", Header + "<repository></repository>" + lines + "<repository>", false},
      {"a crowded element after what the scanner refuses",
       Header + "\r$<repository>" + lines + crowded + "/></repository>", false},
      {"a tag that does not match", Header + "<repository>" + lines + "<list name=\"L\"></note></repository>",
       false},
      // Read whole, the control character sends the file to be decoded, which the byte that
      // is no UTF-8 refuses; the crowded element is in an earlier block than the character.
      {"a crowded element before a byte that needs decoding, in a file that is no UTF-8",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<repository>\n<string name=\"S\" value=\"\xC3(\"/>\n" +
           crowded + "/>\n<memo name=\"M\" value=\"" + QByteArray(95 * 1024, 'x') + "\x01\"/></repository>",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TRepository whole;
    QString wholeError;
    const bool read = TRepositoryXMLReader(whole).ReadBytes(c.Bytes, &wholeError, c.Bytes.size() + 1);
    EXPECT_EQ(read, c.Reads) << wholeError.toStdString();
    for (const qsizetype block : {1, 2, 3, 5, 8, 13, 4096}) {
      SCOPED_TRACE(block);
      TRepository blocks;
      QString error;
      EXPECT_EQ(TRepositoryXMLReader(blocks).ReadBytes(c.Bytes, &error, block), read);
      EXPECT_EQ(error.toStdString(), wholeError.toStdString());
      EXPECT_EQ(SaveToText(blocks), SaveToText(whole));
    }
    // And a file from the disk reads as its bytes read whole.
    TRepository file;
    QString fileError;
    EXPECT_EQ(TRepositoryXMLReader(file).ReadFile(Write(c.Bytes), &fileError), read);
    EXPECT_EQ(fileError.toStdString(), wholeError.toStdString());
    EXPECT_EQ(SaveToText(file), SaveToText(whole));
  }
}

// A character that the scanner refuses is looked for with the bytes that follow it: cut by the
// end of a block, it is looked at again with the next one, and the file is rewritten as it is
// read whole. The character stands at each of 64 places, from 32 bytes before the end of the
// first block to 31 after it.
TEST_F(RepositoryBadFile, ACharacterThatNeedsRewritingIsFoundWhereverABlockCutsIt) {
  const struct {
    const char* What;
    QByteArray Header;
    QByteArray Written;
    QString Read;
  } cases[] = {
      {"a hexadecimal reference", Header, "&#x7;", QString(QChar(0x07))},
      {"a decimal reference with leading zeros", Header, "&#00031;", QString(QChar(0x1F))},
      {"a reference to U+FFFF", Header, "&#xFFFF;", QString(QChar(0xFFFF))},
      {"U+FFFE in UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n", "\xEF\xBF\xBE",
       QString(QChar(0xFFFE))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const QByteArray head = c.Header + "<repository>\r\n<memo name=\"M\" value=\"";
    const QByteArray between = "\"/>\r\n<string name=\"S\" value=\"";
    const QByteArray filler(TRepositoryXMLReader::ReadBlock - 32 - head.size() - between.size(), 'x');
    for (int padding = 0; padding < 64; ++padding) {
      SCOPED_TRACE(padding);
      const QByteArray bytes =
          head + filler + between + QByteArray(padding, 'p') + c.Written + "\"/>\r\n</repository>\r\n";
      TRepository file;
      QString error;
      EXPECT_TRUE(TRepositoryXMLReader(file).ReadFile(Write(bytes), &error)) << error.toStdString();
      EXPECT_EQ(file.ReadString("S", {}), QString(padding, 'p') + c.Read);
    }
  }
}

// A file that the scanner refuses early and that holds a crowded element far later is refused
// for the crowded element, read whole or in blocks: read whole, the markup is checked before
// the scanner sees any of it; in blocks, what the scanner has not asked for yet is checked
// after its error.
TEST_F(RepositoryBadFile, ACrowdedElementAfterWhatTheScannerRefusesIsTheRefusal) {
  const QByteArray crowded = StringOfAttributes(9) + "/>";
  const struct {
    const char* What;
    QByteArray Line;
  } errors[] = {
      {"tags that do not match", "<list name=\"L\"></note>"},
      {"a value without quotes", "<list name=L>"},
      {"an entity never declared", "<string name=\"S\" value=\"&nbsp;\"/>"},
      {"text after the root", "</repository>text"},
  };
  const QByteArray line = "<string name=\"F\" value=\"" + QByteArray(70, 'x') + "\"/>\r\n";
  for (const auto& e : errors) {
    // The crowded element on the next line, some 24 KB later (beyond what the scanner has
    // asked for when it stops), and some 95 KB later (beyond the first block of a file).
    for (const int lines : {0, 250, 1000}) {
      SCOPED_TRACE(testing::Message() << e.What << ", " << lines << " lines later");
      QByteArray bytes = Header + "<repository>\r\n" + e.Line + "\r\n";
      for (int i = 0; i < lines; ++i) bytes += line;
      bytes += crowded + "\r\n</repository>\r\n";
      const std::string refusal =
          QStringLiteral("prvek s více než 8 atributy (řádek %1)").arg(lines + 4).toStdString();
      TRepository text;
      QString error;
      EXPECT_FALSE(TRepositoryXMLReader(text).Read(QString::fromLatin1(bytes), &error));
      EXPECT_EQ(error.toStdString(), refusal);
      for (const qsizetype block : {qsizetype(13), qsizetype(4096), bytes.size() + 1}) {
        SCOPED_TRACE(block);
        TRepository blocks;
        error.clear();
        EXPECT_FALSE(TRepositoryXMLReader(blocks).ReadBytes(bytes, &error, block));
        EXPECT_EQ(error.toStdString(), refusal);
        EXPECT_EQ(blocks.Root().Count(), 0);
      }
      TRepository file;
      error.clear();
      EXPECT_FALSE(TRepositoryXMLReader(file).ReadFile(Write(bytes), &error));
      EXPECT_EQ(error.toStdString(), refusal);
    }
  }
}

// Each read of a file is held to the largest size a file may have, on its own: a file found
// to need rewriting after it was read in blocks, early or late, is read again whole, and the
// bytes read before do not count against that read.
TEST_F(RepositoryBadFile, EachReadOfAFileIsHeldToTheLargestSizeAlone) {
  constexpr qint64 largest = 1024 * 1024;
  const auto sized = [](qint64 Size, const QByteArray& Early, const QByteArray& Late) {
    const QByteArray head =
        Header + "<repository>\r\n<string name=\"E\" value=\"" + Early + "\"/>\r\n<memo name=\"M\" value=\"";
    const QByteArray tail = "\"/>\r\n<string name=\"L\" value=\"" + Late + "\"/>\r\n</repository>\r\n";
    return head + QByteArray(Size - head.size() - tail.size(), 'x') + tail;
  };
  const struct {
    const char* What;
    QByteArray Bytes;
    QString Early, Late; // as read; Early null when the file is refused
  } cases[] = {
      {"as the writer writes it", sized(largest, "a", "b"), "a", "b"},
      {"a control character late", sized(largest, "a", "b\x07"), "a", "b\x07"},
      {"a reference to a control character late", sized(largest, "a", "&#x7;"), "a", "\x07"},
      {"a control character early", sized(largest, "a\x07", "b"), "a\x07", "b"},
      {"one byte more", sized(largest + 1, "a", "b"), {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    ASSERT_EQ(c.Bytes.size(), c.Early.isNull() ? largest + 1 : largest);
    const QString name = Write(c.Bytes);
    TRepository store;
    QString error;
    try {
      EXPECT_TRUE(TRepositoryXMLReader(store).ReadFile(name, &error, largest)) << error.toStdString();
      EXPECT_FALSE(c.Early.isNull()) << "read beyond the largest size";
    } catch (const ui::Exception& e) {
      EXPECT_TRUE(c.Early.isNull()) << e.Message().toStdString();
      EXPECT_TRUE(e.Message().contains(QString::fromUtf8("je větší než 1 MB"))) << e.Message().toStdString();
      continue;
    }
    EXPECT_EQ(store.ReadString("E", {}), c.Early);
    EXPECT_EQ(store.ReadString("L", {}), c.Late);
  }
}
