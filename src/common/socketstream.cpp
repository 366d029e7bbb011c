/*
 * Implements a non-blocking TCP client stream with optional TLS, driven by the event loop of its
 * thread. A connection goes through lookup, connecting and, with a TLS context, the handshake
 * before it is open; socket notifiers then move bytes between the descriptor and two buffers, one
 * filled by pull() and drained by read(), the other filled by write() and drained by sendOut().
 * Failures go through fail() and the peer's end through peerClosed(), and both close the
 * descriptor before they emit. A slot may destroy or restart the stream, so code that goes on
 * after a signal first checks a QPointer and the phase. TlsContext holds the settings and
 * certificate store that connections of one configuration share.
 */
#include "common/socketstream.h"

#include <QCoreApplication>
#include <QHostInfo>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QSslKey>
#include <QSslSocket>
#include <QUrl>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Read from the TLS library (or the kernel) in pieces of this size, and tell readers after at
// most a batch: a peer faster than its reader must not keep the thread from its other events.
constexpr qint64 kReadPiece = 64 * 1024;
// One batch is four full read pieces; pull() then queues itself again so that other events get
// their turn.
constexpr qint64 kReadBatch = 256 * 1024;
constexpr int kWritePiece = 64 * 1024;
// How long one of several addresses may take to accept before the next is tried.
constexpr int kAttemptMs = 30 * 1000;
// The TLS library reads ahead into a buffer of this size, so that a record costs no system call
// of its own.
constexpr size_t kTlsReadBuffer = 64 * 1024;

// Translates the crypto library's verification codes to Qt's, so that errors can be shown and
// compared with an ignore list of QSslError values. A code without a counterpart becomes
// UnspecifiedError and so still counts as an error.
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
    default: return QSslError::UnspecifiedError;
  }
}

QSslCertificate qtCertificate(X509* x) {
  // The first call only measures the encoding and the second writes it. i2d_X509 moves the pointer
  // it is given past the written bytes, which is why it gets a copy and not the array's own
  // pointer.
  const int length = i2d_X509(x, nullptr);
  if (length <= 0) return QSslCertificate();
  QByteArray der(length, Qt::Uninitialized);
  auto* p = reinterpret_cast<unsigned char*>(der.data());
  i2d_X509(x, &p);
  return QSslCertificate(der, QSsl::Der);
}

// The last error the TLS library queued, as text.
QString tlsErrorText() {
  // ERR_get_error takes the oldest entry of this thread's queue, which usually names the cause;
  // the rest are dropped so that they cannot be taken for errors of a later call.
  const unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return QString();
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return QString::fromLatin1(text);
}

// A socket the TLS library reads and writes through send() and recv(): its own socket layer
// writes with write(), which raises SIGPIPE on a connection the peer has closed.
int bioWrite(BIO* bio, const char* data, int length) {
  BIO_clear_retry_flags(bio);
  // The descriptor number itself is stored in the data pointer, put there by connectDone(). The
  // BIO does not own it.
  const int fd = int(reinterpret_cast<intptr_t>(BIO_get_data(bio)));
  for (;;) {
    const ssize_t n = ::send(fd, data, size_t(length), MSG_NOSIGNAL);
    if (n >= 0) return int(n);
    if (errno == EINTR) continue;
    // The retry flag is what makes SSL_get_error report WANT_WRITE instead of a fatal system
    // error, so a full socket buffer only pauses the connection.
    if (errno == EAGAIN || errno == EWOULDBLOCK) BIO_set_retry_write(bio);
    return -1;
  }
}

int bioRead(BIO* bio, char* data, int length) {
  BIO_clear_retry_flags(bio);
  const int fd = int(reinterpret_cast<intptr_t>(BIO_get_data(bio)));
  for (;;) {
    const ssize_t n = ::recv(fd, data, size_t(length), 0);
    if (n >= 0) return int(n);
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) BIO_set_retry_read(bio);
    return -1;
  }
}

// The library flushes its BIO during the handshake and takes a result of 0 or less as a failure,
// so flush must report success although nothing is buffered here.
long bioCtrl(BIO*, int command, long, void*) { return command == BIO_CTRL_FLUSH ? 1 : 0; }

int bioCreate(BIO* bio) {
  // BIO_read and BIO_write refuse a BIO that is not marked as initialised.
  BIO_set_init(bio, 1);
  return 1;
}

BIO_METHOD* socketMethod() {
  // Built once, on first use, and kept for the life of the process, since each BIO made from it
  // points back to it.
  static BIO_METHOD* method = [] {
    BIO_METHOD* m = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "stream socket");
    BIO_meth_set_write(m, bioWrite);
    BIO_meth_set_read(m, bioRead);
    BIO_meth_set_ctrl(m, bioCtrl);
    BIO_meth_set_create(m, bioCreate);
    return m;
  }();
  return method;
}

bool fillAddress(const QHostAddress& address, quint16 port, sockaddr_storage* out, socklen_t* length) {
  std::memset(out, 0, sizeof *out);
  if (address.protocol() == QAbstractSocket::IPv4Protocol) {
    auto* in = reinterpret_cast<sockaddr_in*>(out);
    in->sin_family = AF_INET;
    in->sin_port = htons(port);
    // toIPv4Address() gives the address in host byte order, so it is swapped here; the IPv6 bytes
    // below are already in network order and are copied as they are.
    in->sin_addr.s_addr = htonl(address.toIPv4Address());
    *length = sizeof(sockaddr_in);
    return true;
  }
  if (address.protocol() == QAbstractSocket::IPv6Protocol) {
    auto* in = reinterpret_cast<sockaddr_in6*>(out);
    in->sin6_family = AF_INET6;
    in->sin6_port = htons(port);
    const Q_IPV6ADDR a = address.toIPv6Address();
    std::memcpy(&in->sin6_addr, &a, sizeof a);
    bool ok = false;
    const uint scope = address.scopeId().toUInt(&ok);
    if (ok) in->sin6_scope_id = scope;
    *length = sizeof(sockaddr_in6);
    return true;
  }
  return false;
}

QAbstractSocket::SocketError connectError(int code) {
  switch (code) {
    case ECONNREFUSED: return QAbstractSocket::ConnectionRefusedError;
    case ETIMEDOUT: return QAbstractSocket::SocketTimeoutError;
    case ENETUNREACH:
    case EHOSTUNREACH:
    case ENETDOWN: return QAbstractSocket::NetworkError;
    case EACCES:
    case EPERM: return QAbstractSocket::SocketAccessError;
    default: return QAbstractSocket::UnknownSocketError;
  }
}

}  // namespace

// Every problem with the chain is noted, and the handshake goes on: the connection is judged
// on all of them at once when it is done, as Qt does, so that they can be shown or ignored.
int socketStreamVerify(int ok, X509_STORE_CTX* store) {
  // The library calls this during the handshake for each certificate check. The stream is found
  // through the app data that connectDone() sets on the SSL object, so that must be set before the
  // handshake starts.
  if (ok) return 1;
  auto* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
  auto* stream = ssl ? static_cast<SocketStream*>(SSL_get_app_data(ssl)) : nullptr;
  if (stream) {
    X509* cert = X509_STORE_CTX_get_current_cert(store);
    const QSslError error(qtError(X509_STORE_CTX_get_error(store)),
                          cert ? qtCertificate(cert) : QSslCertificate());
    // The same problem can be reported more than once for a certificate; it is listed once.
    if (!stream->m_verifyErrors.contains(error)) stream->m_verifyErrors.append(error);
  }
  return 1;
}

// ---- the context

std::shared_ptr<TlsContext> TlsContext::create(const QSslConfiguration& config, QString* why) {
  // The connections of a thread made with one configuration share its context.
  thread_local std::vector<std::pair<QSslConfiguration, std::weak_ptr<TlsContext>>> made;
  // The list holds weak references, so a context lives only as long as a stream or another owner
  // uses it. Entries whose context is gone are dropped on the way to a match.
  for (auto it = made.begin(); it != made.end();) {
    if (it->second.expired()) {
      it = made.erase(it);
    } else if (it->first == config) {
      return it->second.lock();
    } else {
      ++it;
    }
  }
  std::shared_ptr<TlsContext> context = build(config, why);
  // A failed build is not remembered, so the next connection with this configuration tries again.
  if (context) made.emplace_back(config, context);
  return context;
}

std::shared_ptr<TlsContext> TlsContext::build(const QSslConfiguration& config, QString* why) {
  if (!config.localCertificate().isNull() || !config.privateKey().isNull()) {
    if (why) *why = QStringLiteral("client certificates are not supported");
    return nullptr;
  }
  std::shared_ptr<TlsContext> context(new TlsContext);
  SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
  if (!ctx) {
    if (why) *why = tlsErrorText();
    return nullptr;
  }
  // Handed over at once, so that the destructor frees it on every later way out.
  context->m_ctx = ctx;
  const QSsl::SslProtocol protocol = config.protocol();
  // Only the lower bound is set: a configuration that asks for TLS 1.3 gets 1.3 as its minimum,
  // any other gets 1.2 and may still negotiate 1.3.
  SSL_CTX_set_min_proto_version(
      ctx, protocol == QSsl::TlsV1_3 || protocol == QSsl::TlsV1_3OrLater ? TLS1_3_VERSION : TLS1_2_VERSION);
  // Partial writes let SSL_write report progress after a record instead of holding out for the
  // whole piece. The moving buffer mode is needed because write() may append to m_out, and so
  // reallocate it, between a blocked write and its repetition.
  SSL_CTX_set_mode(ctx, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
  // A peer that closes without the TLS goodbye ends the stream like one that says it; the HTTP
  // framing above tells a whole answer from a cut one.
  SSL_CTX_set_options(ctx, SSL_OP_IGNORE_UNEXPECTED_EOF | SSL_OP_NO_RENEGOTIATION);
  // With read-ahead the library may take more off the socket than the current record. The read
  // notifier cannot see those bytes, so handshake() and pull() ask SSL_has_pending() before they
  // rely on it.
  SSL_CTX_set_read_ahead(ctx, 1);
  SSL_CTX_set_default_read_buffer_len(ctx, kTlsReadBuffer);

  const QSslSocket::PeerVerifyMode mode = config.peerVerifyMode();
  // Any other mode leaves this false. For QueryPeer the callback below still collects the
  // problems, but they do not stop the connection.
  context->m_verify = mode == QSslSocket::VerifyPeer || mode == QSslSocket::AutoVerifyPeer;
  if (mode == QSslSocket::VerifyNone) {
    SSL_CTX_set_verify(ctx, SSL_VERIFY_NONE, nullptr);
    return context;
  }
  X509_STORE* store = SSL_CTX_get_cert_store(ctx);
  const QList<QSslCertificate> cas = config.caCertificates();
  for (const QSslCertificate& ca : cas) {
    // Qt's certificates hold the crypto library's own object: the store takes a reference to it,
    // instead of every certificate of the bundle being encoded and parsed again.
    if (auto* x = static_cast<X509*>(ca.handle())) {
      X509_STORE_add_cert(store, x);
      continue;
    }
    const QByteArray der = ca.toDer();
    const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
    X509* x = d2i_X509(nullptr, &p, der.size());
    if (!x) continue;
    X509_STORE_add_cert(store, x);
    // The store holds its own reference, so the one made by parsing is given back here.
    X509_free(x);
  }
  ERR_clear_error();  // a certificate given twice is no error
  // A configuration without certificates falls back to the library's default locations.
  if (cas.isEmpty()) SSL_CTX_set_default_verify_paths(ctx);
  SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, socketStreamVerify);
  return context;
}

TlsContext::~TlsContext() {
  if (m_ctx) SSL_CTX_free(m_ctx);
}

// ---- the stream

SocketStream::SocketStream(QObject* parent) : QObject(parent) {}

SocketStream::~SocketStream() {
  abort();
  std::free(m_buf);
}

void SocketStream::connectToHost(const QString& host, quint16 port, std::shared_ptr<TlsContext> tls) {
  // Ends whatever an earlier connection left running. Since abort() returns early on a stream that
  // was never used, the fields are reset here as well; the receive buffer keeps its memory and
  // only its positions go back to 0.
  abort();
  m_host = host;
  m_port = port;
  m_tls = std::move(tls);
  m_verifyErrors.clear();
  m_chain.clear();
  m_encrypted = false;
  m_peerEnded = false;
  m_begin = m_end = 0;
  m_out.clear();
  m_outPos = 0;
  m_pendingWrite = 0;
  m_phase = Phase::Lookup;
  m_state = QAbstractSocket::HostLookupState;
  QHostAddress literal;
  if (literal.setAddress(host)) {
    // Told from the event loop, as every outcome is: the caller's set-up comes first.
    QMetaObject::invokeMethod(
        this, [this, literal] { looked({literal}, QString()); }, Qt::QueuedConnection);
    return;
  }
  m_lookupId = QHostInfo::lookupHost(host, this, [this](const QHostInfo& info) {
    // The lookup is finished, so abort() must no longer try to cancel it.
    m_lookupId = -1;
    looked(info.addresses(), info.error() == QHostInfo::NoError ? QString() : info.errorString());
  });
}

void SocketStream::looked(const QList<QHostAddress>& addresses, const QString& lookupError) {
  // The call for a literal address is queued and can arrive after abort() has closed the stream;
  // it is then ignored.
  if (m_phase != Phase::Lookup) return;
  if (addresses.isEmpty()) {
    fail(QAbstractSocket::HostNotFoundError,
         lookupError.isEmpty() ? QCoreApplication::translate("QHostInfoAgent", "Host not found") : lookupError);
    return;
  }
  m_addresses = addresses;
  m_nextAddress = 0;
  m_phase = Phase::Connecting;
  m_state = QAbstractSocket::ConnectingState;
  tryNext();
}

void SocketStream::tryNext(int lastError) {
  // Goes through the addresses in order until one connects or is in progress, and returns then.
  // Addresses that fail at once are skipped within the loop, while later failures come back here
  // from writable() or the attempt timer. The stream fails only when the list is used up, with the
  // last error seen.
  while (m_nextAddress < m_addresses.size()) {
    const QHostAddress address = m_addresses.at(m_nextAddress++);
    sockaddr_storage to;
    socklen_t length = 0;
    if (!fillAddress(address, m_port, &to, &length)) continue;
    const int fd = ::socket(to.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
      lastError = errno;
      continue;
    }
    if (m_lowDelay) {
      const int on = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    int r;
    do {
      r = ::connect(fd, reinterpret_cast<sockaddr*>(&to), length);
    } while (r < 0 && errno == EINTR);
    if (r == 0 || errno == EINPROGRESS) {
      m_fd = fd;
      // A connect in progress reports its outcome, good or bad, by making the socket writable.
      m_writeNotifier = new QSocketNotifier(fd, QSocketNotifier::Write, this);
      connect(m_writeNotifier, &QSocketNotifier::activated, this, &SocketStream::writable);
      if (r == 0) {
        connectDone();
      } else if (m_nextAddress < m_addresses.size()) {
        // An address that never answers does not hold up the others for the system's own
        // timeout, as with Qt's sockets.
        if (!m_attemptTimer) {
          m_attemptTimer = new QTimer(this);
          m_attemptTimer->setSingleShot(true);
          connect(m_attemptTimer, &QTimer::timeout, this, [this] {
            if (m_phase != Phase::Connecting) return;
            closeDescriptor();
            // closeDescriptor() sets the phase to Closed, which would make the events of the next
            // attempt be ignored, so the connecting state is put back.
            m_phase = Phase::Connecting;
            m_state = QAbstractSocket::ConnectingState;
            tryNext();
          });
        }
        // The timer runs only while another address is left. With three addresses the first two
        // get 30 seconds each, and the last one has the system's own timeout.
        m_attemptTimer->start(kAttemptMs);
      }
      return;
    }
    lastError = errno;
    ::close(fd);
  }
  const QAbstractSocket::SocketError error = connectError(lastError);
  fail(error, error == QAbstractSocket::ConnectionRefusedError
                  ? QCoreApplication::translate("QAbstractSocket", "Connection refused")
                  : QString::fromLocal8Bit(std::strerror(lastError)));
}

void SocketStream::connectDone() {
  if (m_attemptTimer) m_attemptTimer->stop();
  m_phase = m_tls ? Phase::Handshake : Phase::Open;
  m_state = QAbstractSocket::ConnectedState;
  // A connected socket is writable nearly all the time, so a notifier left on would wake the loop
  // without end.
  m_writeNotifier->setEnabled(false);
  m_readNotifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
  connect(m_readNotifier, &QSocketNotifier::activated, this, &SocketStream::readable);
  QPointer<SocketStream> self(this);
  emit connected();
  if (!self || m_phase == Phase::Closed || m_fd < 0) return;
  if (!m_tls) {
    // Data may have been queued by write() before the connection was up.
    if (!m_out.isEmpty()) m_writeNotifier->setEnabled(true);
    return;
  }
  m_ssl = SSL_new(m_tls->handle());
  BIO* bio = m_ssl ? BIO_new(socketMethod()) : nullptr;
  if (!bio) {
    fail(QAbstractSocket::SslInternalError, tlsErrorText());
    return;
  }
  BIO_set_data(bio, reinterpret_cast<void*>(intptr_t(m_fd)));
  // The SSL object takes over the BIO for both directions, so freeing it in closeDescriptor()
  // frees the BIO too.
  SSL_set_bio(m_ssl, bio, bio);
  SSL_set_app_data(m_ssl, this);
  SSL_set_connect_state(m_ssl);
  QHostAddress literal;
  // The server name extension carries host names only, so an address literal sends none.
  // International names go out in their ASCII form.
  if (!literal.setAddress(m_host)) {
    const QByteArray ace = QUrl::toAce(m_host);
    SSL_set_tlsext_host_name(m_ssl, ace.constData());
  }
  handshake();
}

void SocketStream::handshake() {
  // SSL_get_error also looks at the thread's error queue, so an entry left by another connection
  // would make a mere wait look fatal. The queue is emptied before each TLS operation for that
  // reason.
  ERR_clear_error();
  const int r = SSL_do_handshake(m_ssl);
  if (r == 1) {
    if (!verified()) return;
    m_phase = Phase::Open;
    m_encrypted = true;
    QPointer<SocketStream> self(this);
    emit encrypted();
    if (!self || m_phase != Phase::Open) return;
    updateNotifiers();
    // Application data may have been read ahead together with the last handshake bytes, and no
    // socket event would announce it.
    if (SSL_has_pending(m_ssl)) pullLater();
    return;
  }
  const int error = SSL_get_error(m_ssl, r);
  if (error == SSL_ERROR_WANT_READ) {
    // The handshake goes on from readable() when the peer answers.
    m_writeNotifier->setEnabled(false);
    return;
  }
  if (error == SSL_ERROR_WANT_WRITE) {
    m_writeNotifier->setEnabled(true);
    return;
  }
  QString text = tlsErrorText();
  if (text.isEmpty()) text = QCoreApplication::translate("QSslSocket", "The TLS/SSL connection has been closed");
  fail(QAbstractSocket::SslHandshakeFailedError,
       QCoreApplication::translate("QSslSocket", "Error during SSL handshake: %1").arg(text));
}

bool SocketStream::verified() {
  // The chain returned here still belongs to the library and is not freed, unlike the leaf below,
  // which comes with a reference of its own.
  if (STACK_OF(X509)* chain = SSL_get_peer_cert_chain(m_ssl)) {
    for (int i = 0; i < sk_X509_num(chain); ++i) m_chain.append(qtCertificate(sk_X509_value(chain, i)));
  }
  if (!m_tls->verifiesPeer()) return true;
  QList<QSslError> errors = m_verifyErrors;
  X509* leaf = SSL_get1_peer_certificate(m_ssl);
  if (!leaf) {
    errors.append(QSslError(QSslError::NoPeerCertificate));
  } else {
    QHostAddress literal;
    int match = 0;
    // The library is not told which host is expected, so the name is checked here. An address is
    // compared with the certificate's IP entries, a name with its host names, where a wildcard
    // must fill a whole label: "*.example.com" can match, "w*.example.com" cannot.
    if (literal.setAddress(m_host)) {
      match = X509_check_ip_asc(leaf, literal.toString().toLatin1().constData(), 0);
    } else {
      const QByteArray ace = QUrl::toAce(m_host);
      match = X509_check_host(leaf, ace.constData(), size_t(ace.size()), X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS,
                              nullptr);
    }
    // Only 1 means a match; 0 and the negative error results both count as a mismatch.
    if (match != 1) errors.append(QSslError(QSslError::HostNameMismatch, qtCertificate(leaf)));
    X509_free(leaf);
  }
  if (errors.isEmpty()) return true;
  QPointer<SocketStream> self(this);
  emit sslErrors(errors);
  if (!self || m_phase != Phase::Handshake) return false;
  // Read after the signal, so a slot may still choose to ignore the errors while it runs. With a
  // list, each error must be in it: if two are found and one is listed, the connection fails.
  bool ignored = m_ignoreAll;
  if (!ignored && !m_ignoreOnly.isEmpty()) {
    ignored = std::all_of(errors.begin(), errors.end(),
                          [this](const QSslError& e) { return m_ignoreOnly.contains(e); });
  }
  if (ignored) return true;
  fail(QAbstractSocket::SslHandshakeFailedError, errors.first().errorString());
  return false;
}

void SocketStream::readable() {
  if (m_phase == Phase::Handshake) {
    handshake();
  } else if (m_phase == Phase::Open) {
    // The TLS library needed incoming data before it could finish a write, so that write is
    // repeated first, now that the socket is readable.
    if (m_writeWantsRead) {
      m_writeWantsRead = false;
      const qint64 sent = sendOut();
      if (m_phase != Phase::Open) return;
      if (sent > 0) {
        QPointer<SocketStream> self(this);
        emit bytesWritten(sent);
        if (!self || m_phase != Phase::Open) return;
      }
    }
    pull();
  }
}

void SocketStream::writable() {
  if (m_phase == Phase::Connecting) {
    int error = 0;
    socklen_t length = sizeof error;
    // SO_ERROR holds the result of the connect that ran in the background, with 0 for success.
    if (::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length) < 0) error = errno;
    if (error == 0) {
      connectDone();
      return;
    }
    // This address refuses: the next one, if any.
    if (m_attemptTimer) m_attemptTimer->stop();
    closeDescriptor();
    // Put back after closeDescriptor(), as in the attempt timer. Data queued by the caller is
    // untouched and goes to the address that accepts.
    m_phase = Phase::Connecting;
    m_state = QAbstractSocket::ConnectingState;
    tryNext(error);
    return;
  }
  if (m_phase == Phase::Handshake) {
    handshake();
    return;
  }
  if (m_phase != Phase::Open) return;
  QPointer<SocketStream> self(this);
  // The mirror case of readable(): a read was waiting until the socket could take data.
  if (m_wantWriteForRead) {
    m_wantWriteForRead = false;
    pull();
    if (!self || m_phase != Phase::Open) return;
  }
  const qint64 sent = sendOut();
  if (!self || m_phase != Phase::Open) return;
  // Done before the signal, because a slot may destroy the stream. It also turns the write
  // notifier off once the queue is empty.
  updateNotifiers();
  if (sent > 0) emit bytesWritten(sent);
}

// Makes sure that `room` bytes can be written at m_end; unread data lies from m_begin to m_end.
// False means that memory ran out, and the old buffer is then still valid.
bool SocketStream::reserveIn(qint64 room) {
  if (m_begin == m_end) m_begin = m_end = 0;
  if (m_cap - m_end >= room) return true;
  // The move is made only when the read part is at least as large as the rest, so the two areas
  // never overlap and the copying stays cheap. With capacity 128, unread data from 60 to 100 and
  // 64 wanted, the 40 bytes move to the front and leave 88 free.
  if (m_begin > 0 && m_begin >= (m_end - m_begin)) {
    // Most of the buffer is read: what is left moves to the front instead of growing it.
    std::memmove(m_buf, m_buf + m_begin, size_t(m_end - m_begin));
    m_end -= m_begin;
    m_begin = 0;
    if (m_cap - m_end >= room) return true;
  }
  // Doubling keeps the number of reallocations low; a request larger than that gets exactly what
  // it needs.
  const qint64 want = std::max(m_end + room, m_cap * 2);
  char* grown = static_cast<char*>(std::realloc(m_buf, size_t(want)));
  if (!grown) return false;
  m_buf = grown;
  m_cap = want;
  return true;
}

// Reads until the socket is empty, the buffer limit is reached, a batch is full or the peer ends,
// then announces it all with one readyRead(). Follow-up work is queued and the notifiers are set
// before that signal, since the stream may be gone after it.
void SocketStream::pull() {
  if (m_phase != Phase::Open) return;
  qint64 got = 0;
  bool more = false;  // stopped by the batch, not by an empty socket
  while (readRoom()) {
    if (got >= kReadBatch) {
      more = true;
      break;
    }
    // A batch ends at its size exactly, so that a reader taking it in blocks of that size has
    // nothing left over to gather.
    qint64 want = std::min(kReadPiece, kReadBatch - got);
    // Never reads past the reader's limit; with a limit of 100000 and 90000 bytes held, the next
    // read asks for 10000. A limit of 0 means none.
    if (m_readLimit > 0) want = std::min(want, m_readLimit - bytesAvailable());
    if (!reserveIn(want)) {
      fail(QAbstractSocket::SocketResourceError, QStringLiteral("Out of memory"));
      return;
    }
    if (m_ssl) {
      ERR_clear_error();
      const int n = SSL_read(m_ssl, m_buf + m_end, int(want));
      if (n > 0) {
        m_end += n;
        got += n;
        continue;
      }
      const int error = SSL_get_error(m_ssl, n);
      if (error == SSL_ERROR_WANT_READ) break;
      if (error == SSL_ERROR_WANT_WRITE) {
        // updateNotifiers() keeps the write notifier on for this flag, and writable() then calls
        // pull() again.
        m_wantWriteForRead = true;
        break;
      }
      if (error == SSL_ERROR_ZERO_RETURN) {
        m_peerEnded = true;
        break;
      }
      const QString text = tlsErrorText();
      if (got > 0) {
        // What came before the fault is told first.
        QPointer<SocketStream> self(this);
        emit readyRead();
        if (!self || m_phase != Phase::Open) return;
      }
      if (error == SSL_ERROR_SYSCALL && (errno == ECONNRESET || errno == EPIPE || errno == 0)) {
        m_peerEnded = true;
        // The bytes were already announced above, so the end of this method must not signal them a
        // second time.
        got = 0;
        break;
      }
      fail(QAbstractSocket::SslInternalError, text.isEmpty() ? QString::fromLocal8Bit(std::strerror(errno)) : text);
      return;
    }
    const ssize_t n = ::recv(m_fd, m_buf + m_end, size_t(want), 0);
    if (n > 0) {
      m_end += n;
      got += n;
      continue;
    }
    if (n == 0) {
      m_peerEnded = true;
      break;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) break;
    if (errno == ECONNRESET || errno == EPIPE) {
      m_peerEnded = true;
      break;
    }
    const int code = errno;
    if (got > 0) {
      QPointer<SocketStream> self(this);
      emit readyRead();
      if (!self || m_phase != Phase::Open) return;
    }
    fail(QAbstractSocket::NetworkError, QString::fromLocal8Bit(std::strerror(code)));
    return;
  }
  // Without room nothing is queued: read() or setReadBufferSize() starts the reading again once
  // there is space.
  if (!m_peerEnded && readRoom() && (more || (m_ssl && SSL_has_pending(m_ssl)))) pullLater();
  updateNotifiers();
  if (got > 0) {
    QPointer<SocketStream> self(this);
    emit readyRead();
    if (!self || m_phase != Phase::Open) return;
  }
  // Comes after readyRead(), so a reader learns of the last bytes before it learns of the end.
  if (m_peerEnded) peerClosed();
}

void SocketStream::pullLater() {
  // One queued call is enough, however often it is asked for. If the stream is closed in the
  // meantime, pull() returns at its phase check; if it is destroyed, Qt drops the call.
  if (m_pullQueued) return;
  m_pullQueued = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        m_pullQueued = false;
        pull();
      },
      Qt::QueuedConnection);
}

qint64 SocketStream::read(char* data, qint64 max) {
  // Works in any phase, so data that came before the connection ended can still be taken. Returns
  // 0 when nothing is held.
  const qint64 n = std::min(max, bytesAvailable());
  if (n <= 0) return 0;
  // Noted before the copy, because only the change from full to not full has to restart reading.
  // With a limit of 1000 and 1000 bytes held, taking 400 does so; a further 100 does not.
  const bool wasFull = !readRoom();
  std::memcpy(data, m_buf + m_begin, size_t(n));
  m_begin += n;
  if (m_begin == m_end) m_begin = m_end = 0;
  if (wasFull && readRoom() && m_phase == Phase::Open && !m_peerEnded) {
    // The reader made room: what the TLS library holds already brings no wake-up of its own.
    updateNotifiers();
    pullLater();
  }
  return n;
}

void SocketStream::setReadBufferSize(qint64 size) {
  const bool wasFull = !readRoom();
  // A negative size counts as 0, no limit. Lowering the limit discards nothing: reading just
  // pauses until enough has been taken.
  m_readLimit = std::max<qint64>(0, size);
  if (wasFull && readRoom() && m_phase == Phase::Open && !m_peerEnded) {
    updateNotifiers();
    pullLater();
  } else {
    updateNotifiers();
  }
}

qint64 SocketStream::write(const char* data, qint64 size) {
  // Data is accepted from the lookup on and waits in m_out until the stream is open. This method
  // only queues; the sending is left to the write notifier or flush().
  if (m_phase == Phase::Closed || m_phase == Phase::Idle) return -1;
  if (size <= 0) return 0;
  // The sent front is cut off only once it makes up half of the queue, so many small writes do not
  // each shift the rest: of 100 bytes, 50 sent are removed, 49 are not. A blocked TLS write is
  // left in place.
  if (m_outPos > 0 && m_pendingWrite == 0 && m_outPos >= m_out.size() / 2) {
    m_out.remove(0, int(m_outPos));
    m_outPos = 0;
  }
  m_out.append(data, int(size));
  if (m_phase == Phase::Open && m_writeNotifier) m_writeNotifier->setEnabled(true);
  return size;
}

// Sends what the socket takes right now, without waiting for the notifier. No bytesWritten() is
// emitted for it; the result tells only whether anything went out.
bool SocketStream::flush() {
  if (m_phase != Phase::Open) return false;
  const qint64 sent = sendOut();
  if (m_phase != Phase::Open) return false;
  updateNotifiers();
  return sent > 0;
}

// Returns the bytes that left the queue in this call and emits no bytesWritten() itself; the
// callers decide on that. On a fatal error it calls fail(), so callers must check the phase
// afterwards.
qint64 SocketStream::sendOut() {
  qint64 sent = 0;
  while (m_outPos < m_out.size()) {
    // The TLS library demands that a blocked write is repeated with the same data and length. If
    // 10000 bytes were blocked and 5000 more are queued since, the next call passes 10000 again,
    // not 15000.
    const int length =
        m_pendingWrite > 0 ? m_pendingWrite : int(std::min<qint64>(kWritePiece, m_out.size() - m_outPos));
    const char* from = m_out.constData() + m_outPos;
    if (m_ssl) {
      ERR_clear_error();
      const int n = SSL_write(m_ssl, from, length);
      if (n > 0) {
        m_pendingWrite = 0;
        m_outPos += n;
        sent += n;
        continue;
      }
      const int error = SSL_get_error(m_ssl, n);
      if (error == SSL_ERROR_WANT_WRITE || error == SSL_ERROR_WANT_READ) {
        // The same write is repeated when the socket can take it.
        m_pendingWrite = length;
        m_writeWantsRead = error == SSL_ERROR_WANT_READ;
        break;
      }
      const QString text = tlsErrorText();
      if (error == SSL_ERROR_SYSCALL && (errno == EPIPE || errno == ECONNRESET)) {
        fail(QAbstractSocket::RemoteHostClosedError,
             QCoreApplication::translate("QAbstractSocket", "The remote host closed the connection"));
      } else {
        fail(QAbstractSocket::SslInternalError, text.isEmpty() ? QString::fromLocal8Bit(std::strerror(errno)) : text);
      }
      return sent;
    }
    const ssize_t n = ::send(m_fd, from, size_t(length), MSG_NOSIGNAL);
    if (n >= 0) {
      m_outPos += n;
      sent += n;
      continue;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) break;
    if (errno == EPIPE || errno == ECONNRESET) {
      fail(QAbstractSocket::RemoteHostClosedError,
           QCoreApplication::translate("QAbstractSocket", "The remote host closed the connection"));
    } else {
      fail(QAbstractSocket::NetworkError, QString::fromLocal8Bit(std::strerror(errno)));
    }
    return sent;
  }
  // Positions start again at 0 once all is sent, so the queue does not keep growing at its end.
  if (m_outPos >= m_out.size()) {
    m_out.clear();
    m_outPos = 0;
  }
  return sent;
}

void SocketStream::setLowDelay(bool on) {
  // Remembered for sockets not opened yet, where tryNext() applies it; an open one is changed at
  // once.
  m_lowDelay = on;
  if (m_fd >= 0) {
    const int value = on ? 1 : 0;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &value, sizeof value);
  }
}

void SocketStream::updateNotifiers() {
  // While connecting and during the handshake, the code of those phases switches the notifiers
  // itself.
  if (m_phase != Phase::Open) return;
  // Off when the buffer is full, which lets the system's own buffer fill and slows the sender
  // down. It stays on for a TLS write that waits for input, even without room, and goes off after
  // the peer's end, where the socket would report readable for ever.
  if (m_readNotifier) m_readNotifier->setEnabled(!m_peerEnded && (readRoom() || m_writeWantsRead));
  if (m_writeNotifier) m_writeNotifier->setEnabled(bytesToWrite() > 0 || m_wantWriteForRead);
}

void SocketStream::peerClosed() {
  if (m_phase == Phase::Closed) return;
  // What arrived stays readable.
  closeDescriptor();
  // Set before the signals, so that slots can already ask for them. An end by the peer emits
  // errorOccurred() and then disconnected(), while fail() emits only the former.
  m_error = QAbstractSocket::RemoteHostClosedError;
  m_errorText = QCoreApplication::translate("QAbstractSocket", "The remote host closed the connection");
  QPointer<SocketStream> self(this);
  emit errorOccurred(m_error);
  if (!self) return;
  emit disconnected();
}

void SocketStream::fail(QAbstractSocket::SocketError error, const QString& text) {
  // Only the first failure of a connection is reported. The descriptor is closed before the
  // signal, so a slot may start a new connection at once, and nothing may follow the signal here,
  // as the slot may also destroy the stream.
  if (m_phase == Phase::Closed) return;
  closeDescriptor();
  m_error = error;
  m_errorText = text;
  emit errorOccurred(error);
}

void SocketStream::closeDescriptor() {
  // The notifiers go later: this may run inside one of their own signals.
  for (QSocketNotifier* n : {m_readNotifier, m_writeNotifier}) {
    if (!n) continue;
    // Silenced before the descriptor is closed, because the system may give the same number to the
    // next socket opened.
    n->setEnabled(false);
    n->disconnect(this);
    n->deleteLater();
  }
  m_readNotifier = nullptr;
  m_writeNotifier = nullptr;
  if (m_ssl) {
    SSL_free(m_ssl);  // frees the socket layer with it, which leaves the descriptor alone
    m_ssl = nullptr;
  }
  if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
  }
  // Both data buffers are left alone: received bytes stay readable, and queued ones survive a
  // change of address in tryNext().
  m_phase = Phase::Closed;
  m_state = QAbstractSocket::UnconnectedState;
  m_pendingWrite = 0;
  m_wantWriteForRead = m_writeWantsRead = false;
}

void SocketStream::abort() {
  // Ends the connection without emitting a signal, which lets the destructor and connectToHost()
  // call it. Timer and lookup are stopped first, so that neither can carry on with a closed
  // stream.
  if (m_attemptTimer) m_attemptTimer->stop();
  if (m_lookupId >= 0) {
    QHostInfo::abortHostLookup(m_lookupId);
    m_lookupId = -1;
  }
  if (m_phase == Phase::Idle) return;
  closeDescriptor();
  // Unsent data is dropped here, while bytes already received can still be read until the next
  // connectToHost().
  m_out.clear();
  m_outPos = 0;
}
