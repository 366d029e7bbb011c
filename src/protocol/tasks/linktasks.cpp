/*
 * Fetches tables of web links, by user name or by customer group, without a token. Both tasks
 * build their request with linksRequest and feed the answer to m_record, and links() copies that
 * record into a new MolvoLinks table on each call. The table's valid flag follows the task's
 * error, so links() is meaningful only after the task has ended.
 */
#include "protocol/tasks/linktasks.h"

#include "protocol/core/factories.h"
#include "settings/servicekeys.h"

namespace Mftp {

namespace {

ServerPath noRoot() { return ServerPath(QString(), QString(), QString()); }

// The key comes from the configuration; the base keeps requests that carry it out of its log.
QNetworkRequest linksRequest(NetworkRequest* task, const QString& path) {
  // Callers pass a path whose variable segment is already encoded, so PathForm::Encoded is needed
  // to keep percent signs from being encoded again.
  QNetworkRequest request = task->createRequest(
      path,
      {{QStringLiteral("APIKEY"), ServiceKeys::value(QString::fromLatin1(ServiceKeys::ServiceLinksApiKey))}},
      false, NetworkRequest::PathForm::Encoded);
  request.setRawHeader("Accept", "application/xml");
  return request;
}

// The links both answers carry.
template <class Result>
void setSharedLinks(MolvoLinks& table, const Result& r) {
  // Works for both record types because they use the same field names. An empty link still gets
  // its entry.
  table.set(MolvoLinks::FacebookLink, r.facebookLink);
  table.set(MolvoLinks::SupportLink, r.supportLink);
  table.set(MolvoLinks::UpgradeLink, r.upgradeLink);
  table.set(MolvoLinks::FaqLink, r.faqLink);
  table.set(MolvoLinks::HomePageLink, r.homePageLink);
  table.set(MolvoLinks::ChangeCreditCardLink, r.changeCreditCardLink);
  table.set(MolvoLinks::Host, r.host);
}

}  // namespace

GetLinksByUsernameTask::GetLinksByUsernameTask(QString username, MNetworkAccessManager* manager,
                                               QObject* parent)
    : NetworkRequest(noRoot(), manager, parent, Normal),
      m_username(std::move(username)),
      m_record(std::make_shared<LinksByUsernameResult>()) {}

Error GetLinksByUsernameTask::start() {
  // The user name is encoded as one segment, so a slash in it cannot add a level to the path.
  return GetUnauthenticated(
      linksRequest(this, QStringLiteral("/rest/info/linksByUsername/") + encodePathSegment(m_username)));
}

MolvoLinks GetLinksByUsernameTask::links() const {
  MolvoLinks table;
  const LinksByUsernameResult& r = *m_record;
  setSharedLinks(table, r);
  // These three kinds come only with the answer by user name; the table by customer group gets no
  // entry for them.
  table.set(MolvoLinks::PhotosHost, r.photosHost);
  table.set(MolvoLinks::RenewSubscriptionLink, r.renewSubscriptionLink);
  table.set(MolvoLinks::SupportEmail, r.supportEmail);
  // Validity says nothing about content: an answer without error but with empty links still gives
  // a valid table.
  table.setValid(error().type() == Error::NoError);
  return table;
}

GetLinksByCustomerGroupTask::GetLinksByCustomerGroupTask(QString customerGroup,
                                                         MNetworkAccessManager* manager, QObject* parent)
    : NetworkRequest(noRoot(), manager, parent, Normal),
      m_customerGroup(std::move(customerGroup)),
      m_record(std::make_shared<LinksByCustomerGroupResult>()) {}

Error GetLinksByCustomerGroupTask::start() {
  return GetUnauthenticated(
      linksRequest(this, QStringLiteral("/rest/info/linksByBrand/") + encodePathSegment(m_customerGroup)));
}

MolvoLinks GetLinksByCustomerGroupTask::links() const {
  MolvoLinks table;
  const LinksByCustomerGroupResult& r = *m_record;
  setSharedLinks(table, r);
  // After a failure the table still holds whatever the record had read, so callers must look at
  // the flag before using a link.
  table.setValid(error().type() == Error::NoError);
  return table;
}

GetLinksByUsernameTask* GetLinks(QString username, MNetworkAccessManager* manager) {
  return startTask(new GetLinksByUsernameTask(std::move(username), manager));
}

GetLinksByCustomerGroupTask* GetLinksByCustomerGroup(QString code, MNetworkAccessManager* manager) {
  return startTask(new GetLinksByCustomerGroupTask(std::move(code), manager));
}

}  // namespace Mftp
