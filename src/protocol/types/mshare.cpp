/*
 * Turns shared-folder XML into MShare records and reads the answer to starting a share. The list
 * parser feeds pieces of a reply to an incremental reader and gathers one "sharedFolder" element
 * in a buffer that survives between calls; the finished element is then parsed again as a small
 * document of its own. The record repairs the user name in the remote path, derives the local path
 * and goes to the result or the rejected list, depending on its path error. Local paths in these
 * lists have no sync root yet, so addLocalBase() must follow before they name real folders.
 */
#include "protocol/types/mshare.h"

#include "protocol/types/pathfix.h"
#include "protocol/types/xmlread.h"

namespace Mftp {

using namespace XmlRead;

// Expects the reader on the "sharedFolder" start tag, because the attributes are taken before
// anything more is read; the children follow up to the end tag. A null reader leaves an empty
// share.
MShare::MShare(QXmlStreamReader* reader, const QString& base, const QString& userName) {
  if (!reader) {
    return;
  }
  if (isStart(*reader, QLatin1String("sharedFolder"))) {
    const QXmlStreamAttributes attributes = reader->attributes();
    if (attributes.hasAttribute(QLatin1String("uuid")))
      m_uuid = attributes.value(QLatin1String("uuid")).toString();
    if (attributes.hasAttribute(QLatin1String("status")))
      m_status = attributes.value(QLatin1String("status")).toString();
    if (attributes.hasAttribute(QLatin1String("title")))
      m_title = attributes.value(QLatin1String("title")).toString();
    if (attributes.hasAttribute(QLatin1String("owner")))
      m_owner = attributes.value(QLatin1String("owner")).toString();
    if (attributes.hasAttribute(QLatin1String("path"))) {
      m_remotePath = attributes.value(QLatin1String("path")).toString();
      fix_username_case_bork(m_remotePath, userName);
      // "/<user>/Molvo/Sync/<folder path>": the folder path starts after the fourth "/".
      const QString folderPath = m_remotePath.section(QLatin1Char('/'), 4);
      // With userName "ann", "/Ann/Molvo/Sync/Docs/A" is by now "/ann/Molvo/Sync/Docs/A" and
      // folderPath is "Docs/A". Base "/home/ann" gives "/home/ann/Docs/A", an empty base
      // "/Docs/A". A path with too few sections gives an empty folderPath, which is refused.
      m_localPath = localPathBelow(base, folderPath, &m_pathError);
    } else {
      m_pathError = Error(Error::XmlError, QStringLiteral("Refused shared folder without a path"));
    }
  }
  bool advance = true;
  while (!reader->atEnd() && !reader->hasError()) {
    // After an operation the current token has not been looked at yet, and reading on would pass
    // over it unseen.
    if (advance) {
      reader->readNext();
    }
    advance = true;
    if (isEnd(*reader, QLatin1String("sharedFolder"))) {
      break;
    }
    if (isStart(*reader, QLatin1String("member"))) {
      const QXmlStreamAttributes attributes = reader->attributes();
      if (attributes.hasAttribute(QLatin1String("username"))) {
        m_members.append(attributes.value(QLatin1String("username")).toString());
      }
    } else if (isStart(*reader, QLatin1String("operation"))) {
      const QXmlStreamAttributes attributes = reader->attributes();
      if (attributes.hasAttribute(QLatin1String("type"))) {
        m_operationType = attributes.value(QLatin1String("type")).toString();
      }
      QString text;
      // An operation without text empties the result, so that of an earlier operation cannot
      // remain and make wasDeleted() true.
      m_operationResult = elementText(*reader, &text) ? text : QString();
      // The reader already stands on the token after the text.
      advance = false;
    }
  }
}

void MShare::addLocalBase(const QString& base) {
  if (m_pathError.type() != Error::NoError) {
    return;
  }
  // Every call puts another base in front, so call this once per share. "/home/ann/" and "/Docs"
  // join to "/home/ann//Docs", which the replacement turns into "/home/ann/Docs".
  m_localPath = base + m_localPath;
  m_localPath.replace(QLatin1String("//"), QLatin1String("/"));
}

// Without an operation both texts are empty and the answer is false.
bool MShare::wasDeleted() const {
  return m_operationType.compare(QLatin1String("delete"), Qt::CaseInsensitive) == 0 &&
         m_operationResult.compare(QLatin1String("SUCCESS"), Qt::CaseInsensitive) == 0;
}

// Both paths go into one arg() call, so a "%2" inside the local path is not taken for a
// placeholder.
QString MShare::toString() const { return QStringLiteral("%1 - %2").arg(m_localPath, m_remotePath); }

SharedFolderListParser::SharedFolderListParser() : m_result(std::make_shared<SharedFolderList>()) {}

// Set userName before the first piece: a share is built with it as soon as its end tag arrives.
void SharedFolderListParser::parseData(const QByteArray& bytes) {
  m_xml.addData(bytes);
  QXmlStreamReader& reader = m_xml.reader();
  while (m_xml.next()) {
    if (m_shareBuffer.active()) {
      if (m_shareBuffer.add(reader)) {
        const QByteArray element = m_shareBuffer.take();
        QXmlStreamReader shareReader(element);
        // A fresh reader stands before the document; two steps bring it onto the start tag that
        // the MShare constructor expects.
        shareReader.readNext();  // start of document
        shareReader.readNext();  // the "sharedFolder" start tag
        // The empty base leaves a path such as "/Docs", ready for addLocalBase().
        MShare share(&shareReader, QString(), userName);
        (share.pathError().type() == Error::NoError ? *m_result : m_rejected).append(share);
      } else if (m_shareBuffer.overflowed()) {
        // add() has dropped its writer, so active() is already false; without this failure the
        // rest of the oversized element would be read as list content.
        m_xml.fail(XmlElementBuffer::overflowReason());
      }
    } else if (isStart(reader, QLatin1String("sharedFolder"))) {
      m_shareBuffer.begin(reader);
    }
  }
}

Error SharedFolderListParser::hasError() const { return m_xml.error(); }

MShareFolderStartRequest::MShareFolderStartRequest(QXmlStreamReader* reader) {
  if (!reader) {
    return;
  }
  while (!reader->atEnd() && !reader->hasError()) {
    reader->readNext();
    if (reader->isStartDocument()) {
      continue;
    }
    if (isStart(*reader, QLatin1String("sharedFolder"))) {
      const QXmlStreamAttributes attributes = reader->attributes();
      if (attributes.hasAttribute(QLatin1String("time")))
        m_time = serviceTime(attributes.value(QLatin1String("time")).toString());
      if (attributes.hasAttribute(QLatin1String("uuid")))
        m_uuid = attributes.value(QLatin1String("uuid")).toString();
      if (attributes.hasAttribute(QLatin1String("title")))
        m_title = attributes.value(QLatin1String("title")).toString();
      if (attributes.hasAttribute(QLatin1String("host")))
        m_host = attributes.value(QLatin1String("host")).toString();
      if (attributes.hasAttribute(QLatin1String("path")))
        m_path = attributes.value(QLatin1String("path")).toString();
    } else if (isStart(*reader, QLatin1String("webGuiRedirUrl"))) {
      const QXmlStreamAttributes attributes = reader->attributes();
      if (attributes.hasAttribute(QLatin1String("url")))
        m_uri = attributes.value(QLatin1String("url")).toString();
    }
    // Judged anew after each token, so an error at the very end, such as a reply cut short, turns
    // an earlier true back into false. The start of the document is skipped above and cannot make
    // an answer valid by itself.
    m_valid = !reader->hasError();
  }
}

}  // namespace Mftp
