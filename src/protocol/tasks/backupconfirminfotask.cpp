/*
 * Turns the service's XML file list of one mountpoint into records in a confirm-file store. The
 * factory function at the end creates and starts the task; start() sends the request, and
 * parseData() walks the body token by token. Fields gather in m_file until a File element closes,
 * when addFile() passes the record on. The store is created with the task and decides by itself
 * when records leave memory.
 */
#include "protocol/tasks/backupconfirminfotask.h"

#include "protocol/core/factories.h"
#include "protocol/core/mftp.h"
#include "protocol/tasks/taskhosturl.h"

namespace Mftp {

// m_file is never null, so parseData() can write into it from the first token on. Building the
// store opens no file.
GetBackupConfirmInfoTask::GetBackupConfirmInfoTask(std::shared_ptr<BackupConfirmData> data,
                                                   MNetworkAccessManager* manager, QString databasePath,
                                                   std::function<bool(int)> spill, QObject* parent)
    : NetworkRequest(ServerPath(QString(), QString(), QString()), manager, parent, Listing),
      m_data(std::move(data)),
      m_file(ConfirmFile::empty()),
      m_store(std::make_shared<ConfirmfileStore>(std::move(spill), std::move(databasePath))) {}

Error GetBackupConfirmInfoTask::start() {
  // Null data gives an empty device and mountpoint instead of a null dereference; the request is
  // sent all the same.
  const QString device = m_data ? m_data->device : QString();
  const QString mountpoint = m_data ? m_data->mountpoint : QString();
  QNetworkRequest request =
      createRequest(taskHostUrl(QStringLiteral("/opin/devicecheck/%1/getMountPointFileList/%2/%3"),
                                {tokenStore()->username(), device, mountpoint}));
  request.setRawHeader("Accept", "application/xml");
  return Get(request);
}

// The store keeps a pointer to the record it is given, so m_file must become a new object here;
// otherwise the next file's fields would overwrite the one just stored.
void GetBackupConfirmInfoTask::addFile() {
  m_store->add(m_file);
  m_file = ConfirmFile::empty();
}

void GetBackupConfirmInfoTask::parseData(QByteArray data) {
  // The reader would report a blank body as a document that ends too early. Returning first makes
  // it a success with an empty store.
  if (data.trimmed().isEmpty()) return;  // no files listed
  m_reader.addData(data);
  if (m_reader.atEnd()) return;
  while (!m_reader.atEnd()) {
    switch (m_reader.readNext()) {
      case QXmlStreamReader::Invalid:
        // The base hands over the whole body at once, so a document that ends early is as
        // broken as any other.
        setError(Error(Error::XmlError, QStringLiteral("Unreadable file list: %1 (line %2)")
                                            .arg(m_reader.errorString())
                                            .arg(m_reader.lineNumber())));
        return;
      case QXmlStreamReader::StartElement: {
        // m_open is the stack of open elements; its last name tells which field the following text
        // belongs to.
        m_open.append(m_reader.name().toString());
        if (m_open.last() == QLatin1String("File")) {
          // Only a positive number marks the file: "1" does, while "0", "true" or an absent
          // attribute leaves it unmarked.
          bool ok = false;
          const int deleted = m_reader.attributes().value(QLatin1String("deleted")).toInt(&ok, 10);
          if (ok && deleted > 0) m_file->deleted = true;
        }
        break;
      }
      case QXmlStreamReader::EndElement:
        if (!m_open.isEmpty()) {
          // The name must be checked before it is popped, as it is what shows that a File has
          // ended.
          if (m_open.last() == QLatin1String("File")) addFile();
          m_open.removeLast();
        }
        break;
      // Whitespace between elements arrives here too; the enclosing element's name then matches no
      // field and the text is dropped.
      case QXmlStreamReader::Characters: {
        if (m_open.isEmpty()) break;
        const QString& name = m_open.last();
        const QString text = m_reader.text().toString();
        if (name == QLatin1String("size")) {
          // Text that is no number gives 0, while a file without a size element keeps -1.
          m_file->size = text.toLongLong(nullptr, 10);
        } else if (name == QLatin1String("md5")) {
          m_file->checksum = text;
        } else if (name == QLatin1String("path")) {
          m_file->path = text;
        }
        break;
      }
      default:
        break;
    }
  }
}

GetBackupConfirmInfoTask* GetBackupConfirmInfo(std::shared_ptr<BackupConfirmData> request,
                                               MNetworkAccessManager* manager, QString path,
                                               std::function<bool(int)> useDatabase) {
  if (!useDatabase) useDatabase = default_should_use_cache_func;
  return startTask(
      new GetBackupConfirmInfoTask(std::move(request), manager, std::move(path), std::move(useDatabase)));
}

}  // namespace Mftp
