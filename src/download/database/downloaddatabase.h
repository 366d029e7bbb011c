#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QQueue>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <memory>

#include "common/count.h"
#include "common/error.h"
#include "common/mlogger.h"

// The overflow store of the download queue, dl.db. What the worker cannot hold in memory is
// written here, in the order asked, and the worker pulls at most a screenful back out at a
// time. It lives for one run: opening empties it.
// Used only from the download worker's thread, under the worker's queue lock.
class DownloadDatabase {
 public:
  struct DownloadRecord {
    enum State { Queued = 1, Started = 2 };
    int callerid = -1;
    int id = -1;
    int revision = -1;
    int queue = -1;
    State state = Queued;
    qint64 size = -1;
    QString checksum;
    QString localpath;
    QString remotepath;
    quint32 modified = 0;
    quint32 created = 0;
    int attempts = 0;
    int flags = 0;
  };
  using Record = std::shared_ptr<DownloadRecord>;

  struct AddResult {
    Error error;
    QHash<int, Count> perQueue;
    Count total;
    // Records that were not stored: the caller answers them (nothing else will).
    QList<Record> duplicates;  // another row holds the same local path
    QList<Record> failed;      // the insert or its commit failed
  };

  struct ReadResult {
    Error error;
    QList<Record> records;
  };

  explicit DownloadDatabase(QString folder);
  ~DownloadDatabase();

  Error openDatabase();
  void close();
  QSqlDatabase conn();
  bool isOpen() const { return opened; }
  QString databasePath() const { return path; }

  ReadResult getQueuedFromQueue(int queue);
  ReadResult getReadyRecords(int space);
  // Empties the queue whatever happens to its records; see AddResult for those not stored. A
  // record's id, when it has one, is its row's; one without gets the store's next.
  AddResult addRecords(QQueue<Record>& records);

  void addUpdate(Record record) { pendingUpdates.append(std::move(record)); }
  void addDelete(int id) { pendingDeletes.append(id); }
  void commitUpdates();
  void commitDeletes();

  // The writes of the worker's steps share one transaction, begun by beginStep(); the
  // operations above (new requests too) then join it rather than commit apiece. endStep()
  // commits it once it has been open HoldMs or holds HoldRows changes, else leaves it open for
  // the next steps: a burst of small files costs a commit per interval, not several per file.
  // The store is emptied at every start, so a held change that a crash loses is never wanted
  // again. commitHeld() commits now. Both return the requests stored in the transaction when
  // its commit failed: their rows are gone, and the caller answers those it does not hold.
  static constexpr int HoldMs = 100;
  static constexpr int HoldRows = 256;
  // Tests set their own interval; any thread, before the store is used.
  static void setHoldInterval(int ms);
  void beginStep();
  QList<Record> endStep();
  QList<Record> commitHeld();
  bool holdsChanges() const { return inStep; }

  Error clearAllBut(DownloadRecord::State keep);
  Error remove(int id);

  int queuedHint() const { return queuedRows; }

  static MLogger::Logger logger();

 private:
  Error initializeDatabase();
  ReadResult read(const QString& sql, const QString& name, int value);
  // The statement `sql` on the open connection, prepared at its first use and kept until close:
  // a request passes through four of them, and parsing each again every time costs more than
  // running it. Null when it cannot be prepared.
  QSqlQuery* statement(const QString& sql);

  QString path;
  bool opened = false;
  int queuedRows = 0;
  bool inStep = false;
  QElapsedTimer heldSince;
  int heldRows = 0;
  QList<Record> heldInserts;
  QList<int> pendingDeletes;
  QList<Record> pendingUpdates;
  QHash<QString, std::shared_ptr<QSqlQuery>> statements;
};
