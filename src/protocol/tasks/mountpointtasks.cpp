/*
 * Sends the device and mountpoint operations as POST requests to a tree path and judges each
 * mountpoint answer by its content. A start() first asks alreadySent(), then builds the path from
 * the token store's user name and the ServerPath, and sets m_sent before Post(). The four
 * mountpoint tasks share sendRequest() and differ in their query item and in what parseData()
 * demands of the answer. An answer that does not show the wanted state is turned into an error
 * there, even though the request itself went through.
 */
#include "protocol/tasks/mountpointtasks.h"

#include <QUrl>
#include <QXmlStreamReader>

#include "protocol/core/factories.h"

namespace Mftp {

// Only the user name is encoded here. The rest must begin with "/" and be encoded already: user
// "ann" and "/PC/Docs" give "/ann/PC/Docs".
QString treePath(const QString& user, const QString& encodedRest) {
  return QLatin1Char('/') + encodePathSegment(user) + encodedRest;
}

namespace {

QString deviceSegment(const ServerPath& root) { return QLatin1Char('/') + encodePathSegment(root.device); }

// The mountpoint's name is always added, also when it is empty (the path then ends in "/").
QString mountpointSegments(const ServerPath& root) {
  return deviceSegment(root) + QLatin1Char('/') + encodePathSegment(root.mountpoint);
}

// Encodes "&" and "=" too, so a value cannot begin another form field: "a&b=c" becomes
// "a%26b%3Dc".
QByteArray formValue(const QString& text) { return QUrl::toPercentEncoding(text); }

}  // namespace

// ---- devices

CreateDeviceTask::CreateDeviceTask(ServerPath root, MNetworkAccessManager* manager, QObject* parent)
    : NetworkRequest(std::move(root), manager, parent, Normal) {}

QString CreateDeviceTask::toString() const {
  return QStringLiteral("Create/Link device %1").arg(serverPath().device);
}

// With cid "7", type "A B" and display name "R&D" the body is
// "cid=7&type=A%20B&display_name=R%26D".
QByteArray CreateDeviceTask::formBody() const {
  const ServerPath& root = serverPath();
  return "cid=" + formValue(root.cid) + "&type=" + formValue(root.type) +
         "&display_name=" + formValue(root.display_name);
}

Error CreateDeviceTask::start() {
  if (alreadySent()) return Error(Error::AlreadyStarted, QString());
  QNetworkRequest request = createRequest(treePath(tokenStore()->username(), deviceSegment(serverPath())),
                                          QHash<QString, QString>(), true, PathForm::Encoded);
  // This is the one request here with a form body; the others send an empty body and put their
  // operation in the query.
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
  m_sent = true;
  return Post(request, formBody());
}

void CreateDeviceTask::parseData(QByteArray body) {
  QXmlStreamReader reader(body);
  m_device = Device(reader);
}

DeleteDeviceTask::DeleteDeviceTask(ServerPath root, MNetworkAccessManager* manager, QObject* parent)
    : NetworkRequest(std::move(root), manager, parent, Normal) {}

QString DeleteDeviceTask::toString() const {
  return QStringLiteral("Deleting device /%1/%2").arg(tokenStore()->username(), serverPath().device);
}

Error DeleteDeviceTask::start() {
  if (alreadySent()) return Error(Error::AlreadyStarted, QString());
  m_sent = true;
  return Post(createRequest(treePath(tokenStore()->username(), deviceSegment(serverPath())),
                            {{QStringLiteral("rm"), QStringLiteral("true")}}, true, PathForm::Encoded),
              QByteArray());
}

// ---- mountpoints

MountpointRequest::MountpointRequest(ServerPath root, MNetworkAccessManager* manager, QObject* parent,
                                     QString item)
    : NetworkRequest(std::move(root), manager, parent, Normal), m_item(std::move(item)) {}

Error MountpointRequest::sendRequest() {
  if (alreadySent()) return Error(Error::AlreadyStarted, QString());
  QHash<QString, QString> items;
  // Creating passes an empty item and so sends no query; restoring, for instance, sends "rs=true".
  if (!m_item.isEmpty()) items.insert(m_item, QStringLiteral("true"));
  // Set before Post(), so a second call is refused even when Post() returns an error.
  m_sent = true;
  return Post(createRequest(treePath(tokenStore()->username(), mountpointSegments(serverPath())), items, true,
                            PathForm::Encoded),
              QByteArray());
}

QString MountpointRequest::label(const char* text) const {
  // The text must hold %1 to %3. The three names are filled in by one call, so a "%2" inside a
  // name is not replaced in turn.
  return QString::fromLatin1(text).arg(tokenStore()->username(), serverPath().device,
                                       serverPath().mountpoint);
}

void MountpointRequest::readMountpoint(const QByteArray& body) {
  QXmlStreamReader reader(body);
  m_mountpoint = Mountpoint(reader);
}

CreateMountpointTask::CreateMountpointTask(ServerPath root, MNetworkAccessManager* manager, QObject* parent)
    : MountpointRequest(std::move(root), manager, parent, QString()) {
  setTimeout(20);
}

void CreateMountpointTask::parseData(QByteArray body) {
  // The mountpoint is stored before the check, so mountpoint() still returns what was read when
  // the task ends as Incomplete.
  readMountpoint(body);
  if (m_mountpoint.deleted)
    setError(Error(Error::Incomplete, QStringLiteral("The mountpoint is deleted. Needs restore")));
}

RestoreMountpointTask::RestoreMountpointTask(ServerPath root, MNetworkAccessManager* manager, QObject* parent)
    : MountpointRequest(std::move(root), manager, parent, QStringLiteral("rs")) {}

void RestoreMountpointTask::parseData(QByteArray body) {
  readMountpoint(body);
  if (m_mountpoint.deleted)
    setError(Error(Error::Incomplete, QStringLiteral("The mountpoint is still deleted. Needs restore")));
}

DeleteMountpointTask::DeleteMountpointTask(ServerPath root, MNetworkAccessManager* manager, QObject* parent)
    : MountpointRequest(std::move(root), manager, parent, QStringLiteral("dl")) {}

void DeleteMountpointTask::parseData(QByteArray body) {
  readMountpoint(body);
  // The check is the reverse of the one for create and restore: here the answer must carry the
  // deleted mark.
  if (!m_mountpoint.deleted) setError(Error(Error::Incomplete, QStringLiteral("Mountpoint was not deleted")));
}

void DeleteMountpointTask::processError() {
  // Replaces just this one error with a default Error, so deleting a mountpoint twice ends like
  // deleting it once. Other errors stay as they are.
  if (error().type() == Error::DoesNotExist) setError(Error());
}

RemoveMountpointTask::RemoveMountpointTask(ServerPath root, MNetworkAccessManager* manager, QObject* parent)
    : MountpointRequest(std::move(root), manager, parent, QStringLiteral("rm")) {}

// The answer is read as a device, so m_mountpoint is not filled and mountpoint() stays at its
// default after this task.
void RemoveMountpointTask::parseData(QByteArray body) {
  QXmlStreamReader reader(body);
  const Device device(reader);
  // An answer without a device name must fail here; with its empty mountpoint list it would
  // otherwise pass the loop below and count as removed.
  if (device.name.isEmpty()) {
    setError(Error(Error::XmlError, QString()));
    return;
  }
  for (const Mountpoint& mp : device.mountpoints) {
    // Case is ignored, so a listed "docs" still counts as the mountpoint "Docs".
    if (mp.name.compare(serverPath().mountpoint, Qt::CaseInsensitive) == 0) {
      setError(Error(Error::Incomplete, QStringLiteral("Mountpoint still exists")));
      return;
    }
  }
}

// ---- factories

CreateDeviceTask* CreateDevice(ServerPath root, MNetworkAccessManager* manager) {
  // The factories leave the parent at its null default, so no QObject parent deletes the task.
  return startTask(new CreateDeviceTask(std::move(root), manager));
}
DeleteDeviceTask* DeleteDevice(ServerPath root, MNetworkAccessManager* manager) {
  return startTask(new DeleteDeviceTask(std::move(root), manager));
}
CreateMountpointTask* CreateMountpoint(ServerPath root, MNetworkAccessManager* manager) {
  return startTask(new CreateMountpointTask(std::move(root), manager));
}
RestoreMountpointTask* RestoreMountpoint(ServerPath root, MNetworkAccessManager* manager) {
  return startTask(new RestoreMountpointTask(std::move(root), manager));
}
DeleteMountpointTask* DeleteMountpoint(ServerPath root, MNetworkAccessManager* manager) {
  return startTask(new DeleteMountpointTask(std::move(root), manager));
}
RemoveMountpointTask* RemoveMountpoint(ServerPath root, MNetworkAccessManager* manager) {
  return startTask(new RemoveMountpointTask(std::move(root), manager));
}

}  // namespace Mftp
