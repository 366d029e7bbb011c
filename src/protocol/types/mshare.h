#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <memory>

#include "common/error.h"
#include "protocol/types/incrementalxml.h"
#include "protocol/types/xmlelementbuffer.h"

namespace Mftp {

// One shared folder below the user's sync folder ("sharedFolder" element).
//
// The service gives the folder's remote path as "/<user>/Molvo/Sync/<folder path>"; the local
// path names the same folder below a local sync root. A share without a path, or whose folder
// part is empty or holds an empty, ".", ".." or NUL segment, cannot be mapped safely: it then
// has no local path and pathError() says why.
class MShare {
 public:
  MShare() = default;
  MShare(QXmlStreamReader* reader, const QString& base, const QString& userName);

  QString uuid() const { return m_uuid; }
  QString remotePath() const { return m_remotePath; }
  QString localPath() const { return m_localPath; }
  QString owner() const { return m_owner; }
  QStringList members() const { return m_members; }
  QString title() const { return m_title; }
  QString status() const { return m_status; }
  QString operationType() const { return m_operationType; }
  QString operationResult() const { return m_operationResult; }
  // NoError when the local path was derived from the element's path.
  Error pathError() const { return m_pathError; }

  // Puts base in front of the local path, "//" collapsed. A share whose path was refused
  // keeps an empty local path, so that it never maps onto the sync root itself.
  void addLocalBase(const QString& base);
  // The service confirmed a "delete" operation.
  bool wasDeleted() const;
  // "<local> - <remote>".
  QString toString() const;

 private:
  QString m_operationType;
  QString m_operationResult;
  QString m_title;
  QString m_status;
  QString m_uuid;
  QString m_remotePath;
  QString m_localPath;
  QString m_owner;
  QStringList m_members;
  Error m_pathError;
};

using SharedFolderList = QList<MShare>;

// Reads the list of the user's shared folders piece by piece. Shares whose remote path
// cannot be mapped to a local folder are kept apart in rejected().
class SharedFolderListParser {
 public:
  SharedFolderListParser();

  void parseData(const QByteArray& bytes);
  // After the last piece: NoError, or an XmlError when the reply was damaged or cut short.
  Error hasError() const;
  // Nothing more will be read: a reply in pieces can be ended.
  bool failed() const { return m_xml.failed(); }
  std::shared_ptr<SharedFolderList> result() const { return m_result; }
  SharedFolderList rejected() const { return m_rejected; }

  QString userName;

 private:
  IncrementalXml m_xml;
  XmlElementBuffer m_shareBuffer;
  std::shared_ptr<SharedFolderList> m_result;
  SharedFolderList m_rejected;
};

// The answer to starting a new share of a folder.
class MShareFolderStartRequest {
 public:
  MShareFolderStartRequest() = default;
  explicit MShareFolderStartRequest(QXmlStreamReader* reader);

  // True only when a whole, well-formed answer was read.
  bool isValid() const { return m_valid; }
  QString errorString() const { return m_errorString; }
  QString URI() const { return m_uri; }
  QDateTime time() const { return m_time; }
  QString uuid() const { return m_uuid; }
  QString title() const { return m_title; }
  QString host() const { return m_host; }
  QString path() const { return m_path; }

 private:
  bool m_valid = false;
  QString m_uri;
  QString m_errorString;
  QString m_path;
  QString m_uuid;
  QString m_title;
  QDateTime m_time;
  QString m_host;
};

}  // namespace Mftp

Q_DECLARE_METATYPE(Mftp::MShare)
