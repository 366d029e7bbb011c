#pragma once

#include "protocol/core/networkrequest.h"
#include "protocol/types/channel.h"

namespace Mftp {

// Which client release is current for this client's channel, from the software site. A full
// address without token or file-protocol headers; never repeated.
class CheckUpdateTask : public NetworkRequest {
  Q_OBJECT

 public:
  CheckUpdateTask(QString channelPath, QByteArray userAgent, MNetworkAccessManager* manager,
                  QObject* parent = nullptr);
  QString toString() const override { return QStringLiteral("CheckUpdateTask"); }
  Error start() override;
  // Empty until a successful answer; its four file URLs are absolute.
  Channel channel() const { return m_channel; }

  // The software site ("https://host[:port]", no trailing slash). By default the brand's public
  // web host of the service configuration.
  static QString baseUrl();
  static void setBaseUrl(const QString& url);

 public slots:
  bool retry() override { return false; }

 protected:
  void parseData(QByteArray body) override;

 private:
  QString m_channelPath;
  QByteArray m_userAgent;
  Channel m_channel;
};

}  // namespace Mftp
