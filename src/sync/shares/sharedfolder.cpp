#include "sync/shares/sharedfolder.h"

#include <QVariant>

namespace MSync {

SharedFolder::SharedFolder(QString id, const QString& localPath, const QString& remotePath,
                           const QString& owner, const QStringList& members)
    : mId(std::move(id)), mLocalPath(localPath), mRemotePath(remotePath), mOwner(owner), mMembers(members) {}

SharedFolder::SharedFolder(const QSqlRecord& row) {
  auto read = [&row](const char* name, QString* into) {
    const int i = row.indexOf(QLatin1String(name));
    if (i >= 0) *into = row.value(i).toString();
  };
  read("mwc_remotepath", &mRemotePath);
  read("mwc_localpath", &mLocalPath);
  read("mwc_owner", &mOwner);
  QString members;
  read("mwc_members", &members);
  mMembers = members.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  read("mwc_shareid", &mId);
}

QString SharedFolder::membersToString() const {
  QString text;
  for (const QString& m : mMembers) text += QLatin1Char(';') + m;
  return text;
}

QString SharedFolder::toString() const {
  return QStringLiteral("%1 - %2 - %3 - %4 - %5").arg(mId, mLocalPath, mRemotePath, mOwner, membersToString());
}

}  // namespace MSync
