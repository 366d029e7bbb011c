// Share requests: the user asks to share a folder of the sync folder; the service starts the
// share and its web pages do the rest.
#include <QDebug>
#include <QPointer>
#include <QUrlQuery>
#include <QXmlStreamReader>

#include "common/mlogger.h"
#include "protocol/core/stub.h"
#include "protocol/types/mshare.h"
#include "sync/core/msynccontext.h"
#include "sync/core/msyncmanager.h"
#include "sync/core/syncpaths.h"
#include "sync/events/sharedfoldermanager.h"

namespace MSync {

namespace {
MLogger::Logger sharerequestsLog() { return MLogger::logger(QStringLiteral("MSMW")); }
}  // namespace

// `page` has to begin with a slash, because a URL with a host and a relative path is invalid. The
// id is percent-encoded before it enters the query, so that "a&b" travels as "a%26b" and does not
// end the value early.
QUrl MSyncManager::sharePage(const QString& page, const QString& uuid) const {
  QUrl url;
  url.setScheme(QStringLiteral("https"));
  url.setHost(m_webhost);
  url.setPath(page);
  QUrlQuery q;
  q.addQueryItem(QStringLiteral("uuid"), QString::fromLatin1(QUrl::toPercentEncoding(uuid)));
  url.setQuery(q);
  return url;
}

void MSyncManager::GotViewShareCommand(SharedFolder folder) {
  const QUrl url = sharePage(QStringLiteral("/share/edit"), folder.id());
  sharerequestsLog().trace(QStringLiteral("OPEN SHARE URL: %1").arg(url.toString()));
  emit openUrl(url);
}

void MSyncManager::SharePathsRequest(QString localpath) {
  // Without a context or a share manager, or while stopping, the request is dropped with no signal
  // to the user.
  if (!m_context || m_stopping || !m_context->mSharedFolders) return;
  const std::shared_ptr<syncdata> data = m_context->data();
  QString why;
  // Only a folder inside the sync folder can be shared.
  const QString remote = map_between_roots(data->local, data->remote, localpath, &why);
  qDebug() << Q_FUNC_INFO << localpath << "=>" << remote;
  // An empty remote path means the mapping gave no result. The second test also turns away a path
  // that does map but is not below the local root; when no reason was given, the log names the
  // sync folder itself.
  if (remote.isEmpty() || !path_is_below(data->local, localpath)) {
    sharerequestsLog().warn(QStringLiteral("Refusing to share %1: %2").arg(localpath, why.isEmpty() ? QStringLiteral("the sync folder itself") : why));
    emit sync_error(tr("Unable to share folder"), tr("Only folders inside the sync folder can be shared."));
    return;
  }
  const std::shared_ptr<SharedFolderManager> shares = m_context->mSharedFolders;
  QString conflict;
  if (shares->hasSharedParentOrChild(localpath, &conflict)) {
    sharerequestsLog().error(QStringLiteral("Share parent conflict for %1").arg(localpath));
    // One of the two paths contains the other, so the longer one is the inner folder. Asking for
    // /s/a/b (6 characters) while /s/a (4) is shared gives the "is inside" message; the reverse
    // gives "already contains".
    QString message = localpath.size() > conflict.size()
                          ? tr("The folder you attempted to share is inside the shared folder '%1'.").arg(conflict)
                          : tr("The folder you attempted to share already contains the shared folder '%1'.").arg(conflict);
    message += QStringLiteral("\n\n") + tr("Nested sharing is not possible");
    emit sync_error(tr("Unable to share folder"), message);
    return;
  }
  // A folder that is already shared gets its edit page, and no second start request is sent.
  if (shares->IsSharedFolder(localpath)) {
    sharerequestsLog().trace(QStringLiteral("Getting %1").arg(localpath));
    GotViewShareCommand(shares->GetSharedFolder(localpath));
    return;
  }
  sharerequestsLog().debug(QStringLiteral("Share initiated for %1").arg(localpath));
  // Trailing slashes go first, since the path appended below brings its own leading slash.
  QString base = m_context->mRestUrl;
  while (base.endsWith('/')) base.chop(1);
  // arg() applies to the literal alone, before the base is joined on, so a percent sign in the
  // base is not taken for a place marker. Encoding the user name keeps it one path segment: a
  // slash in it becomes %2F.
  const QString address = base + QStringLiteral("/rest/webrest/%1/action/initFolderShare")
                                     .arg(QString::fromLatin1(QUrl::toPercentEncoding(data->username)));
  // Slashes and colons stay readable, the rest is escaped as a form value needs: "/a b/c&d" is
  // sent as "/a%20b/c%26d". A bare ampersand would start another field.
  const QByteArray body = "path=" + QUrl::toPercentEncoding(remote, "/:");
  QPointer<MSyncManager> self(this);
  // Held weakly, so that a request still under way does not keep a dropped context alive.
  std::weak_ptr<msynccontext> weak = m_context;
  m_context->mftp()->post_data(
      address, body, "application/x-www-form-urlencoded",
      [self, weak, localpath, remote](QByteArray answer, Error err) {
        // The answer may come after sync stopped: then there is nobody to tell.
        auto ctx = weak.lock();
        // `self` is tested before its members are read. Comparing the contexts also discards an
        // answer that belongs to an earlier context after a new one has taken its place.
        if (!self || !ctx || self->m_stopping || self->m_context != ctx || !ctx->mSharedFolders) return;
        self->shareStarted(localpath, remote, answer, err);
      });
}

// Reads m_context and its share manager without testing them, so it may only be called after
// checks like those in the callback above.
void MSyncManager::shareStarted(const QString& localpath, const QString& remote, const QByteArray& answer, const Error& err) {
  if (err.type() != Error::NoError) {
    sharerequestsLog().error(QStringLiteral("Unable to complete share request %1").arg(err.errorString()));
    if (err.errorString().contains(QLatin1String("com.molvo.backup.errors.NoSuchPathException")))
      emit sync_error(tr("Unable to share folder"),
                      tr("The folder could not be shared. It has not yet been synchronized to the server.\n\nPlease try again later"));
    else
      emit sync_error(tr("Unable to share folder"), err.errorString());
    return;
  }
  QXmlStreamReader reader(answer);
  const Mftp::MShareFolderStartRequest started(&reader);
  const SharedFolder record(started.uuid(), localpath, remote, m_context->data()->username, {});
  const std::shared_ptr<SharedFolderManager> shares = m_context->mSharedFolders;
  // The share may have been recorded while the request was under way; it is then not added twice.
  // Neither that nor a failed add, which is only logged, keeps the page below from opening.
  if (!shares->IsSharedFolder(localpath)) {
    if (shares->AddShare(record))
      sharerequestsLog().trace(QStringLiteral("Added share after completed share request! %2 - %1").arg(remote, localpath));
    else
      sharerequestsLog().error(QStringLiteral("Unable to add locally shared folder to state etc.."));
  } else if (verboseTrace) {
    sharerequestsLog().trace(QStringLiteral("Add share folder request returned slower the mnote confirm!"));
  }
  const QUrl url = sharePage(QStringLiteral("/share/newFolderShare"), record.id());
  sharerequestsLog().debug(QStringLiteral("share init ok. redirect to: %1").arg(url.toString()));
  emit openUrl(url);
}

}  // namespace MSync
