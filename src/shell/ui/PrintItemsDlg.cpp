// The Print Project list's Add/remove items.
#include "shell/ui/PrintItemsDlg.h"

#include "foundation/GenMsg.h"
#include "foundation/ui/FormFuncs.h"
#include "projects/ItemManager.h"
#include "shell/KVMessages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Offers the sheets of the project as a tree of tick boxes and stores the choice. The constructor
// builds one row for the summary and one for each item that can print something, and fRows pairs
// every page box with its print option bit. TickAll only changes the boxes. Apply reads them back
// and sends each item's bits to the main window; OK merely accepts the dialog, so nothing is
// stored until the caller runs Apply while the dialog still exists.
QTreeWidgetItem* CheckNode(QTreeWidgetItem* Parent, const std::string& Text, bool On) {
  auto* node = new QTreeWidgetItem(Parent, {QString::fromStdString(Text)});
  node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
  node->setCheckState(0, On ? Qt::Checked : Qt::Unchecked);
  return node;
}

} // namespace

TPrintItemsDlg::TPrintItemsDlg(QWidget* Parent) : QDialog(Parent) {
  setObjectName("PrintItemsDlg");
  setWindowTitle("Print Project: add or remove items");
  SetDefFont(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Tick the sheets to print with the project:", this));
  tvSheets = new QTreeWidget(this);
  tvSheets->setObjectName("tvSheets");
  tvSheets->setHeaderHidden(true);
  tvSheets->setColumnCount(1);
  layout->addWidget(tvSheets, 1);

  TRow summary;
  summary.Node =
      CheckNode(tvSheets->invisibleRootItem(), "Project Summary", PrjInfo.PrtPrjIncSummary);
  fRows.push_back(summary);

  TItemList& items = ProjectItems();
  // The numbers must be current before they are read, since the rows keep an item's number and not
  // its pointer.
  items.Renumber();
  for (int i = 0; i < items.Count(); ++i) {
    TBaseItem* item = items.ItemAt(i);
    if (!item)
      continue;
    TRow row;
    row.ItemNo = item->Id();
    row.Node = new QTreeWidgetItem(
        tvSheets, {QString::fromStdString(CleanPrjMgrLine(items.ItemIndexLine(i)))});
    // Auto-tristate makes the item's box follow its pages: ticked, clear or partly ticked.
    // Clicking it sets all of its pages.
    row.Node->setFlags(row.Node->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
    const int valid = item->ValidPrtOps();
    // Tries the ten option bits from 1 to 512. A bit the item does not support, or describes as
    // "N/A", gets no box.
    for (int k = 0; k <= 9; ++k) {
      const int bit = 1 << k;
      if (!(valid & bit))
        continue;
      const std::string desc = item->PrintDesc(bit);
      if (desc == "N/A")
        continue;
      row.Pages.emplace_back(bit, CheckNode(row.Node, desc, (item->PrtPrjOps & bit) != 0));
    }
    if (row.Pages.empty()) {
      // Deleting the node also takes it out of the tree, and the row never reaches fRows, so no
      // dangling pointer is kept.
      delete row.Node; // nothing it could print
      continue;
    }
    fRows.push_back(row);
  }
  tvSheets->expandAll();

  auto* buttons = new QHBoxLayout;
  btAll = new QPushButton("Tick &all", this);
  btAll->setObjectName("btAll");
  btNone = new QPushButton("&Clear all", this);
  btNone->setObjectName("btNone");
  btOK = new QPushButton("&OK", this);
  btOK->setObjectName("btOK");
  btOK->setDefault(true);
  btCancel = new QPushButton("Ca&ncel", this);
  btCancel->setObjectName("btCancel");
  buttons->addWidget(btAll);
  buttons->addWidget(btNone);
  buttons->addStretch(1);
  buttons->addWidget(btOK);
  buttons->addWidget(btCancel);
  layout->addLayout(buttons);
  connect(btAll, &QPushButton::clicked, this, [this] { TickAll(true); });
  connect(btNone, &QPushButton::clicked, this, [this] { TickAll(false); });
  connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  resize(520, 480);
}

// Every item's own calculation (its default pages) and the summary; "Page heading only" and the
// analyses stay as they are unless clearing.
void TPrintItemsDlg::TickAll(bool On) {
  for (const TRow& row : fRows) {
    if (row.ItemNo == 0) {
      row.Node->setCheckState(0, On ? Qt::Checked : Qt::Unchecked);
      continue;
    }
    TBaseItem* item = ItemId(row.ItemNo);
    // With default pages 1 and boxes for 1, 2 and 4, ticking sets only the first, while clearing
    // unticks all three. An item no longer found counts as having no default pages.
    const int def = item ? item->DefPrint() : 0;
    for (const auto& [bit, node] : row.Pages)
      if (!On || (def & bit))
        node->setCheckState(0, On ? Qt::Checked : Qt::Unchecked);
  }
}

bool TPrintItemsDlg::Apply() {
  bool changed = false;
  for (const TRow& row : fRows) {
    if (row.ItemNo == 0) {
      const bool on = row.Node->checkState(0) == Qt::Checked;
      if (on != PrjInfo.PrtPrjIncSummary) {
        PrjInfo.PrtPrjIncSummary = on;
        SendToMainWindow(WM_PROJECTMODIFIED, 0, 0);
        changed = true;
      }
      continue;
    }
    TBaseItem* item = ItemId(row.ItemNo);
    if (!item)
      continue;
    // The bits are gathered anew from the boxes: 1 and 4 ticked give 5, none ticked gives 0.
    int ops = 0;
    for (const auto& [bit, node] : row.Pages)
      if (node->checkState(0) == Qt::Checked)
        ops |= bit;
    // Any answer but -1 counts as a change.
    if (SendToMainWindow(WM_SETPRTPRJOPS, row.ItemNo, ops) != -1)
      changed = true;
  }
  if (changed)
    SendToMainWindow(WM_PRTPRJLISTCHANGED, 0, 0);
  return changed;
}
