#pragma once

#include <memory>

#include "protocol/core/networkrequest.h"
#include "protocol/tasks/molvolinks.h"
#include "protocol/types/links.h"

namespace Mftp {

// The service's web links for a signed-in user, asked without a token.
class GetLinksByUsernameTask : public NetworkRequest {
  Q_OBJECT

 public:
  GetLinksByUsernameTask(QString username, MNetworkAccessManager* manager, QObject* parent = nullptr);
  QString toString() const override { return QStringLiteral("GetLinksByUsername"); }
  Error start() override;
  // Every kind the answer can give has an entry, empty when the answer lacked it; valid exactly
  // when the task ended without error.
  MolvoLinks links() const;

 protected:
  void parseData(QByteArray body) override {
    m_record->addData(body);
    if (m_record->hasError().type() != Error::NoError) setError(m_record->hasError());
  }

 private:
  QString m_username;
  std::shared_ptr<LinksByUsernameResult> m_record;
};

// The web links of a brand, by its customer-group code; used before set-up is complete.
class GetLinksByCustomerGroupTask : public NetworkRequest {
  Q_OBJECT

 public:
  GetLinksByCustomerGroupTask(QString customerGroup, MNetworkAccessManager* manager,
                              QObject* parent = nullptr);
  QString toString() const override { return QStringLiteral("GetLinksByCustomerGroup"); }
  Error start() override;
  MolvoLinks links() const;

 protected:
  void parseData(QByteArray body) override {
    m_record->addData(body);
    if (m_record->hasError().type() != Error::NoError) setError(m_record->hasError());
  }

 private:
  QString m_customerGroup;
  std::shared_ptr<LinksByCustomerGroupResult> m_record;
};

}  // namespace Mftp
