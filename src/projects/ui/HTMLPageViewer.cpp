// The HTML page window.
#include "projects/ui/HTMLPageViewer.h"

#include "foundation/GenMsg.h"
#include "foundation/ui/FormFuncs.h"
#include "projects/HtmlText.h"
#include "projects/TextPage.h"
#include "projects/ui/HtmlBrowser.h"
#include "projects/ui/ProjectDialogSupport.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

// Shows a text page's HTML and sends edit and menu commands to the main window. LoadFromStr keeps
// the source in SrcText so that a change of text size can show the page again. The folder for
// relative links comes from AssocObj and the open project, so AssocObj must be set before the page
// is loaded. Moving and sizing act on Frame(), and this rectangle, shared by all these windows,
// holds edges rather than a size: 50 to 500 means 450 wide.
TRect THTMLPageViewer::RememberedRect{50, 50, 500, 500};

THTMLPageViewer::THTMLPageViewer(QWidget* Parent) : QWidget(Parent) {
  setObjectName("HTMLPageViewer");
  SetDefFont(this);
  HTMLViewer1 = new THtmlBrowser(this);
  HTMLViewer1->setObjectName("HTMLViewer1");
  HTMLViewer1->OnLink = [this](const std::string& Href) { FollowPageLink(Href, PageFolder()); };
  // Mouse events over the page go to the browser's viewport, not to this window, so a filter is
  // needed to see double-clicks there.
  HTMLViewer1->viewport()->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(HTMLViewer1);

  PageMenu = new QMenu("Page", this);
  PageMenu->setObjectName("PageMenu");
  PageMenu->addAction("Expand", QKeySequence(Qt::Key_F8), this, &THTMLPageViewer::ToggleExpanded)
      ->setObjectName("actPageExpand");
  PageMenu->addAction("Copy", QKeySequence("Ctrl+C"), this, &THTMLPageViewer::CopyAll)
      ->setObjectName("actPageCopy");

  PopupMenu = new QMenu(this);
  PopupMenu->setObjectName("PagePopup");
  // Print and Save have no action here, as in the catalogue they have.
  PopupMenu->addAction("Print")->setEnabled(false);
  PopupMenu->addAction("Save as HTML file")->setEnabled(false);
  PopupMenu->addAction("Select All", QKeySequence("Ctrl+A"), HTMLViewer1, &QTextEdit::selectAll);
  PopupMenu->addAction("Copy", QKeySequence("Ctrl+C"), this, &THTMLPageViewer::CopyAll);
  PopupMenu->addAction("Expand", QKeySequence(Qt::Key_F8), this, &THTMLPageViewer::ToggleExpanded);
  HTMLViewer1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(HTMLViewer1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu->popup(HTMLViewer1->mapToGlobal(p)); });
  // pointSize is -1 for a font sized in pixels; 10 is used then.
  fDefFontSize = font().pointSize() > 0 ? font().pointSize() : 10;
}

// The window that is really moved and sized: the parent that hosts this viewer, or the viewer
// itself when it has none.
QWidget* THTMLPageViewer::Frame() const {
  return parentWidget() ? parentWidget() : const_cast<THTMLPageViewer*>(this);
}

// Reads a dynamic property, which gives 0 until someone sets it.
int THTMLPageViewer::Tag() const {
  return property("Tag").toInt();
}

void THTMLPageViewer::LoadFromStr(const std::string& Q) {
  SrcText = Q;
  // Font and base folder are set before setHtml, so the page is laid out at the current size and
  // its relative names belong to the right folder.
  QFont f = HTMLViewer1->document()->defaultFont();
  f.setPointSize(fDefFontSize);
  HTMLViewer1->document()->setDefaultFont(f);
  HTMLViewer1->BaseFolder = QString::fromStdString(PageFolder());
  HTMLViewer1->setHtml(QString::fromStdString(Q));
}

std::string THTMLPageViewer::PageFolder() const {
  std::string project;
  SendMainMsgGetStr(WM_GETPROJECTFILE, 0, project);
  // The cast gives null for a missing item as well as for one of another type; the source file is
  // then passed as empty.
  const auto* page = dynamic_cast<const TTextPage*>(AssocObj);
  return HtmlPageFolder(page ? page->SourceFile : std::string(), project);
}

QAction* THTMLPageViewer::AddPopupLine(const std::string& Cap, int TagNo, int ImgIdx) {
  QAction* a = PopupMenu->addAction(QString::fromStdString(Cap));
  a->setData(ImgIdx);
  if (TagNo > 0)
    connect(a, &QAction::triggered, this,
            [this, TagNo] { PostToMainWindow(WM_VIEWERCOMMAND, TagNo, Tag()); });
  return a;
}

void THTMLPageViewer::SetExpanded(bool Value) {
  QWidget* frame = Frame();
  if (frame->isMaximized())
    frame->showNormal();
  // Saved only while not expanded, so expanding twice does not overwrite the normal rectangle with
  // the full-area one.
  if (!fExpanded) {
    const QRect g = frame->geometry();
    RememberedRect = {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
  }
  if (Value) {
    const auto w = static_cast<int>(SendToMainWindow(WM_GETCLIENTWIDTH, 0, 0));
    const auto h = static_cast<int>(SendToMainWindow(WM_GETCLIENTHEIGHT, 0, 0));
    if (w > 0 && h > 0)
      frame->setGeometry(0, 0, w, h);
  } else if (fExpanded) {
    const TRect& r = RememberedRect;
    frame->setGeometry(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  }
  fExpanded = Value;
}

void THTMLPageViewer::ChangeDefFontSize(bool MakeLarger) {
  // Steps stop at 18 and 8: 17 grows to 18 and no further, 9 shrinks to 8 and no further.
  if (MakeLarger && fDefFontSize < 18)
    ++fDefFontSize;
  else if (!MakeLarger && fDefFontSize >= 9)
    --fDefFontSize;
  LoadFromStr(SrcText);
}

void THTMLPageViewer::CopyAll() {
  HTMLViewer1->CopyAll();
}

void THTMLPageViewer::closeEvent(QCloseEvent* Event) {
  QWidget* frame = Frame();
  if (frame->isMaximized())
    frame->showNormal();
  // An expanded or minimized frame has no useful geometry to keep; for an expanded one,
  // RememberedRect already holds the rectangle saved by SetExpanded.
  if (!fExpanded && !frame->isMinimized()) {
    if (AssocObj)
      SendToMainWindow(WM_SAVEHTMLVIEWERRECT, 0, reinterpret_cast<std::intptr_t>(frame));
    const QRect g = frame->geometry();
    RememberedRect = {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
  }
  QWidget::closeEvent(Event);
}

void THTMLPageViewer::mouseDoubleClickEvent(QMouseEvent* Event) {
  QWidget::mouseDoubleClickEvent(Event);
  PostToMainWindow(WM_VIEWERCOMMAND, WM_EDITACTIVEITEM, Tag());
}

bool THTMLPageViewer::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == HTMLViewer1->viewport() && Event->type() == QEvent::MouseButtonDblClick) {
    PostToMainWindow(WM_VIEWERCOMMAND, WM_EDITACTIVEITEM, Tag());
    // Answering true keeps the double-click from the browser, which would otherwise select a word.
    return true;
  }
  return QWidget::eventFilter(Watched, Event);
}
