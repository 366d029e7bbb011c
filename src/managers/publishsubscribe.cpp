/*
 * Delivers messages between mailboxes by pointer, without copying them. publish() stores a message
 * under a rising id and signals; each subscriber's notification() queues what lies beyond its read
 * mark and runs processMessages(), where nextMessage() counts the read. The publisher keeps
 * ownership throughout, and purge() frees a message once its read count reaches the number of
 * subscriptions.
 */
#include "managers/publishsubscribe.h"

#include <algorithm>

PublishPrivate::~PublishPrivate() {
  for (MessageInfo* info : qAsConst(messages)) {
    delete info->message;
    delete info;
  }
}

quint32 PublishPrivate::publish(Message* message) {
  const quint32 id = ++lastId;
  messages.insert(id, new MessageInfo{message, id, 0});
  return id;
}

void PublishPrivate::subscribe() { ++subscriberCount; }

void PublishPrivate::purge() {
  if (publishing > 0) return;
  for (auto it = messages.begin(); it != messages.end();) {
    MessageInfo* info = it.value();
    // Without subscribers the test is 0 >= 0, so the message goes at the first purge.
    if (info->readCount >= quint32(subscriberCount)) {
      delete info->message;  // frees the content first
      delete info;
      it = messages.erase(it);
    } else {
      ++it;
    }
  }
}

// With lastId 7 and a mark of 4 this gives 3, for ids 5 to 7. The comparison keeps the unsigned
// subtraction from wrapping.
quint32 PublishPrivate::messageCountAfterId(quint32 id) const { return id < lastId ? lastId - id : 0; }

Message* PublishPrivate::message(quint32 id) {
  MessageInfo* info = messages.value(id, nullptr);
  if (!info) return nullptr;
  info->message->id = id;
  return info->message;
}

void PublishPrivate::markMessageRead(quint32 id) {
  if (MessageInfo* info = messages.value(id, nullptr)) ++info->readCount;
}

Message* SubscribePrivate::nextMessage() {
  if (queue.isEmpty()) return nullptr;
  Message* message = queue.takeFirst();
  // Counts the read but does not free: the caller still needs the message, which stays valid until
  // its publisher purges.
  if (message->source) message->source->pub()->markMessageRead(message->id);
  return message;
}

void SubscribePrivate::forget(PublishSubscribe* publisher) {
  queue.erase(std::remove_if(queue.begin(), queue.end(),
                             [publisher](const Message* m) { return m->source == publisher; }),
              queue.end());
  readMarks.remove(publisher);
  publishers.removeAll(publisher);
}

PublishSubscribe::PublishSubscribe(QObject* parent)
    : QObject(parent), d(new PublishSubscribePrivate{this, new PublishPrivate, new SubscribePrivate}) {
  qRegisterMetaType<PublishSubscribe*>("PublishSubscribe*");
}

PublishSubscribe::~PublishSubscribe() {
  // Our messages may still sit in other mailboxes' queues; take them out before freeing them.
  for (const QPointer<PublishSubscribe>& subscriber : qAsConst(d->pub->subscribers)) {
    // Subscribers are held as QPointer, so one that died earlier reads as null and is skipped.
    if (subscriber && subscriber != this) subscriber->sub()->forget(this);
  }
  for (const QPointer<PublishSubscribe>& publisher : qAsConst(d->sub->publishers)) {
    if (publisher && publisher != this) publisher->pub()->subscribers.removeAll(this);
  }
  delete d->pub;
  delete d->sub;
  delete d;
}

void PublishSubscribe::publish(Message* message) {
  if (!message || !message->content) return;
  message->source = this;
  d->pub->publish(message);
  ++d->pub->publishing;
  // A subscriber may delete this mailbox during the signal. d is then gone, and the counter may be
  // touched only if the mailbox still exists.
  const QPointer<PublishSubscribe> self(this);
  emit published(this);
  if (self) --d->pub->publishing;
}

void PublishSubscribe::subscribe(PublishSubscribe* subscriber) {
  if (!subscriber) return;
  connect(this, &PublishSubscribe::published, subscriber, &PublishSubscribe::notification);
  // Adds one read that purge() waits for on every message, including those already held.
  d->pub->subscribe();
  d->pub->subscribers.append(subscriber);
  subscriber->sub()->publishers.append(this);
}

void PublishSubscribe::purge() { d->pub->purge(); }

void PublishSubscribe::notification(PublishSubscribe* source) {
  if (!source) return;
  SubscribePrivate* sub = d->sub;
  // A publisher seen for the first time gets mark 0, so a late subscriber also receives older
  // messages that are still held.
  qint32& markRef = sub->readMarks[source];
  const quint32 mark = quint32(markRef);
  PublishPrivate* pub = source->pub();
  const quint32 n = pub->messageCountAfterId(mark);
  for (quint32 i = 0; i < n; ++i) {
    const quint32 id = quint32(sub->readMarks.value(source)) + 1;
    // An id that was already purged gives null and is skipped, but the mark still moves past it,
    // so the loop cannot get stuck on the gap.
    if (Message* message = pub->message(id)) sub->queue.append(message);
    sub->readMarks[source] = qint32(id);
  }
  processMessages();
}
