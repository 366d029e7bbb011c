#pragma once

#include <QDebug>
#include <QString>

#include "common/error.h"

class PublishSubscribe;

// The polymorphic base of every message payload. Most payloads carry their failure in the
// error held here.
class MessageContent {
 public:
  explicit MessageContent(const Error& error = Error());
  virtual ~MessageContent();

  virtual bool isValid() const = 0;

  Error error() const { return m_error; }
  void setError(const Error& error) { m_error = error; }

 private:
  Error m_error;
};

// The envelope the managers exchange. The publisher allocates it (and its content) with new
// and hands it to PublishSubscribe::publish(), which owns both from then on.
struct Message {
  enum Type : qint32 {
    None = 0,
    MountpointMessage = 1,
    ScanManager = 2,
    Downloader = 3,
    NetworkManager = 4,
    SyncManager = 5,
    Task = 6,
    TaskManager = 7,
    ExceptionManager = 8,
    UploadError = 9,
    ShellManager = 10,
    JobManager = 11,
  };

  Message() = default;
  Message(Type type, MessageContent* content) : content(content), type(type) {}
  ~Message();
  Message(const Message&) = delete;
  Message& operator=(const Message&) = delete;

  static QString toString(Message::Type type);

  quint32 id = 0;
  MessageContent* content = nullptr;  // owned, freed with the message
  PublishSubscribe* source = nullptr;
  Type type = None;
};

QDebug operator<<(QDebug dbg, Message::Type type);
