// The window of a text page whose text is an HTML document: shows the page, follows its links
// (web and mail addresses at once, anything else only when the user agrees), copies its text,
// expands to the whole client area and changes its text size.
#pragma once

#include "projects/ItemBase.h"

#include <QWidget>
#include <string>

class QMenu;
class THtmlBrowser;

class THTMLPageViewer : public QWidget {
  Q_OBJECT

public:
  explicit THTMLPageViewer(QWidget* Parent = nullptr);

  void LoadFromStr(const std::string& Q);
  // A popup entry; a tag above 0 posts the viewer command with the tag and the window's tag.
  QAction* AddPopupLine(const std::string& Cap, int TagNo, int ImgIdx);
  bool Expanded() const { return fExpanded; }
  void SetExpanded(bool Value);
  void ToggleExpanded() { SetExpanded(!fExpanded); }
  // One point larger (below 18) or smaller (from 9); the page is shown again in every case.
  void ChangeDefFontSize(bool MakeLarger);
  int DefFontSize() const { return fDefFontSize; }
  void CopyAll();
  // The folder the page's relative links and pictures belong to (HtmlPageFolder of its item and
  // the open project); empty when it has none.
  std::string PageFolder() const;

  std::string SrcText;
  TBaseItem* AssocObj = nullptr;
  int Content = 0;
  THtmlBrowser* HTMLViewer1;
  QMenu* PopupMenu;
  QMenu* PageMenu;

  // The rectangle every HTML page window opens at, kept from the last one closed.
  static TRect RememberedRect;

protected:
  void closeEvent(QCloseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  QWidget* Frame() const;
  int Tag() const;
  bool fExpanded = false;
  int fDefFontSize = 10;
};
