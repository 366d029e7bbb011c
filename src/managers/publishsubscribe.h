#pragma once

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointer>

#include "managers/message.h"

class PublishSubscribe;

// The publish part of a mailbox: the messages it has published and not yet freed.
class PublishPrivate {
 public:
  struct MessageInfo {
    Message* message = nullptr;
    quint32 id = 0;
    quint32 readCount = 0;
  };

  PublishPrivate() = default;
  ~PublishPrivate();  // frees every message still held
  PublishPrivate(const PublishPrivate&) = delete;
  PublishPrivate& operator=(const PublishPrivate&) = delete;

  // Keeps the message under the next id (ids start at 1) and returns that id.
  quint32 publish(Message* message);
  void subscribe();
  // Frees every held message that all subscribers have taken. Does nothing while one of our
  // publications is still being delivered: its last reader may be using it further up the
  // stack, and a purge reached through a reply published from there would free it.
  void purge();
  quint32 messageCountAfterId(quint32 id) const;
  // The held message of that id, with the id written into it, or null.
  Message* message(quint32 id);
  void markMessageRead(quint32 id);

  QHash<quint32, MessageInfo*> messages;
  quint32 lastId = 0;
  qint32 subscriberCount = 0;
  // How many of our publish() calls are on the stack (re-entrant publication nests them).
  int publishing = 0;
  // Who receives our messages, so that a dying publisher can take its messages out of
  // their queues before freeing them.
  QList<QPointer<PublishSubscribe>> subscribers;
};

// The subscribe part of a mailbox: the messages queued from its publishers, oldest first.
class SubscribePrivate {
 public:
  // The oldest queued message, counted as taken at its publisher; null when none is queued.
  Message* nextMessage();
  // Drops every queued message of that publisher and forgets its read mark.
  void forget(PublishSubscribe* publisher);

  QList<Message*> queue;
  QHash<PublishSubscribe*, qint32> readMarks;
  QList<QPointer<PublishSubscribe>> publishers;
};

struct PublishSubscribePrivate {
  PublishSubscribe* q = nullptr;
  PublishPrivate* pub = nullptr;
  SubscribePrivate* sub = nullptr;
};

// A mailbox that is both publisher and subscriber. All mailboxes that exchange messages live
// in one thread, so the exchange takes no lock and publish() returns only after every
// subscriber has processed the message.
class PublishSubscribe : public QObject {
  Q_OBJECT

 public:
  explicit PublishSubscribe(QObject* parent = nullptr);
  ~PublishSubscribe() override;

  // Takes ownership of the message and its content. A null message, or one without
  // content, is ignored and stays the caller's.
  void publish(Message* message);
  // Makes subscriber receive this mailbox's messages.
  void subscribe(PublishSubscribe* subscriber);

  PublishPrivate* pub() const { return d->pub; }
  SubscribePrivate* sub() const { return d->sub; }

 signals:
  void published(PublishSubscribe* source);

 public slots:
  void purge();
  void notification(PublishSubscribe* source);

 protected:
  // Runs on every notification; takes messages with sub()->nextMessage() until it is null.
  // A taken message must not be used after this returns: the publisher may free it.
  virtual void processMessages() = 0;

 private:
  PublishSubscribePrivate* d;
};

Q_DECLARE_METATYPE(PublishSubscribe*)
