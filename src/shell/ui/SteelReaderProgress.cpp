// The steel data reader's progress form.
#include "shell/ui/SteelReaderProgress.h"

#include "foundation/ColourFont.h"
#include "foundation/Dialogs.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "foundation/ui/DialogFonts.h"
#include "shell/ui/Splash.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QPointer<TSteelReader> gReader;

QString Css(TColor C) {
  return ToQColor(C).name();
}

} // namespace

TSteelReader::TSteelReader(QWidget* MainWindow)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      fMain(MainWindow) {
  setObjectName("SteelReader");
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedSize(335, 42);
  const TColor from = SettingColour(cvFlashColour), to = SettingColour(cvFlashColourTo);
  // The panel fills the form in the notice colour; the text contrasts with the blend of the two
  // notice colours, the bar is the blend of the first and the strongest pure colour of the second.
  const TColor text = IsLightColour(BlendColours(from, to)) ? clBlack : clWhite;
  const TColor bar = BlendColours(from, DominantColour(to));
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, ToQColor(from));
  setPalette(p);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 4, 0, 0);
  layout->setSpacing(2);
  fLabel = new QLabel(this);
  fLabel->setTextFormat(Qt::PlainText);
  fLabel->setObjectName("lText");
  fLabel->setAlignment(Qt::AlignCenter);
  fLabel->setStyleSheet("color: " + Css(text) + ";");
  fBar = new QProgressBar(this);
  fBar->setObjectName("ProgressBar1");
  fBar->setTextVisible(false);
  fBar->setFixedHeight(10);
  fBar->setStyleSheet("QProgressBar { border: none; background: " + Css(from) +
                      "; } QProgressBar::chunk { background: " + Css(bar) + "; }");
  layout->addWidget(fLabel, 1);
  layout->addWidget(fBar);
}

void TSteelReader::Start(const std::string& Text, int Max) {
  fLabel->setText(QString::fromStdString(Text));
  fBar->setRange(0, std::max(Max, 1));
  fBar->setValue(0);
  // Centred on the main window's work area, its top 5/4 of its height above the splash.
  const QScreen* screen = fMain ? fMain->screen() : QApplication::primaryScreen();
  const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  const int centre = fMain && fMain->isVisible() ? MainFormCentreX() : work.center().x();
  const int splashTop = SplashShowing ? SplashTop : work.top() + work.height() * 9 / 20;
  move(centre - width() / 2, std::max(work.top(), splashTop - height() * 5 / 4));
  show();
  raise();
}

void TSteelReader::Step(int Position) {
  fBar->setValue(Position);
}

void ShowSteelReader(QWidget* MainWindow, const std::string& Text, int Max) {
  CloseSteelReader();
  gReader = new TSteelReader(MainWindow);
  gReader->Start(Text, Max);
}

void StepSteelReader(int Position) {
  if (gReader)
    gReader->Step(Position);
}

void CloseSteelReader() {
  delete gReader.data();
  gReader = nullptr;
}

TSteelReader* ActiveSteelReader() {
  return gReader.data();
}
