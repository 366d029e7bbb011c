#include "recordinguploader.h"

#include <QCryptographicHash>
#include <QFile>

int RecordingUploader::start(std::shared_ptr<ScanUpload::Data> data) {
  auto r = std::make_shared<ScanUpload::Request>();
  r->id = m_next++;
  r->data = std::move(data);
  started.append(r);
  open.insert(r->id, r);
  return r->id;
}

void RecordingUploader::abort(int uploadId) {
  aborted.append(uploadId);
  auto r = open.take(uploadId);
  if (r) emit finished(r, Error(Error::Cancelled, QStringLiteral("cancelled")));
}

void RecordingUploader::aborttag(int tag) {
  abortedTags.append(tag);
  for (int id : open.keys())
    if (open.value(id)->data->tag == tag) abort(id);
}

void RecordingUploader::finishAll(const Error& error) {
  const auto pending = open;
  open.clear();
  for (const auto& r : pending) {
    QFile f(r->data->localPath);
    if (f.open(QIODevice::ReadOnly))
      r->data->checksum = QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex());
    emit finished(r, error);
  }
}

QStringList RecordingUploader::startedPaths() const {
  QStringList out;
  for (const auto& r : started) out.append(r->data->localPath);
  out.sort();
  return out;
}

QStringList RecordingUploader::openPaths() const {
  QStringList out;
  for (const auto& r : open) out.append(r->data->localPath);
  out.sort();
  return out;
}
