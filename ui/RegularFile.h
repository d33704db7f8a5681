#pragma once
// Reading a file that comes from outside: only a regular file is read, and only up to a size
// that the caller names. A pipe, a device or a folder is refused before it is opened for
// reading, so that nothing waits for a writer or reads without end.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace ui {

// A regular file opened for reading, read a block at a time, never beyond the size that the
// caller names.
class TRegularFile {
public:
  // Opens FileName. Throws ui::Exception, with a Czech text that names the file and the
  // reason, for a file that is missing, no regular file, larger than MaxSize bytes, or cannot
  // be opened.
  TRegularFile(const QString& FileName, qint64 MaxSize);
  ~TRegularFile();
  TRegularFile(const TRegularFile&) = delete;
  TRegularFile& operator=(const TRegularFile&) = delete;

  // Up to Max further bytes into Into; 0 at the end of the file. Throws as the constructor
  // does when the file cannot be read or has grown beyond MaxSize meanwhile.
  qsizetype Read(char* Into, qsizetype Max);
  // All bytes from the file's start, whatever was read before.
  QByteArray ReadAll();

private:
  QString FFileName;
  qint64 FMaxSize;
  qint64 FSize; // when opened
  qint64 FRead = 0;
  int FHandle;
};

// The whole of the regular file FileName. Throws ui::Exception, with a Czech text that names
// the file and the reason, for a file that is missing, no regular file, larger than MaxSize
// bytes, or cannot be read.
QByteArray ReadRegularFile(const QString& FileName, qint64 MaxSize);

} // namespace ui
