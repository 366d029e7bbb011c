#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>

#include "common/error.h"

class QNetworkRequest;

namespace Molvo {

// How this client presents itself to the service: logged-in flag, device name, base URL, client
// id, server id and user agent. One process-wide record behind one lock; readers get copies.
// Lock order: this record's lock is taken before the settings store's lock, never after it.
class Config {
 public:
  // The table of service addresses by outer key (a request parameter) and inner key (its value).
  class Urls {
   public:
    QHash<QString, QHash<QString, QString>> table;
    Error error;

    QString apiHost() const;  // "api"/"api", or the scheme-less API host when there is no "api"
    QString mfsHost() const;  // "default"/"default", or the scheme-less file-system host
    QString toString() const;
  };

  static Config Get();
  static void Init(QString url);
  static void setLoggedIn(bool loggedIn);
  // Also stores the server id and device name in the settings. The record's lock is free by then,
  // so a receiver of MWSettings::settingsChanged may call Get(); it must not call this again.
  static void UpdateDeviceinfo(QString cid, QString sid, QString devName);

  QString Devicename() const { return m_deviceName; }
  QString ClientID() const { return m_clientId; }
  QByteArray ClientIDB() const { return m_clientId.toLatin1(); }
  QString ServerID() const { return m_serverId; }
  QByteArray Useragent() const { return m_userAgent; }
  bool LoggedIn() const { return m_loggedIn; }

  // Sets "User-Agent", "X-MolvoAPIVersion" and, for a non-empty device name, "X-Mfs-DeviceName"
  // (UTF-8, with control characters removed so that no name can break the header).
  bool setHeaders(QNetworkRequest* request) const;

  // The service addresses, from the service-host settings; call without holding the store lock.
  static Urls LoadUrls();
  static QString allocateurl();

  // "Desktop_<product with blanks as _> <version> <system>", with "ø" as "o", as Latin-1 bytes
  // ("?" for anything outside Latin-1).
  static QByteArray makeUserAgent(const QString& productName, const QString& version, const QString& system);

 private:
  bool m_loggedIn = false;
  QString m_deviceName;
  QString m_baseUrl;
  QString m_clientId;
  QString m_serverId;
  QByteArray m_userAgent;

  static Config mInstance;
  static QMutex mMutex;
};

}  // namespace Molvo

// The URL for a host: "https://" and the host; a loopback host with a port keeps an explicit
// "http://", any other host is never given plain HTTP. A value that already starts with
// "https://" is kept. Empty for an empty host.
QString sanitize(QString host);
