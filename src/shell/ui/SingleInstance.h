// The guard that lets one instance run per user and graphical session: the first listens on a
// local socket named after the main window's class name, the user and the session's display; a
// later start in the same session hands its arguments to it and ends.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

class TSingleInstance : public QObject {
  Q_OBJECT

public:
  // "TKorvantis7-<user>-<session>" for the class name "TKorvantis7"; without a known session
  // "TKorvantis7-<user>".
  static QString ServerNameFor(const QString& ClassName);
  // The session part: the Wayland display, else the X display, else the login session id, with
  // every character other than letters, digits, "-" and "." made "_".
  static QString SessionKey();

  explicit TSingleInstance(const QString& ServerName, QObject* Parent = nullptr);
  ~TSingleInstance() override;

  // Hands Args to a running instance; true when one took them.
  bool HandOver(const QStringList& Args, int TimeoutMs = 1000);
  // Starts listening; a socket left behind by a crashed instance is removed first.
  bool Listen();
  bool Listening() const;

signals:
  // A later start handed over its arguments.
  void ArgumentsReceived(const QStringList& Args);

private:
  void NewConnection();

  QString fName;
  QLocalServer* fServer = nullptr;
};
