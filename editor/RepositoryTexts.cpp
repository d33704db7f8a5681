#include "editor/RepositoryTexts.h"

const QString& TRepositoryTexts::Share(QStringView Text) {
  if (const auto it = FTexts.find(Text); it != FTexts.end()) return *it;
  return *FTexts.insert(Text.toString()).first;
}

const QString& TRepositoryTexts::Share(QString&& Text) { return *FTexts.insert(std::move(Text)).first; }
