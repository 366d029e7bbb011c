#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/error.h"
#include "managers/abstractmanager.h"
#include "managers/abstractmanagerworker.h"
#include "upload/errors/uploaderrormanagermessage.h"

namespace mupl {
class uploadrequest;
class uploadstub;
}  // namespace mupl

class UploadErrorManagerWorker : public AbstractManagerWorker {
  Q_OBJECT

 public:
  explicit UploadErrorManagerWorker(QObject* owner) : AbstractManagerWorker(owner) {}

 protected:
  // The manager does all its work in its own thread.
  void schedule() override {}
  bool readyToStop() override { return true; }
};

// Remembers the failed uploads of backup folders, per folder; tells the backup-folder manager how
// many each folder has, and has the scanner look at the folders of failed files again (which
// queues them anew). A record goes when the engine reports the file uploaded or the scanner
// reports it removed. Everything runs in the manager's thread; nothing is stored on disk.
class UploadErrorManager : public AbstractManager {
  Q_OBJECT

 public:
  using force_retry_func = std::function<bool(Error::ErrorType)>;
  using Clock = std::function<qint64()>;  // wall-clock milliseconds

  struct UploadError {
    enum State { New = 0, Redetected = 1, Resolving = 2 };
    Error error;
    int id = 0;
    int parent = 0;
    int mountpoint = 0;
    QString path;
    int attempts = 1;
    int state = New;
    qint64 time = 0;  // ms of the clock: creation, redetection or last resolve request
    qint64 size = 0;  // bytes of the file, as its upload had it
  };

  // What the manager needs of the backup side's messages, read through functions the backup
  // subsystem installs (so this library does not depend on it).
  struct Finding {
    enum EntryType { Unknown = 0, File = 1, Folder = 2 };
    enum Action { None = 0, Added = 1, Removed = 2, Updated = 5 };
    QString path;
    int entryType = Unknown;
    int action = None;
    int mountpoint = -1;
    int id = -1;
    int parent = -1;
  };
  struct ScanReport {
    enum Type { Other = 0, ScanFindings = 3, ScanRequestIgnored = 13 };
    int type = Other;
    int mountpoint = -1;
    int folder = -1;
    std::vector<Finding> findings;
  };
  struct MessageReaders {
    // The backup folder id of a MountpointMessage of type UnavaliableMountpoint, else nothing.
    std::function<std::optional<int>(const MessageContent*)> unavailableMountpoint;
    std::function<std::optional<ScanReport>(const MessageContent*)> scanReport;
  };
  static void setMessageReaders(MessageReaders readers);

  static constexpr qint64 QuietSeconds = 600;
  static constexpr qint64 RequestSpacingMs = 30000;
  // The quiet period in use: QuietSeconds, unless a whole run (a test of the real program)
  // shortens it by MOLVO_UPLOAD_RETRY_QUIET_S; the spacing of retry requests and the check of
  // the errors are never longer than the quiet period then.
  static qint64 quietSeconds();
  static qint64 requestSpacingMs();
  static constexpr qint64 PushSpacingMs = 1000;

  explicit UploadErrorManager(QObject* parent = nullptr, Clock clock = {});
  ~UploadErrorManager() override;

  void start() override;
  AbstractManagerWorker* workerObject() const { return worker; }

  void addError(bool merge, int id, int parent, Error error, QString path, int mountpoint, qint64 size = 0);
  void clearError(int id);
  void traceError(int id);
  void check_errors_for_mountpoint(int mountpoint, force_retry_func decide = {});
  // (id, parent) from the request's extra data, and whether both were there.
  static std::pair<std::pair<int, int>, bool> get_ids(const std::shared_ptr<mupl::uploadrequest>& request);

  // For the views and tests.
  int errorCount(int mountpoint) const;
  std::optional<UploadError> error(int id) const;

 signals:
  void addedError(UploadErrorManager::UploadError err);
  void updatedError(UploadErrorManager::UploadError err);
  void clearedError(int id);

 public slots:
  void retry_requested(UploadErrorManager::force_retry_func func);
  // A trouble of a backup folder as a whole (its kind a small number of the caller's): listed
  // with the failed uploads under an id of its own (below -1000), counted with none of them,
  // until the same kind comes with an error of type NoError.
  void folderWarning(int mountpoint, int kind, QString path, Error warning);
  static int folderWarningId(int mountpoint, int kind) { return -1000 - mountpoint * 8 - kind; }
  static bool isFolderWarning(int id) { return id <= -1000; }
  // The account has this many bytes free now (-1: no limit), more than when last told: the
  // uploads that failed for want of space are tried again, as many as fit, smallest first.
  void spaceAvailable(qint64 freeBytes);
  void retryRequested(int mountpoint);
  // The engine's report of one finished upload.
  void uploadFinished(std::shared_ptr<mupl::uploadrequest> request, Error error);
  // Driven by their timers; public so a test clock can drive them.
  void push_errors();
  void check_errors();

 protected:
  void processMessages() override;

 private slots:
  void queue_error_push();

 private:
  struct UploadErrorMountpoint {
    int id = 0;
    bool merge = false;
    qint64 lastRequest = 0;
    QHash<int, UploadError*> errors;
    ~UploadErrorMountpoint() { qDeleteAll(errors); }
  };
  struct IdMap {
    QHash<QString, int> pathToId;
    QHash<int, int> aliases;
    int realid(const QString& path, int id);
  };

  bool can_retry(Error::ErrorType type, qint64 nowSeconds) const;
  // Has the scanner look again at the folders of the errors `pick` chooses.
  void request_retries(int mountpoint, const std::function<bool(const UploadError&)>& pick);
  void processMountpointMessage(MessageContent* content);
  void processScannerMessage(MessageContent* content);
  void processExceptionMessage(MessageContent* content);
  qint64 nowMs() const { return m_clock(); }
  void startPush();

  Clock m_clock;
  Error lockError;
  QHash<int, qint64> lastSeen;  // error type -> seconds
  qint64 pushClock = 0;
  QTimer pushTimer;
  IdMap idMap;
  std::shared_ptr<mupl::uploadstub> stub;
  QSet<int> ignoredTypes;
  QTimer checkTimer;
  QHash<int, UploadErrorMountpoint*> mountpoints;
  QHash<int, int> idToMountpoint;
  QHash<int, UploadError> folderWarnings;  // by id
};

Q_DECLARE_METATYPE(UploadErrorManager::UploadError)
Q_DECLARE_METATYPE(UploadErrorManager::force_retry_func)
