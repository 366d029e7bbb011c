#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <memory>
#include <utility>

#include "common/molvocommon.h"

namespace MSync {

// The settings record of the sync folder, always shared by pointer. The GUI side reads it; the
// sync thread writes only `confirmed`.
class syncdata {
 public:
  syncdata() = default;
  syncdata(const QString& remote, const QString& local, const QString& username, const QString& appdata,
           const QString& databasepath);
  ~syncdata();

  QJsonObject toJSON() const;
  // Indented JSON, keys sorted, as the state file holds it.
  QByteArray toDATA() const;

  // Never empty; missing or non-string keys read as empty texts.
  static std::shared_ptr<syncdata> create(const QByteArray& json);
  // (record, true) when the file reads and names a user, a remote and a local root. The file is
  // read only as a regular file: a link, pipe or socket at its name is never followed.
  static std::pair<std::shared_ptr<syncdata>, bool> load(const QString& path);
  // Written to a side file and renamed over the old one through the folder that holds it, so a
  // crash leaves either state file. A link, pipe, socket or folder at the name is left as it is
  // and the save fails; `leftAlone` then says so.
  bool save(const QString& path, bool* leftAlone = nullptr) const;

  // Checked mappings between the two roots: a path outside its root, or with an empty, "." or
  // ".." segment, maps to an empty text.
  QString remote_path_from_local(const QString& local) const;
  QString local_path_from_remote(const QString& remote) const;

  QString syncstatefilepath() const;

  QString remote;
  QString local;
  QString username;
  QString appdata;
  QString databasepath;
  MolvoCommon::MUuid confirmed;
};

// Read-only view over a shared record.
class syncsettings {
 public:
  explicit syncsettings(std::shared_ptr<syncdata> data) : m_data(std::move(data)) {}
  QString appdatadir() const { return m_data ? m_data->appdata : QString(); }
  QString username() const { return m_data ? m_data->username : QString(); }
  std::shared_ptr<syncdata> data() const { return m_data; }

 private:
  std::shared_ptr<syncdata> m_data;
};

// Name of the state file inside the sync folder.
QString syncStateFileName();

}  // namespace MSync
