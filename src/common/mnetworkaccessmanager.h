#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "common/curlreply.h"

class QIODevice;
class MNetworkReply;
class sslverify;

// The network access manager through which every HTTP(S) request of the client goes. Beyond
// Qt's manager it tracks its replies, replaces an inner manager that has got stuck in Qt's
// "Network access is disabled" state once none of its replies is left, and checks every TLS
// peer's chain against the compiled-in bundle, refusing the connection when that fails.
// Requests marked with preferOwnTransport() go, where they can, through libcurl in this thread
// (kept-alive connections, no hop to Qt's network thread); MOLVO_QT_HTTP=1 sends everything to
// Qt's manager instead.
// Used only in the thread that built it.
class MNetworkAccessManager : public QObject {
  Q_OBJECT

 public:
  MNetworkAccessManager();
  ~MNetworkAccessManager() override;

  // The caller owns the returned reply (never null); failures arrive on it.
  QNetworkReply* get(const QNetworkRequest& request);
  QNetworkReply* post(const QNetworkRequest& request, const QByteArray& body);
  QNetworkReply* post(const QNetworkRequest& request, QIODevice* body);
  QNetworkReply* put(const QNetworkRequest& request, const QByteArray& body);
  QNetworkReply* put(const QNetworkRequest& request, QIODevice* body);
  QNetworkReply* sendDelete(const QNetworkRequest& request);

  // The file protocol's and the upload engine's requests: served through libcurl when the
  // scheme is http or https and libcurl can do what the request asks of its proxy, redirects
  // and client certificate (an HTTP or SOCKS5 proxy; redirects followed as Qt's
  // NoLessSafeRedirectPolicy does, or not at all; a certificate whose key Qt can write out).
  static constexpr QNetworkRequest::Attribute kOwnTransport =
      QNetworkRequest::Attribute(QNetworkRequest::User + 1);
  static void preferOwnTransport(QNetworkRequest& request) { request.setAttribute(kOwnTransport, true); }
  // Whether this request would go through libcurl.
  bool usesOwnTransport(const QNetworkRequest& request) const;
  // A GET whose answer goes straight to the handlers (see CurlFetch), on the connections the
  // replies through libcurl keep: only for a request that would go through libcurl with no
  // proxy, no redirect to follow and no client certificate. nullptr when it cannot go so, and
  // then nothing was sent.
  CurlFetch* fetch(const QNetworkRequest& request, int idleMs, CurlFetch::Handlers handlers);
  // Stops a fetch whose end was not told yet.
  void cancel(CurlFetch* fetch);
  // libcurl's connections open now (busy, connecting or idle), and opened in all.
  int ownConnections() const;
  int ownConnectionsOpened() const;

  // The same, wrapped; the caller owns the wrapper, which owns the reply.
  MNetworkReply* jget(const QNetworkRequest& request);
  MNetworkReply* jpost(const QNetworkRequest& request, const QByteArray& body);
  MNetworkReply* jpost(const QNetworkRequest& request, QIODevice* body);

  // Tracks the reply until it is destroyed; returns it.
  QNetworkReply* wrap(QNetworkReply* reply);
  // Replaces a stuck inner manager once no tracked reply is left. Every request runs it first.
  void sanity();
  void clearAccessCache();

  // The replacement request: set when a reply reports that network access is disabled, and by
  // an owner that has other reasons to want a fresh inner manager. The next request after the
  // last tracked reply is gone goes to a new inner manager and clears it.
  void setReplacementRequested(bool requested = true) { m_stuck = requested; }
  bool replacementRequested() const { return m_stuck; }
  // The number of tracked replies (live, or finished but not yet destroyed).
  int trackedReplies() const { return int(m_replies.size()); }

  // From now on no reply's table entry is erased, so no stuck manager is replaced any more.
  static void set_stopping();
  static bool stopping();
  // Appends to the process-wide certificate list and hands the whole list to the verifier.
  static void setCertificates(const QList<QSslCertificate>& certificates);
  static std::shared_ptr<sslverify> verifier();

  // The outside crash-reporting service, whose chain the additional check leaves to Qt.
  static const QString kCrashReportHost;
  // True only for exactly that host (host names compare without regard to case).
  static bool skipsChainCheck(const QString& host);
  // Qt's text for a manager that refuses everything, in any letter case.
  static bool isAccessDisabledError(const QString& errorText);

 private slots:
  void encrypted(QNetworkReply* reply);
  void finished();

 private:
  void connectInner();
  QNetworkReply* send(const QByteArray& verb, const QNetworkRequest& request, const QByteArray& body,
                      QIODevice* device);
  bool chainPasses(const QList<QSslCertificate>& chain, QString* reason) const;
  // How libcurl serves the request; false when Qt's manager does.
  bool route(const QNetworkRequest& request, CurlRoute* out) const;
  CurlTransport* transport();

  std::shared_ptr<QNetworkAccessManager> m_inner;
  QNetworkAccessManager* m_qnam = nullptr;
  struct Tracked {
    QPointer<QNetworkReply> reply;
    QUrl url;
  };
  std::map<QByteArray, Tracked> m_replies;
  bool m_stuck = false;
  std::function<QByteArray(QNetworkReply*)> m_key;
  std::unique_ptr<CurlTransport> m_curl;

  static std::vector<QSslCertificate> mCerts;
  static std::shared_ptr<sslverify> mVerifier;
  static std::atomic<bool> mStopping;
};

// Diagnostics: "Certificate depth: <i> \n<text dump>" for each certificate.
QString certificate_chain_to_string(const QList<QSslCertificate>& chain);
// SHA-1 digest as lower-case hex.
QString cert_to_string(const QSslCertificate& cert);
