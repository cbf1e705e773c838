// Output windows inside the running main window, on the offscreen platform: a moved window keeps
// its place, "Copy as RTF" puts rich text on the clipboard, every print path ends in printed pages
// (a PDF file here, as the test machine has no printer), Make larger grows the output fonts, the
// toolbar popup changes the toolbar font, Cascade keeps windows readable, and a window lays its
// lines out against the area it draws in.
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "projects/ItemManager.h"
#include "projects/TextPage.h"
#include "shell/KVMessages.h"
#include "shell/ViewerLayout.h"
#include "shell/ui/Main.h"
#include "shell/ui/QtMarkupCanvas.h"
#include "shell/ui/Viewer.h"
#include "shell/ui/ViewerPrint.h"
#include "support/ScriptedDialogs.h"
#include "support/XdgSandbox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QToolBar>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace {

bool NoPrinters() {
  return false;
}

// The PDF files in a folder, and the number of pages of one.
std::vector<fs::path> PdfFiles(const fs::path& Folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(Folder, ec))
    if (e.path().extension() == ".pdf")
      files.push_back(e.path());
  return files;
}

int PdfPageCount(const fs::path& File) {
  std::ifstream in(File, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string pdf = ss.str();
  int pages = 0;
  for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
       at = pdf.find("/Type /Page", at + 1))
    if (pdf.compare(at, 12, "/Type /Pages") != 0)
      ++pages;
  return pages;
}

} // namespace

class OutputWindowsUiTest : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<kvtest::XdgSandbox> sandbox;
  std::unique_ptr<kvtest::ScriptedDialogs> dialogs;
  std::unique_ptr<TMainWin> win;
  fs::path pdfDir;
  int serial = 0;

  TTextPage* AddPage(const TStrings& Lines) {
    auto* page = dynamic_cast<TTextPage*>(win->AddItem(PTP));
    if (page) {
      page->CoreText = Lines;
      page->Disp(true);
    }
    return page;
  }
  TViewer* ViewerOf(TBaseItem* Item) const {
    QMdiSubWindow* sub = win->SubWindowWithTag(Item->WinNo());
    return sub ? qobject_cast<TViewer*>(sub->widget()) : nullptr;
  }
  bool TaskTitled(const std::string& Title) const {
    for (const auto& t : dialogs->tasks)
      if (t.Title == Title)
        return true;
    return false;
  }

private slots:
  void init() {
    sandbox = std::make_unique<kvtest::XdgSandbox>();
    dialogs = std::make_unique<kvtest::ScriptedDialogs>();
    win = std::make_unique<TMainWin>(
        nullptr,
        QString("TKorvantis7Output%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial));
    SetSettingInteger(cvAutoSave, 0);
    SetSettingFlag(cvExitPrompt, false);
    win->resize(1200, 900);
    win->show();
    QTRY_VERIFY(win->TimerAttached());
    pdfDir = sandbox->home() / "pdfs";
    SetSettingText(cvPDFDir, pdfDir.string());
    PrintersAvailable = NoPrinters;
  }

  void cleanup() {
    ChooseToolbarFontHook = nullptr;
    win->CloseAllItemWindows();
    ProjectItems().ZapItems();
    win->hide();
    win.reset();
    ShellClosing = false;
    ShellBusy = false;
    ProjectLoading = false;
    dialogs.reset();
    sandbox.reset();
  }

  // The user's maximise, from the frame's button (a double click on its title does the same) or
  // from its window menu, expands the window instead: it stays in its normal state and fills the
  // item-window area; Expand takes it back. A maximise the program asks for stays a maximise.
  void theUsersMaximiseExpandsTheWindow() {
    TTextPage* page = AddPage({"Some text"});
    QVERIFY(page);
    QMdiSubWindow* sub = win->SubWindowWithTag(page->WinNo());
    TViewer* v = ViewerOf(page);
    QVERIFY(sub && v);
    const int w = static_cast<int>(SendToMainWindow(WM_GETCLIENTWIDTH, 0, 0));
    const int h = static_cast<int>(SendToMainWindow(WM_GETCLIENTHEIGHT, 0, 0));
    QAction* menuMaximise = nullptr;
    for (QAction* a : sub->systemMenu()->actions())
      if (a->text().remove('&').contains("Maximize"))
        menuMaximise = a;
    QVERIFY(menuMaximise);
    const std::function<void()> maximise[] = {[sub] { sub->showMaximized(); },
                                              [menuMaximise] { menuMaximise->trigger(); }};
    for (const auto& userMaximises : maximise) {
      sub->setGeometry(40, 30, 400, 300);
      userMaximises();
      QTRY_VERIFY(v->Expanded());
      QApplication::processEvents();
      QVERIFY(!sub->isMaximized());
      QCOMPARE(sub->geometry(), QRect(1, 1, w - 2, h - 2));
      QCOMPARE(v->width(), sub->contentsRect().width());
      for (QAction* a : v->View1()->actions())
        if (a->objectName() == "miExpand")
          a->trigger();
      QVERIFY(!v->Expanded());
      QCOMPARE(sub->geometry(), QRect(40, 30, 400, 300));
    }
    win->SetWindowState(reinterpret_cast<std::intptr_t>(sub), TWindowState::Maximized);
    QTest::qWait(20);
    QVERIFY(sub->isMaximized());
    QVERIFY(!v->Expanded());
  }

  void aMovedWindowKeepsItsPlaceWhenShownAgain() {
    TTextPage* page = AddPage({"Some text"});
    QVERIFY(page);
    QMdiSubWindow* sub = win->SubWindowWithTag(page->WinNo());
    QVERIFY(sub);
    sub->setGeometry(130, 70, 420, 310);
    QCOMPARE(page->WinRect().Left, 130);
    QCOMPARE(page->WinRect().Top, 70);
    QCOMPARE(page->WinRect().Right, 550);
    page->Disp(true);
    QCOMPARE(sub->geometry(), QRect(130, 70, 420, 310));
    // The viewer's own request names the window the main window lists.
    sub->setGeometry(10, 20, 300, 200);
    page->SetWinRect(TRect{});
    ViewerOf(page)->RegSizePos();
    QCOMPARE(page->WinRect().Right, 310);
  }

  void copyAsRtfPutsRichTextOnTheClipboard() {
    SetSettingFontText(cvFontEmphasis, "Arial,9,B,0");
    TTextPage* page = AddPage({"!5,-30", "<e>Bending<-><!>M<!>12.5 kNm", "Area x<2>"});
    QVERIFY(page);
    QApplication::clipboard()->clear();
    QAction* rtf = ViewerOf(page)->findChild<QAction*>("miCopyRTF");
    QVERIFY(rtf);
    rtf->trigger();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data);
    const QString rich = QString::fromUtf8(data->data("text/rtf"));
    QVERIFY2(rich.startsWith("{\\rtf1"), qPrintable(rich.left(80)));
    QVERIFY(rich.contains("\\tqr\\tx")); // the right stop of the tab-stop line
    QVERIFY2(rich.contains("{\\f0\\fs18\\b\\cf1 Bending}"), qPrintable(rich)); // emphasis
    QVERIFY(rich.contains("\\super 2}")); // the squared sign, raised
    QVERIFY(!rich.contains("<e>") && !rich.contains("<!>"));
    QCOMPARE(data->text(), QString("\r\nBending M 12.5 kNm\r\nArea x\u00B2\r\n"));
  }

  void everyPrintPathEndsInPrintedPages() {
    QVERIFY(win->Action("actPrint")->isEnabled());
    QVERIFY(win->Action("actPrinterSetup")->isEnabled());
    TTextPage* first = AddPage({"<h>First page", "Text of the first page"});
    TTextPage* second = AddPage({"<h>Second page", "Text of the second page"});
    QVERIFY(first && second);
    win->UpdateToolbarButtons();
    QVERIFY(win->Action("actPrintProject")->isEnabled());

    // The toolbar's Print: the active window.
    win->Action("actPrint")->trigger();
    QCOMPARE(PdfFiles(pdfDir).size(), std::size_t{1});
    QCOMPARE(PdfPageCount(PdfFiles(pdfDir).front()), 1);
    QVERIFY(TaskTitled("Printed to PDF file"));
    QVERIFY(dialogs->tasks.back().Footer.find(pdfDir.string()) != std::string::npos);

    // The window's popup Print and its menu's "Print ..." command.
    fs::remove_all(pdfDir);
    ViewerOf(second)->findChild<QAction*>("piPrint")->trigger();
    QCOMPARE(PdfFiles(pdfDir).size(), std::size_t{1});
    fs::remove_all(pdfDir);
    SendToMainWindow(WM_VIEWERCOMMAND, WM_PRINTACTIVE, second->WinNo());
    QCOMPARE(PdfFiles(pdfDir).size(), std::size_t{1});

    // Print Project: the list window, then Print with it active prints the marked sheets.
    first->PrtPrjOps = 256;
    second->PrtPrjOps = 256;
    win->Action("actPrintProject")->trigger();
    QMdiSubWindow* list = win->SubWindowWithTag(17);
    QVERIFY(list);
    auto* listView = qobject_cast<TViewer*>(list->widget());
    QVERIFY(listView);
    QCOMPARE(listView->Content, vcPrtPrj);
    QVERIFY(listView->Lines() == ProjectItems().PrtPrjListLines());
    QVERIFY(win->MdiArea()->activeSubWindow() == list);
    fs::remove_all(pdfDir);
    SendToMainWindow(WM_VIEWERCOMMAND, WM_PRINTACTIVE, 17);
    QCOMPARE(PdfFiles(pdfDir).size(), std::size_t{1});
    QCOMPARE(PdfPageCount(PdfFiles(pdfDir).front()), 2);

    // A changed mark rebuilds the open list.
    second->PrtPrjOps = 0;
    SendToMainWindow(WM_PRTPRJLISTCHANGED, 0, 0);
    QVERIFY(listView->Lines() == ProjectItems().PrtPrjListLines());

    // Printer Setup without a printer says where the pages go.
    win->Action("actPrinterSetup")->trigger();
    QVERIFY(TaskTitled("No printer"));
  }

  void makeLargerGrowsTheOutputFontsOfEveryWindow() {
    TTextPage* page = AddPage({"Some text"});
    QVERIFY(page);
    TViewer* v = ViewerOf(page);
    v->Layout();
    const int before = v->Metrics().LineSpacePix;
    TFont normal;
    ApplyFontSetting(cvFontNormal, &normal);
    const int size = normal.Size;
    win->Action("actLarger")->trigger();
    win->Action("actLarger")->trigger();
    ApplyFontSetting(cvFontNormal, &normal);
    QCOMPARE(normal.Size, size + 2);
    v->DrawingArea()->grab(); // paints, laying out again
    QVERIFY(v->Metrics().LineSpacePix > before);
    SendToMainWindow(WM_OUTPUTFONTSMALLER, 0, 0);
    ApplyFontSetting(cvFontNormal, &normal);
    QCOMPARE(normal.Size, size + 1);
  }

  void theToolbarPopupChangesTheToolbarFont() {
    auto* toolbar = win->findChild<QToolBar*>("ToolBar1");
    QVERIFY(toolbar);
    QMenu* popup = toolbar->findChild<QMenu*>();
    QVERIFY(popup);
    QAction* change = nullptr;
    for (QAction* a : popup->actions())
      if (a->text() == "Change font")
        change = a;
    QVERIFY(change);
    ChooseToolbarFontHook = [](QFont& Font, QWidget*) {
      Font = QFont("DejaVu Sans", 13);
      return true;
    };
    // Room for every button at 13 points, so that fitting the bar keeps the chosen size.
    win->resize(2600, 900);
    change->trigger();
    TFont stored;
    ApplyFontSetting(cvFontToolbar, &stored);
    QCOMPARE(stored.Name, std::string("DejaVu Sans"));
    QCOMPARE(stored.Size, 13);
    QCOMPARE(toolbar->font().pointSize(), 13);
    // Cancelled, nothing changes.
    ChooseToolbarFontHook = [](QFont& Font, QWidget*) {
      Font = QFont("DejaVu Serif", 20);
      return false;
    };
    change->trigger();
    ApplyFontSetting(cvFontToolbar, &stored);
    QCOMPARE(stored.Size, 13);
  }

  void cascadeKeepsEveryWindowReadable() {
    for (int i = 0; i < 5; ++i)
      QVERIFY(AddPage({"<h>Page " + std::to_string(i), "Text"}));
    win->Action("actWinCascade")->trigger();
    const QSize area = win->MdiArea()->viewport()->size();
    QList<QMdiSubWindow*> windows = win->MdiArea()->subWindowList();
    QCOMPARE(windows.size(), 5);
    for (QMdiSubWindow* w : windows) {
      QVERIFY2(w->width() >= area.width() * 3 / 5, qPrintable(QString::number(w->width())));
      QVERIFY(w->height() >= area.height() * 3 / 5);
      QVERIFY(w->geometry().bottom() < area.height() + 2);
    }
    QVERIFY(windows[0]->pos() != windows[1]->pos());
  }

  // A small window: the heading keeps a readable width (and the window scrolls sideways to it),
  // the drawing area fills the window less its bars, and a paragraph takes the rows it is drawn in,
  // so that the next line does not overlap it.
  void aSmallWindowLaysItsLinesOutInItsDrawingArea() {
    const std::string paragraph =
        "<@>This paragraph is long enough to be wrapped over several rows in a narrow window, "
        "and the line after it must start below its last row, not on top of it.";
    TTextPage* page = AddPage({"<h>Title", paragraph, "Next line"});
    QVERIFY(page);
    QMdiSubWindow* sub = win->SubWindowWithTag(page->WinNo());
    sub->setGeometry(0, 0, 330, 700);
    TViewer* v = ViewerOf(page);
    v->Layout();
    QWidget* area = v->DrawingArea();
    const int pageWidth = static_cast<int>(8.27 * area->logicalDpiX());
    QVERIFY(v->HeadingWidth() >= pageWidth * 3 / 4);
    QVERIFY(v->HorzBar()->isVisibleTo(v));
    QCOMPARE(area->width() + (v->VertBar()->isVisibleTo(v) ? v->VertBar()->width() : 0),
             v->width());
    QCOMPARE(area->geometry().bottom() + 1 + v->HorzPanel()->height(), v->height());

    TQtMarkupCanvas canvas(area, nullptr, OutputSettingFonts());
    const int rows =
        ParagraphRowCount(canvas, paragraph, area->width() - 5, TMarkupFlavour::Viewer);
    QVERIFY(rows > 2);
    const TLineLayout& L = v->LineLayout();
    QCOMPARE(L.Baselines[2] - L.Baselines[1], rows * v->Metrics().LineSpacePix);

    // Shrunk to its content, everything shows without scrolling down.
    v->Shrink();
    QVERIFY(sub->height() < 700);
    QVERIFY(!v->VertBar()->isVisibleTo(v));
    QVERIFY(v->HeadingOffset() + L.Bottom <= area->height() + v->Metrics().LineSpacePix);
  }
};

QTEST_MAIN(OutputWindowsUiTest)
#include "OutputWindowsUiTest.moc"
