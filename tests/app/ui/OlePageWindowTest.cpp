// The OLE Page command and the OLE page window on the offscreen platform: the command adds a page
// and embeds the file the user chooses; the window shows the document's picture; opening writes a
// private copy that the user's program may change and that is taken back on request; programs are
// never opened; Close all closes the page's window.
#include "app/ui/MainWindowHarness.h"
#include "core/InstallCore.h"
#include "foundation/GenMsg.h"
#include "foundation/IniFiles.h"
#include "foundation/Settings.h"
#include "projects/ItemManager.h"
#include "projects/OlePage.h"
#include "shell/KVMessages.h"
#include "shell/ui/Main.h"
#include "shell/ui/OleWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"
#include "support/XdgSandbox.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QUrl>
#include <QtTest>
#include <memory>

namespace {

std::string PngBytes(QColor Colour) {
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

QAction* MenuCommand(QMenu* Menu, const QString& Caption) {
  for (QAction* a : Menu->actions())
    if (a->text() == Caption)
      return a;
  return nullptr;
}

} // namespace

class OlePageWindowTest : public QObject, private kvtest::MainWindowHarness {
  Q_OBJECT

private:
  std::vector<std::string> titles;

  TOleItemForm* ActiveForm() const {
    QMdiSubWindow* sub = win->MdiArea()->activeSubWindow();
    return sub ? qobject_cast<TOleItemForm*>(sub->widget()) : nullptr;
  }

private slots:
  void init() { Start("TKorvantis7OleWin"); }

  void cleanup() {
    MainFileDialogs = {};
    Stop();
  }

  void olePageCommandEmbedsTheChosenFileAndShowsItsPicture() {
    const std::string png = PngBytes(Qt::red);
    kvtest::WriteBytes(*dir / "site plan.png", png);
    MainFileDialogs.Open = [this](const TProjectFileChoice& c) {
      titles.push_back(c.Title);
      return (*dir / "site plan.png").string();
    };
    QAction* command = win->Action("actOLEPage");
    QVERIFY(command != nullptr && command->isEnabled());
    command->trigger();

    QCOMPARE(ProjectItems().Count(), 1);
    auto* page = dynamic_cast<TOLEItem*>(ProjectItems().ItemAt(0));
    QVERIFY(page != nullptr);
    QCOMPARE(titles.size(), std::size_t{1});
    QCOMPARE(page->DocumentName(), std::string("site plan.png"));
    QCOMPARE(page->DocumentBytes(), png);
    TOleItemForm* form = ActiveForm();
    QVERIFY(form != nullptr);
    QVERIFY(form->OwnerObj == page);
    QCOMPARE(form->property("Tag").toInt(), page->WinNo());
    QCOMPARE(form->windowTitle().toStdString(), page->GetCaption());
    QVERIFY(form->windowTitle().contains("Package (site plan.png)"));

    // Auto size: the picture at its own size at the top left of the window's body.
    const QImage shown = form->grab().toImage();
    const int menuH = form->findChild<QWidget*>("Menu1")->sizeHint().height();
    QCOMPARE(QColor(shown.pixel(10, menuH + 10)), QColor(Qt::red));
    QCOMPARE(QColor(shown.pixel(60, menuH + 10)), QColor(Qt::white));

    // Printed, the page is its picture, as wide as asked and in its own proportion.
    const QImage printed = OlePagePicture(*page, 400);
    QCOMPARE(printed.size(), QSize(400, 200));
    QCOMPARE(dialogs->ModalCount(), std::size_t{0});
  }

  void expandFillsTheItemAreaWithoutMaximisingAndGivesBackTheBounds() {
    kvtest::WriteBytes(*dir / "plan.png", PngBytes(Qt::blue));
    MainFileDialogs.Open = [this](const TProjectFileChoice&) {
      return (*dir / "plan.png").string();
    };
    win->Action("actOLEPage")->trigger();
    TOleItemForm* form = ActiveForm();
    QVERIFY(form != nullptr);
    auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    QVERIFY(frame != nullptr);
    frame->setGeometry(30, 40, 200, 150);
    const QRect before = frame->geometry();

    // The main window's expand command, as the project manager's Expand box posts it.
    SendToMainWindow(WM_EXPANDACTIVE, 1, 0);
    QVERIFY(form->Expanded());
    QVERIFY(!frame->isMaximized());
    const int w = static_cast<int>(SendToMainWindow(WM_GETCLIENTWIDTH, 0, 0));
    const int h = static_cast<int>(SendToMainWindow(WM_GETCLIENTHEIGHT, 0, 0));
    QCOMPARE(frame->pos(), QPoint(0, 0));
    QCOMPARE(frame->size(), QSize(w < 100 ? 400 : w, h < 100 ? 300 : h));
    form->SetExpanded(false);
    QCOMPARE(frame->geometry(), before);

    // Moved by the user, an expanded window is no longer expanded.
    form->SetExpanded(true);
    frame->move(10, 10);
    QVERIFY(!form->Expanded());
  }

  void openedCopyIsPrivateAndAnEditedCopyIsTakenBack() {
    kvtest::WriteBytes(*dir / "site.png", PngBytes(Qt::red));
    MainFileDialogs.Open = [this](const TProjectFileChoice&) {
      return (*dir / "site.png").string();
    };
    win->Action("actOLEPage")->trigger();
    auto* page = dynamic_cast<TOLEItem*>(ProjectItems().ItemAt(0));
    TOleItemForm* form = ActiveForm();
    QVERIFY(page != nullptr && form != nullptr);

    MenuCommand(form->View1(), "Open")->trigger();
    QCOMPARE(dialogs->webSites.size(), std::size_t{1});
    const QString copy = QUrl(QString::fromStdString(dialogs->webSites[0])).toLocalFile();
    QVERIFY(copy.endsWith("/site.png"));
    QCOMPARE(QFile::permissions(copy) & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther |
                                         QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions());
    QCOMPARE(kvtest::ReadBytes(copy.toStdString()), page->DocumentBytes());
    QAction* takeBack = MenuCommand(form->View1(), "Take Back Edited Copy");
    form->RebuildMenu();
    QVERIFY(!takeBack->isEnabled());

    // The user's program saves a changed picture.
    const std::string blue = PngBytes(Qt::blue) + std::string(16, '\0');
    QTest::qWait(20);
    kvtest::WriteBytes(copy.toStdString(), blue);
    form->RebuildMenu();
    QVERIFY(takeBack->isEnabled());
    takeBack->trigger();
    QCOMPARE(page->DocumentBytes(), blue);
    QVERIFY(page->Modified());
    QVERIFY(!takeBack->isEnabled());
    const QImage shown = form->grab().toImage();
    const int menuH = form->findChild<QWidget*>("Menu1")->sizeHint().height();
    QCOMPARE(QColor(shown.pixel(10, menuH + 10)), QColor(Qt::blue));

    // Close all closes the page's window; the page keeps its document.
    win->Action("actWinCloseAll")->trigger();
    QVERIFY(win->SubWindowWithTag(page->WinNo()) == nullptr);
    QCOMPARE(page->DocumentBytes(), blue);
  }

  void programsAreNeverOpened() {
    kvtest::WriteBytes(*dir / "setup.sh", "#!/bin/sh\necho hello\n");
    kvtest::WriteBytes(*dir / "readme.pdf", std::string("MZ\x90\x00 not a pdf", 14));
    ProjectItems().CreateItem(OLE);
    auto* page = dynamic_cast<TOLEItem*>(ProjectItems().ItemAt(0));
    for (const char* name : {"setup.sh", "readme.pdf"}) {
      QVERIFY(page->EmbedFile(*dir / name));
      QVERIFY(!OpenOleDocument(*page));
    }
    QVERIFY(page->LinkToFile(*dir / "setup.sh"));
    QVERIFY(!OpenOleDocument(*page));
    QVERIFY(dialogs->webSites.empty());
    QCOMPARE(dialogs->tasks.size(), std::size_t{3});
    for (const auto& t : dialogs->tasks)
      QCOMPARE(t.Title, std::string("Document not opened"));
  }
};

QTEST_MAIN(OlePageWindowTest)
#include "OlePageWindowTest.moc"
