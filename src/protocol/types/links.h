#pragma once

#include <QByteArray>
#include <QString>

#include "common/error.h"

namespace Mftp {

// The service's links for a user name. Each addData() call reads its bytes as a document of
// its own; a later element of the same name replaces an earlier one.
class LinksByUsernameResult {
 public:
  LinksByUsernameResult() = default;
  explicit LinksByUsernameResult(const QByteArray& bytes);
  void addData(const QByteArray& bytes);
  // NoError when the bytes of the last addData() were a whole, well-formed document;
  // otherwise an XmlError with the reader's text (what was read before the damage is kept).
  Error hasError() const { return m_error; }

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

 private:
  Error m_error;
};

// The service's links for a customer group (brand code). The first non-empty value of an
// element wins.
class LinksByCustomerGroupResult {
 public:
  LinksByCustomerGroupResult() = default;
  explicit LinksByCustomerGroupResult(const QByteArray& bytes);
  void addData(const QByteArray& bytes);
  // As for LinksByUsernameResult.
  Error hasError() const { return m_error; }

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

 private:
  Error m_error;
};

}  // namespace Mftp
