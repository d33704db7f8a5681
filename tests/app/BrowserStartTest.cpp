// Starting the desktop's opener on a page, with a stand-in opener on PATH: the start returns
// at once, a failure within the wait is told once from the opener's own signals, and an owner
// that goes (the program quitting) leaves the browser running. Every outcome is waited for as
// the event it is, however long a busy machine takes; the time limits only end a hang.
#include "app/BrowserStart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>

namespace {

class BrowserStart : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(bin.isValid());
    oldPath = qgetenv("PATH");
    Path();
  }
  void TearDown() override { qputenv("PATH", oldPath); }
  // The stand-in's folder first on PATH, then the system's folders.
  void Path() { qputenv("PATH", QFile::encodeName(bin.path()) + ':' + oldPath); }

  // The stand-in opener: notes its process number, then runs Script.
  void Opener(const QByteArray& Script) {
    QFile opener(bin.filePath("xdg-open"));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\necho $$ > '" + QFile::encodeName(bin.filePath("pid")) + "'\n" + Script + "\n");
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // The opener's process number once it has noted it; 0 before.
  pid_t OpenerPid() const {
    QFile file(bin.filePath("pid"));
    return file.open(QIODevice::ReadOnly) ? static_cast<pid_t>(file.readAll().trimmed().toInt()) : 0;
  }

  QTemporaryDir bin;
  QByteArray oldPath;
};

// How long a wait for an event may last before the test counts it as hung.
constexpr int Hang = 300000;

// The process is there and has not ended (a process that ended and was not yet waited for
// counts as ended).
bool Running(pid_t Pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(Pid));
  if (!stat.open(QIODevice::ReadOnly)) return false;
  const QByteArray text = stat.readAll();
  const qsizetype state = text.lastIndexOf(')') + 2;
  return state < text.size() && text[state] != 'Z' && text[state] != 'X';
}

// This process's children that have ended and were not yet waited for.
int DefunctChildren() {
  int defunct = 0;
  const QByteArray self = QByteArray::number(::getpid());
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
    if (!stat.open(QIODevice::ReadOnly)) continue;
    // After the name in brackets: the state, then the parent's process number.
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() > 1 && fields[0] == "Z" && fields[1] == self) ++defunct;
  }
  return defunct;
}

TEST_F(BrowserStart, AFailureWithinTheWaitIsToldOnceAfterTheStartReturned) {
  // The opener that fails only after the wait goes on once the test writes to this pipe.
  const QByteArray gate = QFile::encodeName(bin.filePath("gate"));
  ASSERT_EQ(::mkfifo(gate.constData(), 0600), 0);
  const std::chrono::milliseconds always{std::chrono::hours(1)}, none{0};
  const struct {
    const char* What;
    QByteArray Script; // empty: no opener on PATH
    std::chrono::milliseconds Wait;
    bool Fails;
  } cases[] = {
      {"finds no browser", "exit 4", always, true},
      {"crashes", "kill -SEGV $$", always, true},
      {"is missing", "", always, true},
      {"hands the page over", "exit 0", always, false},
      {"fails only after the wait", "read line < '" + gate + "'\nexit 4", none, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    QFile::remove(bin.filePath("xdg-open"));
    QFile::remove(bin.filePath("pid"));
    // No opener: PATH holds nothing but the stand-in's folder, so the system's is not found.
    if (c.Script.isEmpty()) {
      qputenv("PATH", QFile::encodeName(bin.path()));
    } else {
      Opener(c.Script);
    }
    QObject owner;
    int failures = 0, defunct = 0;
    bool starting = true, ranInside = false;
    QTimer::singleShot(0, [&] { ranInside = starting; });
    StartBrowser(
        QUrl::fromLocalFile("/tmp/page.html"), &owner,
        [&] {
          ++failures;
          // The message is up: the opener that failed is gone, not left defunct.
          defunct = DefunctChildren();
        },
        c.Wait);
    starting = false;
    Path();
    // Nothing of the program ran inside the start.
    EXPECT_FALSE(ranInside);
    if (!c.Script.isEmpty()) {
      EXPECT_EQ(failures, 0);
    }
    if (c.Wait == none) {
      // Once the opener runs, its wait is over at the next turn of the event loop; then the
      // opener is let go on to fail.
      auto* opener = owner.findChild<QProcess*>();
      ASSERT_NE(opener, nullptr);
      ASSERT_TRUE(QTest::qWaitFor([opener] { return opener->state() == QProcess::Running; }, Hang));
      QTest::qWait(10);
      QFile open(QFile::decodeName(gate));
      ASSERT_TRUE(open.open(QIODevice::WriteOnly));
      open.write("go\n");
    }
    // The opener is let go of once it has ended.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
          return owner.children().isEmpty();
        },
        Hang));
    EXPECT_EQ(failures, c.Fails ? 1 : 0);
    EXPECT_EQ(defunct, 0);
  }
}

TEST_F(BrowserStart, AnOwnerThatGoesLeavesTheBrowserRunning) {
  // The opener becomes the browser.
  Opener("exec sleep 60");
  int failures = 0;
  auto owner = std::make_unique<QObject>();
  StartBrowser(QUrl::fromLocalFile("/tmp/page.html"), owner.get(), [&] { ++failures; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return OpenerPid() != 0; }, Hang));
  const pid_t browser = OpenerPid();
  owner.reset();
  QTest::qWait(200);
  EXPECT_TRUE(Running(browser));
  EXPECT_EQ(failures, 0);
  // Ended here; it is still this program's child, so it is waited for.
  ::kill(browser, SIGTERM);
  ::waitpid(browser, nullptr, 0);
}

} // namespace
