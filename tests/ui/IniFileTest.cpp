/*
 * Google Test cases for TIniFile, each writing its input into a QTemporaryDir and building a
 * TIniFile from that path. They cover parsing and default fallback for integers and bools,
 * case-insensitive section and key names where the first duplicate wins, and a round trip through
 * UpdateFile checked by a fresh TIniFile and by raw bytes. They also cover refusing to read
 * anything but a regular file up to MaxIniFileSize, erasing a section, and refusing to write over
 * a file that was not read. The tests expect writes to show in reads at once and to reach disk
 * only through UpdateFile.
 */
#include "ui/IniFile.h"

#include "tests/support/WatchedFifo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes the text byte for byte, so each test's own line endings (CRLF or bare LF) reach the
// parser unchanged; the file closes when f leaves scope.
QString writeFile(const QTemporaryDir& dir, const char* text) {
  const QString path = dir.filePath(QStringLiteral("t.ini"));
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(text);
  return path;
}

} // namespace

TEST(IniFile, ReadsNumbersAndFallsBackToDefaultsForBadValues) {
  QTemporaryDir dir;
  const QString path =
      writeFile(dir, "[Design_Setting]\r\n"
                     "Good=42\r\nNeg= -7 \r\nWord=abc\r\nTrailing=12px\r\nEmpty=\r\nHuge=99999999999\r\n"
                     "Zero=0\r\nTwo=2\r\n");
  const TIniFile ini(path);
  struct Case {
    const char* key;
    int expected;
  };
  // Every value that is not a whole int gives the default 5: a word, a number with trailing text,
  // an empty value, one past the int range, or no key at all. " -7 " still gives -7, so spaces
  // around the value are ignored, and "Zero" gives 0 to tell a real 0 from the fallback.
  const Case cases[] = {
      {"Good", 42}, {"Neg", -7}, {"Word", 5},    {"Trailing", 5},
      {"Empty", 5}, {"Huge", 5}, {"Missing", 5}, {"Zero", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ini.ReadInteger("Design_Setting", c.key, 5), c.expected) << c.key;
  // "2" reads as true, so any nonzero number counts as true; "0" reads as false even against a
  // true default.
  EXPECT_TRUE(ini.ReadBool("Design_Setting", "Two", false));
  EXPECT_FALSE(ini.ReadBool("Design_Setting", "Zero", true));
  // "abc" is not a number, so ReadBool returns whichever default it is given.
  EXPECT_TRUE(ini.ReadBool("Design_Setting", "Word", true));
  EXPECT_FALSE(ini.ReadBool("Design_Setting", "Word", false));
}

TEST(IniFile, NamesIgnoreCaseAndTheFirstDuplicateWins) {
  QTemporaryDir dir;
  // "[main]" reopens the same section, so "Other" is found under "Main", while the later
  // "KEY=second" is ignored because "Key" came first.
  const QString path = writeFile(dir, "[Main]\nKey=first\nKEY=second\n[main]\nOther=x\n");
  const TIniFile ini(path);
  EXPECT_EQ(ini.ReadString("MAIN", "key", "-"), "first");
  EXPECT_EQ(ini.ReadString("Main", "other", "-"), "x");
  EXPECT_EQ(ini.ReadString("Nope", "key", "-"), "-");
}

TEST(IniFile, ValuesSurviveAWriteAndReadExactly) {
  QTemporaryDir dir;
  const QString path = dir.filePath("round.ini");
  {
    TIniFile ini(path);
    // Commas, semicolons, quotes and a literal backslash-n must come back unchanged.
    ini.WriteString("ReOpenFiles", "0", "/home/u/a,b;c \"q\" \\n.xml");
    ini.WriteString("Design_Setting", "ProjectInfo_FormatStr", "d. m. yyyy hh:nn:ss");
    ini.WriteString("Design_Setting", "Entity_Font_Name", QString::fromUtf8("Arial Čeština"));
    ini.WriteInteger("Design_Setting", "Entity_Font_Size", -11);
    ini.WriteBool("Design_Setting", "Entity_Effect3D", true);
    // Writing an existing key replaces its value; the raw byte count checks that only one line
    // remains.
    ini.WriteString("Design_Setting", "Entity_Font_Size", "8"); // overwrite keeps one key
    ASSERT_TRUE(ini.UpdateFile());
  }
  const TIniFile back(path);
  EXPECT_EQ(back.ReadString("ReOpenFiles", "0", ""), "/home/u/a,b;c \"q\" \\n.xml");
  EXPECT_EQ(back.ReadString("Design_Setting", "ProjectInfo_FormatStr", ""), "d. m. yyyy hh:nn:ss");
  EXPECT_EQ(back.ReadString("Design_Setting", "Entity_Font_Name", ""), QString::fromUtf8("Arial Čeština"));
  EXPECT_EQ(back.ReadInteger("Design_Setting", "Entity_Font_Size", 0), 8);
  EXPECT_TRUE(back.ReadBool("Design_Setting", "Entity_Effect3D", false));

  QFile raw(path);
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  const QByteArray bytes = raw.readAll();
  // Sections appear in the order they were first written, with CRLF endings and no spaces around
  // '='.
  EXPECT_TRUE(bytes.startsWith("[ReOpenFiles]\r\n0=/home/u/a,b;c"));
  EXPECT_EQ(bytes.count("Entity_Font_Size="), 1);
}

TEST(IniFile, MissingFileGivesDefaultsAndAFailedWriteIsReported) {
  QTemporaryDir dir;
  // The parent folders do not exist, so UpdateFile fails and creates neither the file nor the
  // folders.
  TIniFile ini(dir.filePath("no/such/folder/x.ini"));
  EXPECT_FALSE(ini.SectionExists("MainWindow"));
  EXPECT_EQ(ini.ReadInteger("MainWindow", "State", 0), 0);
  ini.WriteInteger("MainWindow", "State", 2);
  EXPECT_FALSE(ini.UpdateFile());
  EXPECT_FALSE(QFile::exists(dir.filePath("no/such/folder/x.ini")));
}

// Only a regular file up to the size cap is read. A pipe (watched, so that a reader that opened
// it could not hang the test), a link to an endless device, a folder or an oversized file give
// an empty ini and say why; a file of exactly the cap is read.
TEST(IniFile, OnlyARegularFileUpToTheCapIsRead) {
  QTemporaryDir dir;
  const QByteArray settings("[MainWindow]\r\nState=2\r\n;");
  // The ';' ending settings starts a comment that the 'x' padding fills, so a file of any Size
  // parses the same; Size = MaxIniFileSize makes a file exactly at the cap.
  const auto sized = [&dir, &settings](const char* Name, qint64 Size) {
    const QString path = dir.filePath(Name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(settings);
    // The rest is one long comment line.
    f.write(QByteArray(Size - settings.size(), 'x'));
    return path;
  };
  // The closing check expects the pipe never to have been opened, so it must be rejected before
  // any open.
  const test_support::TWatchedFifo fifo(dir.filePath("pipe.ini"));
  ASSERT_TRUE(fifo.Made());
  // A link to /dev/zero must be rejected rather than read without end.
  ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("zero.ini")));
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
  const struct {
    QString Path;
    bool Read;
    const char* Says;
  } cases[] = {
      {sized("largest.ini", MaxIniFileSize), true, ""},
      {sized("oversized.ini", MaxIniFileSize + 1), false, "je větší než 1 MB"},
      {dir.filePath("pipe.ini"), false, "není obyčejný soubor"},
      {dir.filePath("zero.ini"), false, "není obyčejný soubor"},
      {dir.filePath("folder.ini"), false, "není obyčejný soubor"},
      {dir.filePath("missing.ini"), false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path.toStdString());
    const TIniFile ini(c.Path);
    EXPECT_EQ(ini.SectionExists("MainWindow"), c.Read);
    EXPECT_EQ(ini.ReadInteger("MainWindow", "State", 0), c.Read ? 2 : 0);
    EXPECT_TRUE(ini.LoadError().contains(QString::fromUtf8(c.Says))) << qPrintable(ini.LoadError());
    // A missing file leaves LoadError empty, like a file that was read; every other rejected path
    // reports a reason.
    EXPECT_EQ(ini.LoadError().isEmpty(), c.Read || c.Path.endsWith("missing.ini"));
  }
  EXPECT_FALSE(fifo.Opened());
}

// Erasing a section moves every later one up: writes to the sections before and after it,
// and to a new one, land where they belong, in memory and on disk.
TEST(IniFile, ErasingTheMiddleSectionKeepsTheOthersWhereTheyAre) {
  QTemporaryDir dir;
  const QString path = writeFile(dir, "[First]\r\na=1\r\n[Middle]\r\nb=2\r\n[Last]\r\nc=3\r\n");
  TIniFile ini(path);
  // The lowercase name still erases "[Middle]".
  ini.EraseSection("middle");
  ini.WriteString("Last", "c2", "last");
  ini.WriteString("First", "a2", "first");
  ini.WriteString("New", "d", "new");
  const auto check = [](const TIniFile& Ini) {
    EXPECT_FALSE(Ini.SectionExists("Middle"));
    EXPECT_EQ(Ini.ReadString("First", "a", "-"), "1");
    EXPECT_EQ(Ini.ReadString("First", "a2", "-"), "first");
    EXPECT_EQ(Ini.ReadString("Last", "c", "-"), "3");
    EXPECT_EQ(Ini.ReadString("Last", "c2", "-"), "last");
    EXPECT_EQ(Ini.ReadString("New", "d", "-"), "new");
    EXPECT_EQ(Ini.ReadString("Middle", "b", "-"), "-");
  };
  check(ini);
  ASSERT_TRUE(ini.UpdateFile());
  // The same checks run on the in-memory ini and on a fresh read of the saved file.
  check(TIniFile(path));
  QFile raw(path);
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  // Each section is followed by one blank line, and the new section is appended after the last
  // one.
  EXPECT_EQ(raw.readAll(), QByteArray("[First]\r\na=1\r\na2=first\r\n\r\n"
                                      "[Last]\r\nc=3\r\nc2=last\r\n\r\n"
                                      "[New]\r\nd=new\r\n\r\n"));
}

// A file that was not read is no settings file of ours: an ini that could not read it never
// writes over it, whoever writes, and says why with the reason of the read.
TEST(IniFile, AFileThatWasNotReadIsNeverWrittenOver) {
  QTemporaryDir dir;
  const QString oversized = dir.filePath("oversized.ini");
  const QByteArray bytes(MaxIniFileSize + 1, 'x');
  {
    QFile f(oversized);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
  }
  const QString folder = dir.filePath("folder.ini");
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
  // An oversized file and a folder are both unreadable and must stay untouched after a write
  // attempt.
  for (const QString& path : {oversized, folder}) {
    SCOPED_TRACE(path.toStdString());
    TIniFile ini(path);
    ASSERT_FALSE(ini.LoadError().isEmpty());
    ini.WriteString("MainWindow", "State", "2");
    QString reason;
    EXPECT_FALSE(ini.UpdateFile(&reason));
    // UpdateFile reports exactly the reason the read failed.
    EXPECT_EQ(reason.toStdString(), ini.LoadError().toStdString());
  }
  QFile f(oversized);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // A byte-for-byte comparison shows the oversized file was not rewritten.
  EXPECT_TRUE(f.readAll() == bytes) << "the file that was not read changed";
  EXPECT_TRUE(QFileInfo(folder).isDir());
}
