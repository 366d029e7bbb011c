#pragma once

#include <QByteArray>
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
