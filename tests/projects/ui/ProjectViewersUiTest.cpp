// The HTML page window and the catalogue window: text size limits, expanding and back, and what a
// click on a link does.
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "projects/HtmlText.h"
#include "projects/ui/CatView.h"
#include "projects/ui/HTMLPageViewer.h"
#include "projects/ui/HtmlBrowser.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace {

class ClientMain : public TMainMsgHandler {
public:
  std::vector<std::pair<unsigned, std::string>> got;
  std::intptr_t HandleMainMessage(unsigned m, std::intptr_t, std::intptr_t) override {
    if (m == 2150)
      return 800; // client width
    if (m == 2149)
      return 600; // client height
    got.emplace_back(m, TakeMainMailbox());
    return 0;
  }
};

} // namespace

class ProjectViewersUiTest : public QObject {
  Q_OBJECT

private:
  ClientMain main;

private slots:
  void init() { SetMainWindow(&main); }
  void cleanup() {
    DispatchPostedMessages();
    SetMainWindow(nullptr);
  }

  void pageTextSizeStaysWithinItsLimits() {
    THTMLPageViewer page;
    page.LoadFromStr("<HTML><BODY>Hello</BODY></HTML>");
    for (int i = 0; i < 20; ++i)
      page.ChangeDefFontSize(true);
    QCOMPARE(page.DefFontSize(), 18);
    page.ChangeDefFontSize(true);
    QCOMPARE(page.DefFontSize(), 18);
    while (page.DefFontSize() > 9)
      page.ChangeDefFontSize(false);
    page.ChangeDefFontSize(false);
    QCOMPARE(page.DefFontSize(), 8);
    page.ChangeDefFontSize(false);
    QCOMPARE(page.DefFontSize(), 8);
    QVERIFY(page.HTMLViewer1->toPlainText().contains("Hello"));
  }

  void unexpandingRestoresTheBoundsBeforeExpanding() {
    THTMLPageViewer page;
    page.show();
    page.setGeometry(40, 50, 300, 200);
    const QRect before = page.geometry();
    page.SetExpanded(true);
    QVERIFY(page.Expanded());
    QCOMPARE(page.geometry().size(), QSize(800, 600));
    page.ToggleExpanded();
    QVERIFY(!page.Expanded());
    QCOMPARE(page.geometry(), before);
  }

  void pageLinksOpenWebAddressesAndAskForAnythingElse() {
    kvtest::ScriptedDialogs dialogs;
    THTMLPageViewer page;
    page.LoadFromStr("<HTML><BODY><A HREF=\"https://example.com\">x</A></BODY></HTML>");
    page.HTMLViewer1->OnLink("https://example.com");
    QCOMPARE(dialogs.webSites, std::vector<std::string>{"https://example.com"});
    dialogs.Answer(7); // No
    page.HTMLViewer1->OnLink("ftp://example.com/x");
    QCOMPARE(dialogs.tasks.size(), std::size_t(1));
    QCOMPARE(dialogs.webSites.size(), std::size_t(1));
  }

  void picturesAreReadOnlyFromPlainFilesOfBoundedSize() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString png = dir.filePath("plan.png");
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(png));
    const QString fifo = dir.filePath("pipe.png");
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A sparse file just over the limit: large on paper, nothing on the disk.
    const QString huge = dir.filePath("huge.png");
    {
      QFile f(huge);
      QVERIFY(f.open(QIODevice::WriteOnly));
      QVERIFY(f.resize(qint64(THtmlBrowser::MaxResourceBytes) + 1));
    }
    // A file that is no picture: the document would read it again itself if it were refused
    // with an empty answer.
    const QString text = dir.filePath("notes.png");
    {
      QFile f(text);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("not a picture");
    }
    THTMLPageViewer page;
    auto* browser = page.HTMLViewer1;
    const auto loaded = [browser](const QString& name) {
      return qvariant_cast<QImage>(browser->loadResource(QTextDocument::ImageResource, QUrl(name)));
    };
    for (const QString& bad : {QString("/dev/zero"), fifo, huge, dir.path(), text,
                               QString("file:///dev/urandom"), QString("file://server/x.png")})
      QVERIFY2(loaded(bad) == THtmlBrowser::MissingPicture(), qPrintable(bad));
    QCOMPARE(loaded(QUrl::fromLocalFile(png).toString()).size(), QSize(4, 3));

    // The page itself opens on screen, where its pictures are laid out at once, showing the
    // good picture and the missing-picture mark for the others.
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.LoadFromStr(("<HTML><BODY><IMG SRC=\"/dev/zero\"><IMG SRC=\"" + fifo + "\"><IMG SRC=\"" +
                      text + "\"><IMG SRC=\"" + png + "\">Plan</BODY></HTML>")
                         .toStdString());
    QVERIFY(browser->toPlainText().contains("Plan"));
  }

  void catalogueFileLinkAsksTheMainWindowToOpenTheRealFile() {
    TCatViewer viewer;
    const std::string path = "/home/u/my \"odd\" <job>.kvw";
    viewer.LoadHTML("<HTML><BODY><A HREF=\"" + HtmlEscape(FileLinkOfPath(path)) +
                    "\">x</A></BODY></HTML>");
    QVERIFY(viewer.HTMLViewer1->toPlainText().contains("x"));
    // Pages ask the main window for the project's folder to resolve their links; only the open
    // request counts here.
    main.got.clear();
    viewer.HTMLViewer1->OnLink(FileLinkOfPath(path));
    const auto opens = [this] {
      std::vector<std::string> texts;
      for (const auto& [m, text] : main.got)
        if (m == 2281u)
          texts.push_back(text);
      return texts;
    };
    QTRY_COMPARE(opens().size(), std::size_t(1));
    QCOMPARE(opens()[0], "file://" + path);
  }
};

QTEST_MAIN(ProjectViewersUiTest)
#include "ProjectViewersUiTest.moc"
