#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "common/error.h"
#include "upload/engine/errorhandler.h"
#include "upload/model/uploadrequest.h"

namespace mupl {

class uploader;

// Starts the upload thread with the one engine of the process. prefix: the queue files' path
// prefix (the data folder followed by "/db/reque_"); allocateUrl: the allocation endpoint.
// AlreadyStarted while the thread runs.
Error initializeuploader(QString prefix, QString allocateUrl);
// Stops the upload thread (waiting at most 100 ms). Waiting requests are not kept.
void shutdown();
// The engine of the process, null before initializeuploader.
std::shared_ptr<uploader> engine();

// A caller's handle on the engine: start, post and abort from the caller's own thread, and
// `finished` for the requests started through this stub, delivered in that thread.
class uploadstub : public QObject, public std::enable_shared_from_this<uploadstub> {
  Q_OBJECT

 public:
  static std::shared_ptr<uploadstub> create();
  explicit uploadstub(std::shared_ptr<uploader> engine);
  ~uploadstub() override;

  // The id comes back at once; `finished` follows later, exactly once, also for refusals.
  upload_id_t start(std::shared_ptr<uploaddata> data);
  // For data whose checksum the caller has set: goes to the transfer at once.
  upload_id_t post(std::shared_ptr<uploaddata> data);
  // As start, but the request waits in this stub until flush(), which hands every waiting
  // request to the engine in one call, in the order they were staged. The id and the answer
  // are those start would give. An abort flushes first, so the engine never hears of an
  // abort before the start it aborts.
  upload_id_t stage(std::shared_ptr<uploaddata> data);
  void flush();
  void abort(upload_id_t id);
  void abort(std::vector<upload_id_t> ids);
  void aborttag(tag_t tag);

  static void register_error_handler(std::shared_ptr<error_handler> handler);
  static void update_config(config cfg);

  // Relays the end of every request of the engine, not only of this stub's.
  bool receive_all = false;

 signals:
  void finished(std::shared_ptr<mupl::uploadrequest> req, Error err);

 private slots:
  void finished_internal(std::shared_ptr<mupl::uploadrequest> req, Error err);

 private:
  // With `post` the request skips the checksum stage (the engine's post), else it starts there.
  upload_id_t submit(const std::shared_ptr<uploaddata>& data, bool post);
  // Null when the request can go to the engine, else why not.
  Error refusal(const uploadrequest& req) const;

  std::vector<std::shared_ptr<uploadrequest>> m_staged;

  std::shared_ptr<uploader> m_engine;
  std::vector<QMetaObject::Connection> m_connections;
  // The ids of this stub's requests still to be answered. Ids are drawn in rising order, so
  // they are kept sorted by appending; an answered id is marked and the marks are swept out
  // once they are the greater part.
  void remember(upload_id_t id);
  bool forget(upload_id_t id);
  std::vector<upload_id_t> m_ids;
  std::vector<bool> m_answered;
  size_t m_answeredCount = 0;
};

}  // namespace mupl
