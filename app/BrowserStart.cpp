#include "app/BrowserStart.h"

#include "ui/FailureReport.h"

#include <QProcess>
#include <QTimer>

#include <memory>

namespace {

// The opener's process. Freed while it still runs, it lets the process run on instead of
// ending it: the browser it started, or that it became, is the user's and outlives the
// program.
class TOpenerProcess : public QProcess {
public:
  using QProcess::QProcess;
  ~TOpenerProcess() override {
    if (state() != NotRunning) setProcessState(NotRunning);
  }
};

} // namespace

void StartBrowser(const QUrl& Url, QObject* Owner, std::function<void()> OnFailure,
                  std::chrono::milliseconds Wait) {
  auto* opener = new TOpenerProcess(Owner);
  opener->setProgram(QStringLiteral("xdg-open"));
  opener->setArguments({Url.isLocalFile() ? Url.toLocalFile() : Url.toString(QUrl::FullyEncoded)});
  // The opener's words reach the program's own output; it reads nothing.
  opener->setProcessChannelMode(QProcess::ForwardedChannels);
  opener->setStandardInputFile(QProcess::nullDevice());

  // A failure counts until the wait after the opener's start is over, and is told once. The
  // wait starts only once the opener runs, so that a slow start on a busy machine does not
  // use it up.
  auto* listening = new QTimer(opener);
  listening->setSingleShot(true);
  auto over = std::make_shared<bool>(false);
  QObject::connect(listening, &QTimer::timeout, opener, [over] { *over = true; });
  QObject::connect(opener, &QProcess::started, listening, [listening, Wait] { listening->start(Wait); });
  // The opener is let go of once it has ended. A failure within the wait is decided at once
  // and told once the process's own signal has returned: the process object reaps a child that
  // could not start only after its signal, and a message shown inside it would leave that
  // child defunct for as long as the message is up.
  const auto ended = [opener, over, OnFailure = std::move(OnFailure)](bool Failed) {
    if (!Failed || *over) {
      opener->deleteLater();
      return;
    }
    *over = true;
    QMetaObject::invokeMethod(
        opener,
        [opener, OnFailure] {
          if (OnFailure) ui::Guarded(OnFailure);
          opener->deleteLater();
        },
        Qt::QueuedConnection);
  };
  QObject::connect(opener, &QProcess::errorOccurred, opener, [ended](QProcess::ProcessError Error) {
    // A crash ends the process and is told by its end; one that never started has no end.
    if (Error == QProcess::FailedToStart) ended(true);
  });
  QObject::connect(opener, &QProcess::finished, opener, [ended](int ExitCode, QProcess::ExitStatus Status) {
    ended(Status != QProcess::NormalExit || ExitCode != 0);
  });
  opener->start();
}
