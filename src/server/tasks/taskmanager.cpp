/*
 * Turns answers from other managers into background tasks and passes on what those tasks find.
 * Taskmanager::processMessages() decodes incoming messages and appends them to the worker's
 * response queues under the queue lock; the worker's schedule() takes from these queues, builds a
 * task or feeds the running one, and pushes it. A finished task goes to m_finished, from where
 * processFinished() emits its matches back to Taskmanager by signal. setReaders() has to come
 * first, since a message whose reader is empty is taken from the queue and ignored.
 */
#include "server/tasks/taskmanager.h"

#include <QMetaObject>
#include <mutex>

#include "common/mlogger.h"
#include "managers/publishsubscribe.h"

namespace {
MLogger::Logger taskmanagerLog() { return MLogger::logger(QStringLiteral("TMW")); }

// Guards both readers. processMessages() holds it only while copying them, so a reader runs
// without the lock and may take its time.
std::mutex g_readersLock;
Taskmanager::MountpointReader g_mountpointReader;
Taskmanager::NetworkReader g_networkReader;

// Qt looks up the arguments of a queued signal by the type name spelled in its signature. The same
// vector is therefore registered under its alias and under both spellings of the template; without
// the matching name a queued delivery would fail.
void registerFileListType() {
  qRegisterMetaType<ReuploadFiles>("std::vector<QPair<QString,QString>>");
  qRegisterMetaType<ReuploadFiles>("std::vector<QPair<QString,QString> >");
  qRegisterMetaType<ReuploadFiles>("ReuploadFiles");
  qRegisterMetaType<std::vector<QString>>("std::vector<QString>");
}
}  // namespace

TaskManagerWorker::TaskManagerWorker(QString appFolder, QObject* parent)
    : AbstractManagerWorker(parent), m_appFolder(std::move(appFolder)) {
  registerFileListType();
}

TaskManagerWorker::~TaskManagerWorker() = default;

void TaskManagerWorker::start_working() { emit get_tasks(); }

void TaskManagerWorker::got_tasks(std::vector<QString> names, Error error) {
  std::lock_guard<std::mutex> lock(*queueLock);
  m_taskResponses.push_back({std::move(error), std::move(names)});
}

void TaskManagerWorker::got_checksums(std::vector<QString> checksums, Error error) {
  std::lock_guard<std::mutex> lock(*queueLock);
  m_checksumResponses.push_back({std::move(error), std::move(checksums)});
}

void TaskManagerWorker::got_backup_confirm_data(std::shared_ptr<Mftp::ConfirmfileStore> store, Error error) {
  std::lock_guard<std::mutex> lock(*queueLock);
  m_confirmResponses.push_back({std::move(error), std::move(store)});
}

// Called only while m_tasks is empty, so the insert at the end cannot displace a running task.
void TaskManagerWorker::processTodo() {
  if (m_taskResponses.empty()) return;
  // Only the newest answer counts, and the older ones are dropped with it: two queued
  // "UPLOAD_CHECKSUMS" requests make one task.
  const StringResponse last = m_taskResponses.back();
  m_taskResponses.clear();
  // Only the first name is looked at. An empty list reads as "Invalid" and so makes no task.
  if (last.value() != QLatin1String("UPLOAD_CHECKSUMS")) return;
  auto task = std::make_shared<reuploadtask>(m_appFolder + QStringLiteral("/db/sm.db"),
                                             m_appFolder + QStringLiteral("/db/dlsq.db"));
  task->setPauseMs(m_pauseMs);
  // The task keeps this callback, so capturing a shared pointer to the task in it would form a
  // cycle and the task would never be freed.
  std::weak_ptr<reuploadtask> weak = task;
  task->set_finish([this, weak](Error e) {
    std::shared_ptr<reuploadtask> t = weak.lock();
    if (!t) return;
    t->error(e);
    m_finished.push_back(t);
    // The queued call picks up a finish that happens outside schedule(). For one inside it,
    // schedule() has already emptied m_finished at its end, and this call then finds nothing to
    // do.
    QMetaObject::invokeMethod(this, "processFinished", Qt::QueuedConnection);
  });
  task->set_abort_func([this] { return needToAbort() || status() == Stopping || status() == StoppedAtOnce; });
  // Reaches Taskmanager::get_reupload_checksums(), which answers with a list it holds or publishes
  // a request for one.
  task->set_push([this] { emit get_reupload_checksums(); });
  m_tasks.insert(abstracetask::Reupload, task);
}

// Each pass handles one kind of answer: a task request if no task exists, otherwise checksums, and
// confirm data only when no checksums wait. A request that arrives during a task stays queued
// until the map is empty.
void TaskManagerWorker::schedule() {
  std::shared_ptr<abstracetask> reupload;
  StringResponse checksums;
  bool haveChecksums = false;
  std::vector<std::shared_ptr<abstracetask>> tasks;
  {
    std::lock_guard<std::mutex> lock(*queueLock);
    if (m_tasks.isEmpty()) {
      processTodo();
    } else if (!m_checksumResponses.empty()) {
      reupload = m_tasks.value(abstracetask::Reupload);
      if (reupload) {
        // Here the first list wins and the later ones are dropped, the reverse of the choice among
        // task requests.
        checksums = m_checksumResponses.front();
        m_checksumResponses.clear();
        haveChecksums = true;
      }
    } else if (!m_confirmResponses.empty()) {
      if (auto check = std::static_pointer_cast<devicechecktask>(m_tasks.value(abstracetask::DeviceCheck))) {
        check->error(m_confirmResponses.front().error);
        check->add_results(m_confirmResponses.front().store);
        m_confirmResponses.clear();
      }
    }
    // These shared pointers keep a task alive until the pass ends, even if it leaves m_tasks
    // meanwhile.
    for (const auto& t : m_tasks) tasks.push_back(t);
  }
  // The pass runs without the queue lock: it pauses after every checksum, and the manager's
  // thread must be able to hand over answers meanwhile.
  if (haveChecksums) {
    reupload->error(checksums.error);
    std::static_pointer_cast<reuploadtask>(reupload)->add_results(checksums.strings);
  }
  for (const auto& t : tasks) t->push();
  processFinished();
}

bool TaskManagerWorker::readyToStop() {
  // While stopping, the framework ticks here instead of schedule(): a list that has arrived is
  // still looked up (the pass ends early on the abort test and reports), and a task that is
  // still waiting for its list is dropped, since the managers that would answer it are
  // stopping too and nothing has been found yet.
  schedule();
  // Taken only after schedule() has returned, because schedule() locks the same mutex and
  // std::mutex is not recursive.
  std::lock_guard<std::mutex> lock(*queueLock);
  auto it = m_tasks.find(abstracetask::Reupload);
  // A list queued since schedule() ran keeps the task for one more tick, so that it is still
  // looked up.
  if (it != m_tasks.end() && m_checksumResponses.empty() &&
      !std::static_pointer_cast<reuploadtask>(it.value())->hasList()) {
    taskmanagerLog().trace(QStringLiteral("Dropping the reupload task waiting for its checksums"));
    m_tasks.erase(it);
  }
  return m_tasks.isEmpty();
}

void TaskManagerWorker::processFinished() {
  while (!m_finished.empty()) {
    std::shared_ptr<abstracetask> task = m_finished.back();
    m_finished.pop_back();
    {
      // The lock covers the removal alone. The signals below go out without it, so a receiver may
      // call the got_ methods, which lock it themselves.
      std::lock_guard<std::mutex> lock(*queueLock);
      m_tasks.remove(task->type());
    }
    if (task->type() != abstracetask::Reupload) continue;
    ReuploadFiles sync;
    ReuploadFiles backup;
    for (const reuploadtask::Found& f : std::static_pointer_cast<reuploadtask>(task)->found()) {
      // The match carries its folder kind and path in the inner pair: ("abc", ("sync", "a.txt"))
      // becomes ("abc", "a.txt") in the sync list. Any kind other than "sync" counts as backup.
      if (f.second.first == QLatin1String("sync")) {
        sync.push_back({f.first, f.second.second});
      } else {
        backup.push_back({f.first, f.second.second});
      }
    }
    if (!sync.empty()) emit reupload_please(true, sync);
    if (!backup.empty()) emit reupload_please(false, backup);
    taskmanagerLog().trace(QStringLiteral("Completed reupload task"));
  }
}

// Replaces both readers for the whole process. A processMessages() call already under way goes on
// with the copies it took.
void Taskmanager::setReaders(MountpointReader mountpoints, NetworkReader network) {
  std::lock_guard<std::mutex> lock(g_readersLock);
  g_mountpointReader = std::move(mountpoints);
  g_networkReader = std::move(network);
}

Taskmanager::Taskmanager(QString appFolder) : AbstractManager(new TaskManagerWorker(std::move(appFolder), nullptr)) {
  TaskManagerWorker* w = taskWorker();
  connect(w, &TaskManagerWorker::get_tasks, this, &Taskmanager::get_tasks);
  connect(w, &TaskManagerWorker::get_reupload_checksums, this, &Taskmanager::get_reupload_checksums);
  connect(w, &TaskManagerWorker::reupload_please, this, &Taskmanager::reupload_please);
}

Taskmanager::~Taskmanager() = default;

// The cast holds because the constructor hands AbstractManager a TaskManagerWorker.
TaskManagerWorker* Taskmanager::taskWorker() const { return static_cast<TaskManagerWorker*>(worker); }

void Taskmanager::push(TaskManagerMessage* content) { publish(new Message(Message::TaskManager, content)); }

void Taskmanager::processMessages() {
  MountpointReader mountpoints;
  NetworkReader network;
  {
    std::lock_guard<std::mutex> lock(g_readersLock);
    mountpoints = g_mountpointReader;
    network = g_networkReader;
  }
  while (Message* m = sub()->nextMessage()) {
    if (m->type == Message::MountpointMessage && mountpoints) {
      const MountpointNotice n = mountpoints(m->content);
      switch (n.kind) {
        case MountpointNotice::Available:
          push(new TaskManagerMessage(TaskManagerMessage::MountpointAvailable, n.id));
          break;
        case MountpointNotice::Unavailable:
          push(new TaskManagerMessage(TaskManagerMessage::MountpointUnavailable, n.id));
          break;
        case MountpointNotice::StartMaintenance:
          // Emits the worker's get_tasks, which comes back to Taskmanager::get_tasks() and is
          // published as a request. The names return later as a NetworkAnswer of kind Tasks.
          taskWorker()->start_working();
          break;
        case MountpointNotice::None:
          break;
      }
    } else if (m->type == Message::NetworkManager && network) {
      NetworkAnswer a = network(m->content);
      switch (a.kind) {
        case NetworkAnswer::Tasks:
          taskWorker()->got_tasks(std::move(a.strings), a.error);
          break;
        case NetworkAnswer::Checksums:
          taskWorker()->got_checksums(std::move(a.strings), a.error);
          break;
        case NetworkAnswer::ConfirmList:
          taskWorker()->got_backup_confirm_data(std::move(a.store), a.error);
          break;
        case NetworkAnswer::None:
          break;
      }
    }
  }
}

void Taskmanager::start_get_checksum(std::vector<QString> checksums) {
  // The list is stored before the task is requested, since the worker may ask for it as soon as it
  // sees the request. An empty list acts like start_get_checksumlist(): the checksums are then
  // requested by message.
  m_checksums = std::move(checksums);
  taskWorker()->got_tasks({QStringLiteral("UPLOAD_CHECKSUMS")}, Error());
}

void Taskmanager::start_get_checksumlist() { taskWorker()->got_tasks({QStringLiteral("UPLOAD_CHECKSUMS")}, Error()); }

void Taskmanager::get_tasks() { push(new TaskManagerMessage(TaskManagerMessage::GetMaintanenceTasks, -1)); }

void Taskmanager::get_reupload_checksums() {
  if (m_checksums.empty()) {
    push(new TaskManagerMessage(TaskManagerMessage::GetReuploadChecksums, -1));
    return;
  }
  std::vector<QString> list;
  // The swap leaves m_checksums empty, so a given list serves one task and the next one asks by
  // message again.
  list.swap(m_checksums);
  taskWorker()->got_checksums(std::move(list), Error());
}

void Taskmanager::reupload_please(bool sync, ReuploadFiles files) {
  if (sync) {
    emit please_reupload(files);
  } else {
    push(new TaskManagerMessage(TaskManagerMessage::ReuploadFiles, std::move(files)));
  }
}
