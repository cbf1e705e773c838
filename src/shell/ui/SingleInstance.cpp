// Local-socket single-instance guard.
#include "shell/ui/SingleInstance.h"

#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>

#include <memory>

#include <pwd.h>
#include <unistd.h>

// The graphical session the program shows on. The display is what every program of a session is
// started with (a Wayland display name is unique among the user's running sessions, an X display
// on the machine); the login session id is only the fallback, as programs started by the desktop
// do not always carry it.
QString TSingleInstance::SessionKey() {
  for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY", "XDG_SESSION_ID"}) {
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty())
      continue;
    // A socket name without path separators or other characters a file name should not hold.
    QString key;
    for (const QChar c : value)
      key += c.isLetterOrNumber() || c == '-' || c == '.' ? c : QChar('_');
    return key;
  }
  return {};
}

QString TSingleInstance::ServerNameFor(const QString& ClassName) {
  QString user;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name)
    user = QString::fromLocal8Bit(pw->pw_name);
  if (user.isEmpty())
    user = QString::number(getuid());
  const QString session = SessionKey();
  return ClassName + "-" + user + (session.isEmpty() ? QString() : "-" + session);
}

TSingleInstance::TSingleInstance(const QString& ServerName, QObject* Parent)
    : QObject(Parent), fName(ServerName) {}

TSingleInstance::~TSingleInstance() {
  if (fServer)
    fServer->close();
}

bool TSingleInstance::HandOver(const QStringList& Args, int TimeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(fName);
  if (!socket.waitForConnected(TimeoutMs))
    return false;
  QByteArray data;
  QDataStream out(&data, QIODevice::WriteOnly);
  out << Args;
  QDataStream sizeOut(&socket);
  sizeOut << static_cast<quint32>(data.size());
  socket.write(data);
  socket.flush();
  const bool written = socket.waitForBytesWritten(TimeoutMs) || socket.bytesToWrite() == 0;
  // Wait for the running instance to take the arguments and close the connection.
  if (socket.state() == QLocalSocket::ConnectedState)
    socket.waitForDisconnected(TimeoutMs);
  return written;
}

bool TSingleInstance::Listen() {
  if (!fServer) {
    fServer = new QLocalServer(this);
    fServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(fServer, &QLocalServer::newConnection, this, &TSingleInstance::NewConnection);
  }
  if (fServer->listen(fName))
    return true;
  // Nobody answered on the name (HandOver was tried first): the socket is a crash's leftover.
  QLocalServer::removeServer(fName);
  return fServer->listen(fName);
}

bool TSingleInstance::Listening() const {
  return fServer && fServer->isListening();
}

void TSingleInstance::NewConnection() {
  while (QLocalSocket* socket = fServer->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
      buffer->append(socket->readAll());
      if (buffer->size() < 4)
        return;
      QDataStream head(*buffer);
      quint32 size = 0;
      head >> size;
      if (static_cast<quint32>(buffer->size()) < 4 + size)
        return;
      QDataStream body(buffer->mid(4, size));
      QStringList list;
      body >> list;
      buffer->clear();
      socket->disconnectFromServer();
      emit ArgumentsReceived(list);
    });
  }
}
