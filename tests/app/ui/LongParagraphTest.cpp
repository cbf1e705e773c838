// A beam's note of a thousand lines with no empty line among them is one wrapped paragraph on its
// sheet, taller than a page and than the window. Printed with the toolbar's Print (no printer: a
// PDF file), every line of it is on some page, once; in the beam's window, the keys that scroll
// down show its rows page after page, down to its last line.
#include "PdfText.h"
#include "ProgramHarness.h"
#include "beam/BeamTestSupport.h"
#include "beam/KVBeam.h"
#include "foundation/GenMsg.h"
#include "shell/KVMessages.h"
#include "shell/ui/Viewer.h"
#include "shell/ui/ViewerPrint.h"

#include <QAction>
#include <QBuffer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollBar>
#include <QToolBar>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool NoPrinters() {
  return false;
}

// A note of a thousand lines runs over three printed pages and four windows of the beam.
constexpr int kNoteLines = 1000;

// "Note line 00001" on: no empty line among them.
TStrings NoteLines(int Count) {
  TStrings notes;
  for (int i = 1; i <= Count; ++i) {
    const std::string n = std::to_string(i);
    notes.push_back("Note line " + std::string(5 - n.size(), '0') + n);
  }
  return notes;
}

// The words of a text, split at white space.
std::vector<std::string> Words(const std::string& Text) {
  std::istringstream in(Text);
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// The numbers of the note lines a text holds, each as often as it holds it: the words of five
// digits (a row, or a page, may end between a note line's words).
std::multiset<int> NoteNumbers(const std::string& Text) {
  std::multiset<int> numbers;
  for (const std::string& word : Words(Text))
    if (word.size() == 5 &&
        std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }))
      numbers.insert(std::stoi(word));
  return numbers;
}

// How many times the words "Note line" stand in a text.
std::size_t NoteWords(const std::string& Text) {
  const std::vector<std::string> words = Words(Text);
  std::size_t count = 0;
  for (std::size_t i = 0; i + 1 < words.size(); ++i)
    if (words[i] == "Note" && words[i + 1] == "line")
      ++count;
  return count;
}

// What the window paints where it stands, read back from a PDF page it paints on.
std::string PaintedText(TViewer& Viewer) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&buffer);
  pdf.setResolution(Viewer.DrawingArea()->logicalDpiX());
  {
    QPainter painter(&pdf);
    Viewer.PaintArea(painter, Viewer.DrawingArea()->rect());
  }
  buffer.close();
  return kvtest::PdfText(bytes);
}

} // namespace

class LongParagraphTest : public QObject {
  Q_OBJECT

private:
  kvtest::ProgramHarness harness;
  // Runs what the last step posted.
  static void Settle() {
    for (int i = 0; i < 5; ++i) {
      QCoreApplication::processEvents();
      DispatchPostedMessages();
    }
    QCoreApplication::processEvents();
  }
  TMainWin& Win() { return harness.Win(); }
  fs::path pdfDir;

  // A project of one steel beam whose note is Lines lines long, opened through the program's
  // loader, with the beam's window shown and active.
  TViewer* OpenNotedBeam(int Lines) {
    const fs::path file = harness.dir->path() / "noted.kvw";
    auto* beam = static_cast<TBeam*>(ProjectItems().CreateItem(whStlBeam));
    beam->SetLocation("Noted beam");
    beam->Loads().SetSpan(4.5f);
    beam->Loads().AddLoad(beamtest::UDL("6"));
    beam->Loads().GetNotes() = NoteLines(Lines);
    beam->IsNew = false;
    beam->SetEdited(true);
    ProjectItems().SaveFile(file);
    ProjectItems().ZapItems();
    Settle();
    Win().SetModified(false);
    if (!Win().OpenFile(file.string()) || ProjectItems().Count() != 1)
      return nullptr;
    Settle();
    SendToMainWindow(WM_SHOWITEM, 0, 0);
    Settle();
    QMdiSubWindow* sub = Win().MdiArea()->activeSubWindow();
    return sub ? qobject_cast<TViewer*>(sub->widget()) : nullptr;
  }

private slots:
  void init() {
    harness.Start();
    pdfDir = harness.dir->path() / "pdfs";
    SetSettingText(cvPDFDir, pdfDir.string());
    PrintersAvailable = NoPrinters;
  }

  void cleanup() { harness.Stop(); }

  void thePrintedSheetHoldsEveryLineOfTheParagraphOnce() {
    const int lines = kNoteLines;
    TViewer* viewer = OpenNotedBeam(lines);
    QVERIFY(viewer != nullptr);
    auto* toolbar = Win().findChild<QToolBar*>("ToolBar1");
    QVERIFY(toolbar != nullptr);
    QWidget* print = toolbar->widgetForAction(Win().Action("actPrint"));
    QVERIFY(print != nullptr && print->isEnabled());
    QTest::mouseClick(print, Qt::LeftButton);
    QVERIFY(!harness.dialogs->tasks.empty());
    QCOMPARE(harness.dialogs->tasks.back().Title, std::string("Printed to PDF file"));
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(pdfDir))
      files.push_back(e.path());
    QCOMPARE(files.size(), std::size_t{1});
    const std::string text =
        kvtest::PdfText(QByteArray::fromStdString(kvtest::ReadBytes(files[0])));
    const std::multiset<int> printed = NoteNumbers(text);
    for (int i = 1; i <= lines; ++i)
      QVERIFY2(printed.count(i) == 1,
               qPrintable(QString("Note line %1 printed %2 times").arg(i).arg(printed.count(i))));
    QCOMPARE(NoteWords(text), static_cast<std::size_t>(lines));
  }

  void keysDownShowTheParagraphToItsLastLine_data() {
    QTest::addColumn<bool>("ctrlEnd");
    QTest::newRow("Ctrl+End") << true;
    QTest::newRow("Page Down, page after page") << false;
  }

  void keysDownShowTheParagraphToItsLastLine() {
    QFETCH(bool, ctrlEnd);
    const int lines = kNoteLines;
    TViewer* viewer = OpenNotedBeam(lines);
    QVERIFY(viewer != nullptr);
    Win().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Win()));
    viewer->setFocus();
    QTRY_VERIFY(viewer->hasFocus());
    QScrollBar* bar = viewer->VertBar();
    QVERIFY(bar->isVisible() && bar->maximum() > 0);
    // At the top the window shows the note's first lines, not its last.
    std::multiset<int> shown = NoteNumbers(PaintedText(*viewer));
    QVERIFY(!shown.empty() && shown.count(lines) == 0);
    if (ctrlEnd) {
      QTest::keyClick(harness.KeyTarget(), Qt::Key_End, Qt::ControlModifier);
      shown = NoteNumbers(PaintedText(*viewer));
    }
    // Every page down shows note lines further on than the page before, until the last.
    while (!ctrlEnd && shown.count(lines) == 0) {
      const int before = bar->value();
      const int furthest = *shown.rbegin();
      QTest::keyClick(harness.KeyTarget(), Qt::Key_PageDown);
      QVERIFY2(bar->value() > before, "Page Down stopped before the note's last line");
      shown = NoteNumbers(PaintedText(*viewer));
      QVERIFY2(!shown.empty() && *shown.rbegin() > furthest,
               qPrintable(QString("at %1 of %2 the furthest line shown is %3, before %4")
                              .arg(bar->value())
                              .arg(bar->maximum())
                              .arg(shown.empty() ? 0 : *shown.rbegin())
                              .arg(furthest)));
    }
    QVERIFY2(shown.count(lines) == 1,
             qPrintable(QString("the last line painted %1 times at %2 of %3")
                            .arg(shown.count(lines))
                            .arg(bar->value())
                            .arg(bar->maximum())));
  }
};

QTEST_MAIN(LongParagraphTest)
#include "LongParagraphTest.moc"
