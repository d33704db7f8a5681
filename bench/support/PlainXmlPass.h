// The floor of opening a schema file, shared by the schema bench and the timings under Xvfb: a
// plain XML pass over the file, every token scanned from the file with each attribute's value
// looked at.
#pragma once

#include <QFile>
#include <QString>
#include <QXmlStreamReader>

// The characters of all attribute values of the file, or -1 when it cannot be read or the
// scanner fails.
inline qsizetype PlainXmlPass(const QString& FileName) {
  QFile file(FileName);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  QXmlStreamReader xml(&file);
  qsizetype total = 0;
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement)
      for (const auto& a : xml.attributes()) total += a.value().size();
  return xml.hasError() ? -1 : total;
}
