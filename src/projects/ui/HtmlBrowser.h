// The HTML display of the catalogue and of HTML pages: a text browser that never follows a link
// itself but hands the link, as written in the page, to its owner.
#pragma once

#include <QTextBrowser>
#include <QTextDocument>
#include <cstdint>
#include <functional>
#include <string>

class QImage;

// The most a picture or style sheet of a page may hold.
constexpr std::uintmax_t MaxPageResourceBytes = 32u * 1024u * 1024u;

// A picture or style sheet a page names, as the screen and the printer both read it: only from a
// plain local file of at most MaxPageResourceBytes, a relative name taken in BaseFolder (none
// without one); anything else (a device, a pipe, a folder, another computer, a file that is no
// picture) gives the missing-picture mark for a picture and empty bytes for a style sheet, never
// an empty answer, on which the toolkit would open the file itself.
QVariant LoadPageResource(int Type, const QUrl& Name, const QString& BaseFolder);

// A document of HTML that reads what its page names only through LoadPageResource: the one a
// page is laid out in for printing.
class TPageDocument : public QTextDocument {
  Q_OBJECT

public:
  explicit TPageDocument(const QString& BaseFolder, QObject* Parent = nullptr)
      : QTextDocument(Parent), fBaseFolder(BaseFolder) {}

protected:
  QVariant loadResource(int Type, const QUrl& Name) override;

private:
  QString fBaseFolder;
};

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

  static constexpr std::uintmax_t MaxResourceBytes = MaxPageResourceBytes;

  // The folder the page's relative pictures and links belong to; empty when it has none.
  QString BaseFolder;

  // A picture or style sheet the page names, read through LoadPageResource.
  QVariant loadResource(int Type, const QUrl& Name) override;
  // The mark a picture that was not read shows: the toolkit's own for a missing picture.
  static QImage MissingPicture();

protected:
  void mousePressEvent(QMouseEvent* Event) override;

private:
  QString fPressedAnchor;
};
