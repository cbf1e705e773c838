// The steel section data window.
#include "shell/ui/SteelDataForm.h"

#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "foundation/ui/DialogFonts.h"
#include "foundation/ui/FormFuncs.h"
#include "projects/SteelFuncs.h"
#include "shell/KVMessages.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>
#include <string>
#include <vector>

namespace {

// The tab order of TabSet2 and the table each asks for: by weight, by depth, else table order.
unsigned TableMessage(int OrderTab) {
  // The message numbers do not follow the tabs: tab 0, and -1 for no tab, ask for
  // WM_GETSECTIONTABLE3.
  switch (OrderTab) {
  case 1:
    return WM_GETSECTIONTABLE1;
  case 2:
    return WM_GETSECTIONTABLE2;
  default:
    return WM_GETSECTIONTABLE3;
  }
}

// Indexed by the TabSet2 tab, so the order must match the tabs added in the constructor and the
// cases of TableMessage.
const char* const OrderCaptions[] = {" IN TABLE ORDER", " IN WEIGHT ORDER", " IN DEPTH ORDER"};

// Empty cells are kept, so the later ones stay in their columns: "A||5" gives three cells.
QStringList Cells(const std::string& Line) {
  return QString::fromStdString(Line).split('|');
}

QString TabColours(const QColor& Selected, const QColor& Others) {
  return QString("QTabBar::tab { background: %1; color: black; padding: 3px 8px; "
                 "border: 1px solid gray; } "
                 "QTabBar::tab:selected { background: %2; }")
      .arg(Others.name(), Selected.name());
}

} // namespace

// The window deletes itself on closing, so it must be made with new.
TSteelDataForm::TSteelDataForm(QWidget* Owner)
    : QWidget(Owner, Qt::Window | Qt::Tool), TabSet1(new QTabBar), TabSet2(new QTabBar),
      Grid1(new QTableWidget), stCount(new QLabel) {
  setObjectName("SteelDataForm");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("STEEL SECTION DATA");
  setMinimumSize(600, 300);
  SetDefFont(this);

  TabSet1->setObjectName("TabSet1");
  TabSet1->setExpanding(false);
  TabSet1->setUsesScrollButtons(true);
  // The tab's position plus 1 is the class number sent to the main window, so the order of the
  // letters matters.
  for (char letter : SectionClassLetters)
    TabSet1->addTab(QString::fromStdString(SectionClassAbbrev(letter)));
  TabSet2->setObjectName("TabSet2");
  TabSet2->setExpanding(false);
  for (const char* t : {"by table", "by weight", "by depth"})
    TabSet2->addTab(t);
  // The chosen class tab is lime among silver ones, the chosen order yellow among white ones,
  // in black text whatever the style.
  TabSet1->setStyleSheet(TabColours(Qt::green, Qt::lightGray));
  TabSet2->setStyleSheet(TabColours(Qt::yellow, Qt::white));
  auto* top = new QHBoxLayout;
  top->addWidget(TabSet1, 1);
  top->addWidget(TabSet2);

  Grid1->setObjectName("Grid1");
  Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid1->verticalHeader()->hide();
  Grid1->verticalHeader()->setDefaultSectionSize(QFontMetrics(ThemedDialogFont()).height() + 4);
  Grid1->setFont(ThemedDialogFont());
  Grid1->horizontalHeader()->setFont(EmphasisDialogFont());
  Grid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

  auto* bottom = new QHBoxLayout;
  stCount->setObjectName("stCount");
  auto* btClose = new QPushButton("Close");
  btClose->setObjectName("btClose");
  bottom->addWidget(stCount, 1);
  bottom->addWidget(btClose);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(Grid1, 1);
  layout->addLayout(bottom);

  connect(btClose, &QPushButton::clicked, this, &QWidget::close);
  // Connected after the tabs are added: the first tab added becomes current and signals it, which
  // would fill the table in the middle of construction.
  connect(TabSet1, &QTabBar::currentChanged, this, [this](int Index) {
    SelSecIndex = Index + 1;
    FillTable();
  });
  connect(TabSet2, &QTabBar::currentChanged, this, [this](int) { FillTable(); });
  // Row is -1 when no cell is current; the label then keeps its text. The third of 57 rows shows
  // "3/57".
  connect(Grid1, &QTableWidget::currentCellChanged, this, [this](int Row, int, int, int) {
    if (Row >= 0)
      stCount->setText(QString("%1/%2").arg(Row + 1).arg(fDataRows));
  });
  // Tab 0 is current already, so this sends no signal and fills nothing; ShowSteelSectionData
  // makes the first fill.
  TabSet1->setCurrentIndex(0);
}

void TSteelDataForm::FillTable() {
  // The message's result is the address of a vector that this function takes over and deletes, so
  // the handler must make it with new and keep no hold on it. A result of 0 gives an empty table.
  std::unique_ptr<std::vector<std::string>> lines(reinterpret_cast<std::vector<std::string>*>(
      SendToMainWindow(TableMessage(TabSet2->currentIndex()), SelSecIndex, 0)));
  // Clearing and resizing the grid can change the current cell, whose handler would write a row
  // number to the count label during the fill.
  const QSignalBlocker block(Grid1);
  Grid1->clear();
  const int count = lines ? static_cast<int>(lines->size()) : 0;
  // The first line holds the column headings: 58 lines make 57 data rows, and a heading alone
  // makes none.
  fDataRows = count > 0 ? count - 1 : 0;
  Grid1->setRowCount(fDataRows);
  Grid1->setColumnCount(count > 0 ? static_cast<int>(Cells(lines->front()).size()) : 0);
  if (count > 0)
    Grid1->setHorizontalHeaderLabels(Cells(lines->front()));
  for (int r = 0; r < fDataRows; ++r) {
    const QStringList cells = Cells((*lines)[static_cast<std::size_t>(r) + 1]);
    const QColor band = GridBandColour(r + 1, true);
    // The heading line sets the number of columns. Cells beyond it are dropped, and a shorter line
    // leaves its last places without an item.
    for (int c = 0; c < cells.size() && c < Grid1->columnCount(); ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      item->setTextAlignment(Qt::AlignVCenter | (c == 0 ? Qt::AlignLeft : Qt::AlignRight));
      item->setBackground(c == 0 ? ToQColor(DarkenByTenths(FromQColor(band), 1)) : band);
      // The grid takes ownership of the item.
      Grid1->setItem(r, c, item);
    }
  }
  stCount->setText(QString::number(fDataRows));
  const QString cls = TabSet1->currentIndex() >= 0 ? TabSet1->tabText(TabSet1->currentIndex()) : "";
  // No current tab gives -1, which is raised to 0 to stay inside OrderCaptions.
  const int order = std::max(0, TabSet2->currentIndex());
  setWindowTitle("STEEL SECTION DATA: " + cls + "s " + OrderCaptions[order]);
  // Comes last, as the width of column 0 depends on the texts just filled in.
  SizeColumns();
}

// Column 0 as wide as its widest cell with "00" added, the rest sharing the client width.
void TSteelDataForm::SizeColumns() {
  const int columns = Grid1->columnCount();
  // An empty table has no columns to size.
  if (columns == 0)
    return;
  const QFontMetrics fm(Grid1->font());
  int first = fm.horizontalAdvance(Grid1->horizontalHeaderItem(0)
                                       ? Grid1->horizontalHeaderItem(0)->text() + "00"
                                       : QString("00"));
  for (int r = 0; r < Grid1->rowCount(); ++r)
    if (const QTableWidgetItem* item = Grid1->item(r, 0))
      first = std::max(first, fm.horizontalAdvance(item->text() + "00"));
  Grid1->setColumnWidth(0, first);
  if (columns > 1) {
    // A client width of 640 with a first column of 100 and ten columns gives the others 540 / 9 =
    // 60 each. When that is less than the width of "0000", the minimum wins and the table may
    // become wider than the view.
    const int rest = std::max(0, Grid1->viewport()->width() - first) / (columns - 1);
    for (int c = 1; c < columns; ++c)
      Grid1->setColumnWidth(c, std::max(rest, fm.horizontalAdvance("0000")));
  }
}

void TSteelDataForm::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  // Spontaneous events come from the window system, for instance on restoring a minimised window;
  // applying the stored geometry then would undo a move the user had made since opening.
  if (Event->spontaneous())
    return;
  setGeometry(SettingInteger(cvStlDataViewerLeft), SettingInteger(cvStlDataViewerTop),
              std::max(600, SettingInteger(cvStlDataViewerWidth)),
              std::max(300, SettingInteger(cvStlDataViewerHeight)));
  CheckPos(this);
  // FillTable sized the columns before the stored width was applied, so they are shared out again.
  // A later resize by the user does not do this; the next fill does.
  SizeColumns();
}

void TSteelDataForm::closeEvent(QCloseEvent* Event) {
  // The geometry without the window frame, matching setGeometry in showEvent; storing the frame's
  // position instead would shift the window a little at each opening.
  const QRect r = geometry();
  SetSettingInteger(cvStlDataViewerLeft, r.left());
  SetSettingInteger(cvStlDataViewerTop, r.top());
  SetSettingInteger(cvStlDataViewerWidth, r.width());
  SetSettingInteger(cvStlDataViewerHeight, r.height());
  QWidget::closeEvent(Event);
}

// Each call makes a new window, and the pointer returned is valid until that window is closed. The
// table is filled before showing, so the main window must already be able to answer the table
// messages.
TSteelDataForm* ShowSteelSectionData(QWidget* MainWindow) {
  auto* form = new TSteelDataForm(MainWindow);
  form->FillTable();
  form->show();
  return form;
}
