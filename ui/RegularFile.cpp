#include "ui/RegularFile.h"

#include "ui/Exception.h"
#include "ui/SystemError.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ui {

namespace {

constexpr qint64 ChunkSize = 64 * 1024;

QString Shown(const QString& FileName) { return QDir::toNativeSeparators(FileName); }

[[noreturn]] void Refuse(const QString& Text) { throw Exception(Text); }

[[noreturn]] void RefuseNotRegular(const QString& FileName) {
  Refuse(QStringLiteral("„%1“ není obyčejný soubor; číst lze jen obyčejný soubor.").arg(Shown(FileName)));
}

[[noreturn]] void RefuseTooLarge(const QString& FileName, qint64 MaxSize) {
  Refuse(QStringLiteral("Soubor „%1“ je větší než %2 MB; tak velký soubor program nečte.")
             .arg(Shown(FileName))
             .arg(MaxSize / (1024 * 1024)));
}

[[noreturn]] void RefuseWithReason(const char* What, const QString& FileName, int Code) {
  Refuse(QStringLiteral("Soubor „%1“ nelze %2: %3.")
             .arg(Shown(FileName), QString::fromUtf8(What), SystemErrorText(Code)));
}

void CheckKind(const QString& FileName, const struct stat& Status, qint64 MaxSize) {
  if (!S_ISREG(Status.st_mode)) RefuseNotRegular(FileName);
  if (Status.st_size > MaxSize) RefuseTooLarge(FileName, MaxSize);
}

} // namespace

TRegularFile::TRegularFile(const QString& FileName, qint64 MaxSize) : FFileName(FileName), FMaxSize(MaxSize) {
  const QByteArray path = QFile::encodeName(FileName);
  // Looked at before it is opened: opening a pipe waits for its writer.
  struct stat status {};
  if (::stat(path.constData(), &status) != 0) RefuseWithReason("otevřít", FileName, errno);
  CheckKind(FileName, status, MaxSize);
  // Opened without waiting, and looked at again, in case the name was given to something
  // else meanwhile.
  FHandle = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (FHandle < 0) RefuseWithReason("otevřít", FileName, errno);
  try {
    if (::fstat(FHandle, &status) != 0) RefuseWithReason("přečíst", FileName, errno);
    CheckKind(FileName, status, MaxSize);
  } catch (...) {
    ::close(FHandle);
    throw;
  }
  FSize = status.st_size;
}

TRegularFile::~TRegularFile() { ::close(FHandle); }

// Read may be called from within code that is not ours, such as Qt's XML scanner pulling bytes
// through a device: whoever calls it there keeps its exception from unwinding through that code
// and throws it again once that code returned.
qsizetype TRegularFile::Read(char* Into, qsizetype Max) {
  for (;;) {
    const ssize_t got = ::read(FHandle, Into, static_cast<size_t>(Max));
    if (got < 0) {
      if (errno == EINTR) continue;
      RefuseWithReason("přečíst", FFileName, errno);
    }
    // A file that grows while it is read is held to the same size.
    if (FRead + got > FMaxSize) RefuseTooLarge(FFileName, FMaxSize);
    FRead += got;
    return static_cast<qsizetype>(got);
  }
}

QByteArray TRegularFile::ReadAll() {
  if (::lseek(FHandle, 0, SEEK_SET) != 0) RefuseWithReason("přečíst", FFileName, errno);
  // The bytes read before (a file read in blocks, found to need reading whole) do not count
  // against this read: it is held to the size limit on its own.
  FRead = 0;
  QByteArray bytes;
  bytes.reserve(static_cast<qsizetype>(FSize));
  char chunk[ChunkSize];
  while (const qsizetype got = Read(chunk, sizeof chunk)) bytes.append(chunk, got);
  return bytes;
}

QByteArray ReadRegularFile(const QString& FileName, qint64 MaxSize) {
  return TRegularFile(FileName, MaxSize).ReadAll();
}

} // namespace ui
