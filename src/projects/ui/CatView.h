// The project catalogue window: shows the catalogue page, finds text in it, prints, saves and
// copies it; a click on a file in it asks the main window to open that project.
#pragma once

#include <QWidget>
#include <string>

class QLineEdit;
class QMenu;
class QToolButton;
class THtmlBrowser;

class TCatViewer : public QWidget {
  Q_OBJECT

public:
  explicit TCatViewer(QWidget* Parent = nullptr);

  void LoadHTML(const std::string& HTMLText);
  std::string SrcText() const { return fSrcText; }
  void FindNext(bool Backwards);
  void PrintPage();
  void SavePage();
  void CopyPage();

  QLineEdit* aeFind;
  QToolButton* sbFind;
  QToolButton* sbFindReverse;
  QToolButton* sbPrint;
  QToolButton* sbSave;
  QToolButton* sbCopy;
  THtmlBrowser* HTMLViewer1;

private:
  void LinkClicked(const std::string& Href);
  std::string fSrcText;
};
