// Window activation by the mouse, as the user meets it: the program on a real window system (the
// xcb platform under a virtual X server, where a click activates the window it lands on), the
// demonstration project's windows tiled, each kind of item editor opened from its item's window, then a click on each kind of window of the document area while the editor is the
// active window. Clicks go through the X server (its test extension), so that the window system's
// own activation reaches the program as it does from a real mouse.
#include "ProgramHarness.h"
#include "shell/ui/Main.h"
#include "shell/ui/OleWindow.h"
#include "shell/ui/Viewer.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QtGui/qguiapplication_platform.h>
#include <QtTest>
#include <dlfcn.h>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

// A mouse on the X server: moves and clicks as a user's would, through its test extension.
class TXMouse {
public:
  TXMouse() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr)
      return;
    fDisplay = x11->display();
    void* tst = dlopen("libXtst.so.6", RTLD_NOW);
    void* xlib = dlopen("libX11.so.6", RTLD_NOW);
    if (fDisplay == nullptr || tst == nullptr || xlib == nullptr)
      return;
    fMotion = reinterpret_cast<TMotion>(dlsym(tst, "XTestFakeMotionEvent"));
    fButton = reinterpret_cast<TButton>(dlsym(tst, "XTestFakeButtonEvent"));
    fFlush = reinterpret_cast<TFlush>(dlsym(xlib, "XFlush"));
  }

  bool Ready() const { return fMotion && fButton && fFlush; }

  void Click(QPoint Global, int Clicks = 1) {
    fMotion(fDisplay, -1, Global.x(), Global.y(), 0);
    for (int i = 0; i < Clicks; ++i) {
      fButton(fDisplay, 1, 1, 0);
      fButton(fDisplay, 1, 0, 0);
    }
    fFlush(fDisplay);
  }

private:
  using TMotion = int (*)(Display*, int, int, int, unsigned long);
  using TButton = int (*)(Display*, unsigned, int, unsigned long);
  using TFlush = int (*)(Display*);
  Display* fDisplay = nullptr;
  TMotion fMotion = nullptr;
  TButton fButton = nullptr;
  TFlush fFlush = nullptr;
};

// A point of Target, on the screen, where a click lands on Target or a part of it: no other window
// lies over it.
std::optional<QPoint> VisiblePoint(QWidget* Target) {
  for (int y = Target->height() * 3 / 4; y > 0; y -= 7)
    for (int x = Target->width() / 2; x < Target->width(); x += 11) {
      const QPoint global = Target->mapToGlobal(QPoint(x, y));
      if (QWidget* at = QApplication::widgetAt(global); at == Target || Target->isAncestorOf(at))
        return global;
    }
  return std::nullopt;
}

} // namespace

class WindowActivationTest : public QObject {
  Q_OBJECT

private:
  kvtest::ProgramHarness harness;
  TXMouse mouse;

  TMainWin& Win() { return harness.Win(); }

  QWidget* VisibleEditor() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->objectName().endsWith("EditDlg"))
        return w;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->objectName() == "TextEditor")
        return w;
    return nullptr;
  }

  QMdiSubWindow* SubOf(TBaseItem* Item) { return Win().SubWindowWithTag(Item->WinNo()); }

  // The drawing area of an output window: where a double click opens its item's editor.
  QWidget* DrawingArea(TBaseItem* Item) {
    QMdiSubWindow* sub = SubOf(Item);
    auto* viewer = sub ? qobject_cast<TViewer*>(sub->widget()) : nullptr;
    return viewer ? viewer->DrawingArea() : nullptr;
  }

  // Clicks (or double-clicks) the visible part of Target with the mouse, and lets the program
  // take in what the window system tells it.
  bool ClickOn(QWidget* Target, int Clicks) {
    const std::optional<QPoint> at = VisiblePoint(Target);
    if (!at)
      return false;
    if (mouse.Ready()) {
      mouse.Click(*at, Clicks);
    } else { // no X server: the clicks and the activation they bring, through Qt alone
      Target->window()->activateWindow();
      const QPoint local = Target->mapFromGlobal(*at);
      if (Clicks > 1)
        QTest::mouseDClick(Target, Qt::LeftButton, {}, local);
      else
        QTest::mouseClick(Target, Qt::LeftButton, {}, local);
    }
    QTest::qWait(150);
    return true;
  }

private slots:
  void initTestCase() {
    harness.Start();
    QVERIFY2(mouse.Ready() || QGuiApplication::platformName() != "xcb",
             "the X server has no test extension");
    Win().showNormal();
    Win().setGeometry(Win().screen()->availableGeometry());
    const fs::path copy = kvtest::CopyDemoProject(harness.dir->path());
    QVERIFY(Win().OpenFile(copy.string()));
    QApplication::processEvents();
  }
  void cleanupTestCase() { harness.Stop(); }

  // The column and beam editors of the demonstration, the post and the text page's editor: each
  // open and active, with a load diagram and every item's window in sight, while the user clicks
  // the OLE page's picture. The program stays, the OLE page becomes the active window and the
  // editor closes.
  void clickingEachKindOfWindowWhileAnEditorIsActive() {
    TItemList& items = ProjectItems();
    QCOMPARE(items.Count(), 9);
    TBaseItem* beam = items.ItemAt(0);
    TBaseItem* diagramBeam = items.ItemAt(1);
    TBaseItem* text = items.ItemAt(5);
    TBaseItem* column = items.ItemAt(6);
    TBaseItem* post = items.ItemAt(7);
    TBaseItem* ole = items.ItemAt(8);
    QCOMPARE(ole->What(), OLE);

    for (int i = 0; i < items.Count(); ++i)
      items.ItemAt(i)->Disp(true);
    // A load diagram of the second beam: the chart kind of window (opened again when an editor
    // closed it).
    const auto chart = [&]() -> QWidget* {
      for (int pass = 0; pass < 2; ++pass) {
        for (QMdiSubWindow* s : Win().MdiArea()->subWindowList())
          if (s->widget()->property("WindowKind").toInt() ==
              static_cast<int>(TItemWindowKind::Chart))
            return s->widget();
        Win().MdiArea()->setActiveSubWindow(SubOf(diagramBeam));
        Win().ActiveFormChanged();
        Win().Action("actLoadDiagram")->trigger();
        QApplication::processEvents();
      }
      return nullptr;
    };
    QVERIFY2(chart() != nullptr, "Load diagram opened no window");
    Win().Action("actTileAll")->trigger();
    QApplication::processEvents();

    const struct {
      const char* Name;
      TBaseItem* Item;
    } editors[] = {{"column", column}, {"beam", beam}, {"post", post}, {"text", text}};
    const struct {
      const char* Name;
      std::function<QWidget*()> Target;
      bool ClosesEditors;
    } targets[] = {
        {"OLE page", [&] { return SubOf(ole)->widget(); }, true},
    };

    for (const auto& e : editors)
      for (const auto& t : targets) {
        // Every window in sight again, the diagram too.
        for (int i = 0; i < items.Count(); ++i)
          items.ItemAt(i)->Disp(true);
        QVERIFY(chart() != nullptr);
        Win().Action("actTileAll")->trigger();
        QApplication::processEvents();
        const QString where = QString("%1 editor, then %2").arg(e.Name, t.Name);
        // The item's window clicked, then the toolbar's Edit.
        QVERIFY2(DrawingArea(e.Item) && ClickOn(DrawingArea(e.Item), 1),
                 qPrintable(where + ": item window hidden"));
        QTRY_VERIFY2(Win().MdiArea()->activeSubWindow() == SubOf(e.Item),
                     qPrintable(where + ": the item's window is not the active one"));
        Win().Action("actEdit")->trigger();
        QWidget* editor = nullptr;
        QTRY_VERIFY2((editor = VisibleEditor()) != nullptr,
                     qPrintable(where + ": Edit opened no editor"));
        // Out of the way in the screen's top left corner, over the first item's window, so that
        // part of every other window shows.
        editor->move(editor->screen()->availableGeometry().topLeft());
        editor->activateWindow();
        QTRY_VERIFY2(QApplication::activeWindow() == editor,
                     qPrintable(where + ": the editor is not the active window"));

        QWidget* target = t.Target();
        QVERIFY2(target != nullptr, qPrintable(where + ": no such window"));
        QVERIFY2(ClickOn(target, 1), qPrintable(where + ": no part of it can be clicked"));
        // Another item's window takes the editor over to its item (it may open another editor).
        if (t.ClosesEditors)
          QTRY_VERIFY2(QApplication::activeWindow() == &Win(),
                       qPrintable(where + ": the main window was not activated"));
        QTRY_VERIFY2(Win().MdiArea()->activeSubWindow() != nullptr &&
                         Win().MdiArea()->activeSubWindow()->isAncestorOf(target),
                     qPrintable(where + ": the clicked window is not the active one"));
        if (t.ClosesEditors)
          QTRY_VERIFY2(VisibleEditor() == nullptr, qPrintable(where + ": the editor stayed open"));
        QVERIFY2(harness.dialogs->tasks.empty(),
                 qPrintable(where + ": " +
                            QString::fromStdString(harness.dialogs->tasks.empty()
                                                       ? std::string()
                                                       : harness.dialogs->tasks.front().Text)));
        for (TEditorKind k : {TEditorKind::BeamEdit, TEditorKind::PostEdit, TEditorKind::ColumnEdit,
                              TEditorKind::TextEditor})
          Win().CloseEditor(k);
        QTRY_VERIFY(VisibleEditor() == nullptr);
      }
  }
};

QTEST_MAIN(WindowActivationTest)
#include "WindowActivationTest.moc"
