/*
 * Keeps a tree of one schema's elements, with one top-level group node per kind plus a
 * project-information node, and maps each element to its node through FNodes, so that a node is
 * found and removed by hash rather than by search. AddNode records an element's node and, for a
 * grouped node, takes a number from that group's TNodeRows. RemoveNode releases the node and
 * queues it in FRemoved. TakeOutRemoved takes the queue out at once, or, inside a run opened by
 * BeginRemovals, when EndRemovals closes the outermost run. A delegate lets the browser recolour
 * invalid entities before they are drawn, and an event filter turns double clicks and Enter into
 * locating the element through the host.
 */
#include "editor/frmBrowser.h"

#include "Interface/MorvikInterface.h"
#include "diagram/Entity.h"
#include "diagram/EntryPoint.h"
#include "diagram/Note.h"
#include "diagram/ProjectInfo.h"
#include "diagram/Relation.h"
#include "diagram/TextLabel.h"
#include "editor/BrowserHost.h"
#include "editor/DockedWindow.h"
#include "editor/VisualModel.h"
#include "ui/FailureReport.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this wrapper stands at file scope and
// registers the resource that holds the browser's pictures.
static void InitBrowserResources() { Q_INIT_RESOURCE(frmBrowser); }

namespace {

// The role under which a node reports its element as an integer-sized pointer; TNode answers it
// from its own field, not from stored item data.
constexpr int ElementRole = Qt::UserRole;

// Lets the browser colour a node before it is drawn.
class TBrowserDelegate : public QStyledItemDelegate {
public:
  // The delegate is parented to the tree, which the browser owns, so Browser outlives it.
  TBrowserDelegate(const TfrmBrowser* Browser, QObject* Parent)
      : QStyledItemDelegate(Parent), FBrowser(Browser) {}

protected:
  // The base fills Option from the model first, so the browser's palette changes override the
  // standard colours for this one paint.
  void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override {
    QStyledItemDelegate::initStyleOption(Option, Index);
    FBrowser->tvComponentsCustomDrawItem(Index, Option);
  }

private:
  const TfrmBrowser* FBrowser;
};

// Text of the project-information node, which sits at the top level outside every group.
const QString ProjectInfoCaption = QStringLiteral("Informace o projektu");

// Rough costs of taking removed nodes out, in instructions: one node by its row, moving one
// node after it up a row, and one node of a group taken out whole and put back.
constexpr qsizetype TakeCost = 7000;
constexpr qsizetype MoveCost = 2;
constexpr qsizetype RefillCost = 1700;

} // namespace

// A node of the tree. Its element is kept in the node rather than in the item's data, so
// that a removed node lets go of it without telling the view.
class TfrmBrowser::TNode : public QTreeWidgetItem {
public:
  // A type of its own lets IsRemoved cast only items that were made as TNode.
  static constexpr int NodeType = QTreeWidgetItem::UserType + 1;

  // Element is null for group nodes.
  TNode(const QString& Text, TMorvikGraphic* Element)
      : QTreeWidgetItem(QStringList{Text}, NodeType), FElement(Element) {}

  // Only column 0 and ElementRole are served from FElement; every other role goes to the item's
  // stored data, so text and picture behave as usual. After Release this reports 0, so NodeElement
  // gives null.
  QVariant data(int Column, int Role) const override {
    if (Column == 0 && Role == ElementRole) return QVariant::fromValue(reinterpret_cast<quintptr>(FElement));
    return QTreeWidgetItem::data(Column, Role);
  }
  // The element goes; the node waits to be taken out.
  void Release() {
    // The node stays in its group until TakeOutRemoved; FRemoved is what IsRemoved tests when
    // TakeOutTogether sorts nodes out.
    FElement = nullptr;
    FRemoved = true;
  }
  // True only for a released TNode; null and items of other types give false.
  static bool IsRemoved(const QTreeWidgetItem* Item) {
    return Item && Item->type() == NodeType && static_cast<const TNode*>(Item)->FRemoved;
  }

private:
  TMorvikGraphic* FElement;
  bool FRemoved = false;
};

namespace {

// The browser's pictures, loaded once for the application and shared by every browser. Qt keeps
// the pictures it paints in its pixmap cache by the picture, and closing a window does not take
// them out: pictures loaded anew for each window would fill the cache window by window.
class TBrowserPictures : public QObject {
public:
  explicit TBrowserPictures(QObject* Parent) : QObject(Parent) {}
  // The order matches TImage, which AddNode uses as the index.
  const std::array<QIcon, 6> Icons = {
      QIcon(QStringLiteral(":/browser/entity.png")),   QIcon(QStringLiteral(":/browser/entrypoint.png")),
      QIcon(QStringLiteral(":/browser/note.png")),     QIcon(QStringLiteral(":/browser/projectinfo.png")),
      QIcon(QStringLiteral(":/browser/relation.png")), QIcon(QStringLiteral(":/browser/text.png"))};
};

// Held by the application, which frees them with itself.
const std::array<QIcon, 6>& BrowserPictures() {
  // QPointer turns null when the application frees the holder, so a later call makes a new holder
  // rather than reading a freed one.
  static QPointer<TBrowserPictures> Pictures;
  if (!Pictures) Pictures = new TBrowserPictures(QCoreApplication::instance());
  return Pictures->Icons;
}

} // namespace

TfrmBrowser::TfrmBrowser(TBrowserHost* Host, QWidget* Parent)
    : TfrmAbstract(Parent), FHost(Host), FOwnerWindow(Parent) {
  // Registers the resource before BrowserPictures first loads pictures from its paths.
  InitBrowserResources();
  setObjectName(QStringLiteral("frmBrowser"));
  setWindowTitle(QStringLiteral("Prohlížeč"));
  resize(168, height());
  // QIcon copies share their data, so each browser holds the same application-wide pictures.
  imlBrowser = BrowserPictures();

  tvComponents = new QTreeWidget(this);
  tvComponents->setObjectName(QStringLiteral("tvComponents"));
  tvComponents->setHeaderHidden(true);
  tvComponents->setColumnCount(1);
  tvComponents->setIndentation(19);
  tvComponents->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tvComponents->setSelectionMode(QAbstractItemView::SingleSelection);
  tvComponents->setContextMenuPolicy(Qt::CustomContextMenu);
  tvComponents->setUniformRowHeights(true);
  // The delegate is parented to the tree and goes with it.
  tvComponents->setItemDelegate(new TBrowserDelegate(this, tvComponents));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tvComponents);

  // This order must match TGroup, because GroupNode finds a group by its top-level row. The
  // project-information node is added after these five, at row 5, which is where ProjectInfoNode
  // looks.
  const std::pair<const char*, TImage> groups[] = {{"Entity", imEntity},
                                                   {"Vstupní body", imEntryPoint},
                                                   {"Poznámky", imNote},
                                                   {"Texty", imTextLabel},
                                                   {"Relace", imRelation}};
  // Group nodes have no element, so AddNode records them neither in FNodes nor in FRows.
  for (const auto& [text, image] : groups) AddNode(nullptr, image, QString::fromUtf8(text), nullptr);

  // The filter watches the viewport for double clicks and the tree itself for Enter; see
  // eventFilter.
  tvComponents->viewport()->installEventFilter(this);
  tvComponents->installEventFilter(this);
  // A right click goes to tvComponentsContextPopup with its position in the viewport.
  GuardedConnect(tvComponents, &QWidget::customContextMenuRequested,
                 [this](const QPoint& Pos) { tvComponentsContextPopup(Pos); });
}

// Nodes ----------------------------------------------------------------------------------

QTreeWidgetItem* TfrmBrowser::AddNode(QTreeWidgetItem* Parent, TImage Image, const QString& Text,
                                      TMorvikGraphic* Element) {
  // With Parent null the node goes to the top level with Group -1, and RemoveNode will delete it
  // at once. Otherwise Parent must be a group node: its top-level row becomes Group, and that
  // group's TNodeRows gives the node its number.
  auto* node = new TNode(Text, Element);
  node->setIcon(0, imlBrowser[static_cast<size_t>(Image)]);
  TNodeRef ref{node, -1, -1};
  if (Parent) {
    ref.Group = tvComponents->indexOfTopLevelItem(Parent);
    // The number is taken just before addChild, while the new node is to become the group's last
    // row.
    ref.Number = FRows[static_cast<size_t>(ref.Group)].Append();
    Parent->addChild(node);
  } else {
    tvComponents->addTopLevelItem(node);
  }
  // Group nodes, whose element is null, are not recorded.
  if (Element) FNodes.insert(Element, ref);
  return node;
}

// An element with no node is ignored, so removing it twice does nothing. Its FNodes entry goes
// first, so NodeOf gives null at once even while the node still shows.
void TfrmBrowser::RemoveNode(const ui::TComponent* Element) {
  const auto found = FNodes.constFind(Element);
  if (found == FNodes.cend()) return;
  const TNodeRef ref = *found;
  FNodes.erase(found);
  if (ref.Group < 0) {
    // A top-level element node, such as project information, is not queued; it is deleted at once.
    delete tvComponents->takeTopLevelItem(tvComponents->indexOfTopLevelItem(ref.Node));
    return;
  }
  // From here NodeElement gives null for this node, so the element can be freed before the run
  // ends.
  ref.Node->Release();
  std::vector<TRemovedNode>& removed = FRemoved[static_cast<size_t>(ref.Group)];
  // Room for the whole group at its first removal, kept from run to run: the list never
  // grows while the run's elements are being freed.
  if (removed.capacity() == 0)
    removed.reserve(static_cast<size_t>(GroupNode(static_cast<TGroup>(ref.Group))->childCount()));
  // Row stays -1 until TakeOutRemoved works it out from Number.
  removed.push_back({ref.Node, ref.Number, -1});
  // Outside any run, this single removal is taken out at once.
  if (FRemovalRuns == 0) TakeOutRemoved(static_cast<TGroup>(ref.Group));
}

void TfrmBrowser::EndRemovals() {
  // An EndRemovals without a matching begin does nothing; only the call that closes the outermost
  // run takes out every group's queue.
  if (FRemovalRuns == 0 || --FRemovalRuns > 0) return;
  for (size_t group = 0; group < FRemoved.size(); ++group) TakeOutRemoved(static_cast<TGroup>(group));
}

void TfrmBrowser::TakeOutRemoved(TGroup Group) {
  std::vector<TRemovedNode>& removed = FRemoved[static_cast<size_t>(Group)];
  if (removed.empty()) return;
  const TNodeRows& rows = FRows[static_cast<size_t>(Group)];
  // Rows are worked out now from the stable numbers, because earlier take-outs may have shifted
  // them.
  for (TRemovedNode& node : removed) node.Row = rows.Row(node.Number);
  // Highest rows first, so taking one node out never shifts the rows of those still to go.
  std::sort(removed.begin(), removed.end(),
            [](const TRemovedNode& A, const TRemovedNode& B) { return A.Row > B.Row; });
  // Taken out from the last up, each node moves the staying nodes after it.
  const qsizetype count = GroupNode(Group)->childCount();
  qsizetype moved = 0;
  // For the i-th removal from the bottom, the nodes after it number count-1-Row, less the i
  // removed nodes already taken out below it. Example: 10 nodes with rows 8 and 2 removed gives 1
  // + (10-1-2-1) = 7 moves.
  for (size_t i = 0; i < removed.size(); ++i) moved += count - 1 - removed[i].Row - static_cast<qsizetype>(i);
  // Example: 2 of 10 removed at rows 8 and 2 costs 2*7000 + 7*2 = 14014, below 10*1700 = 17000, so
  // they go one by one. Rows 9, 5 and 1 removed cost 21000 + 9*2 = 21018, so the whole group is
  // refilled instead.
  if (static_cast<qsizetype>(removed.size()) * TakeCost + moved * MoveCost > count * RefillCost)
    TakeOutTogether(Group);
  else
    TakeOutOneByOne(Group, removed);
  // clear keeps the capacity that RemoveNode reserved, for the next run.
  removed.clear();
}

void TfrmBrowser::TakeOutOneByOne(TGroup Group, const std::vector<TRemovedNode>& Removed) {
  TNodeRows& rows = FRows[static_cast<size_t>(Group)];
  QTreeWidgetItem* group = GroupNode(Group);
  for (const TRemovedNode& node : Removed) {
    int row = node.Row;
    // The row given by TNodeRows is checked against the tree; only on a mismatch is the node
    // searched for.
    if (group->child(row) != node.Node) row = group->indexOfChild(node.Node);
    // The number leaves the group's rows together with the node, so the numbers that remain keep
    // matching the tree.
    rows.Remove(node.Number);
    // Taken out by its row, the node is not searched for among its siblings.
    delete group->takeChild(row);
  }
}

// Takes every child out at once, deletes the released ones, and puts the rest back in their order,
// restoring the selection and the current node of those that stay.
void TfrmBrowser::TakeOutTogether(TGroup Group) {
  QTreeWidgetItem* group = GroupNode(Group);
  QItemSelectionModel* selection = tvComponents->selectionModel();
  QTreeWidgetItem* current = tvComponents->currentItem();
  // Only a current node inside this group is handled; a current node elsewhere is left alone.
  const bool currentHere = current && current->parent() == group;
  QList<QTreeWidgetItem*> selected;
  // The selected nodes that stay are remembered, since taking the children out drops them from the
  // selection.
  for (QTreeWidgetItem* node : tvComponents->selectedItems())
    if (node->parent() == group && !TNode::IsRemoved(node)) selected.push_back(node);
  // The node that becomes current when the current one goes.
  QTreeWidgetItem* successor = nullptr;
  {
    // While the group is out, the view hears nothing of its current node and selection; what
    // stays is put back as it was.
    const QSignalBlocker quiet(selection);
    // The current index is cleared without signals, so the take-out does not move it on to another
    // row.
    if (currentHere) selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    const QList<QTreeWidgetItem*> children = group->takeChildren();
    QList<QTreeWidgetItem*> kept;
    kept.reserve(children.size());
    // The current node's row among the staying nodes, and whether it goes.
    qsizetype currentRow = -1;
    bool currentGoes = false;
    for (QTreeWidgetItem* node : children) {
      const bool goes = TNode::IsRemoved(node);
      if (node == current) {
        // kept.size() is the number of staying nodes before the current one. That is its row after
        // the refill when it stays, and the row of the next staying node when it goes.
        currentRow = kept.size();
        currentGoes = goes;
      }
      if (goes)
        delete node;
      else
        kept.push_back(node);
    }
    // The staying nodes go back in one call, in their old order.
    group->addChildren(kept);
    for (QTreeWidgetItem* node : selected) node->setSelected(true);
    if (currentHere && !currentGoes) {
      // Group doubles as the group's top-level row, by the order the constructor set.
      const QModelIndex groupIndex = tvComponents->model()->index(Group, 0);
      // NoUpdate makes the node current without touching the selection just restored.
      selection->setCurrentIndex(tvComponents->model()->index(static_cast<int>(currentRow), 0, groupIndex),
                                 QItemSelectionModel::NoUpdate);
    } else if (currentGoes) {
      // Example: with 4 nodes kept and the current node after all of them, currentRow is 4, so
      // kept[3] becomes current. With no nodes kept, the group itself does.
      successor = currentRow < kept.size() ? kept[currentRow] : currentRow > 0 ? kept[currentRow - 1] : group;
    }
  }
  TNodeRows& rows = FRows[static_cast<size_t>(Group)];
  // This is the same queue that TakeOutRemoved clears afterwards; the numbers leave only once the
  // tree no longer holds their nodes.
  for (const TRemovedNode& node : FRemoved[static_cast<size_t>(Group)]) rows.Remove(node.Number);
  // This stands outside the blocker, so the view and its listeners learn of the new current node.
  // Otherwise a repaint shows the refilled group.
  if (successor)
    tvComponents->setCurrentItem(successor);
  else
    tvComponents->viewport()->update();
}

void TfrmBrowser::SetNodeText(const ui::TComponent* Element, const QString& Text) {
  // Does nothing when the element has no node.
  if (QTreeWidgetItem* node = NodeOf(Element)) node->setText(0, Text);
}

QTreeWidgetItem* TfrmBrowser::GroupNode(TGroup Group) const { return tvComponents->topLevelItem(Group); }

// Row 5 follows the five groups; topLevelItem gives null when there is no project-information
// node.
QTreeWidgetItem* TfrmBrowser::ProjectInfoNode() const { return tvComponents->topLevelItem(5); }

QTreeWidgetItem* TfrmBrowser::NodeOf(const ui::TComponent* Element) const {
  const auto ref = FNodes.constFind(Element);
  return ref == FNodes.cend() ? nullptr : ref->Node;
}

TMorvikGraphic* TfrmBrowser::NodeElement(const QTreeWidgetItem* Node) {
  // Null for no node, a group node or a released node.
  return Node ? reinterpret_cast<TMorvikGraphic*>(Node->data(0, ElementRole).value<quintptr>()) : nullptr;
}

// Texts ----------------------------------------------------------------------------------

QString TfrmBrowser::EntityText(const TEntity* Entity) { return Entity->Caption(); }

QString TfrmBrowser::EntryPointText(const TEntryPoint* EntryPoint) {
  // When the entry point's entity is not an entity, the parentheses hold an empty caption.
  const auto* entity = dynamic_cast<const TEntity*>(EntryPoint->Entity());
  return QStringLiteral("Bod (") + (entity ? entity->Caption() : QString()) + QLatin1Char(')');
}

QString TfrmBrowser::NoteText(const TNote* Note) {
  QString text = Note->Text();
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && text.at(first).unicode() <= ' ') ++first;
  while (last > first && text.at(last - 1).unicode() <= ' ') --last;
  text = text.mid(first, last - first);
  text.remove(QLatin1Char('\r'));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return text.left(20);
}

QString TfrmBrowser::RelationText(const TRelation* Relation) {
  const Morvik::TReference* reference = Relation->Reference();
  const char* name = reference ? reference->GetName() : nullptr;
  // A null reference, a null name or an empty name all give the fixed text.
  if (!name || !*name) return QStringLiteral("Nespecifikovano");
  return QString::fromUtf8(name);
}

// Adding, removing and renewing ------------------------------------------------------------

void TfrmBrowser::AddEntityNode(TEntity* Entity) {
  // Null elements and elements already listed are ignored, so a repeated add never makes a second
  // node. The same guard stands in every Add method.
  if (!Entity || NodeOf(Entity)) return;
  AddNode(GroupNode(grEntities), imEntity, EntityText(Entity), Entity);
}

void TfrmBrowser::RemoveEntityNode(TEntity* Entity) { RemoveNode(Entity); }

void TfrmBrowser::UpdateEntityNode(TEntity* Entity) {
  if (!Entity) return;
  SetNodeText(Entity, EntityText(Entity));
  // The entry point's text holds the entity's caption, so that node is renewed too.
  if (const TEntryPoint* entryPoint = FHost->DesignDocument()->FindEntryPointByEntity(Entity))
    SetNodeText(entryPoint, EntryPointText(entryPoint));
}

void TfrmBrowser::AddEntryPointNode(TEntryPoint* EntryPoint) {
  if (!EntryPoint || NodeOf(EntryPoint)) return;
  AddNode(GroupNode(grEntryPoints), imEntryPoint, EntryPointText(EntryPoint), EntryPoint);
}

void TfrmBrowser::RemoveEntryPointNode(TEntryPoint* EntryPoint) { RemoveNode(EntryPoint); }

void TfrmBrowser::AddNoteNode(TNote* Note) {
  if (!Note || NodeOf(Note)) return;
  AddNode(GroupNode(grNotes), imNote, NoteText(Note), Note);
}

void TfrmBrowser::RemoveNoteNode(TNote* Note) { RemoveNode(Note); }

void TfrmBrowser::UpdateNoteNode(TNote* Note) {
  if (Note) SetNodeText(Note, NoteText(Note));
}

void TfrmBrowser::AddTextLabelNode(TTextLabel* TextLabel) {
  // Only labels with Tag 0 are listed.
  if (!TextLabel || TextLabel->Tag() != 0 || NodeOf(TextLabel)) return;
  AddNode(GroupNode(grTextLabels), imTextLabel, TextLabel->Caption(), TextLabel);
}

void TfrmBrowser::RemoveTextLabelNode(TTextLabel* TextLabel) {
  // The same Tag test as the add, so only listed labels are removed.
  if (TextLabel && TextLabel->Tag() == 0) RemoveNode(TextLabel);
}

void TfrmBrowser::UpdateTextLabelNode(TTextLabel* TextLabel) {
  if (TextLabel) SetNodeText(TextLabel, TextLabel->Caption());
}

void TfrmBrowser::AddRelationNode(TRelation* Relation) {
  // Incomplete relations get no node.
  if (!Relation || !TVisualModel::IsRelationComplete(Relation) || NodeOf(Relation)) return;
  AddNode(GroupNode(grRelations), imRelation, RelationText(Relation), Relation);
}

void TfrmBrowser::RemoveRelationNode(TRelation* Relation) { RemoveNode(Relation); }

void TfrmBrowser::UpdateRelationNode(TRelation* Relation) {
  if (!Relation) return;
  SetNodeText(Relation, RelationText(Relation));
  // Each end that is an entity has its node renewed.
  for (TRectangle* end : {Relation->Base(), Relation->Target()})
    if (auto* entity = dynamic_cast<TEntity*>(end)) UpdateEntityNode(entity);
}

void TfrmBrowser::AddProjectInfoNode(TProjectInfo* ProjectInfo) {
  if (!ProjectInfo || NodeOf(ProjectInfo)) return;
  AddNode(nullptr, imProjectInfo, ProjectInfoCaption, ProjectInfo);
}

void TfrmBrowser::RemoveProjectInfoNode() {
  QTreeWidgetItem* node = ProjectInfoNode();
  if (!node) return;
  const TMorvikGraphic* element = NodeElement(node);
  // When FNodes knows the node, it goes through RemoveNode, so its map entry goes with it;
  // otherwise the item is only deleted.
  if (NodeOf(element) == node)
    RemoveNode(element);
  else
    delete node;
}

// Finding and locating ---------------------------------------------------------------------

void TfrmBrowser::ShowElement(const ui::TComponent* Element) {
  QTreeWidgetItem* node = NodeOf(Element);
  if (!node) return;
  // The node is made current, scrolled into view and focused, in that order.
  tvComponents->setCurrentItem(node);
  tvComponents->scrollToItem(node);
  tvComponents->setFocus();
}

bool TfrmBrowser::LocateNode(QTreeWidgetItem* Node) {
  TMorvikGraphic* element = NodeElement(Node);
  if (!element) return false;
  // An entry point stands for its entity; one without an entity gives false.
  if (auto* entryPoint = dynamic_cast<TEntryPoint*>(element)) {
    element = entryPoint->Entity();
    if (!element) return false;
  }
  FHost->LocateElement(element);
  return true;
}

bool TfrmBrowser::IsOnItem(QTreeWidgetItem* Node, const QPoint& Pos) const {
  if (!Node) return false;
  const QRect cell = tvComponents->visualItemRect(Node);
  // Falls back to 16 when the tree has no valid icon size.
  const int iconWidth = tvComponents->iconSize().isValid() ? tvComponents->iconSize().width() : 16;
  // The right edge is the cell's left side plus the icon width, 8 and the text's width. A click
  // further right on the same row does not count as on the item.
  const int right =
      cell.left() + iconWidth + 8 + tvComponents->fontMetrics().horizontalAdvance(Node->text(0));
  return cell.contains(Pos) && Pos.x() <= right;
}

// Events ---------------------------------------------------------------------------------

void TfrmBrowser::tvComponentsDblClick(const QPoint& Pos) {
  QTreeWidgetItem* node = tvComponents->itemAt(Pos);
  // itemAt gives null off the rows, and IsOnItem then gives false.
  if (IsOnItem(node, Pos)) LocateNode(node);
}

void TfrmBrowser::tvComponentsKeyPress(int Key) {
  if (Key == Qt::Key_Return || Key == Qt::Key_Enter) LocateNode(tvComponents->currentItem());
}

void TfrmBrowser::tvComponentsContextPopup(const QPoint& Pos) {
  QTreeWidgetItem* node = tvComponents->itemAt(Pos);
  if (!IsOnItem(node, Pos)) return;
  tvComponents->setCurrentItem(node);
  // Group nodes, released nodes and entry points without an entity stop here.
  if (!LocateNode(node)) return;
  TMorvikGraphic* element = NodeElement(node);
  // Entry points locate their entity but open no menu.
  if (dynamic_cast<TEntryPoint*>(element)) return;
  FHost->PopupElementMenu(element, tvComponents->viewport()->mapToGlobal(Pos));
}

void TfrmBrowser::tvComponentsCustomDrawItem(const QModelIndex& Index, QStyleOptionViewItem* Option) const {
  // Selected rows keep the selection colours.
  if (Option->state & QStyle::State_Selected) return;
  const QModelIndex group = Index.parent();
  // Only direct children of the entities group are coloured.
  if (!group.isValid() || group.parent().isValid() || group.row() != grEntities) return;
  if (Index.data(Qt::DisplayRole).toString().isEmpty()) return;
  const auto* entity = dynamic_cast<const TEntity*>(
      reinterpret_cast<TMorvikGraphic*>(Index.data(ElementRole).value<quintptr>()));
  if (entity && !entity->Valid()) {
    Option->palette.setColor(QPalette::Text, Qt::red);
    Option->palette.setColor(QPalette::WindowText, Qt::red);
  }
}

bool TfrmBrowser::eventFilter(QObject* Watched, QEvent* Event) {
  // A double click is handled, then passed on to the base filter, so the tree still sees it.
  if (Watched == tvComponents->viewport() && Event->type() == QEvent::MouseButtonDblClick) {
    const QPoint pos = static_cast<QMouseEvent*>(Event)->position().toPoint();
    ui::Guarded([&] { tvComponentsDblClick(pos); }, windowTitle());
  } else if (Watched == tvComponents && Event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(Event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      ui::Guarded([&] { tvComponentsKeyPress(key); }, windowTitle());
      // Enter is consumed, so the tree does not act on it as well.
      return true;
    }
  }
  return TfrmAbstract::eventFilter(Watched, Event);
}

void TfrmBrowser::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Escape) {
    // An ignored key event goes on to the parent widget.
    Event->ignore();
    return;
  }
  TfrmAbstract::keyPressEvent(Event);
}

void TfrmBrowser::hideEvent(QHideEvent* Event) {
  TfrmAbstract::hideEvent(Event);
  // Only a hide of the browser itself undocks it, not one of the window around it.
  if (isHidden() && !isWindow()) ui::Guarded([this] { FormHide(); }, windowTitle());
}

void TfrmBrowser::FormHide() {
  // The browser is undocked from its owner window before the host hears that it is hidden.
  UndockWindow(this, FOwnerWindow);
  FHost->DockedWindowHidden(this);
}
