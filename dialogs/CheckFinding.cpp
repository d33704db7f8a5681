/*
 * Joins a finding's UTF-8 path and message under two headings with CR LF line ends; a null record
 * gives empty text.
 */
#include "dialogs/CheckFinding.h"

#include "mirrors/CheckRecord.h"

QString CheckFindingText(const Morvik::TCheckRecord* Record) {
  if (!Record) return QString();
  return QStringLiteral("Přesná lokace:\r\n\t") + QString::fromUtf8(Record->Path()) +
         QStringLiteral("\r\n\r\nPopis chyby:\r\n\t") + QString::fromUtf8(Record->Message());
}
