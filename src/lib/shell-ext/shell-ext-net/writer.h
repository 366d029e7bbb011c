#pragma once

#include <QByteArray>
#include <QObject>
#include <atomic>
#include <memory>
#include <string>

#include "lib/shell-ext/shell-ext-net/values.h"

namespace shellext {
namespace net {

// What the client can send to the extension. Every operation returns code 0 once the payload
// was handed to the peer.
class API {
 public:
  virtual NetError SendPathQuery(QString path, PathQuery::PathQueryType type) = 0;
  virtual NetError SendPathQueryResponse(QString path, PathState state) = 0;
  virtual NetError SendRootList(RootList list) = 0;
  virtual NetError SendCommand(Command command) = 0;
  virtual NetError SendPong() = 0;
  virtual NetError SendPing() = 0;

 protected:
  ~API() = default;
};

}  // namespace net
}  // namespace shellext

Q_DECLARE_INTERFACE(shellext::net::API, "API")

namespace shellext {
namespace net {

// Takes the writer's serialised payloads ahead of its newData() signal and fills in the result.
// The read-writer that owns a writer is one; a plain call spares each send the signal's dispatch.
class PayloadSink {
 public:
  virtual void writePayload(QByteArray& data, NetError* err) = 0;

 protected:
  ~PayloadSink() = default;
};

// Builds and serialises the wire messages and hands the bytes out, to its sink when it has one
// and then through newData; whoever writes them fills in the result. Closed until a read-writer
// opens it.
class Writer : public QObject, public API {
  Q_OBJECT
  Q_INTERFACES(shellext::net::API)

 public:
  explicit Writer(QObject* parent = nullptr);
  ~Writer() override;

  NetError SendPathQuery(QString path, PathQuery::PathQueryType type) override;
  NetError SendPathQueryResponse(QString path, PathState state) override;
  NetError SendRootList(RootList list) override;
  NetError SendCommand(Command command) override;
  NetError SendPing() override;
  NetError SendPong() override;
  // SendPathQueryResponse without the copy of the path its signature makes.
  NetError sendAnswer(const QString& path, PathState state);

  bool is_open() const { return m_open; }
  // Not owned; null removes it.
  void setSink(PayloadSink* sink) { m_sink = sink; }
  void setOpen(bool open) { m_open = open; }

  static QByteArray serialize(const semessage::Message& message);
  NetError push(semessage::Message& message);

 signals:
  void newData(QByteArray& data, shellext::net::NetError* err);
  // Declared for the interface's users; never emitted.
  void disconnected();

 protected:
  void connectNotify(const QMetaMethod& signal) override;

 private:
  // The message each send fills; its memory is kept from one send to the next.
  semessage::Message& scratch(int type);
  // Hands m_out to the sink and to newData's receivers.
  NetError deliver();

  bool m_open = false;
  PayloadSink* m_sink = nullptr;
  // Set once anything connects to newData(); until then only the sink is called.
  std::atomic<bool> m_newDataConnected{false};
  std::unique_ptr<semessage::Message> m_scratch;
  QByteArray m_out;
  // Room for the UTF-8 of a path answered, kept at its largest from one answer to the next.
  std::string m_text;
};

}  // namespace net
}  // namespace shellext


