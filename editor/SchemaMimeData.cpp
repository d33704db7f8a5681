#include "editor/SchemaMimeData.h"

#include "editor/XMLMaker.h"
#include "ui/Windows1250.h"

#include <algorithm>
#include <utility>

namespace {

// The one format on offer, the one that QMimeData::setText fills.
QString PlainText() { return QStringLiteral("text/plain"); }

} // namespace

TSchemaMimeData::TSchemaMimeData(QByteArray TextBytes) : FTextBytes(std::move(TextBytes)) {}

bool TSchemaMimeData::hasFormat(const QString& MimeType) const { return MimeType == PlainText(); }

QStringList TSchemaMimeData::formats() const { return {PlainText()}; }

QVariant TSchemaMimeData::retrieveData(const QString& MimeType, QMetaType Type) const {
  (void)Type;
  if (MimeType != PlainText()) return {};
  // Any other form of the text asked for (UTF-8 bytes for another program) QMimeData makes from
  // the characters, as it makes it from a text set with setText. The text declares the encoding
  // of those bytes, so that saved as a file it opens with the letters copied; the text a paste
  // reads ignores the declaration.
  QString text = Windows1250::Decode(FTextBytes);
  const qsizetype end = text.indexOf(QLatin1StringView("?>"));
  const QString written = QStringLiteral("encoding=\"%1\"").arg(_XMLDefaultEncoding);
  if (const qsizetype at = QStringView(text).first(std::max<qsizetype>(end, 0)).indexOf(written); at >= 0)
    text.replace(at, written.size(), QStringLiteral("encoding=\"UTF-8\""));
  return text;
}
