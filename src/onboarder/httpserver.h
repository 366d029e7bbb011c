#pragma once

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>

class QTcpServer;
class QTcpSocket;

namespace mauth {

// The loopback HTTP server that receives the browser's return from the sign-in provider: one
// request per connection, request line and header lines read (never a body), one answer, then
// the connection is closed. It listens on 127.0.0.1 and, where the machine has it, on ::1 with
// the same port, because the redirect address names "localhost" and browsers try either.
// Lives in the GUI thread.
class httpserver : public QObject {
  Q_OBJECT

 public:
  // Bounds on what one connection may send before it is dropped.
  static constexpr int MaxLineBytes = 8 * 1024;
  static constexpr int MaxHeaderLines = 100;
  static constexpr int IdleTimeoutMs = 10000;
  // Connections served at once (a browser opens a few); any more are closed at once, so that
  // nobody on this computer can make the assistant hold without bound.
  static constexpr int MaxConnections = 16;

  // What a request is answered with.
  struct Verdict {
    int status = 200;
    QByteArray body;  // empty: the landing page (or the default page)
  };
  // Decides the answer of each well-formed request before it is written; by default every
  // request gets the landing page.
  using Judge = std::function<Verdict(const QString& method, const QString& path, const QVariantMap& params)>;

  // The parse state of one connection, fed with the bytes as they arrive.
  class QHttpRequest {
   public:
    enum Result { Incomplete, TargetKnown, Invalid };
    enum Method { None = 0, HEAD = 1, GET = 2, PUT = 3, POST = 4, DELETE = 5 };

    explicit QHttpRequest(quint16 port = 0) : port(port) {}
    // Runs the stages over the bytes. TargetKnown as soon as the request target has been read
    // and no stage failed (the rest of the head may still be on its way); Invalid once a stage
    // failed, with `failure` naming it.
    Result feed(const QByteArray& bytes);

    quint16 port = 0;
    int stage = 0;  // 0 method, 1 target, 2 version, 3 header lines, 4 head complete
    QByteArray buffer;
    int method = None;
    QUrl url;
    quint8 major = 0;
    quint8 minor = 0;
    QMap<QByteArray, QByteArray> headers;
    int headerLines = 0;
    QString failure;

   private:
    bool readMethod(const QByteArray& in, int& pos);
    bool readUrl(const QByteArray& in, int& pos);
    bool readStatus(const QByteArray& in, int& pos);
    bool readHeader(const QByteArray& in, int& pos);
  };

  explicit httpserver(QObject* parent = nullptr);
  ~httpserver() override;

  // Starts listening on a port the system picks. False, changing nothing, when a listener
  // exists already (also a failed one: `stop` first); false with an error line when
  // listening fails.
  bool start(QString callback);
  void stop();
  bool isListening() const;
  int port() const { return m_port; }
  QString callback() const { return m_callback; }

  void setLandingPage(QByteArray page) { m_landingPage = std::move(page); }
  void setJudge(Judge judge) { m_judge = std::move(judge); }
  void setPageMessage(const QString& message) { m_pageMessage = message; }
  // Tests: how long a connection may stay without finishing its request.
  void setIdleTimeout(int ms) { m_idleMs = ms; }

  // The page given when no landing page is set.
  QByteArray defaultPage() const;
  // The whole answer as it goes on the wire.
  static QByteArray answerBytes(int status, const QByteArray& body);

 signals:
  // Once per answered request but "/favicon.ico"; `method` is always "GET".
  void request(QString method, QString path, QVariantMap params);

 private:
  void accept(QTcpServer* listener);
  void serve(QTcpSocket* socket);
  void read_data(QTcpSocket* socket);
  void answer_client(QTcpSocket* socket, const QUrl& url);

  QString m_callback;
  QString m_pageMessage = QStringLiteral("Callback received. Feel free to close this page.");
  QByteArray m_landingPage;
  int m_port = -1;
  QTcpServer* m_listener = nullptr;
  QTcpServer* m_listener6 = nullptr;
  QHash<QTcpSocket*, QHttpRequest> m_requests;
  Judge m_judge;
  int m_idleMs = IdleTimeoutMs;
  int m_open = 0;  // connections being served
};

}  // namespace mauth
