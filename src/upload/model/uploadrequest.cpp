#include "upload/model/uploadrequest.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QTimeZone>
#include <QtDebug>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>

#include "common/filesystem.h"
#include "platform/filestatus.h"

namespace mupl {

namespace {

std::atomic<upload_id_t> NEXTID{0};

QString chopSlashes(QString s) {
  while (s.endsWith(QLatin1Char('/'))) s.chop(1);
  return s;
}

QString nfc(const QString& s) { return s.normalized(QString::NormalizationForm_C); }

qint64 readNumber(const QJsonObject& o, const char* key) { return qint64(o.value(QLatin1String(key)).toDouble()); }

}  // namespace

upload_id_t next_id() { return ++NEXTID; }

std::shared_ptr<root> root::create(QString local, QString remote) {
  std::shared_ptr<root> r(new root());
  r->local = chopSlashes(std::move(local));
  r->remote = chopSlashes(std::move(remote));
  return r;
}

std::optional<QString> root::uri(const QString& path) const {
  const QString p = nfc(path);
  const QString l = nfc(local);
  if (!p.startsWith(l)) return std::nullopt;
  return remote + p.mid(l.size());
}

QString root::toString() const { return QStringLiteral("local: [%1] remote: [%2]").arg(local, remote); }

std::shared_ptr<uploaddata> uploaddata::create(const std::shared_ptr<root>& r, const QString& path) {
  QString chosen = nfc(path);
  if (!QFileInfo::exists(chosen)) chosen = path.normalized(QString::NormalizationForm_D);
  return create(r, QFileInfo(chosen));
}

namespace {
// The service reads the time as an unsigned 32-bit count; out of that range means unknown.
qint64 serviceSeconds(qint64 s) { return (s < 0 || s > qint64(0xfffffffeLL)) ? 0 : s; }
}  // namespace

qint64 uploaddata::fileTime(const QString& path, qint64 seconds) {
  // A file dated before 1970 is sent, compared and recorded as 1, however it reached us: as
  // the signed time the file system keeps or as that time taken for an unsigned one.
  if (seconds < 0) return 1;
  return FileSystem::normalizeModifiedDate(path, seconds);
}

void uploaddata::normalizeTimes() { mod = fileTime(localpath, mod); }

qint64 uploaddata::creationTime(const QFileInfo& info) {
  QDateTime born = info.birthTime();
  if (!born.isValid()) born = info.lastModified();
  if (!born.isValid()) return 0;
  return serviceSeconds(born.toSecsSinceEpoch());
}

std::shared_ptr<uploaddata> uploaddata::create(const std::shared_ptr<root>& r, const QFileInfo& info) {
  return create(r, info.absoluteFilePath(), info.size(), info.lastModified().toSecsSinceEpoch(), creationTime(info));
}

std::shared_ptr<uploaddata> uploaddata::create(const std::shared_ptr<root>& r, const QString& absolutePath, qint64 size,
                                               qint64 modifiedSeconds, qint64 createdSeconds) {
  auto d = std::make_shared<uploaddata>();
  d->localpath = absolutePath;
  if (r) {
    if (auto remote = r->uri(nfc(d->localpath))) d->remotepath = *remote;
  }
  d->cre = serviceSeconds(createdSeconds);
  d->mod = fileTime(d->localpath, modifiedSeconds);
  d->size = size;
  return d;
}

std::shared_ptr<uploaddata> uploaddata::attach(QMap<QString, QVariant> extra) {
  extraData = std::move(extra);
  return shared_from_this();
}

QJsonObject uploaddata::serialize() const {
  QJsonObject o;
  o.insert(QStringLiteral("localpath"), localpath);
  o.insert(QStringLiteral("remotepath"), remotepath);
  o.insert(QStringLiteral("checksum"), checksum);
  o.insert(QStringLiteral("size"), double(size));
  o.insert(QStringLiteral("mod"), double(mod));
  o.insert(QStringLiteral("cre"), double(cre));
  o.insert(QStringLiteral("timeout"), timeout);
  o.insert(QStringLiteral("tag"), tag);
  o.insert(QStringLiteral("extraData"), QJsonObject::fromVariantMap(extraData));
  return o;
}

std::shared_ptr<uploaddata> uploaddata::deserialize(const QJsonObject& o) {
  auto d = std::make_shared<uploaddata>();
  d->localpath = o.value(QLatin1String("localpath")).toString();
  d->remotepath = o.value(QLatin1String("remotepath")).toString();
  d->checksum = o.value(QLatin1String("checksum")).toString();
  d->size = readNumber(o, "size");
  d->mod = readNumber(o, "mod");
  d->cre = readNumber(o, "cre");
  d->timeout = o.value(QLatin1String("timeout")).toInt();
  d->tag = o.value(QLatin1String("tag")).toInt();
  d->extraData = o.value(QLatin1String("extraData")).toObject().toVariantMap();
  return d;
}

namespace {

// The zone rules are read again at most once a second. Without TZ in the environment the C
// library looks at /etc/localtime again at every reading, and a burst of small uploads renders
// two times for each file; a zone given in TZ is cheap to check and is checked every time.
void refreshZone() {
  if (qEnvironmentVariableIsSet("TZ")) {
    tzset();
    return;
  }
  static std::atomic<qint64> last{std::numeric_limits<qint64>::min()};
  const qint64 now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::steady_clock::now().time_since_epoch())
                         .count();
  qint64 seen = last.load(std::memory_order_relaxed);
  if (seen != std::numeric_limits<qint64>::min() && now - seen < 1000) return;
  if (last.compare_exchange_strong(seen, now, std::memory_order_relaxed)) tzset();
}

// Size and modification time from the file system, without a local time in between.
bool currentFacts(const QString& path, qint64* size, qint64* modified) {
  Platform::FileStatus st;
  if (path.isEmpty() || Platform::statPath(path, &st) != 0) return false;
  *size = st.size;
  *modified = st.modifiedSeconds;
  return true;
}

}  // namespace

QString to_time(qint64 seconds) {
  // Never the wrap of a negative time into 2106: before 1970 is the service's 1.
  const time_t instant = time_t(seconds < 0 ? 1 : qMin<qint64>(seconds, 0xffffffffLL));
  refreshZone();
  struct tm local {};
  if (localtime_r(&instant, &local)) {
    // The offset of the instant itself, so that the text names that instant (a winter time
    // rendered in summer keeps its winter offset).
    const long offset = local.tm_gmtoff;
    const long a = offset < 0 ? -offset : offset;
    char text[64];
    const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld", local.tm_year + 1900,
                                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                                offset < 0 ? '-' : '+', a / 3600, (a % 3600) / 60);
    if (n > 0 && n < int(sizeof text)) return QString::fromLatin1(text, n);
  }
  const QDateTime t = QDateTime::fromSecsSinceEpoch(qint64(instant), Qt::LocalTime);
  const int offset = t.offsetFromUtc();
  const int a = offset < 0 ? -offset : offset;
  return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + (offset < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
         QStringLiteral("%1:%2").arg(a / 3600, 2, 10, QLatin1Char('0')).arg((a % 3600) / 60, 2, 10, QLatin1Char('0'));
}

QByteArray uploaddata::alloc_data() const {
  QJsonObject o;
  o.insert(QStringLiteral("path"), remotepath);
  o.insert(QStringLiteral("bytes"), double(size));
  o.insert(QStringLiteral("md5"), checksum);
  o.insert(QStringLiteral("created"), to_time(cre));
  o.insert(QStringLiteral("modified"), to_time(mod));
  return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

bool uploaddata::verify_unchanged(qint64 nowSize, qint64 nowModifiedSeconds) const {
  const qint64 normalized = fileTime(localpath, nowModifiedSeconds);
  if (normalized != mod) {
    qWarning("File modifed date changed for [%u != %lld (%lld)] => %s", unsigned(nowModifiedSeconds),
             qlonglong(normalized), qlonglong(mod), qPrintable(localpath));
    return false;
  }
  if (nowSize != size) {
    qWarning("file size changed for [%lld != %lld] => %s", qlonglong(nowSize), qlonglong(size), qPrintable(localpath));
    return false;
  }
  return true;
}

bool uploaddata::verify_unchanged() const {
  qint64 nowSize = 0;
  qint64 nowModified = 0;
  if (currentFacts(localpath, &nowSize, &nowModified)) return verify_unchanged(nowSize, nowModified);
  const QFileInfo info(localpath);
  return verify_unchanged(info.size(), info.lastModified().toSecsSinceEpoch());
}

uploadrequest::uploadrequest(std::shared_ptr<uploaddata> d) : data(std::move(d)), id(next_id()) {
  if (!data) data = std::make_shared<uploaddata>();
}

uploadrequest::uploadrequest() : data(std::make_shared<uploaddata>()) {}

namespace {

// A text that JSON writes as it is, between quotes: no escapes, no surrogates.
bool plainText(const QString& s) {
  for (const QChar c : s) {
    const ushort u = c.unicode();
    if (u < 0x20 || u == '"' || u == '\\' || u == 0x7f || c.isSurrogate()) return false;
  }
  return true;
}

// A number JSON writes as the integer it is.
bool plainNumber(qint64 v) {
  constexpr qint64 kExact = qint64(1) << 53;
  return v > -kExact && v < kExact;
}

}  // namespace

QByteArray uploadrequest::serialize() const {
  // Every queued upload is written in this form, twice on its way: the common request is
  // written here as the JSON document would write it (same keys, order, indentation and
  // numbers), which costs a fraction of building the document. Anything unusual goes through
  // the document.
  const uploaddata& d = *data;
  if (d.extraData.isEmpty() && plainText(d.localpath) && plainText(d.remotepath) && plainText(d.checksum) &&
      plainNumber(d.size) && plainNumber(d.mod) && plainNumber(d.cre)) {
    QByteArray out;
    out.reserve(300 + 2 * (d.localpath.size() + d.remotepath.size()));
    out += "{\n    \"attempts\": ";
    out += QByteArray::number(attempts);
    out += ",\n    \"data\": {\n        \"checksum\": \"";
    out += d.checksum.toUtf8();
    out += "\",\n        \"cre\": ";
    out += QByteArray::number(d.cre);
    out += ",\n        \"extraData\": {\n        },\n        \"localpath\": \"";
    out += d.localpath.toUtf8();
    out += "\",\n        \"mod\": ";
    out += QByteArray::number(d.mod);
    out += ",\n        \"remotepath\": \"";
    out += d.remotepath.toUtf8();
    out += "\",\n        \"size\": ";
    out += QByteArray::number(d.size);
    out += ",\n        \"tag\": ";
    out += QByteArray::number(d.tag);
    out += ",\n        \"timeout\": ";
    out += QByteArray::number(d.timeout);
    out += "\n    },\n    \"id\": ";
    out += QByteArray::number(id);
    out += "\n}\n";
    return out;
  }
  QJsonObject o;
  o.insert(QStringLiteral("id"), id);
  o.insert(QStringLiteral("attempts"), attempts);
  o.insert(QStringLiteral("data"), data->serialize());
  return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

std::shared_ptr<uploadrequest> uploadrequest::fromJSON(const QByteArray& json) {
  auto r = std::make_shared<uploadrequest>();
  const QJsonObject o = QJsonDocument::fromJson(json).object();
  r->id = upload_id_t(o.value(QLatin1String("id")).toDouble());
  r->attempts = o.value(QLatin1String("attempts")).toInt();
  r->data = uploaddata::deserialize(o.value(QLatin1String("data")).toObject());
  return r;
}

void uploadrequest::update(const QFileInfo& info) {
  data->size = info.size();
  data->mod = uploaddata::fileTime(data->localpath, info.lastModified().toSecsSinceEpoch());
  data->cre = uploaddata::creationTime(info);
}

QString uploadrequest::toString() const {
  const QByteArray b = serialize();
  return QString::fromLatin1(b.constData(), int(qstrnlen(b.constData(), uint(b.size()))));
}

}  // namespace mupl
