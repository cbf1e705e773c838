// The HTML display shared by the catalogue and the HTML page windows.
#include "projects/ui/HtmlBrowser.h"

#include "foundation/FileFunc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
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

QVariant LoadPageResource(int Type, const QUrl& Name, const QString& BaseFolder) {
  // Compiled-in resources are the program's own.
  if (Name.scheme() == QLatin1String("qrc")) {
    QFile own(":" + Name.path());
    if (!own.open(QIODevice::ReadOnly))
      return Type == QTextDocument::ImageResource ? QVariant(THtmlBrowser::MissingPicture())
                                                  : QVariant(QByteArray());
    const QByteArray data = own.readAll();
    return Type == QTextDocument::ImageResource ? QVariant(QImage::fromData(data)) : QVariant(data);
  }
  // A refusal is never an empty answer, nor a picture that cannot be decoded: the document then
  // opens the file itself, with no check at all, and a device or a pipe is read for ever.
  const QVariant refused = Type == QTextDocument::ImageResource
                               ? QVariant(THtmlBrowser::MissingPicture())
                               : QVariant(QByteArray());
  QString path;
  if (Name.isLocalFile())
    path = Name.toLocalFile();
  else if (Name.scheme().isEmpty() && Name.host().isEmpty())
    path = Name.path();
  if (path.isEmpty())
    return refused;
  if (QFileInfo(path).isRelative()) {
    // A relative name is the page's, never the program's working folder's.
    if (BaseFolder.isEmpty())
      return refused;
    path = QDir(BaseFolder).filePath(path);
  }
  std::string bytes;
  std::string why;
  if (!ReadRegularFile(path.toStdString(), MaxPageResourceBytes, bytes, why))
    return refused;
  const QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  if (Type != QTextDocument::ImageResource)
    return data;
  const QImage picture = QImage::fromData(data);
  return picture.isNull() ? refused : QVariant(picture);
}

QVariant TPageDocument::loadResource(int Type, const QUrl& Name) {
  return LoadPageResource(Type, Name, fBaseFolder);
}

QVariant THtmlBrowser::loadResource(int Type, const QUrl& Name) {
  if (Name.scheme() == QLatin1String("qrc"))
    return QTextBrowser::loadResource(Type, Name);
  QString base = BaseFolder;
  if (source().isLocalFile())
    base = QFileInfo(source().toLocalFile()).absolutePath();
  return LoadPageResource(Type, Name, base);
}

QImage THtmlBrowser::MissingPicture() {
  static const QImage mark = [] {
    QImage m(":/qt-project.org/styles/commonstyle/images/file-16.png");
    if (m.isNull()) {
      m = QImage(16, 16, QImage::Format_ARGB32);
      m.fill(Qt::transparent);
    }
    return m;
  }();
  return mark;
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
