// The forms of a store's XML that the program itself does not need, made from the forms it
// writes: the clipboard text as characters and the bytes of a file held in memory, for the
// tests, the benchmarks and the fuzz targets to compare.
#pragma once

#include "editor/Repository.h"
#include "editor/SchemaClipboard.h"
#include "editor/SchemaFile.h"
#include "ui/Types.h"
#include "ui/Windows1250.h"

#include <QByteArray>
#include <QString>
#include <vector>

class TMorvikGraphic;
class TVisualModel;

namespace testsupport {

// The store's clipboard text (TRepository::SaveToTextBytes) as characters.
inline QString SaveToText(const TRepository& Store) { return Windows1250::Decode(Store.SaveToTextBytes()); }

// The bytes TRepository::SaveToFile writes: the text's header and body, each ended by CR LF.
inline QByteArray SaveToBytes(const TRepository& Store) {
  const QByteArray text = Store.SaveToTextBytes();
  const qsizetype header = text.indexOf("?>") + 2;
  return text.first(header) + "\r\n" + text.sliced(header) + "\r\n";
}

// The clipboard text of the selected elements (CopySchemaTextBytes) as characters.
inline QString CopySchemaText(const TVisualModel& Document, const std::vector<TMorvikGraphic*>& Selection,
                              const ui::TPoint& Origin,
                              const TStoredGeometry& Geometry = TStoredGeometry::Own()) {
  return Windows1250::Decode(CopySchemaTextBytes(Document, Selection, Origin, Geometry));
}

} // namespace testsupport
