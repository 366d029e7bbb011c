/*
 * Holds the user's name, email, device name and record for the process and writes them out as
 * JSON. get() hands out one shared object, made on first use. The mutex is static, so it guards
 * the fields of every instance as well as the shared pointer. Calls into the settings are made
 * outside it.
 */
#include "server/clientstate.h"

#include <QCoreApplication>
#include <QJsonDocument>

#include "settings/mwsettings.h"
#include "settings/systeminfo.h"
#include "settings/whitelabel.h"

std::shared_ptr<clientstate> clientstate::mInst;
std::mutex clientstate::mMutex;

std::shared_ptr<clientstate> clientstate::get() {
  std::lock_guard<std::mutex> lock(mMutex);
  // Built while mMutex is held, so the constructor must not take that lock.
  if (!mInst) mInst = std::make_shared<clientstate>();
  return mInst;
}

std::shared_ptr<clientstate> clientstate::load(const QString&) { return std::make_shared<clientstate>(); }

QByteArray clientstate::userAgent() {
  QString product = WhiteLabel::Get()->productDisplayName();
  // Keeps the product name one word: "My Product" becomes "Desktop_My_Product".
  product.replace(QLatin1Char(' '), QLatin1Char('_'));
  return QStringLiteral("Desktop_%1 %2 %3")
      .arg(product, QCoreApplication::applicationVersion(), Molvo::systemArchitechture())
      .toLatin1();
}

QString clientstate::username() const {
  {
    std::lock_guard<std::mutex> lock(mMutex);
    // A name set here wins; the stored one answers only while this is empty.
    if (!m_username.isEmpty()) return m_username;
  }
  return MWSettings::instance()->uname();
}

void clientstate::setUsername(QString name) {
  // The settings come first because the name is moved into the member afterwards.
  MWSettings::instance()->setUname(name);
  std::lock_guard<std::mutex> lock(mMutex);
  m_username = std::move(name);
}

QString clientstate::email() const {
  std::lock_guard<std::mutex> lock(mMutex);
  return m_email;
}

void clientstate::setEmail(QString email) {
  std::lock_guard<std::mutex> lock(mMutex);
  m_email = std::move(email);
}

QString clientstate::devicename() const {
  std::lock_guard<std::mutex> lock(mMutex);
  return m_devicename;
}

void clientstate::setDevicename(QString name) {
  MWSettings::instance()->setDevName(name);
  std::lock_guard<std::mutex> lock(mMutex);
  m_devicename = std::move(name);
}

Mftp::User clientstate::user() const {
  std::lock_guard<std::mutex> lock(mMutex);
  // Returns a copy made under the lock, which the caller can use without locking.
  return m_user;
}

void clientstate::setUser(Mftp::User user) {
  std::lock_guard<std::mutex> lock(mMutex);
  m_user = std::move(user);
}

QString clientstate::databaselocation() const { return MWSettings::instance()->appDirLocation() + QStringLiteral("/db"); }

QJsonObject clientstate::toJSON() const {
  std::lock_guard<std::mutex> lock(mMutex);
  QJsonObject o;
  // Reads the member, since username() would take the held lock again. A name known only to the
  // settings is therefore written as empty.
  o.insert(QStringLiteral("username"), m_username);
  o.insert(QStringLiteral("email"), m_email);
  o.insert(QStringLiteral("devicename"), m_devicename);
  o.insert(QStringLiteral("user"), m_user.toJSON());
  return o;
}

// Takes no lock itself, because toJSON() does.
QByteArray clientstate::toDATA() const { return QJsonDocument(toJSON()).toJson(QJsonDocument::Indented); }
