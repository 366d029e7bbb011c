/*
 * Packs each upload description into one byte array as the request arrives and unpacks a fresh
 * copy whenever a test asks for it. start() appends a record and returns its position plus one as
 * the id; take(), abort() and finishAll() close records through drop(), while started() and open()
 * just read them. Records stay in the vector for good, so an id keeps its meaning. A body is
 * released once its record is both closed and below m_shownFrom: whichever of drop() and clear()
 * comes second does it.
 */
#include "recordinguploader.h"

#include <QCryptographicHash>
#include <QFile>
#include <cstring>

namespace {

// One record per request, sized once: lengths and numbers in native order, strings as UTF-8.
// The extra values keep their text, as the engine's spill rows keep them as JSON.
void put(QByteArray* out, const void* p, int n) { out->append(static_cast<const char*>(p), n); }
void putText(QByteArray* out, const QByteArray& text) {
  const int n = text.size();
  put(out, &n, sizeof n);
  out->append(text);
}

// The fields carry no names, so their order here is the format: a change needs the same change in
// decode().
QByteArray encode(const ScanUpload::Data& d) {
  const QByteArray local = d.localPath.toUtf8(), remote = d.remotePath.toUtf8(), sum = d.checksum.toLatin1();
  QList<QByteArray> extra;
  for (auto it = d.extra.constBegin(); it != d.extra.constEnd(); ++it)
    extra << it.key().toUtf8() << it.value().toString().toUtf8();
  // Three ints for the text lengths, two for the tag and the pair count. Texts of 2, 2 and 0 bytes
  // without extras take 12 + 4 + 24 + 8 = 48 bytes where int has four.
  int size = int(3 * sizeof(int) + local.size() + remote.size() + sum.size() + 3 * sizeof(qint64) + 2 * sizeof(int));
  for (const QByteArray& e : extra) size += int(sizeof(int)) + e.size();
  QByteArray body;
  body.reserve(size);
  putText(&body, local);
  putText(&body, remote);
  putText(&body, sum);
  put(&body, &d.size, sizeof d.size);
  put(&body, &d.modified, sizeof d.modified);
  put(&body, &d.created, sizeof d.created);
  put(&body, &d.tag, sizeof d.tag);
  const int pairs = extra.size() / 2;
  put(&body, &pairs, sizeof pairs);
  for (const QByteArray& e : extra) putText(&body, e);
  return body;
}

struct Reader {
  const char* p;
  template <class T>
  T number() {
    T v;
    // Copied rather than read through a cast pointer, as a number that follows a text can lie at
    // any alignment.
    std::memcpy(&v, p, sizeof v);
    p += sizeof v;
    return v;
  }
  QByteArray text() {
    const int n = number<int>();
    QByteArray out(p, n);
    p += n;
    return out;
  }
};

// Needs a whole body from encode(), since Reader goes by the lengths it finds there.
std::shared_ptr<ScanUpload::Data> decode(const QByteArray& body) {
  auto d = std::make_shared<ScanUpload::Data>();
  Reader in{body.constData()};
  d->localPath = QString::fromUtf8(in.text());
  d->remotePath = QString::fromUtf8(in.text());
  d->checksum = QString::fromLatin1(in.text());
  d->size = in.number<qint64>();
  d->modified = in.number<qint64>();
  d->created = in.number<qint64>();
  d->tag = in.number<int>();
  for (int pairs = in.number<int>(); pairs > 0; --pairs) {
    // The key is read in a statement of its own: as two arguments of insert() the reads could
    // happen in either order.
    const QString key = QString::fromUtf8(in.text());
    d->extra.insert(key, QString::fromUtf8(in.text()));
  }
  return d;
}

}  // namespace

int RecordingUploader::start(std::shared_ptr<ScanUpload::Data> data) {
  Record r;
  if (data) {
    r.body = encode(*data);
    r.tag = data->tag;
  } else {
    // A request without data stores an empty description, so that rebuild() has a body to decode.
    r.body = encode(ScanUpload::Data());
  }
  r.open = true;
  m_records.push_back(std::move(r));
  ++m_open;
  return int(m_records.size());
}

RecordingUploader::Record* RecordingUploader::record(int uploadId) {
  if (uploadId < 1 || size_t(uploadId) > m_records.size()) return nullptr;
  return &m_records[size_t(uploadId) - 1];
}

std::shared_ptr<ScanUpload::Request> RecordingUploader::rebuild(int uploadId) const {
  auto r = std::make_shared<ScanUpload::Request>();
  r->id = uploadId;
  r->data = decode(m_records[size_t(uploadId) - 1].body);
  return r;
}

void RecordingUploader::drop(int uploadId) {
  Record* r = record(uploadId);
  if (!r || !r->open) return;
  r->open = false;
  --m_open;
  // With m_shownFrom at 3, ids 1 to 3 are no longer shown and lose their body here; id 4 keeps it
  // until clear().
  if (size_t(uploadId) <= m_shownFrom) r->body = QByteArray();
}

std::shared_ptr<ScanUpload::Request> RecordingUploader::take(int uploadId) {
  Record* r = record(uploadId);
  if (!r || !r->open) return nullptr;
  // Must come before drop(), which may release the body.
  auto out = rebuild(uploadId);
  drop(uploadId);
  return out;
}

void RecordingUploader::abort(int uploadId) {
  // Noted even when the id is unknown or already closed; finished is emitted for an open request
  // alone.
  aborted.append(uploadId);
  if (auto r = take(uploadId)) emit finished(r, Error(Error::Cancelled, QStringLiteral("cancelled")));
}

void RecordingUploader::aborttag(int tag) {
  abortedTags.append(tag);
  // Goes by index and reads the size afresh, as a slot on finished may call start() and grow the
  // vector.
  for (size_t i = 0; i < m_records.size(); ++i)
    if (m_records[i].open && m_records[i].tag == tag) abort(int(i) + 1);
}

void RecordingUploader::finishAll(const Error& error) {
  // All are closed before the first signal, so a request that a slot starts in reply stays open.
  QList<std::shared_ptr<ScanUpload::Request>> pending;
  for (size_t i = 0; i < m_records.size(); ++i)
    if (m_records[i].open) pending.append(take(int(i) + 1));
  for (const auto& r : pending) {
    QFile f(r->data->localPath);
    // When the file cannot be read, the checksum stays as the request brought it.
    if (f.open(QIODevice::ReadOnly))
      r->data->checksum = QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex());
    emit finished(r, error);
  }
}

QList<std::shared_ptr<ScanUpload::Request>> RecordingUploader::started() const {
  QList<std::shared_ptr<ScanUpload::Request>> out;
  for (size_t i = m_shownFrom; i < m_records.size(); ++i) out.append(rebuild(int(i) + 1));
  return out;
}

QMap<int, std::shared_ptr<ScanUpload::Request>> RecordingUploader::open() const {
  QMap<int, std::shared_ptr<ScanUpload::Request>> out;
  for (size_t i = 0; i < m_records.size(); ++i)
    if (m_records[i].open) out.insert(int(i) + 1, rebuild(int(i) + 1));
  return out;
}

void RecordingUploader::clear() {
  for (size_t i = m_shownFrom; i < m_records.size(); ++i)
    if (!m_records[i].open) m_records[i].body = QByteArray();
  m_shownFrom = m_records.size();
}

QStringList RecordingUploader::startedPaths() const {
  QStringList out;
  for (const auto& r : started()) out.append(r->data->localPath);
  out.sort();
  return out;
}

QStringList RecordingUploader::openPaths() const {
  QStringList out;
  for (const auto& r : open()) out.append(r->data->localPath);
  out.sort();
  return out;
}
