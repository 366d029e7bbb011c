#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QStringList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "common/error.h"

class MNetworkAccessManager;

// Fetches the prepared set-up that the service holds under an installation code.
class configlookup : public QObject {
  Q_OBJECT
 public:
  // GET of the API host's "/opin/public/auto_installation/<code>"; done is called once with the
  // body and NoError on status 200, else the body and a failure naming the status. The code
  // never reaches a log line.
  static void lookup(std::shared_ptr<MNetworkAccessManager> manager, QString code,
                     std::function<void(QByteArray, Error)> done, int timeoutMs = 60000);
  static QUrl url(const QString& code);
  // The address as a log line shows it: the code masked.
  static QString loggable(const QString& code);
};

// A looked-up installation: the account and the folder keys of a prepared set-up.
class AutoInstallConfig {
 public:
  AutoInstallConfig() = default;
  explicit AutoInstallConfig(const QJsonObject& json);

  QString username;
  QString onetimetoken;
  QStringList folders;  // every element's text, in order, empty ones kept
  Error error;
};

// The same lookup with a network access manager of its own, delivering a parsed result.
class AutoInstall : public QObject {
  Q_OBJECT
 public:
  explicit AutoInstall(QObject* parent = nullptr);
  ~AutoInstall() override;
  // done is called once; the result's error tells success from failure.
  void lookup(QString code, std::function<void(AutoInstallConfig)> done);

 private:
  std::shared_ptr<MNetworkAccessManager> m_network;
};
