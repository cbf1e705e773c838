// The guard that lets one instance run per user and graphical session: the first listens on a
// local socket named after the main window's class name and the session's display, in a folder
// only the user can reach (the user's runtime folder); a later start in the same session hands
// its arguments to it and ends. Either side talks only to a peer of the same user, and a message
// is never longer than a start's arguments can be.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

class TSingleInstance : public QObject {
  Q_OBJECT

public:
  // "<runtime folder>/TKorvantis7-<user>-<session>" for the class name "TKorvantis7"; without
  // a known session "<runtime folder>/TKorvantis7-<user>". Empty when the user has no folder
  // that only the user can reach: the program then runs without the guard.
  static QString ServerNameFor(const QString& ClassName);
  // The user's runtime folder ($XDG_RUNTIME_DIR), else a folder of the user's in the system's
  // temporary folder, made with mode 0700; used only when it is a real folder (no symbolic
  // link) owned by the user that no other user can enter or write; empty otherwise.
  static QString PrivateFolder();
  // The most a message may hold: the arguments of a start, as a file list, can never be more
  // (the system's limit on a command line, written as UTF-16 with a length for each).
  static qint64 MaxMessageBytes();
  // The session part: the Wayland display, else the X display, else the login session id, with
  // every character other than letters, digits, "-" and "." made "_".
  static QString SessionKey();

  explicit TSingleInstance(const QString& ServerName, QObject* Parent = nullptr);
  ~TSingleInstance() override;

  // Hands Args to a running instance of the same user; true when one took them. A socket under
  // the name held by another user is never written to.
  bool HandOver(const QStringList& Args, int TimeoutMs = 1000);
  // Starts listening; a socket left behind by a crashed instance is removed first.
  bool Listen();

signals:
  // A later start of the same user handed over its arguments.
  void ArgumentsReceived(const QStringList& Args);

private:
  void NewConnection();

  QString fName;
  QLocalServer* fServer = nullptr;
};
