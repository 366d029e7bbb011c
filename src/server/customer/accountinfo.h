#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "common/error.h"
#include "server/customer/intercom.h"

namespace Mftp {
class stub;
}

// The service's customer record of the signed-in account (e-mail, name, brand, messages),
// polled from the customer API. One instance at most, made by the first start_polling() in
// the calling thread, which owns its timers and request client; the class-level operations do
// nothing (or give empty values) while it does not exist.
class accountinfo : public QObject, public std::enable_shared_from_this<accountinfo> {
  Q_OBJECT

 public:
  // A message of the service for the user. Its texts are shown as plain text.
  struct message {
    QString title;
    QString text;
    QString button_text;
    QString content_ref;
    bool hasMessage() const;
  };

  struct AccountData {
    QString email;
    QString full_name;
    QString customer_group_code;
    QString brand_code;
    QString language_code;
    QString country_code;
    qint64 usage = 0;
    qint64 quota = 0;
    QList<message> messages;
  };

  static void start_polling();
  static void force_poll();
  // Runs fn once the first good answer has arrived (at once on the next event-loop pass when
  // it has); without an instance fn is dropped.
  static void do_when_ready(std::function<void()> fn);
  static void onMessage(std::function<void(accountinfo::message)> fn);
  static QString email();
  static QString customer_group();
  // Empty until an answer with branding information was read: empty means "not known yet",
  // never "no brand".
  static QString brand();
  static intercom::data get_intercom_data();

  // For tests: the one instance's clock (seconds) and its poll-timer period in milliseconds;
  // and dropping the instance so that a test can start afresh.
  static void setClock(std::function<qint64()> clock);
  static void setPollTimerInterval(int ms);
  static void reset();

  ~accountinfo() override;

  void start();
  void poll();
  void do_poll();

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  accountinfo();
  // Under mMutex.
  void enqueue(std::function<void()> fn);
  void runQueue();
  void reply(const QByteArray& body, const Error& err);
  qint64 now() const;

  static std::shared_ptr<accountinfo> mInstance;
  static std::mutex mMutex;

  std::shared_ptr<Mftp::stub> m_client;
  int m_pollTimer = -1;
  int m_pushTimer = -1;
  qint64 m_lastUpdate = 0;
  qint64 m_lastPoll = 0;
  AccountData m_data;
  std::vector<std::function<void()>> m_waiting;
  std::function<void(accountinfo::message)> m_onMessage = [](accountinfo::message) {};
};

// The interface language in the form the customer API expects ("ENGLISH" when unknown).
QString toLanguage();

namespace whitelabel {
namespace language {
// The languages the main window offers.
QStringList get();
}  // namespace language
}  // namespace whitelabel
