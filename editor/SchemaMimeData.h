#pragma once
// What a copy puts on the clipboard: the schema text as its Windows-1250 bytes, half the memory
// of its characters. The plain text that a paste or another program asks for is made from the
// bytes only when it is asked for, and is the text the bytes stand for, declared as UTF-8, the
// encoding another program receives it in; the program's own paste reads the bytes themselves.

#include <QByteArray>
#include <QMimeData>

class TSchemaMimeData : public QMimeData {
  Q_OBJECT

public:
  // TextBytes: the bytes of the text, one a character (TRepository::SaveToTextBytes).
  explicit TSchemaMimeData(QByteArray TextBytes);

  const QByteArray& TextBytes() const { return FTextBytes; }

  bool hasFormat(const QString& MimeType) const override;
  QStringList formats() const override;

protected:
  QVariant retrieveData(const QString& MimeType, QMetaType Type) const override;

private:
  QByteArray FTextBytes;
};
