// The HTML display shared by the catalogue and the HTML page windows.
#include "projects/ui/HtmlBrowser.h"

#include <QMouseEvent>

THtmlBrowser::THtmlBrowser(QWidget* Parent) : QTextBrowser(Parent) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
  connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& Url) {
    const QString href = fPressedAnchor.isEmpty() ? Url.toString() : fPressedAnchor;
    fPressedAnchor.clear();
    if (OnLink)
      OnLink(href.toStdString());
  });
}

void THtmlBrowser::mousePressEvent(QMouseEvent* Event) {
  fPressedAnchor = anchorAt(Event->position().toPoint());
  QTextBrowser::mousePressEvent(Event);
}

bool THtmlBrowser::FindText(const QString& Text, bool Backwards) {
  if (Text.isEmpty())
    return false;
  return find(Text, Backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags());
}

void THtmlBrowser::CopyAll() {
  selectAll();
  copy();
  QTextCursor c = textCursor();
  c.clearSelection();
  setTextCursor(c);
}
