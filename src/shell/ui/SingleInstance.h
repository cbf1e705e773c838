// The guard that lets one instance run per user: the first listens on a local socket named after
// the main window's class name and the user; a later start hands its arguments to it and ends.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

class TSingleInstance : public QObject {
  Q_OBJECT

public:
  // "TKorvantis7-<user>" for the class name "TKorvantis7".
  static QString ServerNameFor(const QString& ClassName);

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
