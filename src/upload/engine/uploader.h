#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "common/error.h"
#include "platform/confined.h"
#include "upload/engine/errorhandler.h"
#include "upload/model/uploadrequest.h"
#include "upload/queue/queue.h"

class MNetworkAccessManager;
class QTimerEvent;

namespace Mftp {
class Checksummer;
class TokenHandle;
struct ChecksumResult;
}  // namespace Mftp

namespace mupl {

class uploadinstance;
class uploadobserver;

// The upload engine: every file upload of the client passes through it, in the upload thread.
// A request waits for its checksum (on disk), is checksummed (one at a time), waits for an upload
// slot (on disk) and is uploaded; two uploads of equal content never run at once; failures before
// the transfer go to the error handlers; every accepted request ends in exactly one `finished`.
// All slots arrive as queued calls from the stubs.
class uploader : public QObject, public std::enable_shared_from_this<uploader> {
  Q_OBJECT

 public:
  // Queue files: prefix + "c" (waiting for a checksum) and prefix + "u" (waiting for a slot).
  uploader(QString prefix, QString allocateUrl, std::shared_ptr<uploadobserver> observer);
  ~uploader() override;

  // For tests and diagnostics, in the upload thread.
  int liveCount() const { return live; }
  int uploadLimit() const { return uploading.limit(); }
  const Queue& checksumQueue() const { return checksumqueue; }
  const Queue& uploadQueue() const { return uploadqueue; }
  int checksumStageSize() const { return checksumming.size(); }
  int uploadingSize() const { return uploading.size(); }
  int blockedCount() const { return m_blocker.waitingCount(); }
  int runningTransfers() const { return instances.size(); }

 signals:
  void finished(std::shared_ptr<mupl::uploadrequest> req, Error error);

 public slots:
  void update_config(mupl::config cfg);
  void abort(mupl::upload_id_t id);
  void abort(std::vector<mupl::upload_id_t> ids);
  void aborttag(mupl::tag_t t);
  void start(std::shared_ptr<mupl::uploadrequest> req);
  void post(std::shared_ptr<mupl::uploadrequest> req);
  void register_error_handler(std::shared_ptr<mupl::error_handler> handler);
  void initialize();

 protected:
  void timerEvent(QTimerEvent* event) override;

 private slots:
  void finish(std::shared_ptr<mupl::uploadrequest> req, Error err);
  void loop();

 private:
  using Admit = std::function<bool(const request_ptr&)>;

  bool upload(const request_ptr& req);
  void processError(const request_ptr& req, const Error& error);
  void accept(const request_ptr& req);
  void checksummed(const request_ptr& req, const Mftp::ChecksumResult& result);
  void transferred(const request_ptr& req, const Error& error);
  std::vector<request_ptr> push_queue(Queue& from, Queue& to, const Admit& admit);
  void removeChecksumJob(upload_id_t id);
  // Cancels the checksum job of an aborted request; its result, whatever it is, ends it.
  void cancelChecksum(upload_id_t id, int job);

  std::shared_ptr<MNetworkAccessManager> nam;
  std::shared_ptr<uploadobserver> observer;
  int live = 0;
  Queue checksumqueue;
  Queue checksumming;
  Queue uploadqueue;
  Queue uploading;
  Admit checksum_admit;
  Admit upload_admit;
  std::vector<std::pair<upload_id_t, int>> checksum_jobs;
  MiniHash<int, QString> job_paths;
  std::set<upload_id_t> aborted_checksums;
  std::shared_ptr<Mftp::Checksummer> checksummer;
  std::shared_ptr<Mftp::TokenHandle> store;
  QHash<upload_id_t, std::shared_ptr<uploadinstance>> instances;
  // The file each request's checksum was taken of: only that file is sent.
  QHash<upload_id_t, Platform::ItemIdentity> hashed_files;
  blocker<QByteArray, request_ptr> m_blocker;
  int loop_timer = -1;
  std::vector<std::shared_ptr<error_handler>> handlers;
  QString allocate_url;
  QStringList upload_hosts;
  config m_config;
};

}  // namespace mupl

Q_DECLARE_METATYPE(std::vector<mupl::upload_id_t>)
