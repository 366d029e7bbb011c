#include "backup/scan/scanuploadbridge.h"

#include "upload/engine/uploadstub.h"
#include "upload/model/uploadrequest.h"

ScanUploadBridge::~ScanUploadBridge() = default;

int ScanUploadBridge::start(std::shared_ptr<ScanUpload::Data> data) {
  if (!m_stub) {
    m_stub = mupl::uploadstub::create();
    // Direct: the stub answers in this thread already, and the scanner takes its results
    // under its own lock.
    connect(m_stub.get(), &mupl::uploadstub::finished, this,
            [this](std::shared_ptr<mupl::uploadrequest> req, Error err) { ended(req, err); }, Qt::DirectConnection);
  }
  auto up = std::make_shared<mupl::uploaddata>();
  up->localpath = data->localPath;
  up->remotepath = data->remotePath;
  up->checksum = data->checksum;
  up->size = data->size;
  up->mod = data->modified;
  up->cre = data->created;
  up->tag = data->tag;
  up->extraData = data->extra;
  // The stub answers every start exactly once, a refusal included, possibly before it returns.
  return m_stub->start(up);
}

void ScanUploadBridge::abort(int uploadId) {
  if (m_stub) m_stub->abort(uploadId);
}

void ScanUploadBridge::aborttag(int tag) {
  if (m_stub) m_stub->aborttag(tag);
}

void ScanUploadBridge::ended(const std::shared_ptr<mupl::uploadrequest>& request, const Error& error) {
  if (!request) return;
  auto answer = std::make_shared<ScanUpload::Request>();
  answer->id = request->id;
  auto d = std::make_shared<ScanUpload::Data>();
  // A request whose body could not be read back from the queue has no data: its answer says
  // only which upload ended, and how.
  if (request->data) {
    d->localPath = request->data->localpath;
    d->remotePath = request->data->remotepath;
    d->checksum = request->data->checksum;
    d->size = request->data->size;
    d->modified = request->data->mod;
    d->created = request->data->cre;
    d->tag = request->data->tag;
    d->extra = request->data->extraData;
  }
  answer->data = d;
  emit finished(answer, error);
}
