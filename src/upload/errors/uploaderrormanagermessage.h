#pragma once

#include <QHash>
#include <QSet>

#include "managers/message.h"

// The payload of a Message of type UploadError: either the number of recorded upload errors per
// backup folder (ErrorList), or the folders whose contents the scanner should look at again
// (ResolveRequest). Header-only, so readers need not link the upload library.
class UploadErrorManagerMessage : public MessageContent {
 public:
  enum Type { Invalid = 0, ResolveRequest = 1, ErrorList = 2 };

  UploadErrorManagerMessage() = default;
  explicit UploadErrorManagerMessage(const QHash<int, int>& errors) : m_errors(errors), m_type(ErrorList) {}
  explicit UploadErrorManagerMessage(const QHash<int, QSet<int>>& folders) : m_folders(folders), m_type(ResolveRequest) {}
  UploadErrorManagerMessage(int mountpoint, const QSet<int>& folders) : m_type(ResolveRequest) {
    m_folders.insert(mountpoint, folders);
  }

  void addPerMountpoint(int mountpoint, const QSet<int>& folders) { m_folders[mountpoint] += folders; }
  const QHash<int, QSet<int>>& folders() const { return m_folders; }
  const QHash<int, int>& errors() const { return m_errors; }
  Type type() const { return m_type; }
  bool isValid() const override { return m_type != Invalid; }

  static QString toString(Type type) {
    switch (type) {
      case ErrorList:
        return QStringLiteral("ErrorList");
      case ResolveRequest:
        return QStringLiteral("ResolveRequest");
      default:
        return QStringLiteral("Invalid");
    }
  }

 private:
  QHash<int, QSet<int>> m_folders;
  QHash<int, int> m_errors;
  Type m_type = Invalid;
};
