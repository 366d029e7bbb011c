#include "protocol/core/networkrequest.h"

#include <QDebug>
#include <QIODevice>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QSslCertificate>
#include <QSet>
#include <QThreadStorage>
#include <QTimer>
#include <QTimerEvent>
#include <QUrlQuery>
#include <QXmlStreamReader>
#include <random>

#include "auth/secretmask.h"
#include "common/mlogger.h"
#include "common/mnetworkaccessmanager.h"
#include "common/mnetworkreply.h"
#include "common/util.h"
#include "protocol/core/mftp.h"
#include "protocol/transfer/downloadratecontroller.h"

namespace Mftp {

namespace {

// What a download takes off its reply at a time: the block its file is written in, so that a
// fast answer reaches the disk from the piece it was read into, without being gathered first.
constexpr qint64 kReadPiece = 256 * 1024;

// The next at most `max` bytes of a download's reply, read into one of the buffers this thread's
// downloads use again once nothing else holds them (the writer and the hash are done with their
// bytes). A fresh buffer per piece has the allocator hand its pages back every few pieces and
// fault them in anew, which costs more than the copy itself.
QByteArray readPiece(QNetworkReply* reply, qint64 max) {
  constexpr int kBuffers = 16;
  thread_local QList<QByteArray> buffers;
  int slot = -1;
  for (int i = 0; i < buffers.size() && slot < 0; ++i) {
    if (buffers.at(i).isDetached()) slot = i;
  }
  if (slot < 0) {
    // Every buffer is still taken (a hash that lags): this piece gets one of its own.
    if (buffers.size() >= kBuffers) return reply->read(max);
    buffers.append(QByteArray());
    slot = buffers.size() - 1;
  }
  QByteArray& buffer = buffers[slot];
  // A shorter size keeps the allocation, so a buffer grows once to the largest piece.
  buffer.resize(int(max));
  const qint64 n = reply->read(buffer.data(), max);
  if (n <= 0) return QByteArray();
  buffer.resize(int(n));
  return buffer;
}

const MLogger::Logger& log() {
  static const MLogger::Logger* l = new MLogger::Logger(MLogger::logger(QStringLiteral("MFTPR")));
  return *l;
}

std::atomic<int> s_tokenWaitMs{120000};

}  // namespace

// The activity watch of every request of a thread that has a timeout: one timer a second for
// all of them, so that a request costs no timer of its own to make, start and tear down.
class ActivityTicker : public QObject {
 public:
  static ActivityTicker* ofThisThread() {
    static QThreadStorage<ActivityTicker*> tickers;
    if (!tickers.hasLocalData()) tickers.setLocalData(new ActivityTicker);
    return tickers.localData();
  }

  void watch(NetworkRequest* request) {
    m_watched.insert(request);
    if (m_timerId == 0) m_timerId = startTimer(1000);
  }
  void forget(NetworkRequest* request) { m_watched.remove(request); }

 protected:
  void timerEvent(QTimerEvent* event) override {
    if (event->timerId() != m_timerId) return;
    if (m_watched.isEmpty()) {
      killTimer(m_timerId);
      m_timerId = 0;
      return;
    }
    // A request may end, or let go of its watch, while another one is told.
    const QList<NetworkRequest*> now = m_watched.values();
    for (NetworkRequest* request : now) {
      if (m_watched.contains(request) && request->thread() == thread()) request->timeoutTick();
    }
  }

 private:
  QSet<NetworkRequest*> m_watched;
  int m_timerId = 0;
};

namespace {

// Query items that hold secrets, by the one rule of every request log: a URL with one of them
// never reaches the log.
bool holdsSecret(const QString& name) { return mauth::mask::isSecret(name); }

bool holdsSecret(const QUrl& url) {
  for (const auto& item : QUrlQuery(url).queryItems()) {
    if (holdsSecret(item.first)) return true;
  }
  return false;
}

// The order in which query items may select the host. The transfer hosts come first, as they
// are the most specific; item names outside this list follow in alphabetical order.
const QStringList& hostPrecedence() {
  static const QStringList order = {QStringLiteral("umode"), QStringLiteral("mode"), QStringLiteral("tasks"),
                                    QStringLiteral("api"), QStringLiteral("brand")};
  return order;
}

QStringList itemsInPrecedence(const QHash<QString, QString>& items) {
  QStringList rest = items.keys();
  std::sort(rest.begin(), rest.end());
  QStringList ordered;
  for (const QString& name : hostPrecedence()) {
    if (items.contains(name)) ordered << name;
  }
  for (const QString& name : rest) {
    if (!hostPrecedence().contains(name)) ordered << name;
  }
  return ordered;
}

QString escapeQueryValue(QString value) {
  Util::ReplaceSpecialCharacters(value, QLatin1Char('%'));
  Util::ReplaceSpecialCharacters(value, QLatin1Char('+'));
  Util::ReplaceSpecialCharacters(value, QLatin1Char('?'));
  return value;
}

bool hasDotSegment(const QString& path) {
  int start = 0;
  const int n = path.size();
  while (start <= n) {
    int end = path.indexOf(QLatin1Char('/'), start);
    if (end < 0) end = n;
    const int length = end - start;
    if ((length == 1 || length == 2) && path.at(start) == QLatin1Char('.') &&
        (length == 1 || path.at(start + 1) == QLatin1Char('.')))
      return true;
    start = end + 1;
  }
  return false;
}

bool unreserved(const QString& text) {
  if (text.isEmpty()) return false;
  for (const QChar c : text) {
    const ushort u = c.unicode();
    if (!((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '.' ||
          u == '_' || u == '~'))
      return false;
  }
  return true;
}

// "?name=value&..." in the given order appended to `out`, when no name or value needs any
// escaping; false (with some of it appended) otherwise.
bool appendPlainQuery(const QStringList& order, const QHash<QString, QString>& items, QByteArray* out) {
  char separator = '?';
  for (const QString& name : order) {
    const auto value = items.constFind(name);
    if (!unreserved(name) || value == items.constEnd() || !unreserved(*value)) return false;
    *out += separator;
    *out += name.toLatin1();
    *out += '=';
    *out += value->toLatin1();
    separator = '&';
  }
  return true;
}

// A path as the service reads it: what is not an unreserved character, '/' or ':' goes as
// %XX, as QByteArray::toPercentEncoding("/:", "%+?") writes it.
void appendPercentEncodedPath(const QByteArray& path, QByteArray* out) {
  static const char hex[] = "0123456789ABCDEF";
  const int start = out->size();
  out->resize(start + 3 * path.size());
  char* to = out->data() + start;
  for (const char byte : path) {
    const auto c = static_cast<unsigned char>(byte);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~' || c == '/' || c == ':') {
      *to++ = char(c);
    } else {
      *to++ = '%';
      *to++ = hex[c >> 4];
      *to++ = hex[c & 0xf];
    }
  }
  out->resize(int(to - out->data()));
}

quint32 randomSeed() {
  static QMutex lock;
  static std::random_device* device = []() -> std::random_device* {
    try {
      return new std::random_device("/dev/urandom");
    } catch (...) {
      return nullptr;  // the system generator below stands in
    }
  }();
  QMutexLocker l(&lock);
  if (device) return quint32((*device)());
  return QRandomGenerator::system()->generate();
}

// A request id only tells requests apart in the service's logs: one generator per thread,
// seeded once, serves them all (seeding one for every request cost more than the rest of it).
QString newXid() {
  thread_local std::mt19937_64 generator(randomSeed());
  std::uniform_int_distribution<qint64> digits(100000000000LL, 999999999999LL);
  return QString::number(digits(generator));
}

QString untilZero(const QByteArray& bytes) {
  const int zero = bytes.indexOf('\0');
  return QString::fromUtf8(zero >= 0 ? bytes.left(zero) : bytes);
}

// The network layer's error text names the request's whole URL ("Error transferring <url> -
// server replied: ..."). That text goes into the task's error, which callers show and log, so
// it carries the URL as the log may show it and never the value of a secret query item.
QString replyErrorText(const QNetworkReply* reply) {
  QString text = reply->errorString();
  const QUrl url = reply->url();
  const QString safe = NetworkRequest::sanitizedUrl(url);
  for (const QString& form : {url.toString(), url.toString(QUrl::FullyEncoded)}) {
    if (!form.isEmpty() && form != safe) text.replace(form, safe);
  }
  for (const auto& item : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
    if (item.second.isEmpty() || !holdsSecret(item.first)) continue;
    text.replace(item.second, QStringLiteral("***"));
    text.replace(QString::fromLatin1(QUrl::toPercentEncoding(item.second)), QStringLiteral("***"));
  }
  return text;
}

bool notCarriedOut(QNetworkReply::NetworkError e, int status) {
  if (status == 503 || status == 429) return true;
  switch (e) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
      return status == 0;
    default:
      return false;
  }
}

}  // namespace

std::atomic<int> NetworkRequest::ids_{1};

bool log_request(const QNetworkRequest& request) {
  const QUrlQuery query(request.url());
  bool listed = false;
  for (const auto& item : query.queryItems()) {
    if (item.first == QLatin1String("APIKEY") || item.first == QLatin1String("authToken")) return false;
    if (item.first == QLatin1String("dl") || item.first == QLatin1String("dlDir") ||
        item.first == QLatin1String("mode")) {
      listed = true;
    }
  }
  return listed;
}

NetworkRequest::NetworkRequest(ServerPath path, MNetworkAccessManager* manager, QObject* parent,
                               RequestType type, DownloadRateController* controller)
    : QObject(parent),
      m_tokens(TokenHandle::create()),
      m_type(type),
      m_id(ids_.fetch_add(1)),
      m_controller(controller),
      m_manager(manager),
      m_root(std::move(path)) {}

NetworkRequest::~NetworkRequest() {
  releaseReply();
  stopWatch();
}

void NetworkRequest::stopWatch() {
  if (m_ticker) m_ticker->forget(this);
  m_ticker = nullptr;
}

void NetworkRequest::releaseReply() {
  QNetworkReply* reply = m_reply;
  if (!reply) return;
  m_reply = nullptr;
  reply->disconnect(this);
  // A reply that is let go of later still works on in the meantime: it keeps reading the
  // upload source, which its owner frees next. So it is stopped and freed now, unless this
  // runs inside one of the reply's own signals, where freeing it would pull the ground from
  // under the network code that emits.
  reply->abort();
  if (m_inReplySignal > 0) {
    reply->deleteLater();
  } else {
    delete reply;
  }
}

QHash<QString, QString> NetworkRequest::debug_data() { return {}; }
QString NetworkRequest::localFilePath() const { return QString(); }
void NetworkRequest::processError() {}
void NetworkRequest::addData(QByteArray) {}
void NetworkRequest::poke() {}

qint64 NetworkRequest::answerLimit() const {
  // Listings read whole and task lists are the longest answers the service sends in one piece.
  return m_type == Listing ? ReplyLimit::TaskList : ReplyLimit::Answer;
}

void NetworkRequest::failReply(const Error& error) {
  if (m_replyFailure.type() == Error::NoError) m_replyFailure = error;
  log().warn(QStringLiteral("Ending %1: %2").arg(toString(), error.errorString()));
  if (m_reply && m_reply->isRunning()) m_reply->abort();
}

void NetworkRequest::setTokenWaitLimit(int milliseconds) { s_tokenWaitMs = milliseconds; }
int NetworkRequest::tokenWaitLimit() { return s_tokenWaitMs; }

QUrl NetworkRequest::createUrl(QString path, QHash<QString, QString> items, bool prefix, PathForm form) {
  const QStringList order = itemsInPrecedence(items);
  if (path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://"))) {
    QUrl url(path, QUrl::TolerantMode);
    if (items.isEmpty()) {
      url.setQuery(QString());
    } else {
      QUrlQuery query;
      for (const QString& name : order) query.addQueryItem(name, items.value(name));
      url.setQuery(query);
    }
    return url;
  }
  path = path.normalized(QString::NormalizationForm_C);
  const UrlTable table = base_urls();
  QString base = table.value(QStringLiteral("default")).value(QStringLiteral("default"));
  for (const QString& name : order) {
    const auto outer = table.constFind(name);
    if (outer == table.constEnd()) continue;
    const QString value = items.value(name);
    if (outer->contains(value)) {
      base = outer->value(value);
      break;
    }
    if (outer->contains(name)) {
      base = outer->value(name);
      break;
    }
    if (outer->contains(QStringLiteral("default"))) {
      base = outer->value(QStringLiteral("default"));
      break;
    }
  }
  const QByteArray utf8 = path.toUtf8();
  QByteArray text;
  text.reserve(base.size() + 4 + (form == PathForm::Encoded ? utf8.size() : 3 * utf8.size()) + 48);
  text += base.toLatin1();
  if (prefix) text += "/mfs";
  if (form == PathForm::Encoded) {
    text += utf8;
  } else {
    appendPercentEncodedPath(utf8, &text);
  }
  // Items of plain letters and digits (as every transfer's are) read the same in the query text
  // as through the query builder, so the address is parsed once with them.
  bool plainItems = false;
  if (!items.isEmpty() && !text.contains('?') && !text.contains('#')) {
    const int bare = text.size();
    plainItems = appendPlainQuery(order, items, &text);
    if (!plainItems) text.truncate(bare);
  }
  QUrl url = QUrl::fromEncoded(text, QUrl::TolerantMode);
  // A "." or ".." segment would make the service resolve a different item (the URL library
  // decodes "%2E" to "."): such a path is not sent at all.
  if (hasDotSegment(url.path(QUrl::FullyDecoded))) return QUrl();
  if (!items.isEmpty() && !plainItems) {
    QUrlQuery query;
    for (const QString& name : order) query.addQueryItem(name, escapeQueryValue(items.value(name)));
    url.setQuery(query);
  }
  return url;
}

QNetworkRequest NetworkRequest::createRequest(QString path, QHash<QString, QString> items, bool prefix,
                                              PathForm form) {
  return createRequest(createUrl(std::move(path), std::move(items), prefix, form));
}

QNetworkRequest NetworkRequest::createRequest(QString path, bool prefix, PathForm form) {
  return createRequest(createUrl(std::move(path), {}, prefix, form));
}

QNetworkRequest NetworkRequest::createRequest(QUrl url) { return createRequest(std::move(url), m_root.device, &m_xid); }

QNetworkRequest NetworkRequest::createRequest(QUrl url, const QString& device, QString* xid) {
  const QByteArray name =
      (device.isEmpty() || device == QLatin1String("Molvo")) ? get_default_device() : device.toUtf8();
  const QByteArray agent = get_user_agent_bytes();
  // The headers that stay the same from request to request are set once, in a request this
  // thread copies for each new one, until the agent or the device name changes.
  struct Common {
    QByteArray agent;
    QByteArray name;
    QNetworkRequest request;
    bool made = false;
  };
  thread_local Common common;
  if (!common.made || common.agent != agent || common.name != name) {
    QNetworkRequest request;
    MNetworkAccessManager::preferOwnTransport(request);
    request.setRawHeader(QByteArrayLiteral("User-Agent"), agent);
    request.setRawHeader(QByteArrayLiteral("x-mftp-version"), QByteArrayLiteral("2.4"));
    request.setRawHeader(QByteArrayLiteral("X-Mfs-DeviceName-Base64"), name.toBase64());
    common.agent = agent;
    common.name = name;
    common.request = request;
    common.made = true;
  }
  QNetworkRequest request = common.request;
  request.setUrl(url);
  *xid = newXid();
  request.setRawHeader(QByteArrayLiteral("X-ID"), xid->toLatin1());
  return request;
}

QString NetworkRequest::sanitizedUrl(const QUrl& url) {
  if (holdsSecret(url)) return url.toString(QUrl::RemoveQuery);
  return url.toString();
}

QHash<QString, QString> NetworkRequest::responseHeaders() const {
  if (!m_responseHeaders) {
    QHash<QString, QString> table;
    for (const auto& pair : m_rawResponseHeaders)
      table.insert(untilZero(pair.first).toLower(), untilZero(pair.second).toLower());
    m_responseHeaders = std::move(table);
  }
  return *m_responseHeaders;
}

Error NetworkRequest::setError(Error e) {
  m_error = std::move(e);
  return m_error;
}

Error NetworkRequest::setError(Error::ErrorType type) { return setError(Error(type, QString())); }

Error NetworkRequest::setError(MfsError e, const QString& url) {
  return setError(
      Error(Error::MfsError,
            QStringLiteral("[%1 : %2]%3 : %4  %5").arg(e.code).arg(e.hostname, e.reason, e.message, url)));
}

// ---- sending

Error NetworkRequest::refuseAddress() {
  // createUrl gave no address (a path it will not send): nothing goes out.
  return setError(Error(Error::InvalidRequest, QStringLiteral("No valid address for %1").arg(toString())));
}

Error NetworkRequest::Get(QNetworkRequest request) {
  if (request.url().isEmpty()) return refuseAddress();
  m_request = std::move(request);
  withToken(SendKind::Get, {}, nullptr, {});
  return Error();
}

Error NetworkRequest::Post(QNetworkRequest request, QByteArray body) {
  return Post(std::move(request), QStringLiteral("application/x-www-form-urlencoded"), std::move(body));
}

Error NetworkRequest::Post(QNetworkRequest request, QString contentType, QByteArray body) {
  if (request.url().isEmpty()) return refuseAddress();
  m_request = std::move(request);
  m_request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
  withToken(SendKind::PostBody, std::move(body), nullptr, {});
  return Error();
}

Error NetworkRequest::PostFile(QNetworkRequest request, QIODevice* device, std::function<void(Error)> sent) {
  if (request.url().isEmpty()) return refuseAddress();
  m_request = std::move(request);
  m_request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
  withToken(SendKind::PostDevice, {}, device, std::move(sent));
  return Error();
}

void NetworkRequest::withToken(SendKind kind, QByteArray body, QIODevice* device,
                               std::function<void(Error)> sent) {
  m_isPost = kind != SendKind::Get;
  m_waitingForToken = true;
  const int round = ++m_tokenRound;
  QPointer<NetworkRequest> self(this);
  QPointer<QIODevice> dev(device);
  // The token service answers on this thread; an answer for an earlier round, or one that
  // comes after the wait limit, an abort or the task's end, is dropped.
  const bool queued = m_tokens->get([self, round, kind, body, dev, sent](const TokenAnswer& answer) {
    if (!self || round != self->m_tokenRound || !self->m_waitingForToken) return;
    self->tokenArrived(answer, kind, body, dev, sent);
  });
  if (queued) {
    // The answer comes on this thread's next turn: there is nothing to wait for.
    if (m_tokenTimer) m_tokenTimer->stop();
    return;
  }
  if (!m_tokenTimer) {
    m_tokenTimer = new QTimer(this);
    m_tokenTimer->setSingleShot(true);
    connect(m_tokenTimer, &QTimer::timeout, this, [this] {
      if (!m_waitingForToken) return;
      m_waitingForToken = false;
      log().warn(QStringLiteral("No token in time for %1").arg(toString()));
      setError(Error(Error::Timeout, QStringLiteral("No access token in time")));
      finish();
    });
  }
  m_tokenTimer->start(s_tokenWaitMs);
}

void NetworkRequest::tokenArrived(const TokenAnswer& answer, SendKind kind, QByteArray body,
                                  QPointer<QIODevice> device, std::function<void(Error)> sent) {
  m_waitingForToken = false;
  if (m_tokenTimer) m_tokenTimer->stop();
  if (!answer.success) {
    if (kind != SendKind::PostDevice)
      log().trace(QStringLiteral("Error getting token : %1").arg(answer.message));
    setError(Error(answer.message));
    finish();
    return;
  }
  if (answer.writeHeader) answer.writeHeader(&m_request);
  if (kind == SendKind::PostDevice && !device) {
    const Error e = setError(Error(Error::NotOpen, QStringLiteral("The upload source is gone")));
    if (sent) sent(e);
    finish();
    return;
  }
  QNetworkReply* reply = startReply(kind, body, device.data());
  if (log().isDebugEnabled() && log_request(m_request)) {
    log().debug(QStringLiteral("%1 [%2] %3")
                    .arg(kind == SendKind::Get ? QStringLiteral("GET ") : QStringLiteral("POST"))
                    .arg(m_id)
                    .arg(sanitizedUrl(reply->url())));
  }
  const Error e = Send(reply);
  if (kind == SendKind::PostDevice && sent) sent(e);
  if (e.type() != Error::NoError) {
    setError(e);
    finish();
  }
}

QNetworkReply* NetworkRequest::startReply(SendKind kind, const QByteArray& body, QIODevice* device) {
  m_isPost = kind != SendKind::Get;
  QNetworkReply* reply = nullptr;
  switch (kind) {
    case SendKind::Get:
      reply = m_manager->get(m_request);
      if (m_type == Download && m_controller && m_controller->rate() != 0)
        reply->setReadBufferSize(4096);
      else if (readBuffer() > 0)
        reply->setReadBufferSize(readBuffer());
      break;
    case SendKind::PostBody:
      reply = m_manager->post(m_request, body);
      break;
    case SendKind::PostDevice:
      reply = m_manager->post(m_request, device);
      break;
  }
  return reply;
}

Error NetworkRequest::GetUnauthenticated(QNetworkRequest request) {
  if (request.url().isEmpty()) return refuseAddress();
  m_request = request;
  QNetworkReply* reply = startReply(SendKind::Get, {}, nullptr);
  if (log_request(request)) {
    log().debug(QStringLiteral("GET  [%1] %2").arg(m_id).arg(sanitizedUrl(reply->url())));
  }
  return Send(reply);
}

Error NetworkRequest::Send(QNetworkReply* reply) {
  if (!reply || !reply->isRunning()) {
    if (reply) reply->deleteLater();
    return setError(Error(QStringLiteral("Unable to start http request")));
  }
  if (m_reply) {
    return setError(Error(
        QStringLiteral("Double Send(QNetworkReply*) detected for %1").arg(sanitizedUrl(m_reply->url()))));
  }
  connect(
      reply, &QNetworkReply::encrypted, this, [this] { m_tlsTime = Util::getmolvotimeofdayms(); },
      Qt::DirectConnection);
  m_activity.start();
  m_reply = reply;
  connect(reply, &QNetworkReply::finished, this, &NetworkRequest::networkFinished);
  // A GET has nothing to send after its head.
  if (m_isPost) connect(reply, &QNetworkReply::uploadProgress, this, &NetworkRequest::progress_update);
  connect(reply, &QNetworkReply::downloadProgress, this, &NetworkRequest::progress_update);
  connect(reply, &QNetworkReply::sslErrors, this, &NetworkRequest::sslerror);
  if (m_type != Download) {
    if (m_type == Listing && readsInPieces()) {
      m_pieceErrorBody.clear();
      connect(reply, &QNetworkReply::readyRead, this, &NetworkRequest::pieceArrived);
    } else {
      limitReply(reply, answerLimit());
    }
  }
  if (m_type == Download) {
    connect(reply, &QNetworkReply::readyRead, this, &NetworkRequest::readyRead);
    if (m_controller) {
      connect(m_controller, &DownloadRateController::starvedDownloadsGogo, this, &NetworkRequest::readyRead,
              Qt::UniqueConnection);
      connect(m_controller, &DownloadRateController::otherDownloadsGogo, this, &NetworkRequest::readyRead,
              Qt::UniqueConnection);
    }
  }
  m_requestClock.start();
  return Error();
}

// ---- the reply

void NetworkRequest::readyRead() {
  if (!m_reply || holdsBack()) return;
  const InReplySignal inSignal(this);
  qint64 bytes = m_reply->bytesAvailable();
  if (m_controller) bytes = m_controller->reserveBytes(bytes, m_id);
  if (bytes < 1) {
    if (m_controller) m_controller->addStarved(m_id);
    return;
  }
  // Taken in pieces that stay in the processor's cache while they are written and hashed: one
  // read of all that waited (megabytes when the disk lags) would copy it through memory three
  // times and allocate fresh pages for every read.
  while (bytes > 0 && m_reply) {
    const qint64 piece = qMin<qint64>(bytes, kReadPiece);
    const QByteArray data = readPiece(m_reply, piece);
    if (data.isEmpty()) break;
    bytes -= data.size();
    addData(data);
  }
}

void NetworkRequest::pieceArrived() {
  if (!m_reply) return;
  const InReplySignal inSignal(this);
  const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status >= 200 && status < 300) {
    parseData(m_reply->readAll());
    return;
  }
  // An error page is read whole for its error element, within the limit of an answer.
  m_pieceErrorBody += m_reply->readAll();
  if (m_pieceErrorBody.size() > answerLimit()) {
    m_pieceErrorBody.clear();
    failReply(Error(Error::InvalidRequest, QStringLiteral("The answer from %1 passed its limit of %2 bytes")
                                               .arg(m_reply->url().host())
                                               .arg(answerLimit())));
  }
}

void NetworkRequest::progress_update(qlonglong, qlonglong) { m_activity.start(); }

void NetworkRequest::stillActive() { m_activity.start(); }

qint64 NetworkRequest::elapsed_milliseconds() const {
  return m_requestClock.isValid() ? m_requestClock.elapsed() : 0;
}

qint64 NetworkRequest::bytesAvailiable() const { return m_reply ? m_reply->bytesAvailable() : 0; }

qint64 NetworkRequest::bytesWriteable(qint64 wanted) {
  if (m_controller) return m_controller->reserveBytes(wanted, m_id);
  return wanted;
}

void NetworkRequest::setDownloadRateController(DownloadRateController* controller) {
  m_controller = controller;
}

void NetworkRequest::setTimeout(int seconds) {
  if (seconds <= 0) return;
  m_timeout = seconds;
  if (!m_ticker) {
    m_ticker = ActivityTicker::ofThisThread();
    m_ticker->watch(this);
  }
}

void NetworkRequest::timeoutTick() {
  const qint64 elapsed = m_activity.isValid() ? m_activity.elapsed() : 0;
  if (elapsed / 1000 > m_timeout) {
    if (!m_reply) return;
    m_timedOut = true;
    stopWatch();
    log().warn(QStringLiteral("Timeout %1 ").arg(sanitizedUrl(m_reply->url())));
    abort();
    return;
  }
  if (elapsed >= 11000) poke();
}

void NetworkRequest::abort() {
  if (m_aborted) {
    qDebug() << "DUPLICATE ABORT WARNING AWARNING" << m_id;
    return;
  }
  m_aborted = true;
  log().trace(QStringLiteral("Aborted %1").arg(toString()));
  if (m_waitingForToken) {
    // Nothing has been sent yet: the request must not go out after all.
    m_waitingForToken = false;
    if (m_tokenTimer) m_tokenTimer->stop();
    setError(Error::Cancelled);
    finish();
    return;
  }
  if (m_reply && m_reply->isRunning()) m_reply->abort();
}

void NetworkRequest::sslerror(QList<QSslError> errors) {
  for (const QSslError& e : errors) {
    log().trace(QStringLiteral("Sslerror : %1").arg(e.errorString()));
    const QSslCertificate cert = e.certificate();
    qDebug() << "Organization" << cert.subjectInfo(QSslCertificate::Organization);
    qDebug() << "CommonName" << cert.subjectInfo(QSslCertificate::CommonName);
    qDebug() << "LocalityName" << cert.subjectInfo(QSslCertificate::LocalityName);
    qDebug() << "OrganizationalUnitName" << cert.subjectInfo(QSslCertificate::OrganizationalUnitName);
    qDebug() << "CountryName" << cert.subjectInfo(QSslCertificate::CountryName);
    qDebug() << "StateOrProvinceName" << cert.subjectInfo(QSslCertificate::StateOrProvinceName);
  }
}

void NetworkRequest::networkFinished() {
  auto* reply = qobject_cast<QNetworkReply*>(sender());
  if (!reply) return;
  if (m_replyHandled || reply != m_reply) {
    qDebug("Double emit of QNetworkReply::finished() detected : %s",
           sanitizedUrl(reply->url()).toUtf8().constData());
    return;
  }
  m_replyHandled = true;
  const InReplySignal inSignal(this);

  // Kept as the replies have them (an attempt's headers stand over an earlier one's); the table
  // of lower-case texts is made only for a caller that asks, which few do.
  m_rawResponseHeaders += reply->rawHeaderPairs();
  m_responseHeaders.reset();
  if (replyOverLimit(reply) && m_replyFailure.type() == Error::NoError)
    m_replyFailure = Error(Error::InvalidRequest, replyOverLimitText(reply));
  QByteArray body;
  if (m_replyFailure.type() == Error::NoError) {
    // (A download has taken its body in as it came: nothing is left to read.)
    body = m_pieceErrorBody + (reply->isOpen() && reply->bytesAvailable() > 0 ? reply->readAll() : QByteArray());
    m_pieceErrorBody.clear();
  }
  const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  const int status = statusAttr.isValid() ? statusAttr.toInt() : 0;
  m_httpStatus = status;
  m_notCarriedOut = notCarriedOut(reply->error(), status);
  // The address as a log may show it, made only where an error or a line needs it.
  QString safeUrl;
  const auto url = [&]() -> const QString& {
    if (safeUrl.isNull()) safeUrl = sanitizedUrl(reply->url());
    return safeUrl;
  };

  auto anyOther = [&] {
    QXmlStreamReader reader(body);
    m_mfsError = MfsError(reader);
    if (m_mfsError.code != 0) {
      setError(m_mfsError, url());
      if (log_request(reply->request())) {
        log().warn(QStringLiteral("Error [%1] %2 [%3] [%4]")
                       .arg(m_mfsError.code)
                       .arg(m_mfsError.message, m_mfsError.hostname, m_mfsError.xid));
      }
    } else {
      setError(Error(QStringLiteral("Http error %1 : %2").arg(status).arg(replyErrorText(reply))));
    }
    if (reply->error() != QNetworkReply::SslHandshakeFailedError) {
      if (Util::contains_emojii(reply->url().toString())) {
        setError(Error::EmojiiInUrl);
        log().warn(QStringLiteral("Illegal emojii in  : %1").arg(url()));
      } else if (Util::contains_illegal_ascii(localFilePath())) {
        setError(Error::InvalidAsciiInUrl);
        log().warn(QStringLiteral("Invalid ascii character in filepath %1").arg(localFilePath()));
      }
    }
  };

  auto lock = [&](bool write) {
    QXmlStreamReader reader(body);
    m_mfsError = MfsError(reader);
    const Error::ErrorType type = m_mfsError.lockType(write);
    if (type != Error::NoError) {
      setError(type);
    } else {
      // A lock of a kind this client does not know is still a lock, never a success.
      log().warn(QStringLiteral("No cause? %1").arg(m_mfsError.cause));
      log().warn(untilZero(body));
      setError(Error::Locked);
    }
  };

  if (m_replyFailure.type() != Error::NoError) {
    setError(m_replyFailure);
  } else if (m_timedOut) {
    setError(Error::Timeout);
  } else if (m_aborted || reply->error() == QNetworkReply::OperationCanceledError) {
    setError(Error::Cancelled);
  } else {
    switch (status) {
      case 0:
        if (reply->errorString().contains(QLatin1String("Network access is disabled")) ||
            reply->errorString().contains(QLatin1String("not found"))) {
          setError(Error::ConnectionError);
        } else {
          anyOther();
        }
        break;
      case 200:
      case 201:
      case 206:
        parseData(body);
        break;
      case 401:
        setError(Error::AuthenticationError);
        break;
      case 404:
        setError(Error::DoesNotExist);
        break;
      case 409:
        setError(Error(QStringLiteral("Constraint violation")));
        break;
      case 460:
      case 507:
        setError(Error::CapacityError);
        break;
      case 480:
        lock(true);
        break;
      case 481:
        lock(false);
        break;
      default:
        anyOther();
        break;
    }
  }

  if (log().isDebugEnabled() && log_request(reply->request())) {
    const QString ms = QString::number(m_requestClock.isValid() ? m_requestClock.elapsed() : 0);
    if (m_error.type() == Error::NoError) {
      log().debug(QString(QStringLiteral("GOT  [%1][%2] %3 in") + ms + QStringLiteral("ms [%4]"))
                      .arg(m_id)
                      .arg(status)
                      .arg(url(), m_xid));
    } else if (status == 404) {
      log().debug(QString(QStringLiteral("GOT  [%1][%2] %3 in (%4) ") + ms + QStringLiteral("ms [%5]"))
                      .arg(m_id)
                      .arg(status)
                      .arg(url(), m_error.errorString(), m_xid));
    } else {
      log().debug(QString(QStringLiteral("GOT  [%1][%2] %3 in") + ms + QStringLiteral("ms : ") +
                          replyErrorText(reply) + QStringLiteral(" ") + m_error.errorString() +
                          QStringLiteral(" [%4]"))
                      .arg(m_id)
                      .arg(status)
                      .arg(url(), m_xid));
    }
  }

  processError();
  if (m_controller) m_controller->endRateControllerForId(m_id);
  m_reply = nullptr;
  reply->disconnect(this);
  connect(reply, &QObject::destroyed, this, &NetworkRequest::endOfAttempt, Qt::DirectConnection);
  reply->deleteLater();
}

void NetworkRequest::endOfAttempt() {
  // This runs as the ended reply is freed, a turn of the event loop after its last signal, so
  // the end is told now: one more turn would only cost every request another message.
  const Error::ErrorType t = m_error.type();
  if (t == Error::NoError || t == Error::NoSpaceOnDevice || t == Error::Cancelled) {
    finish(FinishNow);
  } else if (m_aborted && !m_timedOut) {
    // The abort came after the reply had ended (while it was being released): the holder
    // wants the task over, not another attempt.
    setError(Error::Cancelled);
    finish(FinishNow);
  } else if (retry()) {
    doretry();
  } else {
    finish(FinishNow);
  }
}

bool NetworkRequest::retry() {
  if (m_replyFailure.type() != Error::NoError) return false;
  if (m_maxRetries <= 0 || m_retries >= m_maxRetries) return false;
  // A POST that may have reached the service is not repeated blindly: it could move, copy or
  // upload twice.
  if (m_isPost && !m_notCarriedOut) return false;
  return true;
}

void NetworkRequest::doretry() {
  m_error.clear();
  m_mfsError.clear();
  m_replyFailure.clear();
  m_pieceErrorBody.clear();
  ++m_retries;
  m_replyHandled = false;
  m_aborted = false;
  m_timedOut = false;
  log().trace(QStringLiteral("Retrying %1").arg(toString()));
}

void NetworkRequest::finish() { finish(FinishLater); }

void NetworkRequest::finish(FinishWhen when) {
  if (m_finished) {
    qDebug("Mftp::NetworkRequest::finish() double finish : %d", m_id);
    return;
  }
  m_finished = true;
  if (when == FinishNow) {
    emit finished(m_id);
    return;
  }
  // Queued as a call, not by name: a name is looked up (and normalised) on every call.
  QMetaObject::invokeMethod(
      this, [this, id = m_id] { emit finished(id); }, Qt::QueuedConnection);
}

}  // namespace Mftp
