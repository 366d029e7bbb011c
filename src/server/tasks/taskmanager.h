#pragma once

#include <QMetaType>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "common/error.h"
#include "managers/abstractmanager.h"
#include "managers/abstractmanagerworker.h"
#include "server/tasks/abstracetask.h"
#include "server/tasks/taskmanagermessage.h"

namespace Mftp {
class ConfirmfileStore;
}

Q_DECLARE_METATYPE(ReuploadFiles)

// Runs the client tasks the service asks for on its own thread. Only "UPLOAD_CHECKSUMS" makes
// a task: its matches go to the scan manager (backup files) and to the sync engine (files of
// the sync folder).
class TaskManagerWorker : public AbstractManagerWorker {
  Q_OBJECT

 public:
  struct StringResponse {
    Error error;
    std::vector<QString> strings;
    QString value() const { return strings.empty() ? QStringLiteral("Invalid") : strings.front(); }
  };
  struct ConfirmResponse {
    Error error;
    std::shared_ptr<Mftp::ConfirmfileStore> store;
  };

  TaskManagerWorker(QString appFolder, QObject* parent);
  ~TaskManagerWorker() override;

  // Called in the manager's thread.
  void start_working();
  void got_tasks(std::vector<QString> names, Error error);
  void got_checksums(std::vector<QString> checksums, Error error);
  void got_backup_confirm_data(std::shared_ptr<Mftp::ConfirmfileStore> store, Error error);

  // For tests: the pause after each look-up of a re-upload pass.
  void setLookupPauseMs(int ms) { m_pauseMs = ms; }

 signals:
  void get_tasks();
  void get_reupload_checksums();
  void reupload_please(bool sync, ReuploadFiles files);

 protected:
  void schedule() override;
  bool readyToStop() override;

 private slots:
  void processFinished();

 private:
  // Under the queue lock.
  void processTodo();

  QString m_appFolder;
  std::vector<StringResponse> m_taskResponses;
  std::vector<StringResponse> m_checksumResponses;
  std::vector<ConfirmResponse> m_confirmResponses;
  QHash<int, std::shared_ptr<abstracetask>> m_tasks;
  std::vector<std::shared_ptr<abstracetask>> m_finished;
  int m_pauseMs = 50;
};

class Taskmanager : public AbstractManager {
  Q_OBJECT

 public:
  // Turns a message of another manager into what the task manager acts on. The backup-folder
  // manager's notices and the network-action manager's answers are read through these, so that
  // this library needs neither one's message types.
  struct MountpointNotice {
    enum Kind { None, Available, Unavailable, StartMaintenance };
    Kind kind = None;
    int id = -1;
  };
  struct NetworkAnswer {
    enum Kind { None, Tasks, Checksums, ConfirmList };
    Kind kind = None;
    std::vector<QString> strings;
    std::shared_ptr<Mftp::ConfirmfileStore> store;
    Error error;
  };
  using MountpointReader = std::function<MountpointNotice(const MessageContent*)>;
  using NetworkReader = std::function<NetworkAnswer(const MessageContent*)>;
  static void setReaders(MountpointReader mountpoints, NetworkReader network);

  explicit Taskmanager(QString appFolder);
  ~Taskmanager() override;

  TaskManagerWorker* taskWorker() const;
  // Publishes the content as a message of type TaskManager.
  void push(TaskManagerMessage* content);

 signals:
  void please_reupload(std::vector<QPair<QString, QString> > files);

 public slots:
  void start_get_checksum(std::vector<QString> checksums);
  void start_get_checksumlist();

 protected:
  void processMessages() override;

 private slots:
  void get_tasks();
  void get_reupload_checksums();
  void reupload_please(bool sync, ReuploadFiles files);

 private:
  std::vector<QString> m_checksums;
};
