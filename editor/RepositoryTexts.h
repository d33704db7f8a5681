#pragma once
// The texts of a store: the names of its items and the string values read from a file, each
// held once. A big store names millions of items with a few hundred texts; an item keeps only
// a pointer to its name, and a value shares the held text. A held text stays where it is for
// as long as the table lives.

#include <QHashFunctions>
#include <QString>
#include <QStringView>
#include <unordered_set>

class TRepositoryTexts;

// A text held by a TRepositoryTexts. Only the table gives one out, so that two of the same
// table are equal exactly when they are the same text: a list of items named by one table
// finds a name by its address instead of comparing its characters.
class TSharedText {
public:
  const QString& Text() const { return *FText; }

private:
  friend class TRepositoryTexts;
  explicit TSharedText(const QString& Text) : FText(&Text) {}
  const QString* FText;
};

class TRepositoryTexts {
public:
  // The held text equal to Text; held from now on if it was not.
  TSharedText Share(QStringView Text);
  TSharedText Share(QString&& Text);

private:
  // Looked up by a view, so that a text already held is not made again. Hashed without a
  // seed: reading a file looks up every name and string value here, and Qt's seeded string
  // hash made reading 2,000 entities 1.21x the plain XML pass against 1.155x. The texts of a
  // desktop's measures (ui/TextMeasures.h), looked up far less often, take the seeded hash.
  struct THash {
    using is_transparent = void;
    size_t operator()(QStringView Text) const noexcept { return qHash(Text); }
  };
  struct TEqual {
    using is_transparent = void;
    bool operator()(QStringView A, QStringView B) const noexcept { return A == B; }
  };
  std::unordered_set<QString, THash, TEqual> FTexts;
};
