/*
 * Lets the user tick the items of a TReverseGroups in a modal dialog. LoadGroups rebuilds one tab
 * per group, each with a checkable list holding one entry per item. On OK, StoreSelection copies
 * each tick back to the item at the same group and item position. Mode 1 selects one caption and
 * shows the button that ticks every page, and every other mode gets the other caption. The other
 * three buttons act only on the active tab.
 */
#include "dialogs/frmReverseItems.h"

#include "editor/PluginText.h"

#include "Interface/MorvikInterface.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {} // namespace

TfrmReverseItems::TfrmReverseItems(QWidget* Parent) : TfrmAbstractDialog(Parent) {
  setObjectName(QStringLiteral("frmReverseItems"));
  setWindowTitle(QStringLiteral("Reverse"));
  auto* layout = new QVBoxLayout(Content());
  layout->setContentsMargins(0, 0, 0, 0);
  lCap = new QLabel(Content());
  lCap->setObjectName(QStringLiteral("lCap"));
  pcReverse = new QTabWidget(Content());
  pcReverse->setObjectName(QStringLiteral("pcReverse"));
  layout->addWidget(lCap);
  layout->addWidget(pcReverse, 1);
  auto* buttons = new QHBoxLayout;
  // Makes a button in the bottom row and connects its click, through GuardedConnect, to the given
  // member function; buttons appear in call order.
  auto button = [&](const QString& Caption, const char* Name, void (TfrmReverseItems::*Click)()) {
    auto* b = new QPushButton(Caption, Content());
    b->setObjectName(QString::fromLatin1(Name));
    GuardedConnect(b, &QPushButton::clicked, [this, Click] { (this->*Click)(); });
    buttons->addWidget(b);
    return b;
  };
  btnSelectAll = button(QStringLiteral("Označ &vše"), "btnSelectAll", &TfrmReverseItems::btnSelectAllClick);
  btnDeselectAll =
      button(QStringLiteral("O&deznač vše"), "btnDeselectAll", &TfrmReverseItems::btnDeselectAllClick);
  btnReverseAll = button(QStringLiteral("O&brať"), "btnReverseAll", &TfrmReverseItems::btnReverseAllClick);
  btnSelectAllInAll = button(QStringLiteral("Označ vše ve všech záložkách"), "btnSelectAllInAll",
                             &TfrmReverseItems::btnSelectAllInAllClick);
  // It stays hidden until LoadGroups shows it in mode 1.
  btnSelectAllInAll->hide();
  buttons->addStretch(1);
  layout->addLayout(buttons);
  SetFirstFocus(pcReverse);
  SetDialogSize(593, 330, dsResizable, QSize(593, 130));
}

bool TfrmReverseItems::Execute(Morvik::TReverseGroups* Groups, int Mode) {
  FGroups = Groups;
  FMode = Mode;
  LoadGroups();
  // Any result other than Accepted, Cancel included, leaves the items' selection untouched.
  if (exec() != QDialog::Accepted) return false;
  StoreSelection();
  return true;
}

void TfrmReverseItems::LoadGroups() {
  lCap->setText(
      FMode == 1 ? QStringLiteral("Označte položky, které chcete reversovat:")
                 : QStringLiteral("Označte schémata (uživatele) a typy objektů, které chcete reversovat:"));
  btnSelectAllInAll->setVisible(FMode == 1);
  // Old pages are removed from the front and deleted, because removeTab alone does not free them;
  // a second Execute therefore starts from no pages.
  while (pcReverse->count() > 0) {
    QWidget* page = pcReverse->widget(0);
    pcReverse->removeTab(0);
    delete page;
  }
  // With null groups the dialog opens with no pages.
  if (!FGroups) return;
  for (int i = 0; i < FGroups->GetCount(); ++i) AddGroupPage(FGroups->GetGroup(i));
}

void TfrmReverseItems::AddGroupPage(Morvik::TReverseGroup* Group) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* list = new QListWidget(page);
  // The name uses the tab count before addTab, which is the new page's index, so page k holds
  // chlbxReverse_k; GetPageCheckList finds the list by that name.
  list->setObjectName(QStringLiteral("chlbxReverse_%1").arg(pcReverse->count()));
  // Entries run down three columns.
  list->setFlow(QListView::TopToBottom);
  list->setWrapping(true);
  list->setResizeMode(QListView::Adjust);
  layout->addWidget(list);
  for (int j = 0; Group && j < Group->GetItemsCount(); ++j) {
    Morvik::TReverseItem* item = Group->GetItem(j);
    auto* entry = new QListWidgetItem(FromPlugin(item->GetText()), list);
    entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
    // Only a GetSelected of exactly 1 starts ticked; any other value starts unticked.
    entry->setCheckState(item->GetSelected() == 1 ? Qt::Checked : Qt::Unchecked);
  }
  // A null group still gets a page, with no entries and no caption, so page indexes keep matching
  // group indexes.
  pcReverse->addTab(page, Group ? FromPlugin(Group->GetCaption()) : QString());
}

QListWidget* TfrmReverseItems::GetPageCheckList(int Page) const {
  QWidget* page = pcReverse->widget(Page);
  // A page out of range, such as currentIndex -1 when there are no tabs, gives null, which TickAll
  // ignores.
  return page ? page->findChild<QListWidget*>(QStringLiteral("chlbxReverse_%1").arg(Page)) : nullptr;
}

void TfrmReverseItems::StoreSelection() {
  if (!FGroups) return;
  // Pages and groups are paired by position, up to the shorter of the two; entries and items
  // within a page are paired the same way.
  for (int i = 0; i < pcReverse->count() && i < FGroups->GetCount(); ++i) {
    QListWidget* list = GetPageCheckList(i);
    Morvik::TReverseGroup* group = FGroups->GetGroup(i);
    if (!list || !group) continue;
    for (int j = 0; j < group->GetItemsCount() && j < list->count(); ++j)
      group->GetItem(j)->SetSelected(list->item(j)->checkState() == Qt::Checked);
  }
}

void TfrmReverseItems::TickAll(QListWidget* List, TTick Tick) {
  if (!List) return;
  for (int j = 0; j < List->count(); ++j) {
    QListWidgetItem* entry = List->item(j);
    // Set ticks every entry and Clear unticks every entry. Invert ticks exactly the entries not
    // ticked now, so a partially checked entry becomes ticked.
    const bool on = Tick == TTick::Set || (Tick == TTick::Invert && entry->checkState() != Qt::Checked);
    entry->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
}

void TfrmReverseItems::btnSelectAllClick() {
  TickAll(GetPageCheckList(pcReverse->currentIndex()), TTick::Set);
}
void TfrmReverseItems::btnDeselectAllClick() {
  TickAll(GetPageCheckList(pcReverse->currentIndex()), TTick::Clear);
}
void TfrmReverseItems::btnReverseAllClick() {
  TickAll(GetPageCheckList(pcReverse->currentIndex()), TTick::Invert);
}
void TfrmReverseItems::btnSelectAllInAllClick() {
  for (int i = 0; i < pcReverse->count(); ++i) TickAll(GetPageCheckList(i), TTick::Set);
}
