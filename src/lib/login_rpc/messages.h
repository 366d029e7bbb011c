#pragma once

#include <QByteArray>
#include <QDebug>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "common/error.h"

namespace mauth {
class openidcconfig;
}

// The kinds of message on the local channel; on the stream they are the frame's 64-bit type.
enum class message_type : qint32 {
  app_config = 1,
  openid_config = 2,
  login_request = 3,
  login_response = 4,
  create_device_request = 5,
  create_device_response = 6,
  add_backup_folders_request = 7,
  add_backup_folders_response = 8,
  setup_sync_request = 9,
  setup_sync_response = 10,
  install_by_code_request = 11,
  install_by_code_response = 12,
  install_by_code_request_name_ok = 13,
  install_by_code_response_name_ok = 14,
  setup_completed = 42,
  auto_setup_completed = 43,
  quitplease = 99,
  show_window = 555,
  need_new_config = 666,
  // The assistant's first frame: the one-time secret the client gave it on standard input.
  // Nothing else is served on a connection before it.
  hello = 1000,
};

QString toString(message_type type);
QDebug operator<<(QDebug dbg, message_type type);

// Every payload below is one JSON object in the indented layout. Reading is lenient: a missing
// key, or one of another type, gives the member's default. Responses are the exception for
// their "error": one without a readable error object is a failure, never a silent success.
namespace login_rpc {

// Payload bytes as a JSON object; anything that is not an object reads as an empty one.
QJsonObject parse(const QByteArray& payload);
QByteArray serialize(const QJsonObject& object);

}  // namespace login_rpc

// Message 1: what the assistant needs to know of the client.
class app_settings {
 public:
  app_settings() = default;
  explicit app_settings(const QJsonObject& json);
  QJsonObject toJSON() const;
  QByteArray toDATA() const;

  QString whitelabel_shortname;
  QString whitelabel_syncfolder_clsid;
  QString whitelabel_syncfolder_name;
  QString whitelabel_link_color;
  QString settings_cid;
  QString settings_language;
  QString settings_sync_folder_location;
  QString settings_sync_database_path;
  QString settings_local_device_name;
  QString upgradeurl;
  QString appdatadir;
  bool settings_syncfolder_should_check_capabilities = false;
  bool settings_initialsetup = false;
};

// Message 3: the browser sign-in's code with the provider configuration it was made for.
class login_request {
 public:
  login_request() = default;
  explicit login_request(const QJsonObject& json);
  QJsonObject toJSON() const;
  QByteArray toDATA() const;

  std::shared_ptr<mauth::openidcconfig> cfg;
  QString code;
  // In memory only: set by the client for a sign-in with a one-time token.
  QString username;
  bool unattended = false;
};

// Message 4.
class login_response {
 public:
  login_response() = default;
  login_response(Error error, QString url, QStringList devices)
      : error(std::move(error)), url(std::move(url)), devices(std::move(devices)) {}
  explicit login_response(const QJsonObject& json);
  QJsonObject toJSON() const;
  QByteArray toDATA() const;

  Error error;
  QString url;
  QStringList devices;
};

// Message 5.
class create_device_request {
 public:
  create_device_request() = default;
  create_device_request(QString devicename, QString displayname)
      : devicename(std::move(devicename)), displayname(std::move(displayname)) {}
  explicit create_device_request(const QJsonObject& json);
  QJsonObject toJSON() const;
  QByteArray toDATA() const;

  QString devicename;
  QString displayname;
};

// The responses that carry only an outcome: messages 6, 8, 10 and 12.
class error_response {
 public:
  error_response() = default;
  explicit error_response(Error error) : error(std::move(error)) {}
  explicit error_response(const QJsonObject& json);
  QJsonObject toJSON() const;
  QByteArray toDATA() const;
  Error toError() const { return error; }

  Error error;
};
class create_device_response : public error_response {
 public:
  using error_response::error_response;
  create_device_response() = default;
};
class add_backup_folders_response : public error_response {
 public:
  using error_response::error_response;
  add_backup_folders_response() = default;
};
class setup_sync_response : public error_response {
 public:
  using error_response::error_response;
  setup_sync_response() = default;
};
class install_by_code_response : public error_response {
 public:
  using error_response::error_response;
  install_by_code_response() = default;
};

// One folder of message 7.
class backup_folder {
 public:
  backup_folder() = default;
  backup_folder(QString name, QString path) : name(std::move(name)), path(std::move(path)) {}
  explicit backup_folder(const QJsonObject& json);
  QJsonObject toJSON() const;
  bool operator==(const backup_folder& o) const { return name == o.name && path == o.path; }

  QString name;
  QString path;
};

// Message 7.
class add_backup_folders_request {
 public:
  add_backup_folders_request() = default;
  explicit add_backup_folders_request(QList<backup_folder> folders) : folders(std::move(folders)) {}
  explicit add_backup_folders_request(const QJsonObject& json);
  QJsonObject toJSON() const;
  QByteArray toDATA() const;

  QList<backup_folder> folders;
};

// Message 9. The client uses only the local folder; the rest it knows better itself.
class setup_sync_request {
 public:
  setup_sync_request() = default;
  explicit setup_sync_request(const QJsonObject& json);
  QJsonObject toJSON() const;
  QByteArray toDATA() const;

  QString remote;
  QString local;
  QString appdata;
  QString username;
  QString databasepath;
};

// Message 11.
class install_by_code_request {
 public:
  install_by_code_request() = default;
  explicit install_by_code_request(QString code) : code(std::move(code)) {}
  explicit install_by_code_request(const QJsonObject& json);
  QJsonObject toJSON() const;
  QByteArray toDATA() const;

  QString code;
};

// Message 13: the account found for an installation code, for the user to confirm.
class install_by_code_request_name_ok {
 public:
  install_by_code_request_name_ok() = default;
  install_by_code_request_name_ok(QString email, QString name, Error error)
      : email(std::move(email)), name(std::move(name)), error(std::move(error)) {}
  explicit install_by_code_request_name_ok(const QJsonObject& json);
  QJsonObject toJSON() const;
  QByteArray toDATA() const;

  QString email;
  QString name;
  Error error;
};

// Message 14: the user confirmed; the client does not read it.
class install_by_code_response_name_ok {
 public:
  install_by_code_response_name_ok() = default;
  QJsonObject toJSON() const;
  QByteArray toDATA() const;

  Error error;
};

// Message 1000: the assistant proves it is the program the client started.
class hello {
 public:
  hello() = default;
  explicit hello(QString secret) : secret(std::move(secret)) {}
  explicit hello(const QJsonObject& json);
  QJsonObject toJSON() const;
  QByteArray toDATA() const;

  QString secret;
};
