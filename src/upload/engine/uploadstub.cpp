/*
 * Runs the single upload engine in a thread of its own and gives callers a handle on it from
 * theirs. initializeuploader starts the thread and moves the observer and the engine into it; from
 * then on a stub reaches the engine only through queued calls. A request is noted by id, checked
 * by refusal and either posted to the engine or answered with an error. The engine's finished
 * signal goes to every connected stub, and finished_internal uses the noted ids to pick out its
 * own. A stub takes the engine at construction, so initializeuploader has to come first.
 */
#include "upload/engine/uploadstub.h"

#include <QPointer>
#include <algorithm>
#include <QThread>
#include <utility>

#include "upload/engine/uploader.h"
#include "upload/engine/uploadobserver.h"

namespace mupl {

namespace {
// Created once and kept after shutdown, so a later initializeuploader can start the same thread
// object again.
QThread* mUploaderThread = nullptr;
// Never destroyed: the engine lives in the upload thread until the process ends, and a
// destructor run at exit from another thread would tear it down under its own feet.
std::shared_ptr<uploader>& staticUploader() {
  static auto* engine = new std::shared_ptr<uploader>();
  return *engine;
}
}  // namespace

std::shared_ptr<uploader> engine() { return staticUploader(); }

Error initializeuploader(QString prefix, QString allocateUrl) {
  if (mUploaderThread && mUploaderThread->isRunning()) return Error(Error::AlreadyStarted, QString());
  if (!mUploaderThread) {
    mUploaderThread = new QThread();
    mUploaderThread->setObjectName(QStringLiteral("upload"));
  }
  mUploaderThread->start(QThread::InheritPriority);
  auto obs = uploadobserver::initialize(mUploaderThread);
  staticUploader() = std::make_shared<uploader>(std::move(prefix), std::move(allocateUrl), obs);
  // Has to be called from the thread that created the engine, and before the first queued call,
  // which would otherwise be posted to the wrong event loop.
  staticUploader()->moveToThread(mUploaderThread);
  // Queued calls by name copy their arguments through the meta-type system, which looks types up
  // by their spelling. Several types are therefore registered both with and without the namespace,
  // as signatures and Q_ARG write them either way.
  qRegisterMetaType<std::shared_ptr<mupl::uploadrequest>>("std::shared_ptr<mupl::uploadrequest>");
  qRegisterMetaType<Error>("Error");
  qRegisterMetaType<mupl::upload_id_t>("mupl::upload_id_t");
  qRegisterMetaType<mupl::tag_t>("mupl::tag_t");
  qRegisterMetaType<std::vector<mupl::upload_id_t>>("std::vector<mupl::upload_id_t>");
  qRegisterMetaType<mupl::Action>("mupl::Action");
  qRegisterMetaType<mupl::upload_id_t>("upload_id_t");
  qRegisterMetaType<mupl::tag_t>("tag_t");
  qRegisterMetaType<std::vector<mupl::upload_id_t>>("std::vector<upload_id_t>");
  qRegisterMetaType<mupl::Action>("Action");
  qRegisterMetaType<std::shared_ptr<mupl::error_handler>>("std::shared_ptr<mupl::error_handler>");
  qRegisterMetaType<std::shared_ptr<mupl::error_handler>>("std::shared_ptr<error_handler>");
  qRegisterMetaType<mupl::config>("mupl::config");
  qRegisterMetaType<Count>("Count");
  // Queued, so the engine's set-up runs in the upload thread and not in the caller's.
  QMetaObject::invokeMethod(staticUploader().get(), "initialize", Qt::QueuedConnection);
  return Error();
}

void shutdown() {
  if (!mUploaderThread) return;
  // quit only ends the event loop once the call in progress returns, so the thread may still be
  // running when the wait gives up.
  mUploaderThread->quit();
  mUploaderThread->wait(100);
}

std::shared_ptr<uploadstub> uploadstub::create() { return std::make_shared<uploadstub>(staticUploader()); }

uploadstub::uploadstub(std::shared_ptr<uploader> e) : m_engine(std::move(e)) {
  // Emitted in the upload thread, finished is queued into the stub's own thread. A stub without an
  // engine has no connection and answers its requests itself.
  if (m_engine)
    m_connections.push_back(connect(m_engine.get(), &uploader::finished, this, &uploadstub::finished_internal));
}

uploadstub::~uploadstub() {
  // Staged requests that pass the check are still started, although this stub will not hear how
  // they end.
  flush();
  for (const auto& c : m_connections) disconnect(c);
  m_engine.reset();
}

Error uploadstub::refusal(const uploadrequest& req) const {
  // Without an engine nothing would ever answer; the caller still hears of its request.
  if (!m_engine) return Error(Error::NotAvailiable, QStringLiteral("the upload engine has not been started"));
  if (req.data->localpath.isEmpty() || req.data->remotepath.isEmpty())
    return Error(Error::InvalidRequest, QStringLiteral("mupl::uploaddata is invalid. probably created with an invalid root object"));
  return Error();
}

upload_id_t uploadstub::submit(const std::shared_ptr<uploaddata>& data, bool post) {
  if (data) data->normalizeTimes();
  auto req = std::make_shared<uploadrequest>(data);
  // Noted before anything is posted, so the answer, accepted or refused, finds its id.
  remember(req->id);
  const Error refused = refusal(*req);
  if (refused.type() == Error::NoError) {
    // A call, not a slot looked up by its name and argument type for every file.
    uploader* engine = m_engine.get();
    QMetaObject::invokeMethod(
        engine, [engine, req, post] { post ? engine->post(req) : engine->start(req); }, Qt::QueuedConnection);
  } else {
    req->error = refused;
    // Queued even though it stays in this object, so the caller has the returned id before
    // finished arrives.
    QMetaObject::invokeMethod(this, "finished_internal", Qt::QueuedConnection,
                              Q_ARG(std::shared_ptr<mupl::uploadrequest>, req), Q_ARG(Error, refused));
  }
  return req->id;
}

upload_id_t uploadstub::stage(std::shared_ptr<uploaddata> data) {
  if (data) data->normalizeTimes();
  auto req = std::make_shared<uploadrequest>(data);
  remember(req->id);
  m_staged.push_back(req);
  return req->id;
}

void uploadstub::flush() {
  if (m_staged.empty()) return;
  std::vector<std::shared_ptr<uploadrequest>> accepted;
  std::vector<std::pair<std::shared_ptr<uploadrequest>, Error>> refused;
  // The exchange leaves the staging list empty before the loop starts, so a second flush cannot
  // hand over the same requests.
  for (auto& req : std::exchange(m_staged, {})) {
    Error why = refusal(*req);
    if (why.type() == Error::NoError) {
      accepted.push_back(std::move(req));
    } else {
      req->error = why;
      refused.emplace_back(std::move(req), std::move(why));
    }
  }
  if (!accepted.empty()) {
    std::shared_ptr<uploader> target = m_engine;
    QMetaObject::invokeMethod(
        target.get(), [target, accepted] { for (const auto& req : accepted) target->start(req); },
        Qt::QueuedConnection);
  }
  if (!refused.empty()) {
    QPointer<uploadstub> self(this);
    // finished handlers run inside this loop and may destroy the stub, so the guarded pointer is
    // tested before each answer and not just once.
    QMetaObject::invokeMethod(
        this, [self, refused] { for (const auto& r : refused) if (self) self->finished_internal(r.first, r.second); },
        Qt::QueuedConnection);
  }
}

upload_id_t uploadstub::start(std::shared_ptr<uploaddata> data) { return submit(data, false); }
upload_id_t uploadstub::post(std::shared_ptr<uploaddata> data) { return submit(data, true); }

void uploadstub::abort(upload_id_t id) {
  flush();
  // Qt delivers queued calls to one object in the order they were posted, so this arrives after
  // the starts that flush just sent.
  if (m_engine) QMetaObject::invokeMethod(m_engine.get(), "abort", Qt::QueuedConnection, Q_ARG(mupl::upload_id_t, id));
}

void uploadstub::abort(std::vector<upload_id_t> ids) {
  flush();
  if (m_engine)
    QMetaObject::invokeMethod(m_engine.get(), "abort", Qt::QueuedConnection,
                              Q_ARG(std::vector<mupl::upload_id_t>, ids));
}

void uploadstub::aborttag(tag_t tag) {
  flush();
  if (m_engine) QMetaObject::invokeMethod(m_engine.get(), "aborttag", Qt::QueuedConnection, Q_ARG(mupl::tag_t, tag));
}

void uploadstub::register_error_handler(std::shared_ptr<error_handler> handler) {
  // Goes to the engine of the process, not to that of a stub, and does nothing if there is none
  // yet.
  if (staticUploader())
    QMetaObject::invokeMethod(staticUploader().get(), "register_error_handler", Qt::QueuedConnection,
                              Q_ARG(std::shared_ptr<mupl::error_handler>, handler));
}

void uploadstub::update_config(config cfg) {
  if (staticUploader())
    QMetaObject::invokeMethod(staticUploader().get(), "update_config", Qt::QueuedConnection, Q_ARG(mupl::config, cfg));
}

void uploadstub::remember(upload_id_t id) {
  if (m_ids.empty() || m_ids.back() < id) {
    m_ids.push_back(id);
    m_answered.push_back(false);
    return;
  }
  const auto at = std::lower_bound(m_ids.begin(), m_ids.end(), id);
  // m_answered runs parallel to m_ids, so the position found in one gives the slot in the other;
  // both must be changed together.
  const auto slot = m_answered.begin() + (at - m_ids.begin());
  if (at != m_ids.end() && *at == id) {
    // The same id again (the counter went round): waiting once more.
    if (*slot) --m_answeredCount;
    *slot = false;
    return;
  }
  m_answered.insert(slot, false);
  m_ids.insert(at, id);
}

bool uploadstub::forget(upload_id_t id) {
  const auto at = std::lower_bound(m_ids.begin(), m_ids.end(), id);
  if (at == m_ids.end() || *at != id) return false;
  auto slot = m_answered.begin() + (at - m_ids.begin());
  // A second answer for the same id counts as not ours, which is what makes finished come only
  // once.
  if (*slot) return false;
  *slot = true;
  // Sweeps only when more than half are marked. With ids 10, 11 and 12, answering 10 gives 2
  // against 3 and leaves the mark; answering 12 gives 4 against 3 and the sweep keeps only 11. The
  // cost of a sweep is thus spread over many answers.
  if (++m_answeredCount * 2 <= m_ids.size()) return true;
  size_t kept = 0;
  for (size_t i = 0; i < m_ids.size(); ++i) {
    if (m_answered[i]) continue;
    // Compacts in place: kept never passes i, so no unread entry is overwritten.
    m_ids[kept] = m_ids[i];
    m_answered[kept] = false;
    ++kept;
  }
  m_ids.resize(kept);
  m_answered.resize(kept);
  m_answeredCount = 0;
  return true;
}

void uploadstub::finished_internal(std::shared_ptr<mupl::uploadrequest> req, Error err) {
  // The id is dropped before the signal, so a handler may start new requests. forget also runs
  // with receive_all set, which keeps the id list from growing.
  if (forget(req->id)) {
    emit finished(req, err);
  } else if (receive_all) {
    emit finished(req, err);
  }
}

}  // namespace mupl
