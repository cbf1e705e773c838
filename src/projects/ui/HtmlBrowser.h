// The HTML display of the catalogue and of HTML pages: a text browser that never follows a link
// itself but hands the link, as written in the page, to its owner.
#pragma once

#include <QTextBrowser>
#include <cstdint>
#include <functional>
#include <string>

class QImage;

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

  // The most a picture or style sheet of a page may hold.
  static constexpr std::uintmax_t MaxResourceBytes = 32u * 1024u * 1024u;

  // A picture or style sheet the page names: read only from a plain local file of at most
  // MaxResourceBytes; anything else (a device, a pipe, a folder, another computer, a file that
  // is no picture) shows MissingPicture.
  QVariant loadResource(int Type, const QUrl& Name) override;
  // The mark a picture that was not read shows: the toolkit's own for a missing picture.
  static QImage MissingPicture();

protected:
  void mousePressEvent(QMouseEvent* Event) override;

private:
  QString fPressedAnchor;
};
