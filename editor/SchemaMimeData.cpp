#include "editor/SchemaMimeData.h"

#include "ui/Windows1250.h"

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
  // the characters, as it makes it from a text set with setText.
  return Windows1250::Decode(FTextBytes);
}
