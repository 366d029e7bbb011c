#pragma once

#include "protocol/core/networkrequest.h"

namespace Mftp {

// The service's public key as PEM text, fetched without signing in. The text is not checked.
class GetKeyTask : public NetworkRequest {
  Q_OBJECT

 public:
  explicit GetKeyTask(MNetworkAccessManager* manager, QObject* parent = nullptr);

  QString toString() const override { return QStringLiteral("GetKeyTask"); }
  Error start() override;
  QByteArray result() const { return m_key; }

 protected:
  void parseData(QByteArray data) override { m_key.append(data); }

 private:
  QByteArray m_key;
};

}  // namespace Mftp
