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
  const auto failed = [over, OnFailure = std::move(OnFailure)] {
    if (*over) return;
    *over = true;
    if (OnFailure) ui::Guarded(OnFailure);
  };
  QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, failed](QProcess::ProcessError Error) {
    // A crash ends the process and is told by its end; one that never started has no end.
    if (Error != QProcess::FailedToStart) return;
    failed();
    opener->deleteLater();
  });
  QObject::connect(opener, &QProcess::finished, opener,
                   [opener, failed](int ExitCode, QProcess::ExitStatus Status) {
                     if (Status != QProcess::NormalExit || ExitCode != 0) failed();
                     opener->deleteLater();
                   });
  opener->start();
}
