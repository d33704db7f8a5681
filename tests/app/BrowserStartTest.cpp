// Starting the desktop's opener on a page, with a stand-in opener on PATH: the start returns
// at once, a failure within the wait is told once from the opener's own signals, and an owner
// that goes (the program quitting) leaves the browser running.
#include "app/BrowserStart.h"

#include <QCoreApplication>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/types.h>
#include <sys/wait.h>

namespace {

class BrowserStart : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(bin.isValid());
    oldPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + oldPath);
  }
  void TearDown() override { qputenv("PATH", oldPath); }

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

// The process is there and has not ended (a process that ended and was not yet waited for
// counts as ended).
bool Running(pid_t Pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(Pid));
  if (!stat.open(QIODevice::ReadOnly)) return false;
  const QByteArray text = stat.readAll();
  const qsizetype state = text.lastIndexOf(')') + 2;
  return state < text.size() && text[state] != 'Z' && text[state] != 'X';
}

TEST_F(BrowserStart, AFailureWithinTheWaitIsToldOnceAfterTheStartReturned) {
  const std::chrono::milliseconds wait{800};
  const struct {
    const char* What;
    const char* Script; // none: no opener on PATH
    bool Fails;
  } cases[] = {
      {"finds no browser", "exit 4", true},
      {"crashes", "kill -SEGV $$", true},
      {"is missing", nullptr, true},
      {"hands the page over", "exit 0", false},
      {"fails only after the wait", "sleep 2\nexit 4", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    QFile::remove(bin.filePath("xdg-open"));
    QFile::remove(bin.filePath("pid"));
    if (c.Script) Opener(c.Script);
    QObject owner;
    int failures = 0;
    bool starting = true, ranInside = false;
    QTimer::singleShot(0, [&] { ranInside = starting; });
    StartBrowser(
        QUrl::fromLocalFile("/tmp/page.html"), &owner, [&] { ++failures; }, wait);
    starting = false;
    // Nothing of the program ran inside the start.
    EXPECT_FALSE(ranInside);
    if (c.Script) EXPECT_EQ(failures, 0);
    // The opener is let go of once it has ended.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
          return owner.children().isEmpty();
        },
        5000));
    EXPECT_EQ(failures, c.Fails ? 1 : 0);
  }
}

TEST_F(BrowserStart, AnOwnerThatGoesLeavesTheBrowserRunning) {
  // The opener becomes the browser.
  Opener("exec sleep 60");
  int failures = 0;
  auto owner = std::make_unique<QObject>();
  StartBrowser(QUrl::fromLocalFile("/tmp/page.html"), owner.get(), [&] { ++failures; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return OpenerPid() != 0; }, 5000));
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
