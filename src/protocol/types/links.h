#pragma once

#include <QByteArray>
#include <QString>

namespace Mftp {

// The service's links for a user name. Each addData() call reads its bytes as a document of
// its own; a later element of the same name replaces an earlier one.
class LinksByUsernameResult {
 public:
  LinksByUsernameResult() = default;
  explicit LinksByUsernameResult(const QByteArray& bytes);
  void addData(const QByteArray& bytes);

  QString displayName;
  QString country;
  QString host;
  QString facebookLink;
  QString faqLink;
  QString supportLink;
  QString supportEmail;
  QString homePageLink;
  QString upgradeLink;
  QString changeCreditCardLink;
  QString photosHost;
  QString renewSubscriptionLink;
};

// The service's links for a customer group (brand code). The first non-empty value of an
// element wins.
class LinksByCustomerGroupResult {
 public:
  LinksByCustomerGroupResult() = default;
  explicit LinksByCustomerGroupResult(const QByteArray& bytes);
  void addData(const QByteArray& bytes);

  QString displayName;
  QString country;
  QString host;
  QString facebookLink;
  QString faqLink;
  QString supportLink;
  QString homePageLink;
  QString upgradeLink;
  QString forgotPasswordURL;
  QString changeCreditCardLink;
};

}  // namespace Mftp
