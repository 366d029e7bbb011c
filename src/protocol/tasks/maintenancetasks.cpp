/*
 * Asks the task host which maintenance jobs the signed-in user's client should do, and which
 * checksums it should upload again. Both tasks send an authenticated GET for XML and let readTexts
 * collect the text of one kind of element. An empty body means there is nothing to do and is no
 * error, while unreadable XML empties the list and sets an error.
 */
#include "protocol/tasks/maintenancetasks.h"

#include "protocol/core/factories.h"
#include "protocol/tasks/taskhosturl.h"

namespace Mftp {

namespace {

// Reads every element named `element` and hands the text right after its start tag to `take`.
// A body that is not well-formed XML is an error: the caller then drops what was read.
bool readTexts(QXmlStreamReader& reader, const QByteArray& data, const QString& element,
               const std::function<void(const QString&)>& take) {
  reader.addData(data);
  if (reader.atEnd()) return true;
  while (!reader.hasError()) {
    if (reader.tokenType() == QXmlStreamReader::StartElement && reader.name() == element) {
      reader.readNext();
      // For <checksum>ab</checksum> the token after the start tag is the text "ab", which is
      // handed on. An empty element has its end tag there instead, so take is not called.
      if (reader.tokenType() == QXmlStreamReader::Characters) take(reader.text().toString());
    }
    reader.readNext();
    // atEnd() is true both at the end of the document and after an error, so the return value
    // below has to tell them apart. A body that stops halfway counts as an error.
    if (reader.atEnd()) break;
  }
  return !reader.hasError();
}

Error xmlError(const QXmlStreamReader& reader) {
  return Error(
      Error::XmlError,
      QStringLiteral("Unreadable answer: %1 (line %2)").arg(reader.errorString()).arg(reader.lineNumber()));
}

}  // namespace

GetMaintananceTaskTask::GetMaintananceTaskTask(MNetworkAccessManager* manager, QObject* parent)
    : NetworkRequest(ServerPath(QString(), QString(), QString()), manager, parent, Normal) {}

Error GetMaintananceTaskTask::start() {
  QNetworkRequest request =
      createRequest(taskHostUrl(QStringLiteral("/opin/tasks/%1/getTasks"), {tokenStore()->username()}));
  request.setRawHeader("Accept", "application/xml");
  return Get(request);
}

std::vector<QString> GetMaintananceTaskTask::result_strings() const {
  std::vector<QString> names;
  // Anything other than UploadChecksums comes out as DEVICE_CHECK, so a new Task value needs its
  // own case here.
  for (Task t : m_tasks)
    names.push_back(t == UploadChecksums ? QStringLiteral("UPLOAD_CHECKSUMS")
                                         : QStringLiteral("DEVICE_CHECK"));
  return names;
}

void GetMaintananceTaskTask::parseData(QByteArray data) {
  if (data.trimmed().isEmpty()) return;  // nothing asked
  const bool ok = readTexts(m_reader, data, QStringLiteral("clientTask"), [this](const QString& text) {
    // Case is ignored, so "upload_checksums" matches too. Unknown names are skipped without an
    // error, and repeated ones are kept.
    if (text.compare(QLatin1String("UPLOAD_CHECKSUMS"), Qt::CaseInsensitive) == 0) {
      m_tasks.push_back(UploadChecksums);
    } else if (text.compare(QLatin1String("DEVICE_CHECK"), Qt::CaseInsensitive) == 0) {
      m_tasks.push_back(DeviceCheck);
    }
  });
  if (!ok) {
    // Entries were added while reading, before the document was known to be well-formed, so they
    // must be taken out again.
    m_tasks.clear();
    setError(xmlError(m_reader));
  }
}

GetReuploadListTask::GetReuploadListTask(MNetworkAccessManager* manager, QObject* parent)
    : NetworkRequest(ServerPath(QString(), QString(), QString()), manager, parent, Listing) {}

Error GetReuploadListTask::start() {
  QNetworkRequest request = createRequest(
      taskHostUrl(QStringLiteral("/opin/tasks/%1/UPLOAD_CHECKSUMS/getInfo"), {tokenStore()->username()}));
  request.setRawHeader("Accept", "application/xml");
  return Get(request);
}

void GetReuploadListTask::parseData(QByteArray data) {
  if (data.trimmed().isEmpty()) return;
  // Checksums are stored as they stand, in document order and with duplicates; their form is not
  // checked here.
  const bool ok = readTexts(m_reader, data, QStringLiteral("checksum"),
                            [this](const QString& text) { m_checksums.push_back(text); });
  if (!ok) {
    m_checksums.clear();
    setError(xmlError(m_reader));
  }
}

GetMaintananceTaskTask* GetMaintananceTasks(MNetworkAccessManager* manager) {
  return startTask(new GetMaintananceTaskTask(manager));
}

GetReuploadListTask* GetReuploadList(MNetworkAccessManager* manager) {
  return startTask(new GetReuploadListTask(manager));
}

}  // namespace Mftp
