// The diagram windows on the offscreen platform: every beam of the demonstration project opens its
// loading diagram and its moment and shear diagram, drawn in the window, saved as a JPEG file that
// reads back, and printed with the calculation when the beam is marked for it.
#include "beam/ui/DiagramWindows.h"

#include "beam/KVBeam.h"
#include "beam/ui/QtViewerHost.h"
#include "core/InstallCore.h"
#include "design/SteelSectionList.h"
#include "foundation/GenMsg.h"
#include "foundation/IniFiles.h"
#include "foundation/Settings.h"
#include "foundation/ui/DialogFonts.h"
#include "projects/ItemManager.h"
#include "shell/KVMessages.h"
#include "shell/ui/Main.h"
#include "shell/ui/Viewer.h"
#include "shell/ui/ViewerPrint.h"
#include "support/CoreSession.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"
#include "support/XdgSandbox.h"

#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace {

bool NoPrinters() {
  return false;
}

// The pages of the one PDF file in a folder (0 when there is none).
int PdfPages(const std::filesystem::path& Folder) {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(Folder, ec)) {
    if (e.path().extension() != ".pdf")
      continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string pdf = ss.str();
    int pages = 0;
    for (auto at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1))
      pages += pdf.compare(at, 12, "/Type /Pages") != 0;
    return pages;
  }
  return 0;
}

} // namespace

class DiagramWindowsTest : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<kvtest::XdgSandbox> sandbox;
  std::unique_ptr<kvtest::ScriptedDialogs> dialogs;
  std::unique_ptr<TMainWin> win;
  std::unique_ptr<TQtViewerHost> host;
  decltype(DiagramSaveFileName) originalSaveFileName = DiagramSaveFileName;

  TChartForm* FormOf(int Tag) const {
    QMdiSubWindow* sub = win->SubWindowWithTag(Tag);
    return sub ? qobject_cast<TChartForm*>(sub->widget()) : nullptr;
  }

  std::vector<TBeam*> Beams() const {
    std::vector<TBeam*> list;
    for (int i = 0; i < ProjectItems().Count(); ++i)
      if (auto* b = dynamic_cast<TBeam*>(ProjectItems().ItemAt(i)))
        list.push_back(b);
    return list;
  }

  // Pixels of a picture that differ from its background.
  static int Inked(const QImage& Image, QRgb Background) {
    int n = 0;
    for (int y = 0; y < Image.height(); y += 2)
      for (int x = 0; x < Image.width(); x += 2)
        n += Image.pixel(x, y) != Background ? 1 : 0;
    return n;
  }

  // Pixels of the grid's colour: a chart that draws its grid has many.
  static int GridPixels(const QImage& Image) {
    int n = 0;
    for (int y = 0; y < Image.height(); ++y)
      for (int x = 0; x < Image.width(); ++x)
        n += QColor(Image.pixel(x, y)) == QColor(0, 255, 255) ? 1 : 0;
    return n;
  }

  // Opens the project and one diagram window of its first beam.
  TChartForm* OpenFirstDiagram(bool BMSF) {
    if (!win->OpenFile(kvtest::DemoProjectPath().string()))
      return nullptr;
    TBeam* beam = Beams().front();
    beam->Disp(true);
    beam->ShowDiagram(BMSF);
    return FormOf(beam->WinNo() + (BMSF ? 7 : 6));
  }

private slots:
  void init() {
    sandbox = std::make_unique<kvtest::XdgSandbox>();
    dialogs = std::make_unique<kvtest::ScriptedDialogs>();
    kvtest::StartCoreInSandbox();
    win = std::make_unique<TMainWin>(
        nullptr, QString("TKorvantis7DiagWin%1").arg(QCoreApplication::applicationPid()));
    host = std::make_unique<TQtViewerHost>(*win);
    SetViewerHost(host.get());
    TMainWin& w = *win;
    BeamWindowHooks.ShowLoadDiagram = [&w](int Id, int WinNo) { ShowLoadDiagram(w, Id, WinNo); };
    BeamWindowHooks.ShowBMSFDiagram = [&w](int Id, int WinNo) { ShowBMSFDiagram(w, Id, WinNo); };
    BeamWindowHooks.NoteLoadsChanged = [&w](int WinNo) { NoteDiagramLoadsChanged(w, WinNo); };
    SetSettingInteger(cvAutoSave, 0);
    SetSettingFlag(cvExitPrompt, false);
    win->resize(1400, 900);
    win->show();
    QTRY_VERIFY(win->TimerAttached());
  }

  void cleanup() {
    DiagramSaveFileName = originalSaveFileName;
    BeamWindowHooks.ShowLoadDiagram = nullptr;
    BeamWindowHooks.ShowBMSFDiagram = nullptr;
    BeamWindowHooks.NoteLoadsChanged = nullptr;
    win->CloseAllItemWindows();
    SetViewerHost(nullptr);
    win.reset();
    host.reset();
    kvtest::EndCoreInSandbox();
    dialogs.reset();
    sandbox.reset();
  }

  void everyBeamShowsBothDiagrams() {
    QVERIFY(win->OpenFile(kvtest::DemoProjectPath().string()));
    const char* shots = std::getenv("KV_DIAGRAM_SHOTS"); // a folder for screenshots, when set
    QCOMPARE(Beams().size(), std::size_t{5});
    for (TBeam* beam : Beams()) {
      beam->Disp(true);
      QTest::qWait(20); // the beam's own windows settle, as before any command of the user
      for (bool bmsf : {false, true}) {
        beam->ShowDiagram(bmsf);
        TChartForm* form = FormOf(beam->WinNo() + (bmsf ? 7 : 6));
        QVERIFY(form != nullptr);
        QCOMPARE(form->ChartId(), beam->Id());
        QCOMPARE(form->parentWidget()->windowTitle().toStdString(),
                 std::to_string(beam->Id()) +
                     (bmsf ? ": B.M. AND S.F. DIAGRAM" : ": BEAM LOADING DIAGRAM"));
        QCOMPARE(form->property("Content").toInt(), int(bmsf ? vcBMSFDiagram : vcLoadDiagram));
        TBaseChart* chart = form->GetChart();
        QVERIFY(chart->DataList[0].Count() > 0);
        QCOMPARE(chart->Width(), form->Area()->width());
        // The chart fits its window: the whole plot between the top and the base line.
        QVERIFY(chart->Peak >= 0 && chart->Peak < chart->Base());
        QVERIFY(chart->YOf(float(chart->MaxY)) >= chart->Peak - 1);
        QVERIFY(chart->EndX <= chart->x2);
        const QImage picture = form->Picture();
        QVERIFY(Inked(picture, picture.pixel(2, picture.height() / 2)) > 300);
        if (shots) {
          form->parentWidget()->resize(1300, 850);
          QApplication::processEvents();
          form->Picture().save(QString("%1/beam%2-%3-large.png")
                                   .arg(shots)
                                   .arg(beam->Id())
                                   .arg(bmsf ? "bmsf" : "load"));
          form->parentWidget()->resize(picture.size() + QSize(10, 40));
          QApplication::processEvents();
        }
        if (shots)
          picture.save(
              QString("%1/beam%2-%3.png").arg(shots).arg(beam->Id()).arg(bmsf ? "bmsf" : "load"));
        // Opened again: still one window of the kind.
        beam->ShowDiagram(bmsf);
        int windows = 0;
        for (QMdiSubWindow* sub : win->MdiArea()->subWindowList())
          windows += sub->widget()->property("Tag").toInt() == beam->WinNo() + (bmsf ? 7 : 6);
        QCOMPARE(windows, 1);
      }
    }
    QCOMPARE(dialogs->ModalCount(), std::size_t{0});
  }

  void otherChartCommandOpensTheOtherDiagram() {
    TChartForm* form = OpenFirstDiagram(false);
    QVERIFY(form != nullptr);
    QCOMPARE(form->View1()->actions()[1]->text(), QString("BM && SF diagram"));
    win->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(form->parentWidget()));
    form->View1()->actions()[1]->trigger();
    QVERIFY(FormOf(Beams().front()->WinNo() + 7) != nullptr);
  }

  void printCheckMarksFollowTheBeam() {
    TChartForm* form = OpenFirstDiagram(true);
    QVERIFY(form != nullptr);
    TBeam* beam = Beams().front();
    beam->SetPrintBMSFDiagram(false);
    QAction* menuItem = form->View1()->actions()[2];
    QAction* popupItem = form->Popup1()->actions()[2];
    menuItem->trigger();
    QVERIFY(beam->GetPrintBMSFDiagram());
    QVERIFY(menuItem->isChecked() && popupItem->isChecked());
    popupItem->trigger();
    QVERIFY(!beam->GetPrintBMSFDiagram());
    QVERIFY(!menuItem->isChecked() && !popupItem->isChecked());
  }

  void markedDiagramsPrintAfterTheCalculation() {
    QVERIFY(win->OpenFile(kvtest::DemoProjectPath().string()));
    TBeam* beam = Beams().front();
    beam->Disp(true);
    QTest::qWait(20);
    const std::filesystem::path pdfs = sandbox->home() / "pdfs";
    SetSettingText(cvPDFDir, pdfs.string());
    const auto before = PrintersAvailable;
    PrintersAvailable = NoPrinters;
    ItemDiagramPicture = [](TBaseItem& Item, bool Pdf) {
      auto* b = dynamic_cast<TCustomBeam*>(&Item);
      return b ? PrintedDiagrams(b->Id(), b->GetPrintLoadDiagram(), b->GetPrintBMSFDiagram(),
                                 Pdf ? ChartPDF : ChartPrinter)
               : QImage();
    };
    const auto print = [&] {
      std::filesystem::remove_all(pdfs);
      win->MdiArea()->setActiveSubWindow(win->SubWindowWithTag(beam->WinNo()));
      win->PrintActiveWindow();
      return PdfPages(pdfs);
    };
    beam->SetPrintLoadDiagram(false);
    beam->SetPrintBMSFDiagram(false);
    const int sheet = print();
    QVERIFY(sheet >= 1);
    beam->SetPrintLoadDiagram(true);
    beam->SetPrintBMSFDiagram(true);
    QCOMPARE(print(), sheet + 1);
    // Both diagrams on that page, one above the other unless the options tile them.
    const QImage both = PrintedDiagrams(beam->Id(), true, true, ChartPDF);
    const QImage one = PrintedDiagrams(beam->Id(), true, false, ChartPDF);
    QVERIFY(!one.isNull());
    QCOMPARE(both.width(), one.width());
    QVERIFY(both.height() > 2 * one.height());
    QVERIFY(PrintedDiagrams(beam->Id(), false, false, ChartPDF).isNull());
    if (const char* shots = std::getenv("KV_DIAGRAM_SHOTS"))
      both.save(QString("%1/printed.png").arg(shots));
    ItemDiagramPicture = nullptr;
    PrintersAvailable = before;
  }

  // The screen record's border width is the screen's pixels per inch, yet a diagram on screen
  // (and its copy or JPEG) has no frame; a printed diagram has the frame its options give.
  void onlyPrintedDiagramsDrawTheirBorder() {
    QVERIFY(win->OpenFile(kvtest::DemoProjectPath().string()));
    TBeam* beam = Beams().front();
    UseScreenChartOptions();
    const TDiagramOptions screen = ChartOptions(ChartCurrent);
    QCOMPARE(screen.BorderWidth, screen.DotsPerInch);
    const QImage shown = RenderDiagram(beam->Id(), true, QSize(600, 400), screen);
    QCOMPARE(QColor(shown.pixel(2, 2)), ToQColor(screen.BMSFBack));
    TDiagramOptions pdf = ChartOptions(ChartPDF);
    pdf.BorderWidth = 5;
    const QImage printed = RenderDiagram(beam->Id(), true, QSize(600, 400), pdf);
    QCOMPARE(QColor(printed.pixel(2, 2)), QColor(Qt::gray));
    pdf.BorderWidth = 0;
    const QImage plain = RenderDiagram(beam->Id(), true, QSize(600, 400), pdf);
    QCOMPARE(QColor(plain.pixel(2, 2)), ToQColor(pdf.BMSFBack));
  }

  // The demonstration project enters dead and live loads: the window's legend says the shear
  // line is the envelope of the live load on and off, and the moment line dead and live.
  void theShearLineIsLabelledAsTheEnvelope() {
    TChartForm* form = OpenFirstDiagram(true);
    QVERIFY(form != nullptr);
    TBaseChart* chart = form->GetChart();
    QCOMPARE(chart->DataList[0].Caption, std::string("S.F. kN (envelope: live load on or off)"));
    QCOMPARE(chart->DataList[1].Caption, std::string("B.M. kNm (dead + live)"));
    QCOMPARE(chart->LegendRows(), (std::vector<int>{0, 1}));
  }

  void saveAsJpegWritesAReadablePicture() {
    TChartForm* form = OpenFirstDiagram(false);
    QVERIFY(form != nullptr);
    QTemporaryDir dir;
    const std::string target = dir.filePath("drawing.jpg").toStdString();
    std::string proposed;
    DiagramSaveFileName = [&](const std::string&, const std::string&, const std::string& Name) {
      proposed = Name;
      return target;
    };
    dialogs->flashes.clear();
    form->SaveAsJPEG();
    QCOMPARE(proposed, std::string("DEMO.jpg"));
    QImage back(QString::fromStdString(target));
    QVERIFY(!back.isNull());
    QCOMPARE(back.size(), form->Area()->size());
    QCOMPARE(dialogs->flashes.size(), std::size_t{1});
    QCOMPARE(dialogs->flashes[0].Line1, std::string("Drawing saved to"));
    QCOMPARE(dialogs->flashes[0].Line2, target);
  }

  // The main window's expand request (the project manager's Expand) makes the active diagram fill
  // the item-window area with its chart drawn at that size; made normal again it goes back where
  // it was. Closed while expanded or maximised it leaves the stored place of its kind as it was;
  // closed in its normal state it stores where the user put it.
  void anExpandedDiagramFillsTheItemAreaAndKeepsTheStoredPlace() {
    for (bool bmsf : {false, true}) {
      const int left = bmsf ? cvBMSFDiagLeft : cvLoadDiagLeft;
      const int width = bmsf ? cvBMSFDiagWidth : cvLoadDiagWidth;
      SetSettingInteger(left, 30);
      SetSettingInteger(width, 420);
      TChartForm* form = OpenFirstDiagram(bmsf);
      QVERIFY(form != nullptr);
      auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
      sub->move(77, 66); // the user's place, not yet stored
      const QRect before = sub->geometry();
      win->MdiArea()->setActiveSubWindow(sub);
      SendToMainWindow(WM_EXPANDACTIVE, 1, 0);
      const auto itemArea = [] {
        return QRect(0, 0, static_cast<int>(SendToMainWindow(WM_GETCLIENTWIDTH, 0, 0)),
                     static_cast<int>(SendToMainWindow(WM_GETCLIENTHEIGHT, 0, 0)));
      };
      QVERIFY(form->Expanded());
      QCOMPARE(sub->geometry(), itemArea());
      QCOMPARE(form->GetChart()->Width(), form->Area()->width());
      QCOMPARE(form->GetChart()->Height(), form->Area()->height());
      // Expanding again keeps the bounds it came from.
      form->SetExpanded(true);
      form->SetExpanded(false);
      QVERIFY(!form->Expanded());
      QCOMPARE(sub->geometry(), before);
      QCOMPARE(form->GetChart()->Width(), form->Area()->width());

      form->SetExpanded(true);
      sub->close();
      QCOMPARE(SettingInteger(left), 30);
      QCOMPARE(SettingInteger(width), 420);

      form = OpenFirstDiagram(bmsf);
      sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
      sub->move(77, 66);
      sub->showMaximized();
      QVERIFY(sub->isMaximized());
      sub->close();
      QCOMPARE(SettingInteger(left), 30);

      form = OpenFirstDiagram(bmsf);
      sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
      sub->move(77, 66);
      sub->close();
      QCOMPARE(SettingInteger(left), 77);

      // A maximised window is made normal before it expands.
      form = OpenFirstDiagram(bmsf);
      sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
      sub->showMaximized();
      form->SetExpanded(true);
      QVERIFY(!sub->isMaximized());
      QCOMPARE(sub->geometry(), itemArea());
      win->CloseAllItemWindows();
    }
  }

  // A beam read with a span of 100,000 km or more is not calculated: each way the user opens its
  // diagrams (the toolbar buttons over its loads or its steel design, the loads window's Alt+G,
  // the diagram window's Other chart, the page printed with its diagrams) shows why there is
  // none, at once, instead of drawing a grid over that span.
  void aBeamThatIsNotCalculatedShowsWhyInsteadOfADiagram() {
    std::ifstream in(kvtest::TestDataPath("projects/damaged/span-1e9.kvw"), std::ios::binary);
    const std::string fixture{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Beam 1 (loads only) and beam 3 (steel) take the span.
    const std::string stored[] = {"L: [span]=5.000", "L: [span]=1000000000"};
    for (const std::string span : {"1e8", "1e11"}) {
      std::string text = fixture;
      for (const std::string& s : stored) {
        QVERIFY(text.find(s) != std::string::npos);
        text.replace(text.find(s), s.size(), "L: [span]=" + span);
      }
      const std::filesystem::path file = sandbox->home() / ("span-" + span + ".kvw");
      std::ofstream(file, std::ios::binary) << text;
      QVERIFY(win->OpenFile(file.string()));
      QCOMPARE(Beams().size(), std::size_t{5});
      for (TBeam* beam : {Beams()[0], Beams()[2]}) {
        QVERIFY(!beam->Loads().LengthsValid());
        const std::string why = beam->Loads().LengthsFault() + ": not calculated";
        const auto shown = [&](bool BMSF) {
          TChartForm* form = FormOf(beam->WinNo() + (BMSF ? 7 : 6));
          if (form == nullptr || form->GetChart()->NotCalculated != why)
            return false;
          const QImage picture = form->Picture();
          return Inked(picture, picture.pixel(2, 2)) > 0 && GridPixels(picture) == 0;
        };
        // The beam's own window (its loads, or its steel design) in front, as the user left it.
        const auto front = [&] {
          win->CloseAllItemWindows();
          beam->Disp(true);
          QTest::qWait(20);
          QMdiSubWindow* own = win->MdiArea()->activeSubWindow();
          QVERIFY(own != nullptr);
          QVERIFY(own->windowTitle().contains(QString(" %1: ").arg(beam->Id())) ||
                  own->windowTitle().startsWith(QString("%1: ").arg(beam->Id())));
          own->widget()->setFocus();
          QApplication::processEvents();
          win->ActiveFormChanged(); // as the platform does when a window comes to the front
        };
        for (const char* button : {"tbBMSFDiagram", "tbLoadDiagram"}) {
          front();
          auto* b = win->findChild<QToolButton*>(button);
          QVERIFY(b != nullptr);
          QVERIFY(b->isEnabled());
          QTest::mouseClick(b, Qt::LeftButton);
          QApplication::processEvents();
          QVERIFY2(shown(std::string(button) == "tbBMSFDiagram"), (span + " " + button).c_str());
        }
        // The loading diagram's Other chart.
        TChartForm* load = FormOf(beam->WinNo() + 6);
        win->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(load->parentWidget()));
        load->View1()->actions()[1]->trigger();
        QApplication::processEvents();
        QVERIFY2(shown(true), span.c_str());
        // Printed with its diagrams: the page carries the reason, not a drawing.
        const QImage printed = PrintedDiagrams(beam->Id(), true, true, ChartPDF);
        QVERIFY(!printed.isNull());
        QVERIFY(Inked(printed, printed.pixel(printed.width() / 8, printed.height() / 8)) > 0);
        QCOMPARE(GridPixels(printed), 0);
      }
      // Alt+G over the loads of the loads-only beam.
      TBeam* beam = Beams()[0];
      win->CloseAllItemWindows();
      beam->Disp(true);
      QTest::qWait(20);
      QMdiSubWindow* loads = win->SubWindowWithTag(beam->WinNo());
      QVERIFY(loads != nullptr);
      win->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(win.get()));
      win->MdiArea()->setActiveSubWindow(loads);
      loads->widget()->setFocus();
      QApplication::processEvents();
      QVERIFY(QApplication::focusWidget() != nullptr);
      QVERIFY(loads->isAncestorOf(QApplication::focusWidget()));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
      QApplication::processEvents();
      TChartForm* bmsf = FormOf(beam->WinNo() + 7);
      QVERIFY2(bmsf != nullptr, span.c_str());
      QCOMPARE(bmsf->GetChart()->NotCalculated, beam->Loads().LengthsFault() + ": not calculated");
      win->CloseAllItemWindows();
    }
  }

  void aFailedOrCancelledSaveNeverSaysSaved() {
    TChartForm* form = OpenFirstDiagram(false);
    QVERIFY(form != nullptr);
    QTemporaryDir dir;
    // A folder that does not exist: the write fails and says so.
    const std::string missing = dir.filePath("no such folder/drawing.jpg").toStdString();
    DiagramSaveFileName = [&](const std::string&, const std::string&, const std::string&) {
      return missing;
    };
    dialogs->flashes.clear();
    dialogs->tasks.clear();
    form->SaveAsJPEG();
    QVERIFY(dialogs->flashes.empty());
    QCOMPARE(dialogs->tasks.size(), std::size_t{1});
    QCOMPARE(dialogs->tasks[0].Title, std::string("SAVE FAILED !!!"));
    QVERIFY(!std::filesystem::exists(missing));
    // Cancelled: nothing at all.
    DiagramSaveFileName = [](const std::string&, const std::string&, const std::string&) {
      return std::string();
    };
    form->SaveAsJPEG();
    QVERIFY(dialogs->flashes.empty());
    QCOMPARE(dialogs->tasks.size(), std::size_t{1});
  }
};

QTEST_MAIN(DiagramWindowsTest)
#include "DiagramWindowsTest.moc"
