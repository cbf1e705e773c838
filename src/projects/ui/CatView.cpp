// The project catalogue window.
#include "projects/ui/CatView.h"

#include "foundation/DateFunc.h"
#include "foundation/Dialogs.h"
#include "foundation/FileFunc.h"
#include "foundation/GenMsg.h"
#include "foundation/ui/FormFuncs.h"
#include "platform/Paths.h"
#include "projects/CatalogueBuild.h"
#include "projects/ProjectEnv.h"
#include "projects/ui/HtmlBrowser.h"
#include "projects/ui/ProjectDialogSupport.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

namespace {

// Shows the catalogue page under a bar with a find box and buttons, which lead to the same print
// and save methods as the popup menu. LoadHTML puts the page into the viewer and keeps its source
// in fSrcText; saving writes that source, while finding, printing and copying work on the viewer.
// A clicked link is not opened here but passed to the main window as a message once the click has
// been handled.
QToolButton* SpeedButton(const QString& Name, const QString& Text, const QString& Hint,
                         QWidget* Parent) {
  auto* b = new QToolButton(Parent);
  b->setObjectName(Name);
  b->setText(Text);
  b->setToolTip(Hint);
  return b;
}

} // namespace

TCatViewer::TCatViewer(QWidget* Parent) : QWidget(Parent) {
  setObjectName("CatViewer");
  setWindowTitle("Project File Catalogue");
  // Qt deletes the window when it closes, so it must be created with new, and pointers to it or
  // its child widgets are invalid after that.
  setAttribute(Qt::WA_DeleteOnClose);
  aeFind = new QLineEdit(this);
  aeFind->setObjectName("aeFind");
  sbFind = SpeedButton("sbFind", "Find", "Find next", this);
  sbFindReverse = SpeedButton("sbFindReverse", "Back", "Find previous", this);
  sbPrint = SpeedButton("sbPrint", "Print", "Print", this);
  sbSave = SpeedButton("sbSave", "Save", "Save catalogue as an HTML file", this);
  sbCopy = SpeedButton("sbCopy", "Copy", "Copy catalogue to clipboard", this);
  HTMLViewer1 = new THtmlBrowser(this);
  HTMLViewer1->setObjectName("HTMLViewer1");
  HTMLViewer1->OnLink = [this](const std::string& Href) { LinkClicked(Href); };

  auto* bar = new QHBoxLayout;
  auto* findLabel = new QLabel("Find:", this);
  findLabel->setBuddy(aeFind);
  bar->addWidget(findLabel);
  bar->addWidget(aeFind, 1);
  for (QToolButton* b : {sbFind, sbFindReverse, sbPrint, sbSave, sbCopy})
    bar->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addLayout(bar);
  layout->addWidget(HTMLViewer1, 1);

  connect(sbFind, &QToolButton::clicked, this, [this] { FindNext(false); });
  connect(sbFindReverse, &QToolButton::clicked, this, [this] { FindNext(true); });
  connect(aeFind, &QLineEdit::returnPressed, this, [this] { FindNext(false); });
  connect(sbPrint, &QToolButton::clicked, this, &TCatViewer::PrintPage);
  connect(sbSave, &QToolButton::clicked, this, &TCatViewer::SavePage);
  connect(sbCopy, &QToolButton::clicked, this, &TCatViewer::CopyPage);

  auto* popup = new QMenu(this);
  popup->setObjectName("CatPopup");
  popup->addAction("Print", this, &TCatViewer::PrintPage)->setObjectName("actCatPrint");
  popup->addAction("Save as HTML file", this, &TCatViewer::SavePage)->setObjectName("actCatSave");
  QAction* all =
      popup->addAction("Select All", QKeySequence("Ctrl+A"), HTMLViewer1, &QTextEdit::selectAll);
  all->setObjectName("actCatSelectAll");
  // Copies just the selection, unlike the Copy button, which goes through CopyAll.
  QAction* copy = popup->addAction("Copy", QKeySequence("Ctrl+C"), this, [this] {
    HTMLViewer1->copy();
    // textCursor answers a copy, so clearing its selection changes nothing on screen until the
    // cursor is set back.
    QTextCursor c = HTMLViewer1->textCursor();
    c.clearSelection();
    HTMLViewer1->setTextCursor(c);
  });
  copy->setObjectName("actCatCopy");
  // With this policy the viewer emits a signal instead of showing its built-in menu. The position
  // arrives in local coordinates and has to be mapped to the screen for the popup.
  HTMLViewer1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(HTMLViewer1, &QWidget::customContextMenuRequested, this,
          [this, popup](const QPoint& p) { popup->popup(HTMLViewer1->mapToGlobal(p)); });
  SetDefFont(this);
}

// The source is kept because the viewer turns the HTML into its own document, from which the exact
// text could not be recovered for saving.
void TCatViewer::LoadHTML(const std::string& HTMLText) {
  fSrcText = HTMLText;
  HTMLViewer1->setHtml(QString::fromStdString(HTMLText));
}

void TCatViewer::FindNext(bool Backwards) {
  HTMLViewer1->FindText(aeFind->text(), Backwards);
}

void TCatViewer::PrintPage() {
  QPrinter printer;
  printer.setFromTo(1, 9999);
  // The dialog stores the user's choices in the printer object, so the same object is then handed
  // to the viewer. Cancelling prints nothing.
  QPrintDialog dlg(&printer, this);
  dlg.setObjectName("CatPrintDialog");
  if (dlg.exec() == QDialog::Accepted)
    HTMLViewer1->print(&printer);
}

void TCatViewer::SavePage() {
  std::string project;
  SendMainMsgGetStr(WM_GETPROJECTFILE, 0, project);
  // The dialog starts in the open project's folder: "C:\Jobs\a.dkz6" gives "C:\Jobs". With no
  // project open the folder stays empty.
  const std::string folder = project.empty()
                                 ? std::string()
                                 : std::filesystem::path(ToFsPath(project)).parent_path().string();
  const std::string proposed = "Korvantis 7 projects " + TodayText() + ".htm";
  QFileDialog dlg(this, "SAVE PROJECT CATALOGUE",
                  QString::fromStdString(AddTrailingBackslash(folder) + proposed),
                  "HTML files (*.htm *.html);;All files (*)");
  dlg.setObjectName("CatSaveDialog");
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without an extension gets this one, so "list" is saved as "list.htm".
  dlg.setDefaultSuffix("htm");
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
    return;
  const std::string name = dlg.selectedFiles().front().toStdString();
  std::error_code ec;
  // The error_code form does not throw; if the check itself fails, the file counts as not existing
  // and the backup step is skipped.
  const bool exists = std::filesystem::exists(ToFsPath(name), ec);
  // The order matters: the backup is tried only after the in-use check has passed, and a refusal
  // by either one leaves before anything is written.
  if (exists && !(CheckFileNotInUse(name) && BackupBeforeOverwrite(name)))
    return;
  std::string why;
  if (!WriteFileReplacing(ToFsPath(name), fSrcText, &why)) {
    ShowTaskWarning("Error", "The catalogue could not be saved", "File: " + name + "\n" + why);
    return;
  }
  FlashOnMainForm("This catalogue has been saved as", name);
}

void TCatViewer::CopyPage() {
  HTMLViewer1->CopyAll();
}

void TCatViewer::LinkClicked(const std::string& Href) {
  // Only the main window acts on a link: it opens a listed project file or builds the
  // catalogue again; nothing else is opened from this page.
  // It is sent after the click is done: opening a project closes this window.
  const std::string link = CatalogueLinkMessage(Href);
  // The link is captured by value and qApp is the context object, so the message is still sent if
  // this window has been deleted by then. With the window as context, Qt would drop the call along
  // with it.
  QTimer::singleShot(0, qApp, [link] { SendMainMsgWithStr(WM_OPENFROMCATALOGUE, 0, link); });
}
