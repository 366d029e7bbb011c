/*
 * Lists the user's shared folders, and creates, leaves or unshares a share through web requests.
 * Listing sends its request directly from start(). The two changes share a base class that first
 * fetches a token, passes it to the subclass's tokenReady(), and posts the form that the subclass
 * puts together. They write their outcome into a request object shared with the caller. The
 * functions at the end create the tasks and hand them to startTask().
 */
#include "protocol/tasks/sharetasks.h"

#include <QPointer>
#include <QUrl>
#include <QXmlStreamReader>

#include "common/mlogger.h"
#include "protocol/core/factories.h"
#include "protocol/core/tokenstore.h"

namespace Mftp {

namespace {

// The tasks here pass an empty root to the base class, because actionPath() supplies the path of
// each request.
ServerPath noRoot() { return ServerPath(QString(), QString(), QString()); }

// Only the user name is encoded; the action is inserted as it is and must be a plain path segment.
// Callers pass PathForm::Encoded because the result already contains encoded text.
QString actionPath(const QString& user, const QString& action) {
  return QStringLiteral("/rest/webrest/") + encodePathSegment(user) + QStringLiteral("/action/") + action;
}

// One form value: everything outside the unreserved characters is encoded, so "&", "=", "+"
// and "%" in a value stay part of it.
QByteArray formValue(const QString& text, const QByteArray& keep = QByteArray()) {
  // Characters in keep stay literal: "a/b&c" becomes "a%2Fb%26c", but "a/b%26c" when "/" is kept.
  return QUrl::toPercentEncoding(text, keep);
}

}  // namespace

listFolderSharesTask::listFolderSharesTask(MNetworkAccessManager* manager, QObject* parent)
    : NetworkRequest(noRoot(), manager, parent, Normal) {
  setTimeout(10);
  m_parser.userName = tokenStore()->username();
}

Error listFolderSharesTask::start() {
  return Get(createRequest(actionPath(tokenStore()->username(), QStringLiteral("listFolderShares")), false,
                           PathForm::Encoded));
}

void listFolderSharesTask::parseData(QByteArray body) {
  m_parser.parseData(body);
  // A body that cannot be parsed makes the task fail, so that it is not mistaken for an empty
  // list.
  if (m_parser.hasError().type() != Error::NoError)
    setError(Error(Error::XmlError,
                   QStringLiteral("Unreadable share list: %1").arg(m_parser.hasError().errorString())));
}

ShareChangeTask::ShareChangeTask(MNetworkAccessManager* manager, QObject* parent, QString logger,
                                 QString tokenWarning)
    : NetworkRequest(noRoot(), manager, parent, Normal),
      m_logger(std::move(logger)),
      m_tokenWarning(std::move(tokenWarning)) {
  // Queued calls copy their arguments through the meta-type system, so both types must be
  // registered before start() queues gotToken().
  qRegisterMetaType<MToken>();
  qRegisterMetaType<Error>();
}

// The returned error is empty even when no token can be had; that failure arrives later through
// gotToken().
Error ShareChangeTask::start() {
  TokenStore* store = TokenStore::Get();
  QPointer<ShareChangeTask> self(this);
  if (!store) {
    QMetaObject::invokeMethod(this, "gotToken", Qt::QueuedConnection, Q_ARG(MToken, MToken()),
                              Q_ARG(Error, Error(QStringLiteral("The web token store is not set up"))));
    return Error();
  }
  store->Get(this, [self](MToken token, Error err) {
    if (!self) return;
    // Queued even if the store answers at once, so the request is never sent from inside the
    // store's callback.
    QMetaObject::invokeMethod(self.data(), "gotToken", Qt::QueuedConnection, Q_ARG(MToken, token),
                              Q_ARG(Error, err));
  });
  return Error();
}

void ShareChangeTask::gotToken(MToken token, Error err) {
  // No request has been sent at this point, so no reply will end the task and it has to finish
  // here.
  if (err.type() != Error::NoError) {
    MLogger::logger(m_logger).warn(m_tokenWarning);
    setError(err);
    finish();
    return;
  }
  tokenReady(token);
}

// The items must already be encoded and joined with "&", since they go into the body unchanged.
// For the path "/a b" the body starts with "path=/a%20b&authToken=".
void ShareChangeTask::send(const MToken& token, const QString& action, const QByteArray& items) {
  QNetworkRequest request =
      createRequest(actionPath(tokenStore()->username(), action), false, PathForm::Encoded);
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
  const QByteArray body = items + "&authToken=" + formValue(token.toString());
  const Error e = Post(request, body);
  // start() has long returned, so an error from Post can no longer reach its caller and the task
  // is ended here.
  if (e.type() != Error::NoError) finish();
}

CreateSharedFolderTask::CreateSharedFolderTask(std::shared_ptr<CreateShareRequestData> data,
                                               MNetworkAccessManager* manager, QObject* parent)
    : ShareChangeTask(manager, parent, QStringLiteral("CSFT"),
                      QStringLiteral("Unable to get token for share request")),
      m_data(std::move(data)) {}

void CreateSharedFolderTask::tokenReady(const MToken& token) {
  send(token, QStringLiteral("initFolderShare"), "path=" + formValue(m_data->path, "/:"));
}

void CreateSharedFolderTask::parseData(QByteArray body) {
  QXmlStreamReader reader(body);
  m_data->answer = std::make_shared<MShareFolderStartRequest>(&reader);
}

// Copies the error into the shared request object, where the caller can read it without the task.
void CreateSharedFolderTask::processError() { m_data->error = error(); }

ClearShareRequest::ClearShareRequest(std::shared_ptr<RemoveShareRequestData> data,
                                     MNetworkAccessManager* manager, QObject* parent)
    : ShareChangeTask(manager, parent, QStringLiteral("RSR"),
                      QStringLiteral("Unable to get token for remove share request")),
      m_data(std::move(data)) {}

void ClearShareRequest::tokenReady(const MToken& token) {
  const QString action = m_data->action != RemoveShareRequestData::Leave
                             ? QStringLiteral("unshareFolderShare")
                             : QStringLiteral("leaveFolderShare");
  send(token, action, "uuid=" + formValue(m_data->uuid) + "&deleteMembersFolder=true");
}

void ClearShareRequest::parseData(QByteArray body) {
  QXmlStreamReader reader(body);
  const MShare share(&reader, QString(), tokenStore()->username());
  // Only unsharing requires the answer to report the share as deleted; after leaving, the answer
  // is not checked for that.
  if (m_data->action == RemoveShareRequestData::Unshare && !share.wasDeleted())
    setError(Error(Error::UnkownError, QStringLiteral("Shared folder was not unshared as expected")));
}

void ClearShareRequest::processError() { m_data->error = error(); }

listFolderSharesTask* GetShares(MNetworkAccessManager* manager) {
  return startTask(new listFolderSharesTask(manager));
}

// The caller should keep its own reference to the request: the answer and the error are stored in
// that same object.
CreateSharedFolderTask* CreateShare(std::shared_ptr<CreateShareRequestData> request,
                                    MNetworkAccessManager* manager) {
  return startTask(new CreateSharedFolderTask(std::move(request), manager));
}

ClearShareRequest* ClearShare(std::shared_ptr<RemoveShareRequestData> request,
                              MNetworkAccessManager* manager) {
  return startTask(new ClearShareRequest(std::move(request), manager));
}

}  // namespace Mftp
