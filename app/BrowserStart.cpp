#include "app/BrowserStart.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

bool StartBrowser(const QUrl& Url, QObject* Owner, std::chrono::milliseconds Wait) {
  auto* opener = new QProcess(Owner);
  opener->setProgram(QStringLiteral("xdg-open"));
  opener->setArguments({Url.isLocalFile() ? Url.toLocalFile() : Url.toString(QUrl::FullyEncoded)});
  // The opener's words reach the program's own output; it reads nothing.
  opener->setProcessChannelMode(QProcess::ForwardedChannels);
  opener->setStandardInputFile(QProcess::nullDevice());
  opener->start();
  if (!opener->waitForStarted()) {
    delete opener;
    return false;
  }

  QEventLoop loop;
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
  QObject::connect(opener, &QProcess::finished, &loop, &QEventLoop::quit);
  deadline.start(Wait);
  loop.exec(QEventLoop::ExcludeUserInputEvents);

  if (opener->state() != QProcess::NotRunning) {
    QObject::disconnect(opener, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
    return true;
  }
  const bool started = opener->exitStatus() == QProcess::NormalExit && opener->exitCode() == 0;
  delete opener;
  return started;
}
