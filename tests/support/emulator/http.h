#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonDocument>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrlQuery>
#include <memory>
#include <optional>

namespace emu {

class HttpConnection;

// The service roles the emulator plays, one listener (port) each.
enum class Role { FileSystem, Upload, Download, Tasks, Api, SignIn, Push };

QList<Role> allRoles();
// "filesystem", "upload", "download", "tasks", "api", "signin", "push".
QString roleName(Role role);
std::optional<Role> roleFromName(const QString& name);

// How a listener speaks: plain HTTP, or TLS with one of the build's server certificates.
enum class Security {
  Plain,
  Tls,           // signed by the test CA that a development build trusts
  UntrustedTls,  // signed by a CA nobody trusts
  ExpiredTls,    // signed by the test CA, validity ended in 2020
};
QString securityName(Security security);

using Headers = QList<QPair<QByteArray, QByteArray>>;

class StoredContent;

// Where a route takes a request body as it arrives (Emulator::bodySink), in place of
// Request::body: an upload of several gigabytes never sits in memory, and what came before a
// connection ended is not lost with it.
class BodySink {
 public:
  virtual ~BodySink() = default;
  // The body's bytes in order, as they arrive.
  virtual void write(const char* data, qint64 size) = 0;
  // The connection ended before the body was whole; nothing more comes.
  virtual void interrupted() {}
};

// Case-insensitive header lookup; the first match, empty when there is none.
QByteArray headerValue(const Headers& headers, const QByteArray& name);

// One received request, as handlers see it and as the request log keeps it.
struct Request {
  int number = 0;  // 1-based, counted over every request the emulator received
  Role role = Role::Api;
  Security security = Security::Plain;
  quint16 port = 0;
  QByteArray method;
  QByteArray target;  // the request target exactly as sent
  QString path;       // decoded path, always beginning with "/"
  QUrlQuery query;
  Headers headers;  // in the order received, names as sent
  QByteArray body;  // empty when a sink took it
  std::shared_ptr<BodySink> sink;  // what took the body, when a route asked for it
  qint64 bodyBytes = 0;            // the body's length as received
  QHash<QString, QString> params;  // captured by the route pattern

  // Case-insensitive header lookup; the first match.
  QByteArray header(const QByteArray& name) const;
  bool hasHeader(const QByteArray& name) const;
  QString queryItem(const QString& key) const;
  QString param(const QString& name) const { return params.value(name); }
  bool isWebSocketUpgrade() const;
};

// What a handler answers. The connection serialises it (Content-Length, or chunked transfer
// encoding when chunks are set) once the handler returns, unless the handler defers.
class Response {
 public:
  void setStatus(int status, const QByteArray& reason = {});
  int status() const { return m_status; }
  QByteArray reason() const;

  // Replaces every header of that name (case-insensitive).
  void setHeader(const QByteArray& name, const QByteArray& value);
  void addHeader(const QByteArray& name, const QByteArray& value);
  QByteArray header(const QByteArray& name) const;
  const Headers& headers() const { return m_headers; }

  void setBody(const QByteArray& body, const QByteArray& contentType = {});
  void setJson(const QJsonDocument& json, int status = 200);
  void setXml(const QByteArray& xml, int status = 200);
  const QByteArray& body() const { return m_body; }

  // Sends the body with chunked transfer encoding, one chunk per entry.
  void setChunks(const QList<QByteArray>& chunks);
  bool isChunked() const { return m_chunked; }
  const QList<QByteArray>& chunks() const { return m_chunks; }

  // Serves content as a download: 200 with the whole content, or 206 for a single
  // satisfiable "Range: bytes=..." request, or 416 for an unsatisfiable one. The body shares
  // the content's bytes (a range too), so a large file is never copied to be answered.
  void serveContent(const Request& request, const QByteArray& content,
                    const QByteArray& contentType = "application/octet-stream");
  // The same for a content kept in the store: the body is read from it as the client takes it.
  void serveContent(const Request& request, const std::shared_ptr<const StoredContent>& content,
                    const QByteArray& contentType = "application/octet-stream");
  // The stored content the body is read from (its bytes from..from+length), when serving one.
  const std::shared_ptr<const StoredContent>& source() const { return m_source; }
  qint64 sourceFrom() const { return m_sourceFrom; }
  qint64 bodyLength() const;

  // Answer later: the connection waits (and keeps later pipelined requests waiting) until the
  // returned stream sends a response or streams one to its end.
  std::shared_ptr<class ResponseStream> defer();
  bool isDeferred() const { return m_stream != nullptr; }
  std::shared_ptr<ResponseStream> stream() const { return m_stream; }

 private:
  friend class HttpConnection;
  int m_status = 200;
  QByteArray m_reason;
  Headers m_headers;
  QByteArray m_body;
  // Holds the bytes m_body views when it is a range of a larger content.
  QByteArray m_bodyOwner;
  std::shared_ptr<const StoredContent> m_source;
  qint64 m_sourceFrom = 0;
  qint64 m_sourceLength = 0;
  bool m_chunked = false;
  QList<QByteArray> m_chunks;
  std::shared_ptr<ResponseStream> m_stream;
  QPointer<HttpConnection> m_connection;
};

// A deferred answer. Every operation is a no-op once the client has gone.
class ResponseStream {
 public:
  explicit ResponseStream(HttpConnection* connection);
  bool isOpen() const;
  // Sends a whole response.
  void send(const Response& response);
  // Sends the head of a chunked response; writeChunk() adds pieces, end() finishes it.
  void begin(const Response& head);
  void writeChunk(const QByteArray& data);
  void end();
  // Sends the head of a whole response (its full Content-Length) and only the first
  // `bodyBytes` of its body; then cuts the connection, or with cut false keeps it open
  // without ever sending more (a stalled transfer).
  void sendPrefix(const Response& response, qint64 bodyBytes, bool cut = true);
  // Cuts the connection without an answer.
  void cut();

 private:
  QPointer<HttpConnection> m_connection;
  bool m_begun = false;
  bool m_done = false;
};

QByteArray reasonPhrase(int status);

}  // namespace emu
