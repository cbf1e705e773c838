// The HTML display of the catalogue and of HTML pages: a text browser that never follows a link
// itself but hands the link, as written in the page, to its owner.
#pragma once

#include <QTextBrowser>
#include <functional>
#include <string>

class THtmlBrowser : public QTextBrowser {
  Q_OBJECT

public:
  explicit THtmlBrowser(QWidget* Parent = nullptr);
  // Called with the link's address as the page writes it (entities decoded).
  std::function<void(const std::string& Href)> OnLink;
  // Finds the text from the cursor on, not matching case; true when found.
  bool FindText(const QString& Text, bool Backwards);
  // Selects everything, copies it and clears the selection.
  void CopyAll();

protected:
  void mousePressEvent(QMouseEvent* Event) override;

private:
  QString fPressedAnchor;
};
