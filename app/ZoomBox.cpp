/*
 * Converts between the zoom box's percent texts and zoom in per mille. "50%" becomes 500 and 500
 * becomes "50%"; text without a number gives MinZoom. Show selects the matching entry with the
 * box's signals blocked.
 */
#include "app/ZoomBox.h"

#include "editor/ZoomLimits.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>

void TZoomBox::Fill(QComboBox* Box) {
  Box->addItems({QStringLiteral("400%"), QStringLiteral("200%"), QStringLiteral("100%"),
                 QStringLiteral("50%"), QStringLiteral("25%"), QStringLiteral("12%")});
}

int TZoomBox::ZoomOfText(const QString& Text) {
  return std::max(Text.left(Text.size() - 1).toInt() * 10, MinZoom);
}

QString TZoomBox::TextOfZoom(int PerMille) { return QString::number(PerMille / 10) + QLatin1Char('%'); }

void TZoomBox::Show(QComboBox* Box, int PerMille) {
  const QSignalBlocker block(Box);
  Box->setCurrentIndex(Box->findText(TextOfZoom(PerMille)));
}
