#pragma once

#include <QDebug>
#include <QSet>
#include <QString>

#include "common/mlogger.h"
#include "managers/abstractmanager.h"

// The proxy's announcements of backup folders becoming available or not, in a Message of
// type Task (6). No manager reads them.
class TaskManagerProxyMessage : public MessageContent {
 public:
  enum Type { HttpGET = 0, HttpPOST = 1, UnavailiableMountpoint = 2, AvailiableMountpoint = 3 };

  explicit TaskManagerProxyMessage(Type type) : type(type) {}
  TaskManagerProxyMessage(Type type, int value) : value(value), type(type) {}

  bool isValid() const override { return true; }

  qint32 value = -1;
  Type type;
};

// "HttpGET", "HttpPOST", "UnavailiableMountpoint", "AvailiableMountpoint"; empty for any other.
QString toString(TaskManagerProxyMessage::Type type);
QDebug operator<<(QDebug dbg, TaskManagerProxyMessage::Type type);

class TaskManagerProxyWorker : public AbstractManagerWorker {
  Q_OBJECT
 public:
  TaskManagerProxyWorker() : AbstractManagerWorker(nullptr) {}

 protected:
  void schedule() override {}
  bool readyToStop() override { return true; }
};

// Turns the extension's "view" and "share" commands into requests for the windows, and
// announces the backup folders' availability.
class TaskManagerProxy : public AbstractManager {
  Q_OBJECT

 public:
  TaskManagerProxy();

  void push(TaskManagerProxyMessage* message);
  QSet<int> available() const { return m_available; }

 signals:
  void RequestShareFolder(QString path);
  void RequestOpenViewOnline(QString path);

 protected:
  void processMessages() override;

 private:
  void processMountpointMesage(Message* m);
  void processShellMessage(Message* m);
  void processNetworkMessage(Message*) {}
  void processUploaderMessage(Message*) {}

  QSet<int> m_available;
  MLogger::Logger m_log;
};
