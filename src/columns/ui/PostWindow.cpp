// The timber post's output window: see PostWindow.h.
#include "columns/ui/PostWindow.h"

#include "columns/KVTimberPost.h"
#include "shell/KVMessages.h"
#include "shell/ViewerContent.h"
#include "shell/ui/Main.h"
#include "shell/ui/Viewer.h"

#include <QMdiSubWindow>
#include <string>

namespace {

constexpr int PostColourNo = 29; // the post output colour
constexpr int PostHelpContext = 100035;

} // namespace

// The show entry names the view to switch to, not the current one: with ShowDetails true it reads
// "Show summary only" and sends WM_SHOWSUMMARYONLY. Menu and popup share both values, so they
// cannot disagree.
void AddPostCommands(TViewer& Viewer, bool ShowDetails) {
  const std::string show = ShowDetails ? "Show summary only" : "Show detailed calculation";
  const int showCommand = static_cast<int>(ShowDetails ? WM_SHOWSUMMARYONLY : WM_SHOWDETAILED);
  Viewer.AddMenuLine("-", "", -1, 0, 0, "");
  Viewer.AddMenuLine("&Edit ...", "Alt+E", 15, WM_EDITACTIVEITEM, 0, "");
  Viewer.AddMenuLine("&Print ...", "Alt+P", 17, WM_PRINTACTIVE, 0, "");
  Viewer.AddMenuLine("-", "", -1, 0, 0, "");
  Viewer.AddMenuLine(show, "Alt+V", -1, showCommand, 0, "");
  Viewer.AddPopupLine("-", 0, -1);
  Viewer.AddPopupLine("&Edit ...", WM_EDITACTIVEITEM, 15);
  Viewer.AddPopupLine("-", 0, -1);
  Viewer.AddPopupLine(show, showCommand, -1);
}

void ShowPostWindow(TMainWin& Main, TKVTimberPost& Post, bool BringToFront) {
  const bool details = Post.Data->ShowDetails();
  const std::string hint = Post.ViewerHint();
  // The flag is captured by value, so the callback stays valid even if it runs after this function
  // returns.
  Main.ShowItemPage(Post, Post.ViewText(), hint, vcTimPost, PostColourNo, BringToFront, "&Timber",
                    [details](TViewer& v) { AddPostCommands(v, details); });
  QMdiSubWindow* sub = Main.SubWindowWithTag(Post.WinNo());
  // Without a subwindow for this number, or when its widget is not a TViewer, the help context and
  // status tip are skipped.
  if (auto* viewer = sub ? qobject_cast<TViewer*>(sub->widget()) : nullptr) {
    viewer->SetHelpContext(PostHelpContext);
    // Only the first bar splits the hint: "A|B|C" gives the status tip "B|C", and a hint without a
    // bar clears the tip.
    const auto bar = hint.find('|');
    viewer->setStatusTip(
        QString::fromStdString(bar == std::string::npos ? "" : hint.substr(bar + 1)));
  }
}
