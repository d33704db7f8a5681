/*
 * Holds each distinct text once; both overloads give a handle to the set's copy, adding unseen
 * texts.
 */
#include "editor/RepositoryTexts.h"

TSharedText TRepositoryTexts::Share(QStringView Text) {
  if (const auto it = FTexts.find(Text); it != FTexts.end()) return TSharedText(*it);
  return TSharedText(*FTexts.insert(Text.toString()).first);
}

TSharedText TRepositoryTexts::Share(QString&& Text) {
  return TSharedText(*FTexts.insert(std::move(Text)).first);
}
