#include "common/curlreply.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QIODevice>
#include <QSocketNotifier>
#include <QSslKey>
#include <QSslSocket>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

namespace {

QString operationCanceled() { return QCoreApplication::translate("QNetworkReply", "Operation canceled"); }
QString handshakeFailed() { return QCoreApplication::translate("QHttp", "SSL handshake failed"); }
QString connectionClosed() { return QCoreApplication::translate("QHttp", "Connection closed"); }

// The error Qt's HTTP stack gives an answer of this status (none below 400).
QNetworkReply::NetworkError statusError(long status) {
  switch (status) {
    case 400: return QNetworkReply::ProtocolInvalidOperationError;
    case 401: return QNetworkReply::AuthenticationRequiredError;
    case 403: return QNetworkReply::ContentAccessDenied;
    case 404: return QNetworkReply::ContentNotFoundError;
    case 405: return QNetworkReply::ContentOperationNotPermittedError;
    case 407: return QNetworkReply::ProxyAuthenticationRequiredError;
    case 409: return QNetworkReply::ContentConflictError;
    case 410: return QNetworkReply::ContentGoneError;
    case 418: return QNetworkReply::ProtocolInvalidOperationError;
    case 500: return QNetworkReply::InternalServerError;
    case 501: return QNetworkReply::OperationNotImplementedError;
    case 503: return QNetworkReply::ServiceUnavailableError;
    default:
      if (status > 500) return QNetworkReply::UnknownServerError;
      if (status >= 400) return QNetworkReply::UnknownContentError;
      return QNetworkReply::NoError;
  }
}

bool isRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 305 || status == 307 || status == 308;
}

// The TLS library's verdict on a certificate, as Qt names it.
QSslError::SslError qtError(int code) {
  switch (code) {
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT: return QSslError::UnableToGetIssuerCertificate;
    case X509_V_ERR_UNABLE_TO_DECRYPT_CERT_SIGNATURE: return QSslError::UnableToDecryptCertificateSignature;
    case X509_V_ERR_UNABLE_TO_DECODE_ISSUER_PUBLIC_KEY: return QSslError::UnableToDecodeIssuerPublicKey;
    case X509_V_ERR_CERT_SIGNATURE_FAILURE: return QSslError::CertificateSignatureFailed;
    case X509_V_ERR_CERT_NOT_YET_VALID: return QSslError::CertificateNotYetValid;
    case X509_V_ERR_CERT_HAS_EXPIRED: return QSslError::CertificateExpired;
    case X509_V_ERR_ERROR_IN_CERT_NOT_BEFORE_FIELD: return QSslError::InvalidNotBeforeField;
    case X509_V_ERR_ERROR_IN_CERT_NOT_AFTER_FIELD: return QSslError::InvalidNotAfterField;
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT: return QSslError::SelfSignedCertificate;
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN: return QSslError::SelfSignedCertificateInChain;
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY: return QSslError::UnableToGetLocalIssuerCertificate;
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE: return QSslError::UnableToVerifyFirstCertificate;
    case X509_V_ERR_CERT_REVOKED: return QSslError::CertificateRevoked;
    case X509_V_ERR_INVALID_CA: return QSslError::InvalidCaCertificate;
    case X509_V_ERR_PATH_LENGTH_EXCEEDED: return QSslError::PathLengthExceeded;
    case X509_V_ERR_INVALID_PURPOSE: return QSslError::InvalidPurpose;
    case X509_V_ERR_CERT_UNTRUSTED: return QSslError::CertificateUntrusted;
    case X509_V_ERR_CERT_REJECTED: return QSslError::CertificateRejected;
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH: return QSslError::HostNameMismatch;
    default: return QSslError::UnspecifiedError;
  }
}

QSslCertificate qtCertificate(X509* x) {
  const int length = i2d_X509(x, nullptr);
  if (length <= 0) return QSslCertificate();
  QByteArray der(length, Qt::Uninitialized);
  auto* p = reinterpret_cast<unsigned char*>(der.data());
  i2d_X509(x, &p);
  return QSslCertificate(der, QSsl::Der);
}

bool verifiesPeer(const QSslConfiguration& config) {
  const QSslSocket::PeerVerifyMode mode = config.peerVerifyMode();
  return mode == QSslSocket::VerifyPeer || mode == QSslSocket::AutoVerifyPeer;
}

void initialiseOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// What one TLS connection's handshake found, kept with the connection's TLS context (libcurl
// makes one per connection) and shared with the reply that opened it, which outlives it.
struct CurlTlsLog {
  enum Verdict { Unjudged, Passed, ChainRefused, ProblemsRefused };
  QList<QSslError> errors;
  Verdict verdict = Unjudged;

  static int index() {
    static const int i = SSL_CTX_get_ex_new_index(
        0, nullptr, nullptr, nullptr, [](void*, void* held, CRYPTO_EX_DATA*, int, long, void*) {
          delete static_cast<std::shared_ptr<CurlTlsLog>*>(held);
        });
    return i;
  }
  static CurlTlsLog* of(SSL_CTX* ctx) {
    auto* held = ctx ? static_cast<std::shared_ptr<CurlTlsLog>*>(SSL_CTX_get_ex_data(ctx, index())) : nullptr;
    return held ? held->get() : nullptr;
  }
};

// ---- one multi handle and the notifiers and timer that drive it

class CurlMulti : public QObject {
 public:
  explicit CurlMulti(CurlTransport* transport) : m_transport(transport) {
    m_handle = curl_multi_init();
    curl_multi_setopt(m_handle, CURLMOPT_SOCKETFUNCTION, &CurlMulti::onSocket);
    curl_multi_setopt(m_handle, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_handle, CURLMOPT_TIMERFUNCTION, &CurlMulti::onTimer);
    curl_multi_setopt(m_handle, CURLMOPT_TIMERDATA, this);
    curl_multi_setopt(m_handle, CURLMOPT_MAX_HOST_CONNECTIONS, long(CurlTransport::kMaxPerHost));
    curl_multi_setopt(m_handle, CURLMOPT_MAXCONNECTS, long(CurlTransport::kMaxPerHost * 4));
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
  }
  ~CurlMulti() override { shut(); }

  void add(CurlTransfer* reply) {
    CURL* easy = reply->m_easy;
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &CurlMulti::onOpenSocket);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &CurlMulti::onCloseSocket);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, this);
    m_replies.push_back(reply);
    curl_multi_add_handle(m_handle, easy);
  }

  void remove(CurlTransfer* reply) {
    if (m_handle) curl_multi_remove_handle(m_handle, reply->m_easy);
    m_replies.erase(std::remove(m_replies.begin(), m_replies.end(), reply), m_replies.end());
    if (m_retiring && m_replies.empty() && m_transport) m_transport->retired(this);
  }

  // Closes every connection and stops watching; nothing runs through it afterwards.
  void shut() {
    if (!m_handle) return;
    CURLM* handle = m_handle;
    curl_multi_cleanup(handle);  // closes the kept connections, through onCloseSocket
    m_handle = nullptr;
    m_timer.stop();
    for (auto& entry : m_sockets) {
      unwatch(entry.second);
      delete entry.second;
    }
    m_sockets.clear();
    m_replies.clear();
    m_transport = nullptr;
  }

  // A turn of libcurl that tells nothing yet: the transport tells it on its next dispatch.
  void kick() {
    if (!m_handle || !m_transport) return;
    int running = 0;
    curl_multi_socket_action(m_handle, CURL_SOCKET_TIMEOUT, 0, &running);
    collect(m_transport);
    if (m_transport) m_transport->queueDispatch();
  }

  const std::vector<CurlTransfer*>& replies() const { return m_replies; }
  int open() const { return m_open; }
  void retire() { m_retiring = true; }

 private:
  // A descriptor libcurl watches or watched, with its notifiers. Those of a connection libcurl
  // opened stay until it closes the connection: a kept connection is watched again by the next
  // transfer, and a notifier enabled or disabled costs the event loop a wake-up of its own.
  struct Socket {
    curl_socket_t fd;
    bool connection = false;  // opened through onOpenSocket
    int wanted = 0;           // CURL_POLL_IN, CURL_POLL_OUT or both; 0 when not watched
    QSocketNotifier* read = nullptr;
    QSocketNotifier* write = nullptr;
  };

  Socket* socketOf(curl_socket_t fd) const {
    auto it = m_sockets.find(fd);
    return it == m_sockets.end() ? nullptr : it->second;
  }

  static int onSocket(CURL*, curl_socket_t fd, int what, void* self, void*) {
    auto* m = static_cast<CurlMulti*>(self);
    Socket* s = m->socketOf(fd);
    if (what == CURL_POLL_REMOVE) {
      if (!s) return 0;
      s->wanted = 0;
      // A notifier left on goes off when it fires unwanted; one of anything else (the name
      // look-up's) goes now, as libcurl closes it without telling.
      if (!s->connection) m->forget(fd);
      return 0;
    }
    if (!s) s = m->m_sockets[fd] = new Socket{fd};
    s->wanted = what;
    if (what == CURL_POLL_IN || what == CURL_POLL_INOUT) m->enable(s, QSocketNotifier::Read, &s->read);
    if (what == CURL_POLL_OUT || what == CURL_POLL_INOUT) m->enable(s, QSocketNotifier::Write, &s->write);
    return 0;
  }

  void enable(Socket* s, QSocketNotifier::Type type, QSocketNotifier** notifier) {
    if (*notifier) {
      if (!(*notifier)->isEnabled()) (*notifier)->setEnabled(true);
      return;
    }
    *notifier = new QSocketNotifier(s->fd, type, this);
    const curl_socket_t fd = s->fd;
    const int mask = type == QSocketNotifier::Read ? CURL_CSELECT_IN : CURL_CSELECT_OUT;
    connect(*notifier, &QSocketNotifier::activated, this, [this, fd, mask] { ready(fd, mask); });
  }

  void ready(curl_socket_t fd, int mask) {
    Socket* s = socketOf(fd);
    if (!s) return;
    const int wants = mask == CURL_CSELECT_IN ? CURL_POLL_IN : CURL_POLL_OUT;
    if (!(s->wanted & wants)) {
      QSocketNotifier* n = mask == CURL_CSELECT_IN ? s->read : s->write;
      if (n) n->setEnabled(false);
      return;
    }
    act(fd, mask);
  }

  // The notifiers go later: this may run inside one of their own signals.
  void unwatch(Socket* s) {
    for (QSocketNotifier* n : {s->read, s->write}) {
      if (!n) continue;
      n->setEnabled(false);
      n->disconnect(this);
      n->deleteLater();
    }
    s->read = s->write = nullptr;
  }

  void forget(curl_socket_t fd) {
    auto it = m_sockets.find(fd);
    if (it == m_sockets.end()) return;
    unwatch(it->second);
    delete it->second;
    m_sockets.erase(it);
  }

  static int onTimer(CURLM*, long ms, void* self) {
    auto* m = static_cast<CurlMulti*>(self);
    if (ms < 0) m->m_timer.stop();
    else m->m_timer.start(int(std::min<long>(ms, 24L * 3600 * 1000)));
    return 0;
  }

  static curl_socket_t onOpenSocket(void* self, curlsocktype, curl_sockaddr* address) {
    auto* m = static_cast<CurlMulti*>(self);
    // Not inherited by the programs the client starts.
    const int fd = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (fd < 0) return CURL_SOCKET_BAD;
    m->forget(fd);  // a descriptor number of something closed meanwhile
    Socket* s = m->m_sockets[fd] = new Socket{fd};
    s->connection = true;
    ++m->m_open;
    if (m->m_transport) ++m->m_transport->m_opened;
    return fd;
  }

  static int onCloseSocket(void* self, curl_socket_t fd) {
    auto* m = static_cast<CurlMulti*>(self);
    m->forget(fd);
    --m->m_open;
    return ::close(fd);
  }

  // One turn of libcurl, then the replies tell their holders what it brought. Nothing of this
  // object is touched after that: a holder may delete the reply, the manager, and with it this.
  void act(curl_socket_t fd, int mask) {
    if (!m_handle || !m_transport) return;
    CurlTransport* transport = m_transport;
    int running = 0;
    ++transport->m_dispatching;  // what the turn brings is told right after it
    curl_multi_socket_action(m_handle, fd, mask, &running);
    collect(transport);
    --transport->m_dispatching;
    transport->dispatch();
  }

  // The transfers libcurl has finished leave the multi handle.
  void collect(CurlTransport* transport) {
    CURLMsg* msg = nullptr;
    int left = 0;
    bool ended = false;
    while (m_handle && (msg = curl_multi_info_read(m_handle, &left))) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* easy = msg->easy_handle;
      const CURLcode result = msg->data.result;
      CurlTransfer* reply = nullptr;
      curl_easy_getinfo(easy, CURLINFO_PRIVATE, &reply);
      if (!reply) continue;
      remove(reply);
      reply->transferDone(result);
      ended = true;
    }
    if (ended && m_handle && m_replies.empty()) transport->idle();
  }

  CurlTransport* m_transport;
  CURLM* m_handle = nullptr;
  QTimer m_timer;
  std::unordered_map<curl_socket_t, Socket*> m_sockets;
  std::vector<CurlTransfer*> m_replies;
  int m_open = 0;
  bool m_retiring = false;
};

// ---- what libcurl calls while it carries out a transfer
//
// Each of these runs inside one of libcurl's turns: it notes what happened on the reply and
// tells nobody. The reply tells its holders once the turn is over.

struct CurlHooks {
  static size_t onBody(char* data, size_t size, size_t count, void* self) {
    auto* r = static_cast<CurlReply*>(self);
    const qint64 length = qint64(size * count);
    // A reader that asked for a bounded buffer holds the server back, not the memory.
    if (r->m_readLimit > 0 && r->buffered() > 0 && r->buffered() + length > r->m_readLimit) {
      r->m_recvPaused = true;
      return CURL_WRITEFUNC_PAUSE;
    }
    if (r->m_bufPos > 0 && r->m_bufPos >= qint64(r->m_buf.size()) / 2) {
      r->m_buf.remove(0, int(r->m_bufPos));
      r->m_bufPos = 0;
    }
    if (r->m_buf.capacity() == 0) r->m_buf.reserve(int(length));  // kept when emptied
    r->m_buf.append(data, int(length));
    r->m_received += length;
    r->markDirty();
    return size_t(length);
  }

  static size_t onHeader(char* data, size_t size, size_t count, void* self) {
    auto* r = static_cast<CurlReply*>(self);
    const size_t length = size * count;
    if (length >= 5 && std::memcmp(data, "HTTP/", 5) == 0) {
      // libcurl has read the status; what Qt calls the reason phrase follows the code.
      const QByteArray line = QByteArray::fromRawData(data, int(length));
      const int code = line.indexOf(' ');
      const int reason = code < 0 ? -1 : line.indexOf(' ', code + 1);
      r->m_reason = reason < 0 ? QByteArray() : line.mid(reason + 1).trimmed();
      return length;
    }
    // Only the empty line that ends the head matters here: the fields are read from libcurl.
    const bool headEnds = (length == 2 && data[0] == '\r' && data[1] == '\n') || (length == 1 && data[0] == '\n');
    if (!headEnds) return length;
    long status = 0;
    curl_easy_getinfo(r->m_easy, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 100 && status < 200) return length;  // an interim answer: the real one follows
    // libcurl reuses what it hands out here at the next call: the value is copied at once.
    QByteArray location;
    curl_header* found = nullptr;
    if (status >= 300 && status < 400 &&
        curl_easy_header(r->m_easy, "Location", 0, CURLH_HEADER, -1, &found) == CURLHE_OK)
      location = found->value;
    const bool hasLocation = !location.isEmpty();
    if (hasLocation && r->m_hops < r->m_route.followRedirects) {
      char* at = nullptr;
      curl_easy_getinfo(r->m_easy, CURLINFO_EFFECTIVE_URL, &at);
      const QUrl here = QUrl::fromEncoded(at);
      const QUrl target = here.resolved(QUrl::fromEncoded(location));
      if (here.scheme() == QLatin1String("https") && target.scheme() == QLatin1String("http")) {
        r->m_stopCode = QNetworkReply::InsecureRedirectError;
        r->m_stopText = QCoreApplication::translate("QHttp", "Insecure redirect");
        return 0;
      }
      ++r->m_hops;
      r->m_redirects.append(target);
      r->markDirty();
      return length;
    }
    r->setAttribute(QNetworkRequest::HttpStatusCodeAttribute, int(status));
    r->setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, QString::fromLatin1(r->m_reason));
    // Headers of one name arrive joined, as Qt joins them, in the place of the first of them.
    curl_header at{};  // a copy: looking up the others of a name may reuse what libcurl handed out
    for (curl_header* h = nullptr; (h = curl_easy_nextheader(r->m_easy, CURLH_HEADER, -1, h ? &at : nullptr));) {
      at = *h;
      h = &at;
      if (h->amount <= 1) {
        r->setRawHeader(QByteArray(h->name), QByteArray(h->value));
        continue;
      }
      if (h->index != 0) continue;  // joined into the first
      const QByteArray name(h->name);
      const char* glue = qstricmp(h->name, "set-cookie") == 0 ? "\n" : ", ";
      QByteArray value(h->value);
      for (size_t i = 1; i < h->amount; ++i) {
        curl_header* more = nullptr;
        if (curl_easy_header(r->m_easy, name.constData(), i, CURLH_HEADER, -1, &more) != CURLHE_OK || !more) break;
        value += glue;
        value += more->value;
      }
      r->setRawHeader(name, value);
    }
    if (hasLocation && isRedirect(status))
      r->setAttribute(QNetworkRequest::RedirectionTargetAttribute, QUrl::fromEncoded(location));
    curl_off_t length64 = -1;
    curl_easy_getinfo(r->m_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length64);
    const bool noBody = r->m_verb == "HEAD" || status == 204 || status == 304;
    r->m_total = noBody ? 0 : qint64(length64);
    r->m_headDone = true;
    r->markDirty();
    return length;
  }

  static size_t onRead(char* data, size_t size, size_t count, void* self) {
    auto* r = static_cast<CurlReply*>(self);
    const qint64 want = std::min<qint64>(qint64(size * count), r->m_uploadSize - r->m_bodyPos);
    if (want <= 0) return 0;
    // A body in memory, or what of a device's was read ahead.
    if (r->m_bodyPos < r->m_body.size()) {
      const qint64 n = std::min<qint64>(want, r->m_body.size() - r->m_bodyPos);
      std::memcpy(data, r->m_body.constData() + r->m_bodyPos, size_t(n));
      r->m_bodyPos += n;
      return size_t(n);
    }
    QIODevice* device = r->m_device;
    const qint64 n = device ? device->read(data, want) : -1;
    if (n > 0) {
      r->m_bodyPos += n;
      return size_t(n);
    }
    if (n == 0 && device && !device->atEnd()) {
      // Nothing now (a rate limit holding it back, say): the source says readyRead when it has
      // more.
      r->m_sendPaused = true;
      return CURL_READFUNC_PAUSE;
    }
    // The source ended (or failed) before the length the request announced.
    r->m_stopCode = QNetworkReply::UnknownNetworkError;
    r->m_stopText = !device                                            ? QStringLiteral("The upload source is gone")
                    : device->errorString().isEmpty() || n == 0 ? QStringLiteral("The upload source ended early")
                                                                       : device->errorString();
    return CURL_READFUNC_ABORT;
  }

  // libcurl sends a request again (on a fresh connection, when a kept one was closed before it
  // was answered): the body starts over.
  static int onSeek(void* self, curl_off_t offset, int origin) {
    auto* r = static_cast<CurlReply*>(self);
    if (origin != SEEK_SET || offset < 0 || offset > r->m_uploadSize) return CURL_SEEKFUNC_CANTSEEK;
    return r->rewind(qint64(offset)) ? CURL_SEEKFUNC_OK : CURL_SEEKFUNC_FAIL;
  }

  // A new TLS connection's context: the request's certificates as its only trust, the name
  // checked by the TLS library, and every problem noted instead of ending the handshake at the
  // first, so that they are told together and can be ignored, as Qt does.
  static CURLcode onSslContext(CURL*, void* sslctx, void* self) {
    auto* r = static_cast<CurlReply*>(self);
    r->m_tlsLog = prepareContext(static_cast<SSL_CTX*>(sslctx), r->m_easy, r->request().sslConfiguration(),
                                 r->m_transport);
    return CURLE_OK;
  }

  // The fetch's connections are prepared as a reply's, so that either may take up the other's.
  static CURLcode onFetchSslContext(CURL*, void* sslctx, void* self) {
    auto* f = static_cast<CurlFetch*>(self);
    f->m_tlsLog = prepareContext(static_cast<SSL_CTX*>(sslctx), f->m_easy, f->m_config, f->m_transport);
    return CURLE_OK;
  }

  static std::shared_ptr<CurlTlsLog> prepareContext(SSL_CTX* ctx, CURL* easy, const QSslConfiguration& config,
                                                    CurlTransport* transport) {
    auto log = std::make_shared<CurlTlsLog>();
    SSL_CTX_set_ex_data(ctx, CurlTlsLog::index(), new std::shared_ptr<CurlTlsLog>(log));
    SSL_CTX_set_options(ctx, SSL_OP_NO_RENEGOTIATION);
    if (!verifiesPeer(config) || !transport) return log;
    SSL_CTX_set1_cert_store(ctx, static_cast<X509_STORE*>(transport->storeFor(config)));
    char* at = nullptr;
    curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &at);
    const QString host = QUrl::fromEncoded(at).host();
    X509_VERIFY_PARAM* param = SSL_CTX_get0_param(ctx);
    X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    QHostAddress literal;
    if (literal.setAddress(host)) {
      X509_VERIFY_PARAM_set1_ip_asc(param, literal.toString().toLatin1().constData());
    } else {
      const QByteArray ace = QUrl::toAce(host);
      X509_VERIFY_PARAM_set1_host(param, ace.constData(), size_t(ace.size()));
    }
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, &CurlHooks::onVerify);
    return log;
  }

  static int onVerify(int ok, X509_STORE_CTX* store) {
    if (ok) return 1;
    auto* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    CurlTlsLog* log = ssl ? CurlTlsLog::of(SSL_get_SSL_CTX(ssl)) : nullptr;
    if (!log) return 0;
    X509* cert = X509_STORE_CTX_get_current_cert(store);
    const QSslError error(qtError(X509_STORE_CTX_get_error(store)), cert ? qtCertificate(cert) : QSslCertificate());
    if (!log->errors.contains(error)) log->errors.append(error);
    // The verdict stays the library's: a chain with a problem fails the transfer after the
    // handshake unless the holder ignores every problem.
    return 1;
  }

  // The connection is up and nothing of the request has gone out: a fresh TLS connection is
  // judged here once, by the chain check and, on a second attempt, by the problems ignored.
  // The verdict on the connection a transfer is about to use: Passed, or why not (Unjudged for
  // a connection with no TLS context of ours). A plain http connection passes.
  static CurlTlsLog::Verdict judge(CURL* easy, CurlTransport* transport, const QList<QSslError>* allowed) {
    char* at = nullptr;
    curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &at);
    if (!at || qstrnicmp(at, "https:", 6) != 0) return CurlTlsLog::Passed;
    curl_tlssessioninfo* info = nullptr;
    curl_easy_getinfo(easy, CURLINFO_TLS_SSL_PTR, &info);
    auto* ssl = info && info->backend == CURLSSLBACKEND_OPENSSL ? static_cast<SSL*>(info->internals) : nullptr;
    CurlTlsLog* log = ssl ? CurlTlsLog::of(SSL_get_SSL_CTX(ssl)) : nullptr;
    if (!log) return CurlTlsLog::Unjudged;
    if (log->verdict == CurlTlsLog::Unjudged) {
      for (const QSslError& e : log->errors) {
        if (!allowed || !allowed->contains(e)) log->verdict = CurlTlsLog::ProblemsRefused;
      }
    }
    if (log->verdict == CurlTlsLog::Unjudged) {
      QList<QSslCertificate> chain;
      if (STACK_OF(X509)* peer = SSL_get_peer_cert_chain(ssl)) {
        for (int i = 0; i < sk_X509_num(peer); ++i) chain.append(qtCertificate(sk_X509_value(peer, i)));
      }
      const bool passes = transport && transport->m_check(QUrl::fromEncoded(at).host(), chain);
      log->verdict = passes ? CurlTlsLog::Passed : CurlTlsLog::ChainRefused;
    }
    return log->verdict;
  }

  static int onPrereq(void* self, char*, char*, int, int) {
    auto* r = static_cast<CurlReply*>(self);
    const CurlTlsLog::Verdict verdict = judge(r->m_easy, r->m_transport, r->m_unverifiedRetry ? &r->m_allowed : nullptr);
    if (verdict == CurlTlsLog::Unjudged) {
      r->m_stopCode = QNetworkReply::SslHandshakeFailedError;
      r->m_stopText = handshakeFailed();
      return CURL_PREREQFUNC_ABORT;
    }
    if (verdict == CurlTlsLog::Passed) {
      char* at = nullptr;
      curl_easy_getinfo(r->m_easy, CURLINFO_EFFECTIVE_URL, &at);
      if (!at || qstrnicmp(at, "https:", 6) != 0) return CURL_PREREQFUNC_OK;
      r->m_verified = true;
      r->markDirty();
      return CURL_PREREQFUNC_OK;
    }
    if (verdict == CurlTlsLog::ChainRefused) {
      // Fail closed: a chain the bundle does not vouch for gets no request data.
      r->m_stopCode = QNetworkReply::OperationCanceledError;
      r->m_stopText = operationCanceled();
    } else {
      r->m_stopCode = QNetworkReply::SslHandshakeFailedError;
      r->m_stopText = handshakeFailed();
    }
    return CURL_PREREQFUNC_ABORT;
  }

  static size_t onFetchBody(char* data, size_t size, size_t count, void* self) {
    auto* f = static_cast<CurlFetch*>(self);
    const size_t length = size * count;
    return f->m_handlers.body(data, length) ? length : CURL_WRITEFUNC_ERROR;
  }

  static size_t onFetchHeader(char* data, size_t size, size_t count, void* self) {
    auto* f = static_cast<CurlFetch*>(self);
    const size_t length = size * count;
    const bool headEnds = (length == 2 && data[0] == '\r' && data[1] == '\n') || (length == 1 && data[0] == '\n');
    if (!headEnds) return length;
    long status = 0;
    curl_easy_getinfo(f->m_easy, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 100 && status < 200) return length;
    curl_off_t announced = -1;
    curl_easy_getinfo(f->m_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    return f->m_handlers.head(status, qint64(announced)) ? length : 0;
  }

  static int onFetchPrereq(void* self, char*, char*, int, int) {
    auto* f = static_cast<CurlFetch*>(self);
    return judge(f->m_easy, f->m_transport, nullptr) == CurlTlsLog::Passed ? CURL_PREREQFUNC_OK
                                                                           : CURL_PREREQFUNC_ABORT;
  }
};

namespace {

// The options of a transfer's TLS that a reply and a fetch share, so that libcurl lets either
// take up a connection the other kept.
void setTlsOptions(CURL* e, const QSslConfiguration& config) {
  const QSsl::SslProtocol protocol = config.protocol();
  curl_easy_setopt(e, CURLOPT_SSLVERSION,
                   long(protocol == QSsl::TlsV1_3 || protocol == QSsl::TlsV1_3OrLater ? CURL_SSLVERSION_TLSv1_3
                                                                                       : CURL_SSLVERSION_TLSv1_2));
  // The trust is the configuration's, set on each connection's context: nothing from the
  // system's certificate folders.
  curl_easy_setopt(e, CURLOPT_CAINFO, nullptr);
  curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
  curl_easy_setopt(e, CURLOPT_CA_CACHE_TIMEOUT, 0L);
  // A chain verifies up to a root of the configuration, as Qt's does, not to any certificate
  // in it.
  curl_easy_setopt(e, CURLOPT_SSL_OPTIONS, long(CURLSSLOPT_NO_PARTIALCHAIN));
  // Every fresh connection has a whole handshake, so that each one is verified and checked.
  curl_easy_setopt(e, CURLOPT_SSL_SESSIONID_CACHE, 0L);
}

// The request's own headers, and Qt's defaults where it has none; libcurl's own Accept and
// Expect are left out, as Qt sends neither (libcurl asks to continue only before a body).
curl_slist* headerList(const QNetworkRequest& asked, bool withBody, bool emptyPost) {
  curl_slist* headers = nullptr;
  bool hasAgent = false, hasAccept = false, hasExpect = false, hasType = false;
  const QList<QByteArray> names = asked.rawHeaderList();
  std::string field;  // libcurl copies each line
  for (const QByteArray& name : names) {
    if (name.compare("host", Qt::CaseInsensitive) == 0 || name.compare("content-length", Qt::CaseInsensitive) == 0)
      continue;
    hasAgent |= name.compare("user-agent", Qt::CaseInsensitive) == 0;
    hasAccept |= name.compare("accept", Qt::CaseInsensitive) == 0;
    hasExpect |= name.compare("expect", Qt::CaseInsensitive) == 0;
    hasType |= name.compare("content-type", Qt::CaseInsensitive) == 0;
    const QByteArray value = asked.rawHeader(name);
    // "Name;" is libcurl's way to send a header with an empty value. A line ends at a zero byte.
    field.assign(name.constData(), qstrnlen(name.constData(), uint(name.size())));
    if (field.size() == size_t(name.size()) && !value.isEmpty()) {
      field += ": ";
      field.append(value.constData(), qstrnlen(value.constData(), uint(value.size())));
    } else if (field.size() == size_t(name.size())) {
      field += ';';
    }
    headers = curl_slist_append(headers, field.c_str());
  }
  if (!hasAgent) headers = curl_slist_append(headers, "User-Agent: Mozilla/5.0");
  if (!hasAccept) headers = curl_slist_append(headers, "Accept:");
  if (!hasExpect && withBody) headers = curl_slist_append(headers, "Expect:");
  if (emptyPost && !hasType) headers = curl_slist_append(headers, "Content-Type:");
  return headers;
}

}  // namespace

// ---- the reply

CurlReply::CurlReply(CurlTransport* transport, QNetworkAccessManager::Operation operation, QByteArray verb,
                     const QNetworkRequest& request, QByteArray body, QIODevice* device, CurlRoute route)
    : m_transport(transport), m_verb(std::move(verb)), m_body(std::move(body)), m_device(device),
      m_route(std::move(route)) {
  setRequest(request);
  setUrl(request.url());
  setOperation(operation);
  QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  m_deviceStart = device ? device->pos() : -1;
}

CurlReply::~CurlReply() {
  if (m_transport) m_transport->m_replies.remove(this);
  detach();
  releaseEasy();
}

QString CurlReply::prepare() {
  const QNetworkAccessManager::Operation op = operation();
  const bool upload = op == QNetworkAccessManager::PostOperation || op == QNetworkAccessManager::PutOperation;
  if (upload) {
    const QByteArray declared = request().rawHeader("Content-Length");
    if (!declared.isEmpty() && m_device) {
      bool ok = false;
      m_uploadSize = declared.trimmed().toLongLong(&ok);
      if (!ok || m_uploadSize < 0) return QStringLiteral("Invalid Content-Length");
    } else if (m_device) {
      if (m_device->isSequential()) return QStringLiteral("An upload from a sequential source needs its length");
      m_uploadSize = m_device->size() - m_device->pos();
    } else {
      m_uploadSize = m_body.size();
    }
    if (m_device && !(m_device->openMode() & QIODevice::ReadOnly)) return QStringLiteral("The upload source is not open");
  }

  CURL* e = m_transport ? m_transport->takeEasy() : nullptr;
  if (!e) return QStringLiteral("Out of memory");
  m_easy = e;
  m_error = QByteArray(CURL_ERROR_SIZE, '\0');
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, m_error.data());
  curl_easy_setopt(e, CURLOPT_PRIVATE, static_cast<CurlTransfer*>(this));
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // The path as Qt sends it: without repeated separators.
  const QByteArray address =
      url().toEncoded(QUrl::RemoveFragment | QUrl::RemoveUserInfo | QUrl::FullyEncoded | QUrl::NormalizePathSegments);
  curl_easy_setopt(e, CURLOPT_URL, address.constData());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &CurlHooks::onBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &CurlHooks::onHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, &CurlHooks::onPrereq);
  curl_easy_setopt(e, CURLOPT_PREREQDATA, this);
  curl_easy_setopt(e, CURLOPT_MAXAGE_CONN, long(CurlTransport::kIdleSeconds));

  if (m_route.followRedirects > 0) {
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, long(m_route.followRedirects));
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  }

  // Only the proxy the manager chose: libcurl would otherwise take one from the environment.
  const QNetworkProxy& proxy = m_route.proxy;
  if (proxy.type() == QNetworkProxy::HttpProxy || proxy.type() == QNetworkProxy::Socks5Proxy) {
    QHostAddress literal;
    const QString host = literal.setAddress(proxy.hostName()) && literal.protocol() == QAbstractSocket::IPv6Protocol
                             ? QLatin1Char('[') + proxy.hostName() + QLatin1Char(']')
                             : proxy.hostName();
    curl_easy_setopt(e, CURLOPT_PROXY, host.toUtf8().constData());
    curl_easy_setopt(e, CURLOPT_PROXYPORT, long(proxy.port()));
    curl_easy_setopt(e, CURLOPT_NOPROXY, "");
    const bool remoteNames = proxy.capabilities() & QNetworkProxy::HostNameLookupCapability;
    curl_easy_setopt(e, CURLOPT_PROXYTYPE,
                     long(proxy.type() == QNetworkProxy::HttpProxy ? CURLPROXY_HTTP
                          : remoteNames                            ? CURLPROXY_SOCKS5_HOSTNAME
                                                                   : CURLPROXY_SOCKS5));
    if (!proxy.user().isEmpty()) {
      curl_easy_setopt(e, CURLOPT_PROXYUSERNAME, proxy.user().toUtf8().constData());
      curl_easy_setopt(e, CURLOPT_PROXYPASSWORD, proxy.password().toUtf8().constData());
      curl_easy_setopt(e, CURLOPT_PROXYAUTH, CURLAUTH_ANY);
    }
  } else {
    curl_easy_setopt(e, CURLOPT_PROXY, "");
  }

  // Also for an http address, which a redirect may take to https.
  {
    const QSslConfiguration config = request().sslConfiguration();
    setTlsOptions(e, config);
    curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, &CurlHooks::onSslContext);
    curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, this);
    if (!config.localCertificate().isNull()) {
      QByteArray chain;
      const QList<QSslCertificate> local =
          config.localCertificateChain().isEmpty() ? QList<QSslCertificate>{config.localCertificate()}
                                                   : config.localCertificateChain();
      for (const QSslCertificate& c : local) chain += c.toPem();
      const QByteArray key = config.privateKey().toPem();
      curl_blob certBlob{const_cast<char*>(chain.constData()), size_t(chain.size()), CURL_BLOB_COPY};
      curl_blob keyBlob{const_cast<char*>(key.constData()), size_t(key.size()), CURL_BLOB_COPY};
      curl_easy_setopt(e, CURLOPT_SSLCERT_BLOB, &certBlob);
      curl_easy_setopt(e, CURLOPT_SSLCERTTYPE, "PEM");
      curl_easy_setopt(e, CURLOPT_SSLKEY_BLOB, &keyBlob);
      curl_easy_setopt(e, CURLOPT_SSLKEYTYPE, "PEM");
    }
    setVerification(true);
  }

  curl_slist* headers = headerList(request(), m_uploadSize >= 0, op == QNetworkAccessManager::PostOperation && m_uploadSize == 0);
  m_headers = headers;
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers);

  if (op == QNetworkAccessManager::PostOperation && m_verb == "POST") {
    // A small body goes out with the request's head, in one piece: it is read at once.
    constexpr qint64 kInline = 64 * 1024;
    if (m_device && m_uploadSize <= kInline) {
      m_body.resize(int(m_uploadSize));
      qint64 got = 0;
      while (got < m_uploadSize) {
        const qint64 n = m_device->read(m_body.data() + got, m_uploadSize - got);
        if (n <= 0) break;
        got += n;
      }
      m_body.resize(int(got));  // what a source held back is read as the transfer goes
      m_inline = got == m_uploadSize;
    }
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(m_uploadSize));
    if (m_deviceStart < 0 || m_inline) curl_easy_setopt(e, CURLOPT_POSTFIELDS, m_body.constData());
  } else if (upload) {
    curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(e, CURLOPT_INFILESIZE_LARGE, curl_off_t(m_uploadSize));
    if (m_verb != "PUT") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, m_verb.constData());
  } else if (m_verb == "HEAD") {
    curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
  } else if (m_verb != "GET") {
    curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, m_verb.constData());
  }
  if (upload) {
    // A large body leaves in pieces of this size, each a turn of the event loop.
    constexpr long kUploadPiece = 256 * 1024;
    if (!m_inline && m_uploadSize > kUploadPiece / 4) curl_easy_setopt(e, CURLOPT_UPLOAD_BUFFERSIZE, kUploadPiece);
    curl_easy_setopt(e, CURLOPT_READFUNCTION, &CurlHooks::onRead);
    curl_easy_setopt(e, CURLOPT_READDATA, this);
    curl_easy_setopt(e, CURLOPT_SEEKFUNCTION, &CurlHooks::onSeek);
    curl_easy_setopt(e, CURLOPT_SEEKDATA, this);
  }
  return QString();
}

bool CurlReply::rewind(qint64 offset) {
  if (m_deviceStart >= 0 && !m_inline) {
    // The device stands behind what was read ahead of it.
    const qint64 at = m_deviceStart + std::max<qint64>(offset, m_body.size());
    if (!m_device || (m_device->pos() != at && !m_device->seek(at))) return false;
  }
  m_bodyPos = offset;
  return true;
}

void CurlReply::setVerification(bool byLibrary) {
  const bool verify = byLibrary && verifiesPeer(request().sslConfiguration());
  curl_easy_setopt(m_easy, CURLOPT_SSL_VERIFYPEER, verify ? 1L : 0L);
  curl_easy_setopt(m_easy, CURLOPT_SSL_VERIFYHOST, verify ? 2L : 0L);
  if (!byLibrary) {
    // A connection whose problems one holder ignored serves nobody else.
    curl_easy_setopt(m_easy, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(m_easy, CURLOPT_FORBID_REUSE, 1L);
  }
}

void CurlReply::start() {
  if (!m_transport) return;
  if (m_device && m_bodyPos == 0) {
    connect(m_device, &QIODevice::readyRead, this, &CurlReply::resumeSending, Qt::UniqueConnection);
  }
  if (m_route.transferTimeoutMs > 0 && !m_idleTimer) {
    m_idleTimer = new QTimer(this);
    m_idleTimer->setSingleShot(true);
    m_idleTimer->setInterval(m_route.transferTimeoutMs);
    connect(m_idleTimer, &QTimer::timeout, this, &CurlReply::abort);
  }
  touched();
  m_multi = m_transport->multi();
  m_running = true;
  m_multi->add(this);
  // The request leaves now rather than on the next turn; whatever that brings is only noted,
  // and told once the holder has had its turn to connect.
  m_multi->kick();
}

void CurlReply::touched() {
  if (m_idleTimer) m_idleTimer->start();
}

void CurlReply::detach() {
  if (m_idleTimer) m_idleTimer->stop();
  if (m_device) disconnect(m_device, &QIODevice::readyRead, this, &CurlReply::resumeSending);
  if (m_running && m_multi) m_multi->remove(this);
  m_running = false;
  m_multi = nullptr;
}

void CurlReply::releaseEasy() {
  if (m_easy) {
    if (m_transport) m_transport->giveBackEasy(m_easy);
    else curl_easy_cleanup(m_easy);
  }
  m_easy = nullptr;
  if (m_headers) curl_slist_free_all(static_cast<curl_slist*>(m_headers));
  m_headers = nullptr;
}

void CurlReply::transferDone(int result) {
  m_running = false;
  m_multi = nullptr;
  m_done = true;
  m_result = result;
  m_recvPaused = m_sendPaused = false;
  markDirty();
}

void CurlReply::markDirty() {
  if (m_dirty || m_ended) return;
  m_dirty = true;
  if (m_transport) m_transport->queue(this);
}

void CurlReply::deliver() {
  m_dirty = false;
  if (m_ended) return;
  QPointer<CurlReply> self(this);
  auto gone = [&] { return !self || m_ended; };
  if (m_verified && !m_encryptedTold) {
    m_encryptedTold = true;
    setAttribute(QNetworkRequest::ConnectionEncryptedAttribute, true);
    emit encrypted();
    if (gone()) return;
  }
  while (!m_redirects.isEmpty()) {
    const QUrl to = m_redirects.takeFirst();
    setUrl(to);
    emit redirected(to);
    if (gone()) return;
  }
  if (m_uploadSize > 0 && m_easy) {
    curl_off_t sent = 0;
    curl_easy_getinfo(m_easy, CURLINFO_SIZE_UPLOAD_T, &sent);
    // A body from memory is told once it is all out, one from a device as it goes.
    if (qint64(sent) > m_sentTold && (m_deviceStart >= 0 || qint64(sent) >= m_uploadSize)) {
      m_sentTold = qint64(sent);
      touched();
      emit uploadProgress(m_sentTold, m_uploadSize);
      if (gone()) return;
    }
  }
  if (m_headDone && !m_headTold) {
    m_headTold = true;
    touched();
    emit metaDataChanged();
    if (gone()) return;
  }
  if (m_headTold && m_received > m_told) {
    m_told = m_received;
    touched();
    emit readyRead();
    if (gone()) return;
    emit downloadProgress(m_received, m_total);
    if (gone()) return;
  }
  if (!m_done) return;
  if (m_result == CURLE_OK) complete();
  else failed(m_result);
}

void CurlReply::failed(int result) {
  if (m_stopCode != QNetworkReply::NoError) {
    fail(m_stopCode, m_stopText);
    return;
  }
  const QString curlText = QString::fromUtf8(m_error.constData());
  long connectCode = 0;
  long osError = 0;
  if (m_easy) {
    curl_easy_getinfo(m_easy, CURLINFO_HTTP_CONNECTCODE, &connectCode);
    curl_easy_getinfo(m_easy, CURLINFO_OS_ERRNO, &osError);
  }
  const bool viaProxy = m_route.proxy.type() != QNetworkProxy::NoProxy;
  if (result == CURLE_PEER_FAILED_VERIFICATION && m_tlsLog && !m_tlsLog->errors.isEmpty() && !m_unverifiedRetry) {
    const QList<QSslError> errors = m_tlsLog->errors;
    QPointer<CurlReply> self(this);
    emit sslErrors(errors);
    if (!self || m_ended) return;
    const bool ignored = m_ignoreAll || std::all_of(errors.begin(), errors.end(), [this](const QSslError& e) {
                           return m_ignoreOnly.contains(e);
                         });
    if (ignored && m_easy && m_transport) {
      // Nothing of the request went out on the refused connection. It goes once more on a
      // connection of its own that libcurl does not judge, and that is refused unless it shows
      // only the problems ignored here.
      m_allowed = errors;
      m_unverifiedRetry = true;
      m_done = false;
      m_result = 0;
      m_tlsLog.reset();
      if (!rewind(0)) {
        fail(QNetworkReply::UnknownNetworkError, QStringLiteral("The upload source cannot start over"));
        return;
      }
      setVerification(false);
      start();
      return;
    }
    fail(QNetworkReply::SslHandshakeFailedError, handshakeFailed());
    return;
  }
  if (connectCode == 407) {
    fail(QNetworkReply::ProxyAuthenticationRequiredError,
         QCoreApplication::translate("QHttp", "Proxy requires authentication"));
    return;
  }
  if (connectCode >= 300) {
    fail(QNetworkReply::ProxyConnectionRefusedError, QCoreApplication::translate("QHttp", "Proxy denied connection"));
    return;
  }
  switch (result) {
    case CURLE_COULDNT_RESOLVE_HOST:
      fail(QNetworkReply::HostNotFoundError, QCoreApplication::translate("QHttp", "Host %1 not found").arg(url().host()));
      return;
    case CURLE_COULDNT_RESOLVE_PROXY:
      fail(QNetworkReply::ProxyNotFoundError,
           QCoreApplication::translate("QHttp", "Host %1 not found").arg(m_route.proxy.hostName()));
      return;
    case CURLE_COULDNT_CONNECT:
      if (viaProxy) {
        fail(QNetworkReply::ProxyConnectionRefusedError,
             QCoreApplication::translate("QHttp", "Proxy connection refused"));
      } else if (osError == ECONNREFUSED || osError == 0) {
        fail(QNetworkReply::ConnectionRefusedError, QCoreApplication::translate("QHttp", "Connection refused"));
      } else {
        fail(QNetworkReply::UnknownNetworkError, QString::fromLocal8Bit(std::strerror(int(osError))));
      }
      return;
    case CURLE_OPERATION_TIMEDOUT:
      fail(viaProxy && connectCode == 0 && !m_headDone ? QNetworkReply::ProxyTimeoutError : QNetworkReply::TimeoutError,
           QCoreApplication::translate("QAbstractSocket", "Socket operation timed out"));
      return;
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_FAIL_REWIND:
      fail(QNetworkReply::RemoteHostClosedError, connectionClosed());
      return;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_USE_SSL_FAILED:
      fail(QNetworkReply::SslHandshakeFailedError, handshakeFailed());
      return;
    case CURLE_TOO_MANY_REDIRECTS:
      fail(QNetworkReply::TooManyRedirectsError, QCoreApplication::translate("QHttp", "Too many redirects"));
      return;
    case CURLE_UNSUPPORTED_PROTOCOL:
      fail(m_hops > 0 ? QNetworkReply::InsecureRedirectError : QNetworkReply::ProtocolUnknownError,
           curlText.isEmpty() ? QString::fromUtf8(curl_easy_strerror(CURLcode(result))) : curlText);
      return;
    case CURLE_ABORTED_BY_CALLBACK:
      fail(QNetworkReply::OperationCanceledError, operationCanceled());
      return;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_URL_MALFORMAT:
      fail(QNetworkReply::ProtocolFailure,
           curlText.isEmpty() ? QString::fromUtf8(curl_easy_strerror(CURLcode(result))) : curlText);
      return;
    default:
      fail(QNetworkReply::UnknownNetworkError,
           curlText.isEmpty() ? QString::fromUtf8(curl_easy_strerror(CURLcode(result))) : curlText);
      return;
  }
}

bool CurlReply::announceError(QNetworkReply::NetworkError code) {
  QPointer<CurlReply> self(this);
  emit errorOccurred(code);
  if (!self) return false;
  QT_WARNING_PUSH
  QT_WARNING_DISABLE_DEPRECATED
  emit error(code);
  QT_WARNING_POP
  return !self.isNull();
}

void CurlReply::fail(QNetworkReply::NetworkError code, const QString& text) {
  if (m_ended) return;
  m_ended = true;
  detach();
  releaseEasy();
  if (m_transport) m_transport->m_replies.remove(this);
  setError(code, text);
  QPointer<CurlReply> self(this);
  if (!announceError(code)) return;
  setFinished(true);
  emit readChannelFinished();
  if (!self) return;
  emit finished();
}

void CurlReply::complete() {
  if (m_ended) return;
  m_ended = true;
  detach();
  releaseEasy();
  if (m_transport) m_transport->m_replies.remove(this);
  QPointer<CurlReply> self(this);
  const int status = attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QNetworkReply::NetworkError code = statusError(status);
  if (code != QNetworkReply::NoError) {
    setError(code, QCoreApplication::translate("QNetworkReply", "Error transferring %1 - server replied: %2")
                       .arg(url().toString(), attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
    if (!announceError(code)) return;
  }
  emit downloadProgress(m_received, m_total >= 0 ? m_total : m_received);
  if (!self) return;
  setFinished(true);
  emit readChannelFinished();
  if (!self) return;
  emit finished();
}

qint64 CurlReply::bytesAvailable() const { return QIODevice::bytesAvailable() + buffered(); }

qint64 CurlReply::readData(char* data, qint64 maxSize) {
  const qint64 n = std::min(maxSize, buffered());
  if (n <= 0) return m_ended ? -1 : 0;
  std::memcpy(data, m_buf.constData() + m_bufPos, size_t(n));
  m_bufPos += n;
  if (m_bufPos == qint64(m_buf.size())) {
    m_buf.resize(0);
    m_bufPos = 0;
  }
  if (m_recvPaused && (m_readLimit <= 0 || buffered() < m_readLimit)) resumeReceiving();
  return n;
}

void CurlReply::resumeReceiving() {
  if (!m_recvPaused || !m_running || !m_easy) return;
  m_recvPaused = false;
  // libcurl hands over what it held back at once, into onBody: told from the event loop.
  curl_easy_pause(m_easy, m_sendPaused ? CURLPAUSE_SEND : CURLPAUSE_CONT);
}

void CurlReply::resumeSending() {
  if (!m_sendPaused || !m_running || !m_easy) return;
  m_sendPaused = false;
  curl_easy_pause(m_easy, m_recvPaused ? CURLPAUSE_RECV : CURLPAUSE_CONT);
}

void CurlReply::setReadBufferSize(qint64 size) {
  QNetworkReply::setReadBufferSize(size);
  m_readLimit = std::max<qint64>(0, size);
  if (m_recvPaused && (m_readLimit == 0 || buffered() < m_readLimit)) resumeReceiving();
}

void CurlReply::ignoreSslErrors() {
  m_ignoreAll = true;
  m_ignoreOnly.clear();
}

void CurlReply::ignoreSslErrorsImplementation(const QList<QSslError>& errors) {
  m_ignoreAll = false;
  m_ignoreOnly = errors;
}

void CurlReply::sslConfigurationImplementation(QSslConfiguration& configuration) const {
  if (tls()) configuration = request().sslConfiguration();
}

void CurlReply::abort() {
  if (m_ended) return;
  detach();
  QIODevice::close();
  m_buf.clear();
  m_bufPos = 0;
  fail(QNetworkReply::OperationCanceledError, operationCanceled());
}

void CurlReply::close() {
  if (m_ended) return;
  abort();
}

// ---- the transport

CurlTransport::CurlTransport(ChainCheck check) : m_check(std::move(check)) {
  initialiseOnce();
  m_later.setSingleShot(true);
  connect(&m_later, &QTimer::timeout, this, &CurlTransport::dispatch);
  m_sweep.setSingleShot(true);
  m_sweep.setTimerType(Qt::VeryCoarseTimer);
  m_sweep.setInterval(kIdleSeconds * 1000);
  connect(&m_sweep, &QTimer::timeout, this, [this] {
    if (m_multi && m_multi->replies().empty()) closeIdle();
  });
}

CurlTransport::~CurlTransport() {
  m_closing = true;
  // Replies whose transfer goes with the transport end on their thread's next turn, as if
  // aborted; their holders still own them.
  const QSet<CurlReply*> live = m_replies;
  m_replies.clear();
  for (CurlReply* r : live) {
    r->detach();
    r->m_transport = nullptr;
    QMetaObject::invokeMethod(
        r, [r] { r->fail(QNetworkReply::OperationCanceledError, operationCanceled()); }, Qt::QueuedConnection);
  }
  // Fetches still running go without a word: their holders cancel them before this.
  for (CurlFetch* f : m_fetches) {
    if (f->m_multi) f->m_multi->remove(f);
    f->m_multi = nullptr;
    if (f->m_easy) curl_easy_cleanup(f->m_easy);
    f->m_easy = nullptr;
    delete f;
  }
  m_fetches.clear();
  m_fetched.clear();
  std::vector<CurlMulti*> all = m_retired;
  if (m_multi) all.push_back(m_multi);
  for (CurlMulti* m : all) {
    m->shut();
    // Inside a turn of the event loop that one of them started, it goes afterwards.
    if (m_dispatching > 0) m->deleteLater();
    else delete m;
  }
  for (auto& s : m_stores) X509_STORE_free(static_cast<X509_STORE*>(s.second));
  for (void* e : m_spare) curl_easy_cleanup(e);
}

void* CurlTransport::takeEasy() {
  if (m_spare.empty()) return curl_easy_init();
  void* e = m_spare.back();
  m_spare.pop_back();
  return e;
}

void CurlTransport::giveBackEasy(void* easy) {
  // A handle of a finished transfer serves the next one once its options are reset.
  constexpr size_t kSpare = 8;
  if (m_spare.size() >= kSpare) {
    curl_easy_cleanup(easy);
    return;
  }
  curl_easy_reset(easy);
  m_spare.push_back(easy);
}

CurlReply* CurlTransport::send(QNetworkAccessManager::Operation operation, const QByteArray& verb,
                               const QNetworkRequest& request, const QByteArray& body, QIODevice* device,
                               const CurlRoute& route) {
  auto* reply = new CurlReply(this, operation, verb, request, body, device, route);
  m_replies.insert(reply);
  const QString refusal = reply->prepare();
  if (!refusal.isEmpty()) {
    QMetaObject::invokeMethod(
        reply, [reply, refusal] { reply->fail(QNetworkReply::ProtocolFailure, refusal); }, Qt::QueuedConnection);
    return reply;
  }
  reply->start();
  return reply;
}

// ---- the fetch

CurlFetch::~CurlFetch() {
  if (m_headers) curl_slist_free_all(static_cast<curl_slist*>(m_headers));
}

void CurlFetch::transferDone(int result) {
  m_multi = nullptr;
  m_result = result;
  if (m_transport) m_transport->fetched(this);
}

CurlFetch* CurlTransport::fetch(const QNetworkRequest& request, int idleMs, CurlFetch::Handlers handlers) {
  if (m_closing || !handlers.head || !handlers.body || !handlers.done) return nullptr;
  CURL* e = takeEasy();
  if (!e) return nullptr;
  auto* f = new CurlFetch;
  f->m_transport = this;
  f->m_easy = e;
  f->m_config = request.sslConfiguration();
  f->m_handlers = std::move(handlers);
  f->m_error = QByteArray(CURL_ERROR_SIZE, '\0');
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, f->m_error.data());
  curl_easy_setopt(e, CURLOPT_PRIVATE, static_cast<CurlTransfer*>(f));
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  const QByteArray address = request.url().toEncoded(QUrl::RemoveFragment | QUrl::RemoveUserInfo | QUrl::FullyEncoded |
                                                     QUrl::NormalizePathSegments);
  curl_easy_setopt(e, CURLOPT_URL, address.constData());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &CurlHooks::onFetchBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, f);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &CurlHooks::onFetchHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, f);
  curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, &CurlHooks::onFetchPrereq);
  curl_easy_setopt(e, CURLOPT_PREREQDATA, f);
  curl_easy_setopt(e, CURLOPT_MAXAGE_CONN, long(kIdleSeconds));
  curl_easy_setopt(e, CURLOPT_PROXY, "");
  if (idleMs > 0) {
    // Stalled rather than slow: a connection that cannot be made, or less than a byte a second
    // for that long.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(idleMs));
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, long(std::max(1, idleMs / 1000)));
  }
  setTlsOptions(e, f->m_config);
  curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, &CurlHooks::onFetchSslContext);
  curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, f);
  // Never laxer than a reply: the library verifies the peer and its name, always.
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_slist* headers = headerList(request, false, false);
  f->m_headers = headers;
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers);
  m_fetches.push_back(f);
  f->m_multi = multi();
  f->m_multi->add(f);
  f->m_multi->kick();
  return f;
}

void CurlTransport::fetched(CurlFetch* fetch) {
  m_fetched.push_back(fetch);
  queueDispatch();
}

void CurlTransport::release(CurlFetch* f) {
  m_fetches.erase(std::remove(m_fetches.begin(), m_fetches.end(), f), m_fetches.end());
  m_fetched.erase(std::remove(m_fetched.begin(), m_fetched.end(), f), m_fetched.end());
  if (f->m_multi) f->m_multi->remove(f);
  f->m_multi = nullptr;
  if (f->m_easy) giveBackEasy(f->m_easy);
  f->m_easy = nullptr;
  delete f;
}

void CurlTransport::cancel(CurlFetch* fetch) {
  if (!fetch || std::find(m_fetches.begin(), m_fetches.end(), fetch) == m_fetches.end()) return;
  release(fetch);
}

CurlMulti* CurlTransport::multi() {
  if (!m_multi) m_multi = new CurlMulti(this);
  return m_multi;
}

void CurlTransport::retired(CurlMulti* multi) {
  if (m_closing) return;
  m_retired.erase(std::remove(m_retired.begin(), m_retired.end(), multi), m_retired.end());
  multi->shut();
  multi->deleteLater();
}

int CurlTransport::connections() const {
  int n = m_multi ? m_multi->open() : 0;
  for (const CurlMulti* m : m_retired) n += m->open();
  return n;
}

void CurlTransport::closeIdle() {
  if (!m_multi) return;
  CurlMulti* old = m_multi;
  m_multi = nullptr;
  m_retired.push_back(old);
  old->retire();
  if (old->replies().empty()) retired(old);
}

void* CurlTransport::storeFor(const QSslConfiguration& config) {
  for (const auto& s : m_stores) {
    if (s.first == config) return s.second;
  }
  X509_STORE* store = X509_STORE_new();
  const QList<QSslCertificate> cas = config.caCertificates();
  for (const QSslCertificate& ca : cas) {
    // Qt's certificates hold the TLS library's own object: the store takes a reference to it.
    if (auto* x = static_cast<X509*>(ca.handle())) X509_STORE_add_cert(store, x);
  }
  if (cas.isEmpty()) X509_STORE_set_default_paths(store);
  ERR_clear_error();  // a certificate given twice is no error
  constexpr size_t kKept = 8;
  if (m_stores.size() >= kKept) {
    X509_STORE_free(static_cast<X509_STORE*>(m_stores.front().second));
    m_stores.erase(m_stores.begin());
  }
  m_stores.emplace_back(config, store);
  return store;
}

void CurlTransport::idle() { m_sweep.start(); }

void CurlTransport::queue(CurlReply* reply) {
  m_dirty.emplace_back(reply);
  queueDispatch();
}

void CurlTransport::queueDispatch() {
  if (m_dispatching == 0 && (!m_dirty.empty() || !m_fetched.empty()) && !m_later.isActive()) m_later.start(0);
}

void CurlTransport::dispatch() {
  m_later.stop();
  QPointer<CurlTransport> alive(this);
  ++m_dispatching;
  while (!m_dirty.empty() || !m_fetched.empty()) {
    std::vector<QPointer<CurlReply>> now;
    now.swap(m_dirty);
    for (const QPointer<CurlReply>& r : now) {
      if (r) r->deliver();
      if (!alive) return;
    }
    // One at a time: a holder's done() may cancel the others.
    while (!m_fetched.empty()) {
      CurlFetch* f = m_fetched.front();
      const int result = f->m_result;
      std::function<void(int)> done = std::move(f->m_handlers.done);
      release(f);
      done(result);
      if (!alive) return;
    }
  }
  --m_dispatching;
}
