/*
 * Fetches the account's customer record over HTTP and keeps the last good copy for the static
 * getters. start_polling() makes the instance or, later, asks again once the last poll is a minute
 * old. do_poll() posts the interface language; reply() checks the answer, stores it, runs the
 * functions waiting in m_waiting and hands the first message to the m_onMessage callback. mMutex
 * guards the instance pointer and the record and is not recursive, so requests, waiting functions
 * and message callbacks run after it is released.
 */
#include "server/customer/accountinfo.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimerEvent>

#include "common/mlogger.h"
#include "common/util.h"
#include "protocol/core/stub.h"
#include "settings/molvoconfig.h"
#include "settings/mwsettings.h"
#include "settings/servicehosts.h"
#include "settings/systeminfo.h"

namespace {
MLogger::Logger accountinfoLog() { return MLogger::logger(QStringLiteral("ACIP")); }

std::mutex g_clockLock;
std::function<qint64()> g_clock;
int g_pollTimerMs = 60000;

// Bounds what an answer may hand to the tray: a customer text is shown whole, but a service
// fault must not make us keep megabytes of it.
constexpr int MaxMessageText = 64 * 1024;
QString boundedText(const QJsonValue& v) { return v.toString().left(MaxMessageText); }
}  // namespace

std::shared_ptr<accountinfo> accountinfo::mInstance;
std::mutex accountinfo::mMutex;

bool accountinfo::message::hasMessage() const {
  const bool has = !text.isEmpty();
  qDebug() << "bool accountinfo::message::hasMessage() const" << (has ? "true" : "false");
  return has;
}

accountinfo::accountinfo() : m_client(Mftp::stub::create()) {}

accountinfo::~accountinfo() = default;

// Runs the clock function with g_clockLock held, so that function must not call setClock().
// Callers mostly hold mMutex as well, so it must not use the class-level getters either.
qint64 accountinfo::now() const {
  std::lock_guard<std::mutex> lock(g_clockLock);
  return g_clock ? g_clock() : Util::getmolvotimeofday();
}

// An empty function brings back the real clock.
void accountinfo::setClock(std::function<qint64()> clock) {
  std::lock_guard<std::mutex> lock(g_clockLock);
  g_clock = std::move(clock);
}

// Read when start() creates the timer, so a running instance keeps the period it began with.
void accountinfo::setPollTimerInterval(int ms) { g_pollTimerMs = ms; }

// The swap moves the class's reference into old, which is released after the lock. An answer still
// under way then finds its weak pointer expired, unless someone else holds the instance.
void accountinfo::reset() {
  std::shared_ptr<accountinfo> old;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    old.swap(mInstance);
  }
}

void accountinfo::start_polling() {
  std::shared_ptr<accountinfo> created;
  std::shared_ptr<accountinfo> due;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mInstance) {
      const qint64 t = mInstance->now();
      // For whole seconds this is the same test as >= 60 in poll(). With a last poll at 1000, a
      // call at 1059 does nothing and one at 1060 asks. Setting m_lastPoll under the lock keeps a
      // second caller from asking in the same minute.
      if (t - mInstance->m_lastPoll > 59) {
        mInstance->m_lastPoll = t;
        due = mInstance;
      }
    } else {
      // The constructor is private, which rules out make_shared. Handing the pointer to a
      // shared_ptr also sets up weak_from_this(), which do_poll() relies on.
      mInstance.reset(new accountinfo);
      created = mInstance;
    }
  }
  // The request is built outside the lock: it reads the settings store, which has its own.
  if (due) due->do_poll();
  // start() reaches poll(), which locks mMutex itself and would deadlock inside the block above.
  if (created) created->start();
}

// Skips the minute limit and leaves m_lastPoll as it is; the local shared pointer keeps the
// instance alive during the call.
void accountinfo::force_poll() {
  std::shared_ptr<accountinfo> instance;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    instance = mInstance;
  }
  if (instance) instance->do_poll();
}

void accountinfo::do_when_ready(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(mMutex);
  if (mInstance) mInstance->enqueue(std::move(fn));
}

void accountinfo::onMessage(std::function<void(accountinfo::message)> fn) {
  std::lock_guard<std::mutex> lock(mMutex);
  // An empty function is replaced by one that does nothing, because reply() calls m_onMessage
  // without testing it.
  if (mInstance) mInstance->m_onMessage = fn ? std::move(fn) : [](accountinfo::message) {};
}

// A failed poll does not clear the record, so this stays the address of the last good answer.
QString accountinfo::email() {
  std::lock_guard<std::mutex> lock(mMutex);
  return mInstance ? mInstance->m_data.email : QString();
}

QString accountinfo::customer_group() {
  std::lock_guard<std::mutex> lock(mMutex);
  return mInstance ? mInstance->m_data.customer_group_code : QString();
}

QString accountinfo::brand() {
  std::lock_guard<std::mutex> lock(mMutex);
  return mInstance ? mInstance->m_data.brand_code : QString();
}

intercom::data accountinfo::get_intercom_data() {
  intercom::data d;
  d.user_id = MWSettings::instance()->uname();
  d.desktop_version = QCoreApplication::applicationVersion();
  d.desktop_os = Molvo::systemArchitechture();
  d.desktop_update_channel = MWSettings::instance()->updateChannel();
  return d;
}

void accountinfo::start() {
  // Called without the class lock: it only touches this instance's timers and clock.
  if (m_pollTimer != -1) return;
  accountinfoLog().trace(QStringLiteral("started polling"));
  // m_lastPoll is 0 in a new instance, so with a clock at 60 or more the first request goes out
  // here, before the timer's first tick.
  poll();
  m_pollTimer = startTimer(g_pollTimerMs, Qt::CoarseTimer);
}

void accountinfo::poll() {
  bool due = false;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    const qint64 t = now();
    if (t - m_lastPoll >= 60) {
      m_lastPoll = t;
      due = true;
    }
  }
  if (due) do_poll();
}

void accountinfo::do_poll() {
  QJsonObject body;
  body.insert(QStringLiteral("language"), toLanguage());
  const QByteArray json = QJsonDocument(body).toJson(QJsonDocument::Indented);
  const QString url = sanitize(ServiceHosts::host(QString::fromLatin1(ServiceHosts::Api))) +
                      QStringLiteral("/customer/v2/get_customer");
  // The request may outlive the instance, so the answer handler holds a weak pointer and drops the
  // answer when the instance is gone.
  std::weak_ptr<accountinfo> weak = weak_from_this();
  // The client belongs to the instance's thread; a forced poll from elsewhere goes through it.
  QMetaObject::invokeMethod(m_client.get(), [client = m_client, url, json, weak] {
    client->post_data(url, json, QByteArrayLiteral("application/json"), [weak](QByteArray answer, Error err) {
      if (std::shared_ptr<accountinfo> self = weak.lock()) self->reply(answer, err);
    });
  });
}

// On an error or an unusable answer it returns before touching anything: the old record stays, the
// waiting functions keep waiting, and m_lastUpdate is unchanged, so the timer goes on trying.
void accountinfo::reply(const QByteArray& body, const Error& err) {
  if (err.type() != Error::NoError) {
    accountinfoLog().trace(QStringLiteral("Error updating customer information : %1").arg(err.errorString()));
    return;
  }
  const QJsonDocument doc = QJsonDocument::fromJson(body);
  const QJsonValue customerValue = doc.object().value(QStringLiteral("customer"));
  // Only a JSON object with a customer object is an answer. Anything else (an error page, a
  // proxy's text) would otherwise blank the e-mail address and release waiters on nothing.
  if (!doc.isObject() || !customerValue.isObject()) {
    accountinfoLog().warn(QStringLiteral("Error updating customer information : the answer holds no customer record"));
    return;
  }
  const QJsonObject customer = customerValue.toObject();
  message first;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    const QJsonObject branding = customer.value(QStringLiteral("branding_info")).toObject();
    // An answer without branding keeps the codes of an earlier one, while the fields below are
    // overwritten even when they are missing from the answer.
    if (!branding.isEmpty()) {
      m_data.customer_group_code = branding.value(QStringLiteral("customer_group_code")).toString();
      m_data.brand_code = branding.value(QStringLiteral("brand_code")).toString();
      if (m_data.brand_code == QLatin1String("MOLVOCLOUD")) m_data.brand_code = QStringLiteral("CUST");
    }
    m_data.full_name = customer.value(QStringLiteral("full_name")).toString();
    m_data.language_code = customer.value(QStringLiteral("language_code")).toString();
    m_data.country_code = customer.value(QStringLiteral("country_code")).toString();
    m_data.email = customer.value(QStringLiteral("email")).toString();
    // JSON numbers are read as doubles, which hold whole numbers exactly up to 2^53; a missing
    // field gives 0.
    m_data.usage = qint64(customer.value(QStringLiteral("usage")).toDouble());
    m_data.quota = qint64(customer.value(QStringLiteral("quota")).toDouble());
    m_data.messages.clear();
    // Keeps at most one message, the first with a text. Entries that are not objects or have an
    // empty text are passed over.
    for (const QJsonValue& entry : customer.value(QStringLiteral("messages")).toArray()) {
      if (!entry.isObject()) continue;
      const QJsonObject o = entry.toObject();
      message m;
      m.text = boundedText(o.value(QStringLiteral("localized_message")));
      m.content_ref = boundedText(o.value(QStringLiteral("encoded_content_ref")));
      m.title = boundedText(o.value(QStringLiteral("localized_title")));
      m.button_text = boundedText(o.value(QStringLiteral("localized_button_text")));
      if (m.text.isEmpty()) continue;
      m_data.messages.append(m);
      break;
    }
    const qint64 t = now();
    m_lastUpdate = t;
    // Backdated so that start_polling() may ask again 30 seconds after an answer: one at 1000
    // stores 970, and 1030 - 970 = 60 passes its test. The timer is not sped up, since it also
    // waits for m_lastUpdate.
    m_lastPoll = t - 30;
    if (!m_data.messages.isEmpty()) first = m_data.messages.first();
  }
  runQueue();
  if (!first.text.isEmpty()) {
    std::function<void(accountinfo::message)> callback;
    {
      // Copied under the lock and called outside it, so the callback may use the getters or
      // onMessage() itself.
      std::lock_guard<std::mutex> lock(mMutex);
      callback = m_onMessage;
    }
    callback(first);
  }
}

void accountinfo::enqueue(std::function<void()> fn) {
  // Only a warning: the function is still queued, however long the list is.
  if (m_waiting.size() > 100) accountinfoLog().warn(QStringLiteral("enqueue.warning @ %1").arg(m_waiting.size()));
  m_waiting.push_back(std::move(fn));
  // Before the first good answer no timer is needed, since reply() runs the queue. Afterwards a
  // one-shot timer does it, so fn never runs inside the caller's do_when_ready(), where mMutex is
  // held.
  if (m_lastUpdate > 0 && m_pushTimer == -1) {
    // The timer must be started in the instance's thread.
    QMetaObject::invokeMethod(this, [this] {
      if (m_pushTimer == -1) m_pushTimer = startTimer(1);
    });
  }
}

void accountinfo::runQueue() {
  std::vector<std::function<void()>> queue;
  {
    // Taking the whole list in one swap runs each function once and lets it call do_when_ready()
    // again; what it adds goes to the next run.
    std::lock_guard<std::mutex> lock(mMutex);
    queue.swap(m_waiting);
  }
  accountinfoLog().trace(QStringLiteral("Pushing info [%1]").arg(queue.size()));
  for (const auto& fn : queue) fn();
}

void accountinfo::timerEvent(QTimerEvent* event) {
  if (event->timerId() == m_pushTimer) {
    // Qt timers repeat, so this one is stopped before the queue runs; a function queued meanwhile
    // can then start a new one.
    killTimer(m_pushTimer);
    m_pushTimer = -1;
    runQueue();
    return;
  }
  if (event->timerId() == m_pollTimer) {
    bool due = false;
    {
      std::lock_guard<std::mutex> lock(mMutex);
      const qint64 t = now();
      // After an answer at T the ticks stay quiet until T + 3600 has passed. Without a good answer
      // in that time, a tick asks whenever the last poll is at least 60 seconds old.
      if (m_lastUpdate + 3600 < t && t - m_lastPoll >= 60) {
        m_lastPoll = t;
        due = true;
      }
    }
    if (due) do_poll();
  }
}

QString toLanguage() {
  static const QHash<QString, QString> table = {
      {QStringLiteral("en"), QStringLiteral("ENGLISH")}, {QStringLiteral("nb"), QStringLiteral("NORWEGIAN")},
      {QStringLiteral("sv"), QStringLiteral("SWEDISH")}, {QStringLiteral("da"), QStringLiteral("DANISH")},
      {QStringLiteral("fi"), QStringLiteral("FINNISH")}, {QStringLiteral("de"), QStringLiteral("GERMAN")},
      {QStringLiteral("fr"), QStringLiteral("FRENCH")},  {QStringLiteral("nl"), QStringLiteral("DUTCH")},
      {QStringLiteral("cs"), QStringLiteral("ENGLISH")}, {QStringLiteral("sr"), QStringLiteral("ENGLISH")},
  };
  // A language code that is not in the table falls back to ENGLISH, the value also listed for cs
  // and sr.
  return table.value(MWSettings::instance()->language(), QStringLiteral("ENGLISH"));
}

namespace whitelabel {
namespace language {
QStringList get() { return {QStringLiteral("en"), QStringLiteral("sv"), QStringLiteral("fi")}; }
}  // namespace language
}  // namespace whitelabel
