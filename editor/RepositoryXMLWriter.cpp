/*
 * Writes a repository tree as XML through a TXMLMaker. Write wraps the whole list in a
 * "repository" element, and WriteItem walks each item recursively. A branch becomes an opening tag
 * with a "name" attribute, then its children in list order, then its closing tag. A leaf goes to
 * WriteLeaf: string, memo, integer and boolean values become named leaves with text, while
 * date-time, font, brush and pen values become empty elements whose attributes carry the value.
 * Each Open call is matched by its Close, so the element nesting mirrors the tree.
 */
#include "editor/RepositoryXMLWriter.h"

#include "editor/RepositoryValueFields.h"
#include "editor/Repository.h"
#include "editor/XMLMaker.h"

#include <QLocale>

#include <charconv>

// Day and month have no leading zeros, and hours run 0 to 23.
const QString TRepositoryXMLWriter::DateTimeFormat = QStringLiteral("d.M.yyyy H:mm:ss");

namespace {

constexpr QLatin1StringView RootElement("repository");

// Each field pairs an attribute name with a member pointer, and the attribute gets Value.*Member.
template <typename TValue, std::size_t N>
void AddFields(TXMLMaker& Maker, const TValue& Value, const TValueField<TValue> (&Fields)[N]) {
  for (const TValueField<TValue>& field : Fields)
    Maker.AddAttribute(QLatin1StringView(field.Attribute), Value.*field.Member);
}

} // namespace

QString TRepositoryXMLWriter::DateTimeText(const QDateTime& Value) {
  // The C locale keeps the text the same whatever the user's locale is.
  return QLocale::c().toString(Value, DateTimeFormat);
}

// One line per leaf: its element, its name and the attributes of its value.
void TRepositoryXMLWriter::WriteLeaf(TRepositoryType Type, QStringView Name, const TRepositoryValue& Value,
                                     TXMLMaker& Maker) {
  const QLatin1StringView element = TRepositoryItem::ElementLatin1(Type);
  // The usual leaves in one step.
  switch (Type) {
    case rtString:
    case rtMemo: return WriteText(Type, Name, std::get<QString>(Value), Maker);
    case rtInteger: {
      // Sixteen characters hold any int, since the longest, the minimum, takes eleven. to_chars
      // writes no terminator, so the length is end - digits; for example, -42 gives three
      // characters.
      char digits[16];
      const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, std::get<int>(Value));
      return Maker.NamedLeaf(element, Name, QLatin1StringView(digits, end - digits));
    }
    case rtBoolean:
      return Maker.NamedLeaf(element, Name,
                             std::get<bool>(Value) ? QLatin1StringView("true") : QLatin1StringView("false"));
    default: break;
  }
  // Any other type, such as date-time, font, brush or pen, falls through to this attribute form.
  Maker.BeginTag(element);
  Maker.AddAttribute(QLatin1StringView("name"), Name);
  const QLatin1StringView value("value");
  switch (Type) {
    case rtDateTime: Maker.AddAttribute(value, DateTimeText(std::get<QDateTime>(Value))); break;
    case rtFont: {
      const TFontValue& f = std::get<TFontBox>(Value).Font();
      // The font name is written first, under its own attribute, ahead of the shared font fields.
      Maker.AddAttribute(QLatin1StringView("fontname"), f.Name);
      AddFields(Maker, f, FontFields);
      break;
    }
    case rtBrush: AddFields(Maker, std::get<TBrushValue>(Value), BrushFields); break;
    case rtPen: AddFields(Maker, std::get<TPenValue>(Value), PenFields); break;
    default: break;
  }
  // Closes the tag as an empty element, because the value lives only in its attributes.
  Maker.EndEmptyTag();
}

void TRepositoryXMLWriter::WriteText(TRepositoryType Type, QStringView Name, QStringView Text,
                                     TXMLMaker& Maker) {
  Maker.NamedLeaf(TRepositoryItem::ElementLatin1(Type), Name, Text, Type == rtMemo);
}

void TRepositoryXMLWriter::Write(const TRepositoryList& Root, TXMLMaker& Maker) {
  OpenRoot(Maker);
  for (int i = 0; i < Root.Count(); ++i) WriteItem(Root.At(i), Maker);
  CloseRoot(Maker);
}

void TRepositoryXMLWriter::OpenRoot(TXMLMaker& Maker) {
  Maker.BeginTag(RootElement);
  Maker.EndOpenTag();
}

void TRepositoryXMLWriter::CloseRoot(TXMLMaker& Maker) { Maker.CloseElement(RootElement); }

void TRepositoryXMLWriter::WriteItem(const TRepositoryItem& Item, TXMLMaker& Maker) {
  if (!Item.IsBranch()) {
    WriteLeaf(Item.Type(), Item.Name(), Item.Value(), Maker);
    return;
  }
  // A branch is written depth first: its children fall between its opening and closing tags.
  OpenBranch(Item.Type(), Item.Name(), Maker);
  const TRepositoryList& children = *Item.Children();
  for (int i = 0; i < children.Count(); ++i) WriteItem(children.At(i), Maker);
  CloseBranch(Item.Type(), Maker);
}

void TRepositoryXMLWriter::OpenBranch(TRepositoryType Type, QStringView Name, TXMLMaker& Maker) {
  Maker.BeginTag(TRepositoryItem::ElementLatin1(Type));
  Maker.AddAttribute(QLatin1StringView("name"), Name);
  Maker.EndOpenTag();
}

void TRepositoryXMLWriter::CloseBranch(TRepositoryType Type, TXMLMaker& Maker) {
  Maker.CloseElement(TRepositoryItem::ElementLatin1(Type));
}
