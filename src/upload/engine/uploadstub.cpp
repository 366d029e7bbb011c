#include "upload/engine/uploadstub.h"

#include <QThread>

#include "upload/engine/uploader.h"
#include "upload/engine/uploadobserver.h"

namespace mupl {

namespace {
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
  staticUploader()->moveToThread(mUploaderThread);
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
  QMetaObject::invokeMethod(staticUploader().get(), "initialize", Qt::QueuedConnection);
  return Error();
}

void shutdown() {
  if (!mUploaderThread) return;
  mUploaderThread->quit();
  mUploaderThread->wait(100);
}

std::shared_ptr<uploadstub> uploadstub::create() { return std::make_shared<uploadstub>(staticUploader()); }

uploadstub::uploadstub(std::shared_ptr<uploader> e) : m_engine(std::move(e)) {
  if (m_engine)
    m_connections.push_back(connect(m_engine.get(), &uploader::finished, this, &uploadstub::finished_internal));
}

uploadstub::~uploadstub() {
  for (const auto& c : m_connections) disconnect(c);
  m_engine.reset();
}

upload_id_t uploadstub::submit(const std::shared_ptr<uploaddata>& data, const char* slot) {
  auto req = std::make_shared<uploadrequest>(data);
  m_ids.insert(req->id);
  Error refusal;
  if (!m_engine) {
    // Without an engine nothing would ever answer; the caller still hears of its request.
    refusal = Error(Error::NotAvailiable, QStringLiteral("the upload engine has not been started"));
  } else if (req->data->localpath.isEmpty() || req->data->remotepath.isEmpty()) {
    refusal = Error(Error::InvalidRequest, QStringLiteral("mupl::uploaddata is invalid. probably created with an invalid root object"));
  }
  if (refusal.type() == Error::NoError) {
    QMetaObject::invokeMethod(m_engine.get(), slot, Qt::QueuedConnection,
                              Q_ARG(std::shared_ptr<mupl::uploadrequest>, req));
  } else {
    req->error = refusal;
    QMetaObject::invokeMethod(this, "finished_internal", Qt::QueuedConnection,
                              Q_ARG(std::shared_ptr<mupl::uploadrequest>, req), Q_ARG(Error, refusal));
  }
  return req->id;
}

upload_id_t uploadstub::start(std::shared_ptr<uploaddata> data) { return submit(data, "start"); }
upload_id_t uploadstub::post(std::shared_ptr<uploaddata> data) { return submit(data, "post"); }

void uploadstub::abort(upload_id_t id) {
  if (m_engine) QMetaObject::invokeMethod(m_engine.get(), "abort", Qt::QueuedConnection, Q_ARG(mupl::upload_id_t, id));
}

void uploadstub::abort(std::vector<upload_id_t> ids) {
  if (m_engine)
    QMetaObject::invokeMethod(m_engine.get(), "abort", Qt::QueuedConnection,
                              Q_ARG(std::vector<mupl::upload_id_t>, ids));
}

void uploadstub::aborttag(tag_t tag) {
  if (m_engine) QMetaObject::invokeMethod(m_engine.get(), "aborttag", Qt::QueuedConnection, Q_ARG(mupl::tag_t, tag));
}

void uploadstub::register_error_handler(std::shared_ptr<error_handler> handler) {
  if (staticUploader())
    QMetaObject::invokeMethod(staticUploader().get(), "register_error_handler", Qt::QueuedConnection,
                              Q_ARG(std::shared_ptr<mupl::error_handler>, handler));
}

void uploadstub::update_config(config cfg) {
  if (staticUploader())
    QMetaObject::invokeMethod(staticUploader().get(), "update_config", Qt::QueuedConnection, Q_ARG(mupl::config, cfg));
}

void uploadstub::finished_internal(std::shared_ptr<mupl::uploadrequest> req, Error err) {
  auto it = m_ids.find(req->id);
  if (it != m_ids.end()) {
    m_ids.erase(it);
    emit finished(req, err);
  } else if (receive_all) {
    emit finished(req, err);
  }
}

}  // namespace mupl
