// Window activation by the mouse, as the user meets it: the program on a real window system (the
// xcb platform under a virtual X server, where a click activates the window it lands on), the
// demonstration project with every kind of window it opens in sight, each kind of item editor
// opened by a double click inside its item's window, then a click on each kind of window while the
// editor is the active window. Clicks go through the X server (its test extension), so that the
// window system's own activation reaches the program as it does from a real mouse.
#include "ProgramHarness.h"
#include "projects/TextPage.h"
#include "projects/ui/TextPageDialogs.h"
#include "shell/ui/Main.h"
#include "shell/ui/PrjMgr.h"
#include "shell/ui/Viewer.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QtGui/qguiapplication_platform.h>
#include <QtTest>
#include <array>
#include <climits>
#include <dlfcn.h>
#include <filesystem>
#include <functional>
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

// Where the program means an open editor to go when the user clicks a window.
enum class TOutcome {
  Stays,  // a window of no item, a diagram, an HTML page, the editor's own item: nothing changes
  Moves,  // another item's window: the editor of that item opens in its place
  Closes, // the OLE page: the editors close
};

const std::array<TEditorKind, 5> EditorKinds = {TEditorKind::BeamEdit, TEditorKind::PostEdit,
                                                TEditorKind::ColumnEdit, TEditorKind::StlCheck,
                                                TEditorKind::TextEditor};

} // namespace

class WindowActivationTest : public QObject {
  Q_OBJECT

private:
  kvtest::ProgramHarness harness;
  TXMouse mouse;
  TTextPage* htmlPage = nullptr;
  fs::path htmlFile;

  TMainWin& Win() { return harness.Win(); }
  TBaseItem* Item(int Index) { return ProjectItems().ItemAt(Index); }
  QMdiSubWindow* SubOf(TBaseItem* Item) { return Win().SubWindowWithTag(Item->WinNo()); }

  // The window of Item's design member (its steel or timber page), found by what it shows.
  QMdiSubWindow* MemberSubOf(TBaseItem* Item, int Content) {
    for (QMdiSubWindow* s : Win().MdiArea()->subWindowList())
      if (const auto* viewer = qobject_cast<TViewer*>(s->widget());
          viewer && viewer->AssocObj == Item && static_cast<int>(viewer->Content) == Content)
        return s;
    return nullptr;
  }

  QMdiSubWindow* SubWithContent(int Content) {
    for (QMdiSubWindow* s : Win().MdiArea()->subWindowList()) {
      const auto* viewer = qobject_cast<TViewer*>(s->widget());
      if ((viewer ? static_cast<int>(viewer->Content) : s->widget()->property("Content").toInt()) ==
          Content)
        return s;
    }
    return nullptr;
  }

  QMdiSubWindow* ChartSub() {
    for (QMdiSubWindow* s : Win().MdiArea()->subWindowList())
      if (s->widget()->property("WindowKind").toInt() == static_cast<int>(TItemWindowKind::Chart))
        return s;
    return nullptr;
  }

  QWidget* OpenEditor() {
    for (TEditorKind k : EditorKinds)
      if (auto* w = reinterpret_cast<QWidget*>(Win().FindEditor(k)); w && w->isVisible())
        return w;
    return nullptr;
  }

  // The part of an item's window where a double click opens its editor.
  QWidget* EditArea(TBaseItem* Item) {
    QMdiSubWindow* sub = SubOf(Item);
    if (sub == nullptr)
      return nullptr;
    if (auto* viewer = qobject_cast<TViewer*>(sub->widget()))
      return viewer->DrawingArea();
    return sub->widget();
  }

  // Every kind of window the demonstration opens, laid side by side: each item's own window (the
  // steel and timber beams show their design pages), a load diagram, the print list and the
  // summary.
  void ShowAllWindows() {
    for (int i = 0; i < ProjectItems().Count(); ++i)
      Item(i)->Disp(true);
    Win().MdiArea()->setActiveSubWindow(SubOf(Item(1)));
    Win().ActiveFormChanged();
    Win().Action("actLoadDiagram")->trigger();
    Win().ShowPrtPrjList();
    Win().SummaryCmd();
    QApplication::processEvents();
    Win().MdiArea()->tileSubWindows();
    QApplication::processEvents();
  }

  // Clicks (or double-clicks) the visible part of Target with the mouse, and lets the program
  // take in what the window system tells it.
  bool ClickOn(QWidget* Target, int Clicks, std::optional<QPoint> At = std::nullopt) {
    if (!At)
      At = VisiblePoint(Target);
    if (!At)
      return false;
    if (mouse.Ready()) {
      mouse.Click(*At, Clicks);
    } else { // no X server: the clicks and the activation they bring, through Qt alone
      Target->window()->activateWindow();
      const QPoint local = Target->mapFromGlobal(*At);
      if (Clicks > 1)
        QTest::mouseDClick(Target, Qt::LeftButton, {}, local);
      else
        QTest::mouseClick(Target, Qt::LeftButton, {}, local);
    }
    QTest::qWait(100);
    return true;
  }

  // Moves Editor to the corner of the screen where it hides least of Target.
  static void MoveAwayFrom(QWidget* Editor, QWidget* Target) {
    const QRect screen = Editor->screen()->availableGeometry();
    const QRect target(Target->mapToGlobal(QPoint(0, 0)), Target->size());
    const QSize size = Editor->frameGeometry().size();
    QPoint best = screen.topLeft();
    int least = INT_MAX;
    for (const QPoint corner :
         {screen.topLeft(), QPoint(screen.right() - size.width(), screen.top()),
          QPoint(screen.left(), screen.bottom() - size.height()),
          QPoint(screen.right() - size.width(), screen.bottom() - size.height())}) {
      const QRect hidden = QRect(corner, size).intersected(target);
      if (const int area = hidden.isEmpty() ? 0 : hidden.width() * hidden.height(); area < least) {
        least = area;
        best = corner;
      }
    }
    Editor->move(best);
  }

  // What the user sees, for a failure's message: the active window and the open editor.
  QString State() {
    QWidget* active = QApplication::activeWindow();
    QWidget* editor = OpenEditor();
    QMdiSubWindow* sub = Win().MdiArea()->activeSubWindow();
    return QString(" (active: %1; editor: %2; active item window: %3)")
        .arg(active ? active->windowTitle() : "none", editor ? editor->windowTitle() : "none",
             sub ? sub->windowTitle() : "none");
  }

  static QString TextOf(const std::vector<TTaskDialogRequest>& Tasks) {
    return Tasks.empty() ? QString() : QString::fromStdString(Tasks.front().Text);
  }

private slots:
  void initTestCase() {
    harness.Start();
    QVERIFY2(mouse.Ready() || QGuiApplication::platformName() != "xcb",
             "the X server has no test extension");
    Win().showNormal();
    Win().setGeometry(Win().screen()->availableGeometry());
    QVERIFY(!harness.OpenDemo().empty());
    // A user text page written in HTML joins it: the HTML page kind of window.
    htmlFile = harness.dir->path() / "notes.htm";
    kvtest::WriteBytes(htmlFile, "<html><body><p>Site notes</p></body></html>\r\n");
    const auto chooser = TextPageDialogs.OpenTextFile;
    TextPageDialogs.OpenTextFile = [this](const std::string&, const std::string&) {
      return htmlFile.string();
    };
    htmlPage = dynamic_cast<TTextPage*>(Win().AddItem(UTP));
    TextPageDialogs.OpenTextFile = chooser;
    QVERIFY(htmlPage != nullptr && htmlPage->IsHTML());
    for (TEditorKind k : EditorKinds)
      Win().CloseEditor(k);
    QApplication::processEvents();
    Win().SetModified(false);
  }
  void cleanupTestCase() { harness.Stop(); }

  // Each editor open and active, a click on each kind of window. The program stays, the clicked
  // window becomes the active one, the editor stays, moves to the clicked window's item or closes
  // as the program means, no message shows and the project is not marked modified: no editor had
  // a change to give.
  void clickingEachKindOfWindowWhileAnEditorIsActive() {
    TItemList& items = ProjectItems();
    QCOMPARE(items.Count(), 10);
    QCOMPARE(Item(8)->What(), OLE);
    TBaseItem* const beam = Item(0);
    TBaseItem* const text = Item(5);
    TBaseItem* const column = Item(6);
    TBaseItem* const post = Item(7);
    auto* const prjMgr = Win().findChild<TProjectManager*>();
    QVERIFY(prjMgr != nullptr);
    auto* const prjList = prjMgr->findChild<QListWidget*>();
    QVERIFY(prjList != nullptr);
    const QString htmlName = QString::fromStdString(htmlFile.filename().string());

    const struct {
      const char* Name;
      TBaseItem* Item;
      TEditorKind Kind;
    } editors[] = {{"beam", beam, TEditorKind::BeamEdit},
                   {"column", column, TEditorKind::ColumnEdit},
                   {"post", post, TEditorKind::PostEdit},
                   {"project text", text, TEditorKind::TextEditor},
                   {"HTML text page", htmlPage, TEditorKind::TextEditor}};
    // Each kind of window, and the item whose editor a click on it opens (none: it has none, or
    // the program leaves the editor where it is).
    const struct {
      const char* Name;
      std::function<QMdiSubWindow*()> Sub; // the first row: the main window's own panel
      TOutcome Outcome;
      TBaseItem* Item;
      TEditorKind Kind;
    } targets[] = {
        {"project manager", [] { return nullptr; }, TOutcome::Stays, nullptr, {}},
        {"beam sheet", [&] { return SubOf(Item(1)); }, TOutcome::Moves, Item(1),
         TEditorKind::BeamEdit},
        {"steel design", [&] { return MemberSubOf(Item(2), vcStlBeam); }, TOutcome::Moves, Item(2),
         TEditorKind::BeamEdit},
        {"timber design", [&] { return MemberSubOf(Item(3), vcTimBeam); }, TOutcome::Moves, Item(3),
         TEditorKind::BeamEdit},
        {"load diagram", [&] { return ChartSub(); }, TOutcome::Stays, nullptr, {}},
        {"column sheet", [&] { return SubOf(column); }, TOutcome::Moves, column,
         TEditorKind::ColumnEdit},
        {"post sheet", [&] { return SubOf(post); }, TOutcome::Moves, post, TEditorKind::PostEdit},
        {"project text page", [&] { return SubOf(text); }, TOutcome::Moves, text,
         TEditorKind::TextEditor},
        {"HTML page", [&] { return SubOf(htmlPage); }, TOutcome::Stays, nullptr, {}},
        {"print list", [&] { return SubWithContent(vcPrtPrj); }, TOutcome::Stays, nullptr, {}},
        {"summary", [&] { return SubWithContent(vcSummary); }, TOutcome::Stays, nullptr, {}},
        {"OLE page", [&] { return SubOf(Item(8)); }, TOutcome::Closes, nullptr, {}},
    };

    ShowAllWindows();
    for (const auto& e : editors)
      for (const auto& t : targets) {
        const QString where = QString("%1 editor, then %2").arg(e.Name, t.Name);
        // Every window in sight again when an editor closed or replaced one.
        bool allThere = EditArea(e.Item) != nullptr;
        for (const auto& each : targets)
          allThere = allThere && (&each == &targets[0] || each.Sub() != nullptr);
        if (!allThere)
          ShowAllWindows();

        // The editor, by a double click inside its item's window, the main window active as the
        // window system leaves it when the last editor closed.
        Win().activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == &Win());
        QWidget* area = EditArea(e.Item);
        QVERIFY2(area && ClickOn(area, 2), qPrintable(where + ": item window hidden"));
        QWidget* editor = nullptr;
        QTRY_VERIFY2((editor = reinterpret_cast<QWidget*>(Win().FindEditor(e.Kind))) != nullptr &&
                         editor->isVisible(),
                     qPrintable(where + ": the double click opened no editor"));
        QMdiSubWindow* const before = Win().MdiArea()->activeSubWindow();
        QCOMPARE(before, SubOf(e.Item));
        const bool manager = &t == &targets[0];
        QMdiSubWindow* const sub = manager ? nullptr : t.Sub();
        QVERIFY2(manager || sub != nullptr, qPrintable(where + ": no such window"));
        QWidget* const target = sub ? sub->widget() : prjList->viewport();
        MoveAwayFrom(editor, target);
        editor->activateWindow();
        QTRY_VERIFY2(QApplication::activeWindow() == editor,
                     qPrintable(where + ": the editor is not the active window"));
        const bool modified = Win().Modified();

        // The project manager is clicked below its items, where a click shows none.
        std::optional<QPoint> at;
        if (manager) {
          const QRect rows = prjList->visualItemRect(prjList->item(prjList->count() - 1));
          at = target->mapToGlobal(
              QPoint(target->width() / 2, (rows.bottom() + target->height()) / 2));
          QVERIFY2(rows.bottom() + 20 < target->height() && QApplication::widgetAt(*at) == target,
                   qPrintable(where + ": no empty part of the list in sight"));
        }
        QVERIFY2(ClickOn(target, 1, at), qPrintable(where + ": no part of it can be clicked"));

        const TOutcome outcome =
            t.Outcome == TOutcome::Moves && t.Item == e.Item ? TOutcome::Stays : t.Outcome;
        QMdiSubWindow* const active = sub ? sub : before;
        QTRY_VERIFY2(Win().MdiArea()->activeSubWindow() == active,
                     qPrintable(where + ": the clicked window is not the active one" + State()));
        if (outcome == TOutcome::Moves) {
          QWidget* moved = nullptr;
          QTRY_VERIFY2(
              (moved = reinterpret_cast<QWidget*>(Win().FindEditor(t.Kind))) != nullptr &&
                  QApplication::activeWindow() == moved,
              qPrintable(where + ": the clicked item's editor is not the active window" + State()));
          const QRegularExpression title(QString("^ITEM %1\\b").arg(t.Item->Id()));
          QVERIFY2(title.match(moved->windowTitle()).hasMatch(),
                   qPrintable(where + ": the editor shows " + moved->windowTitle()));
        } else {
          QTRY_VERIFY2(QApplication::activeWindow() == &Win(),
                       qPrintable(where + ": the main window is not the active window" + State()));
          QTRY_VERIFY2(OpenEditor() == (outcome == TOutcome::Stays ? editor : nullptr),
                       qPrintable(where + ": the editor did not stay or close" + State()));
        }
        QCOMPARE(ProjectItems().Count(), 10);
        QVERIFY2(Win().Modified() == modified,
                 qPrintable(where + ": the click marked the project modified"));
        QVERIFY2(harness.dialogs->tasks.empty(),
                 qPrintable(where + ": " + TextOf(harness.dialogs->tasks)));

        for (TEditorKind k : EditorKinds)
          Win().CloseEditor(k);
        QTRY_VERIFY(OpenEditor() == nullptr);
      }
  }
};

QTEST_MAIN(WindowActivationTest)
#include "WindowActivationTest.moc"
