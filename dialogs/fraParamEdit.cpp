/*
 * Edits a plug-in parameter object as a tree on the left and one value editor on the right.
 * BuildNodes mirrors the object in the tree. A scalar node and a list node keep their parameter
 * position in DataRole, an item node keeps its TParamObject address there, and child order follows
 * position order so ParamNode can find a parameter by index. Choosing an enabled scalar node fills
 * the matching editor through ShowEditor; each change the user then makes goes straight to the
 * object through StoreValue, which refreshes the node text, an item's name and the enabled states
 * of the sibling nodes. FLoading and FClearing screen out the signals the frame raises itself.
 */
#include "dialogs/fraParamEdit.h"

#include "editor/PluginText.h"

#include "mirrors/CheckRecord.h"
#include "mirrors/ParamFunctions.h"
#include "ui/Exception.h"
#include "ui/FailureReport.h"
#include "ui/MB.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <string_view>

// Registers the fraParamEdit resource; the constructor calls this before it loads any
// ":/paramedit/" icon.
static void InitParamEditResources() { Q_INIT_RESOURCE(fraParamEdit); }

using namespace Morvik;

namespace {

// Per-node data in column 0: KindRole holds a TNodeKind, DataRole holds a parameter position
// (scalar and list nodes) or an item's address (item nodes), and StateRole is 1 for disabled, 0
// for enabled.
constexpr int KindRole = Qt::UserRole;
constexpr int DataRole = Qt::UserRole + 1;
constexpr int StateRole = Qt::UserRole + 2;

// Joins name and value in a scalar node's text; ShowEditor cuts the name back out before the first
// occurrence of this separator.
const QString ValueSeparator = QStringLiteral(" = ");

// Hint serves as both the tooltip and the status tip.
QAction* MakeAction(QObject* Owner, const char* Name, const QString& Caption, const QString& Hint,
                    const QString& Icon) {
  auto* action = new QAction(QIcon(Icon), Caption, Owner);
  action->setObjectName(QString::fromLatin1(Name));
  action->setToolTip(Hint);
  action->setStatusTip(Hint);
  return action;
}

void ExpandAll(QTreeWidgetItem* Node) {
  Node->setExpanded(true);
  for (int i = 0; i < Node->childCount(); ++i) ExpandAll(Node->child(i));
}

// The node itself when every node above it is open, else the outermost closed one above it.
QTreeWidgetItem* ShownNode(QTreeWidgetItem* Node) {
  QTreeWidgetItem* shown = Node;
  // Walks up to the root, and each closed ancestor overwrites shown, so the outermost one wins.
  // Example: A closed, B open, C selected under B gives A. A null Node gives null.
  for (QTreeWidgetItem* above = Node ? Node->parent() : nullptr; above; above = above->parent())
    if (!above->isExpanded()) shown = above;
  return shown;
}

} // namespace

TfraParamEdit::TfraParamEdit(QWidget* Parent) : QFrame(Parent) {
  InitParamEditResources();
  setObjectName(QStringLiteral("fraParamEdit"));
  // AddNode indexes this list by the TNodeKind value, so its order must follow that enum's values.
  ilIcons = {QIcon(QStringLiteral(":/paramedit/param_scalar.png")),
             QIcon(QStringLiteral(":/paramedit/param_list.png")),
             QIcon(QStringLiteral(":/paramedit/param_item.png"))};

  acNew = MakeAction(this, "acNew", QStringLiteral("&Nový"), QStringLiteral("Nová položka"),
                     QStringLiteral(":/paramedit/new.png"));
  acNew->setShortcut(QKeySequence(Qt::Key_Insert));
  acDelete = MakeAction(this, "acDelete", QStringLiteral("&Smazat"), QStringLiteral("Smazání položky"),
                        QStringLiteral(":/paramedit/delete.png"));
  acDelete->setShortcut(QKeySequence(Qt::Key_Delete));
  acCollapse =
      MakeAction(this, "acCollapse", QStringLiteral("&Zabalit"), QStringLiteral("Zabalení celé struktury"),
                 QStringLiteral(":/paramedit/collapse.png"));
  acExpand = MakeAction(this, "acExpand", QStringLiteral("&Rozbalit"),
                        QStringLiteral("Rozbalení celé struktury"), QStringLiteral(":/paramedit/expand.png"));
  ui::GuardedConnect(
      acNew, &QAction::triggered, this, [this] { acNewExecute(); }, ui::TFailureTitle::Context);
  ui::GuardedConnect(
      acDelete, &QAction::triggered, this, [this] { acDeleteExecute(); }, ui::TFailureTitle::Context);
  ui::GuardedConnect(
      acCollapse, &QAction::triggered, this, [this] { acCollapseExecute(); }, ui::TFailureTitle::Context);
  ui::GuardedConnect(
      acExpand, &QAction::triggered, this, [this] { acExpandExecute(); }, ui::TFailureTitle::Context);

  pnBack = new QFrame(this);
  pnBack->setObjectName(QStringLiteral("pnBack"));
  auto* backLayout = new QHBoxLayout(this);
  backLayout->setContentsMargins(0, 0, 0, 0);
  backLayout->addWidget(pnBack);

  Splitter1 = new QSplitter(Qt::Horizontal, pnBack);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));
  // With collapsing off and both minimum widths at 20, neither panel can be dragged away to
  // nothing.
  Splitter1->setChildrenCollapsible(false);
  auto* splitLayout = new QHBoxLayout(pnBack);
  splitLayout->setContentsMargins(0, 0, 0, 0);
  splitLayout->addWidget(Splitter1);

  pnLeft = new QFrame(Splitter1);
  pnLeft->setObjectName(QStringLiteral("pnLeft"));
  pnLeft->setMinimumWidth(20);
  ToolBar1 = new QToolBar(pnLeft);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setIconSize(QSize(16, 16));
  ToolBar1->addAction(acExpand);
  ToolBar1->addAction(acCollapse);
  ToolBar1->addAction(acNew);
  ToolBar1->addAction(acDelete);
  tvParam = new QTreeWidget(pnLeft);
  tvParam->setObjectName(QStringLiteral("tvParam"));
  tvParam->setHeaderHidden(true);
  tvParam->setColumnCount(1);
  tvParam->setIndentation(19);
  tvParam->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tvParam->setSelectionMode(QAbstractItemView::SingleSelection);
  tvParam->setContextMenuPolicy(Qt::CustomContextMenu);
  // New and Delete answer their keys while the tree has the focus, so that the keys keep
  // their meaning in the editors.
  for (QAction* action : {acNew, acDelete}) {
    action->setShortcutContext(Qt::WidgetShortcut);
    tvParam->addAction(action);
  }
  auto* leftLayout = new QVBoxLayout(pnLeft);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  leftLayout->setSpacing(0);
  leftLayout->addWidget(ToolBar1);
  leftLayout->addWidget(tvParam);

  pnParam = new QFrame(Splitter1);
  pnParam->setObjectName(QStringLiteral("pnParam"));
  pnParam->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  pnParam->setMinimumWidth(20);
  lParamName = new QLabel(QStringLiteral("Název parametru:"), pnParam);
  lParamName->setObjectName(QStringLiteral("lParamName"));
  edString = new QLineEdit(pnParam);
  edString->setObjectName(QStringLiteral("edString"));
  edNumber = new QLineEdit(pnParam);
  edNumber->setObjectName(QStringLiteral("edNumber"));
  chbxBoolean = new QCheckBox(pnParam);
  chbxBoolean->setObjectName(QStringLiteral("chbxBoolean"));
  lbxList = new QListWidget(pnParam);
  lbxList->setObjectName(QStringLiteral("lbxList"));
  lbxList->setSelectionMode(QAbstractItemView::SingleSelection);
  mmMemo = new QPlainTextEdit(pnParam);
  mmMemo->setObjectName(QStringLiteral("mmMemo"));
  lHelp = new QLabel(pnParam);
  lHelp->setObjectName(QStringLiteral("lHelp"));
  lHelp->setWordWrap(true);
  lHelp->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  // The list and the memo take half of the panel below the name, the help the other half.
  auto* paramLayout = new QVBoxLayout(pnParam);
  paramLayout->addWidget(lParamName);
  paramLayout->addWidget(edString);
  paramLayout->addWidget(edNumber);
  paramLayout->addWidget(chbxBoolean);
  paramLayout->addWidget(lbxList, 1);
  paramLayout->addWidget(mmMemo, 1);
  paramLayout->addStretch(0);
  paramLayout->addWidget(lHelp, 1);
  HideEditors();

  Splitter1->addWidget(pnLeft);
  Splitter1->addWidget(pnParam);
  // When the frame is resized, the extra width goes to the editor panel and the tree keeps its
  // width.
  Splitter1->setStretchFactor(0, 0);
  Splitter1->setStretchFactor(1, 1);
  Splitter1->setSizes({209, 200});

  // mnuVector opens on list nodes and offers New; mnuParamObject opens on item nodes and offers
  // Delete. Both menus share the actions, so their enabled state follows UpdateActions.
  mnuVector = new QMenu(this);
  mnuVector->setObjectName(QStringLiteral("mnuVector"));
  mnuVector->addAction(acNew);
  mnuParamObject = new QMenu(this);
  mnuParamObject->setObjectName(QStringLiteral("mnuParamObject"));
  mnuParamObject->addAction(acDelete);

  // Moving the current node stores the old node's edits and shows the new node's editor.
  ui::GuardedConnect(
      tvParam, &QTreeWidget::currentItemChanged, this,
      [this](QTreeWidgetItem* Current, QTreeWidgetItem* Previous) { tvParamChange(Current, Previous); },
      ui::TFailureTitle::Context);
  // Collapsing can hide the current node; it is then moved to the outermost visible ancestor.
  ui::GuardedConnect(
      tvParam, &QTreeWidget::itemCollapsed, this, [this] { KeepSelectionShown(); },
      ui::TFailureTitle::Context);
  ui::GuardedConnect(
      tvParam, &QWidget::customContextMenuRequested, this,
      [this](const QPoint& Pos) { tvParamContextPopup(Pos); }, ui::TFailureTitle::Context);
  // Only changes the user makes count; the frame's own filling is screened by FLoading.
  ui::GuardedConnect(
      edString, &QLineEdit::textEdited, this, [this] { ComponentChange(); }, ui::TFailureTitle::Context);
  // edNumberChange filters the text before storing it; its own setText does not emit textEdited,
  // so the filter does not run again.
  ui::GuardedConnect(
      edNumber, &QLineEdit::textEdited, this, [this] { edNumberChange(); }, ui::TFailureTitle::Context);
  ui::GuardedConnect(
      chbxBoolean, &QCheckBox::toggled, this, [this] { ComponentChange(); }, ui::TFailureTitle::Context);
  ui::GuardedConnect(
      lbxList, &QListWidget::currentRowChanged, this, [this] { ComponentChange(); },
      ui::TFailureTitle::Context);
  ui::GuardedConnect(
      mmMemo, &QPlainTextEdit::textChanged, this, [this] { ComponentChange(); }, ui::TFailureTitle::Context);
  // There is no current node yet, so New and Delete start disabled.
  UpdateActions();
}

// Node data ------------------------------------------------------------------------------

TfraParamEdit::TNodeKind TfraParamEdit::NodeKind(const QTreeWidgetItem* Node) {
  return static_cast<TNodeKind>(Node->data(0, KindRole).toInt());
}

bool TfraParamEdit::NodeDisabled(const QTreeWidgetItem* Node) {
  return Node->data(0, StateRole).toInt() == 1;
}

// Only meaningful for scalar and list nodes; on an item node DataRole holds an address.
int TfraParamEdit::NodePosition(const QTreeWidgetItem* Node) { return Node->data(0, DataRole).toInt(); }

TParamObject* TfraParamEdit::NodeItem(const QTreeWidgetItem* Node) {
  // Only meaningful for item nodes, whose address BuildNodes and acNewExecute set.
  return reinterpret_cast<TParamObject*>(Node->data(0, DataRole).value<quintptr>());
}

TParamObject* TfraParamEdit::OwnerOf(const QTreeWidgetItem* Node) const {
  // Used for scalar and list nodes. Their parent is either an item node, whose object owns them,
  // or none, and then they are FRoot's own parameters.
  return Node->parent() ? NodeItem(Node->parent()) : FRoot;
}

QTreeWidgetItem* TfraParamEdit::ParamNode(QTreeWidgetItem* Parent, int Pos) const {
  // The child index equals the parameter position because BuildNodes adds one node per position,
  // in order; an index past the end gives null.
  if (Pos < 0) return nullptr;
  return Parent ? Parent->child(Pos) : tvParam->topLevelItem(Pos);
}

// Building --------------------------------------------------------------------------------

void TfraParamEdit::SetParamObject(TParamObject* Object) {
  // FClearing keeps the currentItemChanged raised by clear() from storing into nodes that are
  // being destroyed; FShownNode and FEdited are reset first for the same reason.
  FClearing = true;
  FShownNode = nullptr;
  FEdited = false;
  tvParam->clear();
  FClearing = false;
  HideEditors();
  FRoot = Object;
  // A null object leaves the tree empty and the editors hidden.
  if (FRoot) {
    BuildNodes(nullptr, FRoot);
    tvParam->expandAll();
    // Making the first node current runs tvParamChange, which shows its editor when that node is
    // an enabled scalar.
    if (tvParam->topLevelItemCount() > 0) tvParam->setCurrentItem(tvParam->topLevelItem(0));
  }
  UpdateActions();
}

bool TfraParamEdit::IsEmpty() const {
  // A null root gives false; the result is true only when the root has neither scalar nor list
  // parameters.
  return FRoot && FRoot->GetParamCount() == 0 && FRoot->GetListParamCount() == 0;
}

QTreeWidgetItem* TfraParamEdit::AddNode(QTreeWidgetItem* Parent, TNodeKind Kind, const QString& Text) {
  auto* node = new QTreeWidgetItem(QStringList{Text});
  node->setData(0, KindRole, static_cast<int>(Kind));
  // Every new node starts enabled; BuildNodes then disables the dependent ones, and the caller
  // sets DataRole.
  node->setData(0, StateRole, 0);
  node->setIcon(0, ilIcons[static_cast<size_t>(Kind)]);
  if (Parent)
    Parent->addChild(node);
  else
    tvParam->addTopLevelItem(node);
  return node;
}

// Examples: a string abc gives name = "abc"; a boolean "1" gives TRUE and any other value FALSE; a
// non-empty memo gives "..." and an empty memo gives nothing after the separator.
QString TfraParamEdit::ScalarText(const TParamObject* Object, int Idx) {
  const TParamInfo* info = Object->GetParam(Idx);
  const QString value = FromPlugin(Object->GetParamValue(Idx));
  QString text;
  switch (info->GetType()) {
    case ptString: text = QLatin1Char('"') + value + QLatin1Char('"'); break;
    case ptNumber: text = value; break;
    case ptBoolean:
      text = value == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
      break;
    case ptEnum: {
      // Parsed from the raw value; an index outside the options leaves the text empty after the
      // separator.
      const int n = TextToInt(Object->GetParamValue(Idx));
      if (n >= 0 && n < info->GetOptionCount()) text = FromPlugin(info->GetOption(n));
      break;
    }
    case ptMemo:
      if (!value.isEmpty()) text = QStringLiteral("...");
      break;
    default: break;
  }
  return FromPlugin(info->GetName()) + ValueSeparator + text;
}

QString TfraParamEdit::ItemText(const TParamObject* Owner, int ListIdx, const TParamObject* Item) {
  const TListParamInfo* info = Owner->GetListParamInfo(ListIdx);
  // The item is named by the value of the parameter at index naming; a negative or too-large
  // index, or an empty value, falls back to the list's name.
  const int naming = info->GetItemNameParam();
  if (naming >= 0 && naming < Item->GetParamCount()) {
    const QString value = FromPlugin(Item->GetParamValue(naming));
    if (!value.isEmpty()) return value;
  }
  return FromPlugin(info->GetName());
}

void TfraParamEdit::BuildNodes(QTreeWidgetItem* Parent, TParamObject* Object) {
  // p runs over scalars and lists together; GetKindIndex turns p into the index within its own
  // kind, while the node stores p itself.
  const int count = Object->GetParamCount() + Object->GetListParamCount();
  for (int p = 0; p < count; ++p) {
    const int k = Object->GetKindIndex(p);
    if (Object->GetParamKind(p) == pkScalar) {
      AddNode(Parent, nkScalar, ScalarText(Object, k))->setData(0, DataRole, p);
      continue;
    }
    QTreeWidgetItem* listNode = AddNode(Parent, nkList, FromPlugin(Object->GetListParamInfo(k)->GetName()));
    listNode->setData(0, DataRole, p);
    TListParam* list = Object->GetListParam(k);
    for (int j = 0; j < list->GetItemsCount(); ++j) {
      TParamObject* item = list->GetItem(j);
      QTreeWidgetItem* itemNode = AddNode(listNode, nkItem, ItemText(Object, k, item));
      // The item's address lets OwnerOf reach this item from its child nodes.
      itemNode->setData(0, DataRole, QVariant::fromValue(reinterpret_cast<quintptr>(item)));
      BuildNodes(itemNode, item);
    }
  }
  // Runs after the child nodes exist so that ParamNode finds them; only parameters with a
  // dependency need it, because AddNode has already left all the others enabled.
  UpdateStates(Parent, Object, true);
}

void TfraParamEdit::UpdateStates(QTreeWidgetItem* Parent, TParamObject* Object, bool DependentOnly) {
  const int count = Object->GetParamCount() + Object->GetListParamCount();
  for (int p = 0; p < count; ++p) {
    // -1 marks a parameter that depends on no other.
    if (DependentOnly && Object->GetDependParam(p) == -1) continue;
    if (QTreeWidgetItem* node = ParamNode(Parent, p)) SetDisabled(node, !IsParamEnabled(Object, p));
  }
}

void TfraParamEdit::SetDisabled(QTreeWidgetItem* Node, bool Disabled) {
  Node->setData(0, StateRole, Disabled ? 1 : 0);
  // A disabled node takes the palette's disabled text colour; enabling it clears the role so the
  // view's default colour returns.
  if (Disabled)
    Node->setForeground(0, tvParam->palette().brush(QPalette::Disabled, QPalette::Text));
  else
    Node->setData(0, Qt::ForegroundRole, QVariant());
}

// Editors --------------------------------------------------------------------------------

void TfraParamEdit::HideEditors() {
  // The help label stays visible and only loses its text.
  for (QWidget* editor :
       std::initializer_list<QWidget*>{lParamName, edString, edNumber, chbxBoolean, lbxList, mmMemo})
    editor->hide();
  lHelp->clear();
}

void TfraParamEdit::tvParamChange(QTreeWidgetItem* Current, QTreeWidgetItem* Previous) {
  if (FClearing) return;
  // Leaving a node first keeps what the user typed there.
  StoreValue();
  FShownNode = nullptr;
  FEdited = false;
  HideEditors();
  UpdateActions();
  // List nodes, item nodes and disabled scalars leave the panel empty; New and Delete act on those
  // nodes instead.
  if (!Current || NodeKind(Current) != nkScalar || NodeDisabled(Current)) return;
  ShowEditor(Current);
}

void TfraParamEdit::ShowEditor(QTreeWidgetItem* Node) {
  const TParamObject* owner = OwnerOf(Node);
  // NodePosition gives the position p; GetKindIndex turns it into the scalar index that GetParam
  // and GetParamValue take.
  const int k = owner->GetKindIndex(NodePosition(Node));
  const TParamInfo* info = owner->GetParam(k);
  const char* value = owner->GetParamValue(k);
  const QString name = Node->text(0).section(ValueSeparator, 0, 0);
  // Filling the editors raises toggled, currentRowChanged and textChanged; FLoading keeps
  // ComponentChange from storing these values.
  FLoading = true;
  lHelp->setText(FromPlugin(info->GetHelp()));
  switch (info->GetType()) {
    case ptString:
      lParamName->setText(name + QLatin1Char(':'));
      lParamName->show();
      edString->setText(FromPlugin(value));
      edString->show();
      break;
    case ptNumber:
      lParamName->setText(name + QLatin1Char(':'));
      lParamName->show();
      edNumber->setText(FromPlugin(value));
      edNumber->show();
      break;
    case ptBoolean:
      // A boolean shows no name label; the check box carries the name.
      chbxBoolean->setText(name);
      // A null value counts as empty and so shows unchecked.
      chbxBoolean->setChecked(std::string_view(value ? value : "") == "1");
      chbxBoolean->show();
      break;
    case ptEnum: {
      lParamName->setText(name + QLatin1Char(':'));
      lParamName->show();
      lbxList->clear();
      for (int i = 0; i < info->GetOptionCount(); ++i) lbxList->addItem(FromPlugin(info->GetOption(i)));
      const int n = TextToInt(value);
      // A value outside the options selects no row.
      lbxList->setCurrentRow(n >= 0 && n < lbxList->count() ? n : -1);
      lbxList->show();
      break;
    }
    case ptMemo:
      lParamName->setText(name + QLatin1Char(':'));
      lParamName->show();
      mmMemo->setPlainText(FromPlugin(value));
      mmMemo->show();
      break;
    default: break;
  }
  FLoading = false;
  // FEdited is cleared so that merely showing a value never stores it.
  FShownNode = Node;
  FEdited = false;
}

void TfraParamEdit::ComponentChange() {
  // Each user change is written at once, not only when the user leaves the node.
  if (FLoading || FClearing || !FShownNode) return;
  FEdited = true;
  StoreValue();
}

void TfraParamEdit::edNumberChange() {
  const QString text = edNumber->text();
  QString kept;
  // Keeps digits, and a minus only when it would be the first kept character. Examples: "1a-2"
  // becomes "12", and "--5" becomes "-5".
  for (const QChar c : text)
    if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c == QLatin1Char('-') && kept.isEmpty()))
      kept += c;
  if (kept.size() < text.size()) {
    const int caret = edNumber->cursorPosition();
    edNumber->setText(kept);
    // The caret keeps its index, clamped to the length of the shorter text.
    edNumber->setCursorPosition(std::min<int>(caret, static_cast<int>(kept.size())));
  }
  ComponentChange();
}

void TfraParamEdit::StoreValue() {
  QTreeWidgetItem* node = FShownNode;
  // Stores only after a user change, in the editor of an enabled scalar node.
  if (FClearing || !node || !FEdited || NodeKind(node) != nkScalar || NodeDisabled(node)) return;
  TParamObject* owner = OwnerOf(node);
  const int k = owner->GetKindIndex(NodePosition(node));
  // A null current value compares as empty.
  const std::string old = owner->GetParamValue(k) ? owner->GetParamValue(k) : "";
  QString value;
  switch (owner->GetParam(k)->GetType()) {
    case ptString: value = edString->text(); break;
    case ptNumber: value = edNumber->text(); break;
    case ptBoolean: value = chbxBoolean->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); break;
    // The selected row's index; with no row selected this stores "-1".
    case ptEnum: value = QString::number(lbxList->currentRow()); break;
    case ptMemo:
      value = mmMemo->toPlainText();
      // A memo written with CR LF line ends keeps them.
      if (old.find("\r\n") != std::string::npos) value.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
      break;
    default: return;
  }
  const QByteArray stored = value.toUtf8();
  // An unchanged value is not written, so the node text and the states are left as they are.
  if (old == stored.constData()) return;
  owner->SetParamValue(k, stored.constData());
  node->setText(0, ScalarText(owner, k));

  // An item named by this parameter takes the new name.
  QTreeWidgetItem* itemNode = node->parent();
  // When the parameter belongs to a list item, node's parent is the item node and its grandparent
  // is the list node; parameters of the root skip this step.
  QTreeWidgetItem* listNode = itemNode ? itemNode->parent() : nullptr;
  if (listNode) {
    const TParamObject* listOwner = OwnerOf(listNode);
    const int listIdx = listOwner->GetKindIndex(NodePosition(listNode));
    // k is a scalar index within the item, the same index ItemText reads the name from.
    if (listOwner->GetListParamInfo(listIdx)->GetItemNameParam() == k)
      itemNode->setText(0, ItemText(listOwner, listIdx, owner));
  }
  // All siblings are evaluated again, because any of them may depend on the parameter that just
  // changed.
  UpdateStates(node->parent(), owner, false);
  UpdateActions();
}

void TfraParamEdit::FocusEditor() {
  // isVisibleTo checks visibility relative to this frame, so an editor counts as shown even before
  // the frame itself is on screen.
  for (QWidget* editor : std::initializer_list<QWidget*>{chbxBoolean, edString, edNumber, mmMemo, lbxList}) {
    if (editor->isVisibleTo(this) && editor->isEnabled()) {
      editor->setFocus();
      return;
    }
  }
}

// Actions --------------------------------------------------------------------------------

void TfraParamEdit::UpdateActions() {
  const QTreeWidgetItem* node = tvParam->currentItem();
  // New needs an enabled list node, and Delete an enabled item node.
  const bool usable = node && !NodeDisabled(node);
  acNew->setEnabled(usable && NodeKind(node) == nkList);
  acDelete->setEnabled(usable && NodeKind(node) == nkItem);
}

void TfraParamEdit::acNewExecute() {
  QTreeWidgetItem* listNode = tvParam->currentItem();
  if (!listNode || NodeKind(listNode) != nkList || NodeDisabled(listNode)) return;
  TParamObject* owner = OwnerOf(listNode);
  const int k = owner->GetKindIndex(NodePosition(listNode));
  // The item is added to the object first; its node is then built from the item, with the list's
  // name as its text.
  TParamObject* item = owner->GetListParam(k)->AddItem();
  QTreeWidgetItem* itemNode = AddNode(listNode, nkItem, FromPlugin(owner->GetListParamInfo(k)->GetName()));
  itemNode->setData(0, DataRole, QVariant::fromValue(reinterpret_cast<quintptr>(item)));
  BuildNodes(itemNode, item);
  // Opens the list and everything under it so the new item's parameters can be seen; the current
  // node stays on the list.
  ExpandAll(listNode);
  UpdateActions();
}

void TfraParamEdit::acDeleteExecute() {
  QTreeWidgetItem* itemNode = tvParam->currentItem();
  if (!itemNode || NodeKind(itemNode) != nkItem || NodeDisabled(itemNode)) return;
  QTreeWidgetItem* listNode = itemNode->parent();
  TParamObject* owner = OwnerOf(listNode);
  const int k = owner->GetKindIndex(NodePosition(listNode));
  // The node's index among the list node's children stands for the item's index in the list, since
  // both follow the same order.
  owner->GetListParam(k)->DeleteItem(listNode->indexOfChild(itemNode));
  // The selection moves to the list before the item node is deleted, so the next current node is
  // the list and not one the view would choose.
  tvParam->setCurrentItem(listNode);
  delete itemNode;
  UpdateActions();
}

void TfraParamEdit::acCollapseExecute() {
  // With every node closed, KeepSelectionShown moves the selection to the top-level ancestor of
  // the current node.
  tvParam->collapseAll();
  KeepSelectionShown();
}

void TfraParamEdit::KeepSelectionShown() {
  // Delete and the editor act on the selection, which must not be out of sight.
  QTreeWidgetItem* current = tvParam->currentItem();
  QTreeWidgetItem* shown = ShownNode(current);
  // Changing the current node runs tvParamChange, which stores any pending edit and hides the
  // editor.
  if (shown != current) tvParam->setCurrentItem(shown);
}

void TfraParamEdit::acExpandExecute() { tvParam->expandAll(); }

void TfraParamEdit::tvParamContextPopup(const QPoint& Pos) {
  // A right-click on empty space shows nothing. A right-click on a node first makes that node
  // current, because New and Delete act on the current node.
  QTreeWidgetItem* node = tvParam->itemAt(Pos);
  if (!node) return;
  tvParam->setCurrentItem(node);
  // For an item view, customContextMenuRequested gives its position in viewport coordinates.
  const QPoint global = tvParam->viewport()->mapToGlobal(Pos);
  // Scalar nodes get no menu.
  if (NodeKind(node) == nkList)
    mnuVector->popup(global);
  else if (NodeKind(node) == nkItem)
    mnuParamObject->popup(global);
}

// Locations ------------------------------------------------------------------------------

void TfraParamEdit::SelectLocation(const TCheckRecord* Record, int Level, QTreeWidgetItem* Node) {
  // The tree takes the focus first, so it keeps the focus when no editor fits the location.
  if (tvParam->isVisible()) tvParam->setFocus();
  // Level walks the record's path; Node is the item node whose parameters this level indexes, or
  // null for the root's parameters.
  if (!Record || Level < 0 || Level >= Record->LevelCount()) return;
  switch (Record->LevelType(Level)) {
    case TCheckRecord::ltParam: {
      // The level index is a parameter position, which equals the child index.
      QTreeWidgetItem* target = ParamNode(Node, Record->LevelIndex(Level));
      if (!target) return;
      tvParam->setCurrentItem(target);
      if (NodeKind(target) == nkList) {
        // A list level stops at the list node unless the next level names one of its items.
        if (Level + 1 >= Record->LevelCount() || Record->LevelType(Level + 1) != TCheckRecord::ltListItem)
          return;
        const int itemIdx = Record->LevelIndex(Level + 1);
        if (itemIdx < 0 || itemIdx >= target->childCount()) return;
        QTreeWidgetItem* itemNode = target->child(itemIdx);
        tvParam->setCurrentItem(itemNode);
        // The levels after the item index that item's own parameters, with the item node as their
        // parent. Example: param 2 (a list), item 0, param 1 selects top-level node 2, then its
        // first child, then that child's child 1.
        SelectLocation(Record, Level + 2, itemNode);
      } else if (NodeKind(target) == nkScalar) {
        // FocusEditor gives the focus to the editor that is shown for this node.
        FocusEditor();
      }
      return;
    }
    // An object level focuses whichever editor is shown.
    case TCheckRecord::ltObject: FocusEditor(); return;
    default: return;
  }
}
