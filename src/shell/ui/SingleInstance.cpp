// Local-socket single-instance guard.
#include "shell/ui/SingleInstance.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <algorithm>
#include <memory>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder no other user can enter, write or replace: a real folder (not a symbolic link) owned
// by this user, with no rights for group or others.
bool IsPrivateFolder(const QString& Folder) {
  if (Folder.isEmpty() || !QDir::isAbsolutePath(Folder))
    return false;
  struct stat st {};
  if (lstat(QFile::encodeName(Folder).constData(), &st) != 0)
    return false;
  return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

// Whether the other end of a connected local socket runs as this user (the kernel's record of
// the peer, which the peer cannot choose).
bool PeerIsThisUser(const QLocalSocket& Socket) {
  const auto fd = static_cast<int>(Socket.socketDescriptor());
  if (fd < 0)
    return false;
  ucred peer{};
  socklen_t size = sizeof peer;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer)
    return false;
  return peer.uid == getuid();
}

QByteArray Message(const QStringList& Args) {
  QByteArray data;
  QDataStream out(&data, QIODevice::WriteOnly);
  out << Args;
  return data;
}

} // namespace

QString TSingleInstance::PrivateFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (IsPrivateFolder(runtime))
    return QDir::cleanPath(runtime);
  // Without a runtime folder of the user's own: one in the temporary folder, made private. A
  // folder of that name that someone else made, or opened to others, is not used.
  const QString own = QDir::tempPath() + "/korvantis7-" + QString::number(getuid());
  mkdir(QFile::encodeName(own).constData(), 0700);
  return IsPrivateFolder(own) ? own : QString();
}

qint64 TSingleInstance::MaxMessageBytes() {
  // A start's arguments are at most the system's command-line limit in bytes; as UTF-16 with a
  // length before each (a file name holds at least one byte and its end) they are at most three
  // times that, and full names of relative arguments add a folder to each.
  const long argMax = sysconf(_SC_ARG_MAX);
  const qint64 limit = std::clamp<qint64>(argMax > 0 ? argMax : 0, 128 * 1024, 32 * 1024 * 1024);
  return 4 * limit;
}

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
  const QString folder = PrivateFolder();
  if (folder.isEmpty())
    return {};
  return folder + "/" + ClassName + "-" + user + (session.isEmpty() ? QString() : "-" + session);
}

TSingleInstance::TSingleInstance(const QString& ServerName, QObject* Parent)
    : QObject(Parent), fName(ServerName) {}

TSingleInstance::~TSingleInstance() {
  if (fServer)
    fServer->close();
}

bool TSingleInstance::HandOver(const QStringList& Args, int TimeoutMs) {
  if (fName.isEmpty())
    return false;
  QLocalSocket socket;
  socket.connectToServer(fName);
  if (!socket.waitForConnected(TimeoutMs))
    return false;
  // A listener of another user learns nothing, not even the file names.
  if (!PeerIsThisUser(socket)) {
    socket.abort();
    return false;
  }
  // Arguments past what a message may hold are left out (the names before them are handed over
  // whole): the running instance would refuse the whole message.
  QStringList args = Args;
  QByteArray data = Message(args);
  while (data.size() > MaxMessageBytes() && !args.isEmpty()) {
    args.removeLast();
    data = Message(args);
  }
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
  if (fName.isEmpty())
    return false;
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

void TSingleInstance::NewConnection() {
  while (QLocalSocket* socket = fServer->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!PeerIsThisUser(*socket)) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
      buffer->append(socket->readAll());
      if (buffer->size() < 4)
        return;
      QDataStream head(*buffer);
      quint32 size = 0;
      head >> size;
      // A message longer than any start's arguments is no start's: the connection is dropped
      // before it is read, whatever it goes on to send.
      if (size > MaxMessageBytes()) {
        buffer->clear();
        socket->abort();
        return;
      }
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
