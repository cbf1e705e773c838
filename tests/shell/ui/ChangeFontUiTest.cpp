// The fonts dialog: a chosen font reaches its setting only on OK; Cancel leaves every setting, the
// print font table and the RTF values as they were; the RTF units convert; the keys and Reset.
#include "foundation/ColourFont.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "foundation/ui/DialogFonts.h"
#include "foundation/ui/FormFuncs.h"
#include "foundation/ui/QtPlatformHooks.h"
#include "shell/ui/ChangeFont.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Runs Act on the fonts dialog once it is shown modally, then presses Button.
void WhenShown(std::function<void(TChangeFontDlg&)> Act, const char* Button) {
  QTimer::singleShot(0, [Act = std::move(Act), Button] {
    auto* dlg = qobject_cast<TChangeFontDlg*>(QApplication::activeModalWidget());
    QVERIFY(dlg);
    Act(*dlg);
    dlg->findChild<QPushButton*>(Button)->click();
  });
}

TFont FontOf(int Id) {
  TFont f;
  ApplyFontSetting(Id, &f);
  return f;
}

} // namespace

class ChangeFontUiTest : public QObject {
  Q_OBJECT

private slots:
  // The screen's number format taken from the system's locale, as the program does at start.
  void initTestCase() { InstallScreenNumberFormat(); }
  void init() {
    ResetSettingsToStart(1920, 1080);
    SetDefaultFonts();
    RTFPrintWidth = 10.0f;
    RTFBlankLine = 0.5f;
    RTFUnitsCm = false;
    ChooseSlotFontHook = [](TFont& Font, QWidget*) {
      Font.Name = "Courier New";
      Font.Size = 14;
      return true;
    };
  }
  void cleanup() { ChooseSlotFontHook = nullptr; }

  void okStoresTheChosenFontAndSpacing() {
    SetSettingFontText(cvFontNote, "Arial,9,I,255");
    WhenShown(
        [](TChangeFontDlg& d) {
          d.findChild<QPushButton*>("btNotes0")->click();
          d.findChild<QPushButton*>("btSection2")->click(); // the PDF page's section font
          d.findChild<QSpinBox*>("sePercent1")->setValue(45);
        },
        "btOK");
    QCOMPARE(ChangeFonts(nullptr), int(QDialog::Accepted));
    QCOMPARE(SettingFontText(cvFontNote), std::string("Courier New,14,I,255"));
    QCOMPARE(PrintFontTable[1][3].Name, std::string("Courier New"));
    QCOMPARE(PrintFontTable[0][3].Name, std::string("Arial")); // the printer set is apart
    QCOMPARE(SettingInteger(cvBlankLine), 45);
    // Confirming stores the toolbar, project manager and dialog fonts in the style's colours.
    QCOMPARE(FontOf(cvFontDialog).Color,
             FromQColor(QApplication::palette().color(QPalette::WindowText)));
    QCOMPARE(FontOf(cvFontToolbar).Color,
             FromQColor(QApplication::palette().color(QPalette::ButtonText)));
  }

  void cancelChangesNothing() {
    std::string before[cvLastFont - cvFirstFont + 1];
    for (int id = cvFirstFont; id <= cvLastFont; ++id)
      before[id - cvFirstFont] = SettingFontText(id);
    const TPrintFontTable table = PrintFontTable;
    const int spacing = SettingInteger(cvPrinterLineSpacing);
    WhenShown(
        [](TChangeFontDlg& d) {
          for (const char* b : {"btNormal0", "btDialogs0", "btNormal1", "btECRef3"})
            d.findChild<QPushButton*>(b)->click();
          d.findChild<QPushButton*>("btReset")->click();
          d.findChild<QSpinBox*>("sePercent2")->setValue(150);
          d.findChild<QComboBox*>("edPrintWidthUnits")->setCurrentIndex(1);
          d.findChild<QDoubleSpinBox*>("edBlankLine")->setValue(3.0);
        },
        "btCancel");
    QCOMPARE(ChangeFonts(nullptr), int(QDialog::Rejected));
    for (int id = cvFirstFont; id <= cvLastFont; ++id)
      QCOMPARE(SettingFontText(id), before[id - cvFirstFont]);
    QVERIFY(PrintFontTable == table);
    QCOMPARE(SettingInteger(cvPrinterLineSpacing), spacing);
    QCOMPARE(RTFPrintWidth, 10.0f);
    QCOMPARE(RTFBlankLine, 0.5f);
    QVERIFY(!RTFUnitsCm);
  }

  // The boxes show their numbers in the screen's form, as the system's locale writes them.
  void rtfUnitsConvertAndLastWhileTheProgramRuns() {
    const QString point = QLocale().decimalPoint();
    double shown = 0;
    WhenShown(
        [&shown, &point](TChangeFontDlg& d) {
          QCOMPARE(d.findChild<QDoubleSpinBox*>("edPrintWidth")->text(), "10" + point + "00");
          d.findChild<QComboBox*>("edBlankLineUnits")->setCurrentIndex(1); // either box serves
          QCOMPARE(d.findChild<QComboBox*>("edPrintWidthUnits")->currentText(), QString(" cm."));
          shown = d.findChild<QDoubleSpinBox*>("edPrintWidth")->value();
        },
        "btOK");
    ChangeFonts(nullptr);
    QCOMPARE(shown, 25.4);
    QVERIFY(RTFUnitsCm);
    QCOMPARE(RTFPrintWidth, 25.4f);
    QString reopened, back;
    WhenShown(
        [&](TChangeFontDlg& d) {
          reopened = d.findChild<QDoubleSpinBox*>("edPrintWidth")->text() +
                     d.findChild<QComboBox*>("edPrintWidthUnits")->currentText();
          d.findChild<QComboBox*>("edPrintWidthUnits")->setCurrentIndex(0);
          back = d.findChild<QDoubleSpinBox*>("edPrintWidth")->text();
        },
        "btCancel");
    ChangeFonts(nullptr);
    QCOMPARE(reopened, "25" + point + "4 cm.");
    QCOMPARE(back, "10" + point + "00");
  }

  void keypadKeysStepTheScreenOutputFonts() {
    TChangeFontDlg d;
    d.LoadFromSettings();
    const int normal = d.Slot(0, 0).Size;
    const int toolbar = d.Slot(0, 6).Size;
    d.Pages()->setCurrentIndex(2); // PDF: minus works, plus does not
    QTest::keyClick(&d, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    QCOMPARE(d.Slot(0, 0).Size, normal - 1);
    QCOMPARE(d.Slot(0, 5).Size, FontOf(cvFontECRef).Size - 1);
    QTest::keyClick(&d, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    QCOMPARE(d.Slot(0, 0).Size, normal - 1);
    d.Pages()->setCurrentIndex(0);
    QTest::keyClick(&d, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    QCOMPARE(d.Slot(0, 0).Size, normal);
    QCOMPARE(d.Slot(0, 6).Size, toolbar); // the toolbar font is not an output font
    QCOMPARE(d.Slot(2, 0).Size, PrintFontTable[1][0].Size); // PDF fonts are not screen fonts
  }

  void resetKeepsColoursAndLeavesToolbarAndProjectManager() {
    TChangeFontDlg d;
    d.LoadFromSettings();
    d.Slot(0, 2).Color = RGB(10, 20, 30);
    d.Slot(0, 6) = TFont{"Toolbar face", 13, true, false, false, RGB(1, 2, 3)};
    d.Slot(0, 7) = TFont{"Manager face", 12, false, false, false, RGB(4, 5, 6)};
    d.ResetFonts();
    QCOMPARE(d.Slot(0, 2).Size, 11);
    QVERIFY(d.Slot(0, 2).Bold);
    QCOMPARE(d.Slot(0, 2).Color, RGB(10, 20, 30));
    QCOMPARE(d.Slot(0, 4).Size, 14);
    QCOMPARE(d.Slot(0, 5).Size, 8);
    QCOMPARE(d.Slot(0, 6).Name, std::string("Toolbar face"));
    QCOMPARE(d.Slot(0, 7).Name, std::string("Manager face"));
    QCOMPARE(d.Slot(0, 8).Name, DefaultDialogFont().Name);
    QCOMPARE(d.Sample(0, 4)->text(), QString::fromStdString(d.Slot(0, 4).Name) + " 14 ");
  }

  void droppedSampleGivesOnlyItsFace() {
    TChangeFontDlg d;
    d.LoadFromSettings();
    d.Slot(1, 0) = TFont{"Dragged face", 20, true, true, false, RGB(1, 2, 3)};
    d.Slot(0, 3) = TFont{"Target face", 11, false, false, true, RGB(4, 5, 6)};
    d.DropSample(1 * TChangeFontDlg::SlotsPerPage + 0, 3);
    QVERIFY(d.Slot(0, 3) == (TFont{"Dragged face", 11, false, false, true, RGB(4, 5, 6)}));
    QCOMPARE(d.Sample(0, 3)->text(), QString("Dragged face 11 "));
  }

  // Printer, PDF and RTF fonts are scalable ones; only the five output fonts the main window
  // numbers have Apply.
  void eachSlotChoosesItsFontWithItsOwnOptions() {
    const struct {
      int Page, Slot;
      TFontChoice Expected;
    } rows[] = {{0, 0, {false, 0}},  {0, 4, {false, 4}}, {0, 5, {false, -1}}, {0, 6, {false, -1}},
                {0, 8, {false, -1}}, {1, 0, {true, -1}}, {2, 3, {true, -1}},  {3, 5, {true, -1}}};
    for (const auto& r : rows)
      QVERIFY2(TChangeFontDlg::FontChoiceFor(r.Page, r.Slot) == r.Expected,
               qPrintable(QString("page %1 slot %2").arg(r.Page).arg(r.Slot)));
    // A size beyond the offered ones is brought back within 6 to 24 points.
    ChooseSlotFontHook = [](TFont& Font, QWidget*) {
      Font.Size = 40;
      return true;
    };
    TChangeFontDlg d;
    d.LoadFromSettings();
    d.ChangeSlotFont(1, 2);
    QCOMPARE(d.Slot(1, 2).Size, MaxSlotFontSize);
  }

  // Apply shows a font in the output windows at once; cancelling the dialog takes every applied
  // font back.
  void cancelTakesAppliedFontsBack() {
    struct Recorder : TMainMsgHandler {
      std::vector<std::pair<std::intptr_t, std::string>> fonts;
      std::intptr_t HandleMainMessage(unsigned Msg, std::intptr_t WParam,
                                      std::intptr_t LParam) override {
        if (Msg == 2059) // WM_SETFONTSETTING
          fonts.emplace_back(WParam, FontToText(*reinterpret_cast<const TFont*>(LParam)));
        return 0;
      }
    } main;
    TMainMsgHandler* previous = SetMainWindow(&main);
    const std::string normal = SettingFontText(cvFontNormal);
    WhenShown(
        [](TChangeFontDlg& d) {
          d.ApplySlotFont(0, TFont{"Applied face", 16, false, false, false, clBlack});
          d.ApplySlotFont(5, TFont{"Not numbered", 16, false, false, false, clBlack});
        },
        "btCancel");
    QCOMPARE(ChangeFonts(nullptr), int(QDialog::Rejected));
    SetMainWindow(previous);
    QCOMPARE(main.fonts.size(), std::size_t{6});
    QCOMPARE(main.fonts[0].first, std::intptr_t{0});
    QVERIFY(main.fonts[0].second.rfind("Applied face,16", 0) == 0);
    for (std::size_t i = 1; i < 6; ++i)
      QCOMPARE(main.fonts[i].first, static_cast<std::intptr_t>(i - 1));
    QCOMPARE(main.fonts[1].second, normal);
  }

  // Each page carries its coloured label; the printer's names the printer when there is one.
  void everyPageHasItsColouredLabel() {
    TChangeFontDlg d;
    const char* captions[] = {"Screen", "Printer", "PDF", "RTF"};
    for (int p = 0; p < TChangeFontDlg::PageCount; ++p) {
      auto* label = d.findChild<QWidget*>(QString("lPageLabel%1").arg(p));
      QVERIFY(label);
      QVERIFY(label->accessibleName().startsWith(captions[p]));
    }
    const QString printer = d.findChild<QWidget*>("lPageLabel1")->accessibleName();
    QCOMPARE(printer, DefaultPrinterName().empty()
                          ? QString("Printer")
                          : QString::fromStdString("Printer (" + DefaultPrinterName() + ")"));
    // Drawn in the page's tab colour at the top.
    SetSettingColour(cvTabColour0 + 2, RGB(0, 0, 200));
    TChangeFontDlg coloured;
    coloured.Pages()->setCurrentIndex(2);
    coloured.show();
    QVERIFY(QTest::qWaitForWindowExposed(&coloured));
    auto* pdf = coloured.findChild<QWidget*>("lPageLabel2");
    const QImage img = pdf->grab().toImage();
    const QColor top = img.pixelColor(2, 0);
    QVERIFY(top.red() <= 2 && top.green() <= 2 && std::abs(top.blue() - 200) <= 2);
    // ... shading to the colour lightened by seven tenths at the bottom.
    const QColor bottom = img.pixelColor(2, img.height() - 1);
    const QColor pale = ToQColor(LightenByTenths(RGB(0, 0, 200), 7));
    QVERIFY2(std::abs(bottom.red() - pale.red()) <= 3 && std::abs(bottom.blue() - pale.blue()) <= 3,
             qPrintable(bottom.name() + " " + pale.name()));
  }
};

QTEST_MAIN(ChangeFontUiTest)
#include "ChangeFontUiTest.moc"
