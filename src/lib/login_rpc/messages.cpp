/*
 * Converts the channel's messages to and from their JSON payloads and names message types for
 * logs. Coming in, login_rpc::parse() gives the object that a message's JSON constructor takes,
 * and the constructor reads its members through text() and flag() and its outcome through
 * responseError(). Going out, toDATA() serializes what toJSON() builds. Each key is spelled once
 * for reading and once for writing, and the two must stay the same: as reading is lenient, a
 * mismatch shows up as an empty or false member, not as a parse failure.
 */
#include "lib/login_rpc/messages.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "auth/openidcconfig.h"

// Messages 7, 8, 11 to 14, 42, 43 and 555 have no case here and come out as "invalid", just like a
// number outside the enum. The text is for people; on the stream the number counts.
QString toString(message_type type) {
  switch (type) {
    case message_type::app_config: return QStringLiteral("app_config");
    case message_type::openid_config: return QStringLiteral("openid_config");
    case message_type::login_request: return QStringLiteral("login_request");
    case message_type::login_response: return QStringLiteral("login_response");
    case message_type::create_device_request: return QStringLiteral("create_device_request");
    case message_type::create_device_response: return QStringLiteral("create_device_response");
    case message_type::setup_sync_request: return QStringLiteral("setup_sync_request");
    case message_type::setup_sync_response: return QStringLiteral("setup_sync_response");
    case message_type::quitplease: return QStringLiteral("quitplease");
    case message_type::need_new_config: return QStringLiteral("need_new_config");
    case message_type::hello: return QStringLiteral("hello");
    default: return QStringLiteral("invalid");
  }
}

QDebug operator<<(QDebug dbg, message_type type) {
  // The saver puts the stream's quoting back on return, so noquote() affects this name alone and
  // not what the caller prints after it.
  QDebugStateSaver saver(dbg);
  dbg.noquote() << toString(type);
  return dbg;
}

namespace login_rpc {

QJsonObject parse(const QByteArray& payload) {
  const QJsonDocument doc = QJsonDocument::fromJson(payload);
  // Bytes that do not parse give a null document, for which isObject() is false, so broken input
  // and a top-level array end alike as an empty object. A message built from that holds its
  // defaults, and a response holds a failure.
  return doc.isObject() ? doc.object() : QJsonObject();
}

QByteArray serialize(const QJsonObject& object) { return QJsonDocument(object).toJson(); }

}  // namespace login_rpc

namespace {

QString text(const QJsonObject& o, const char* key) {
  const QJsonValue v = o.value(QLatin1String(key));
  // Nothing is converted: {"code": 5} reads as an empty code, not as "5".
  return v.isString() ? v.toString() : QString();
}

bool flag(const QJsonObject& o, const char* key) {
  const QJsonValue v = o.value(QLatin1String(key));
  // Only a JSON true counts; 1 and "true" both read as false.
  return v.isBool() && v.toBool();
}

// A response's outcome: one that does not say how the work went is not a success.
Error responseError(const QJsonObject& o) {
  const QJsonValue v = o.value(QLatin1String("error"));
  // A missing key gives an undefined value, which is not an object either, so {} and {"error": 0}
  // both end here.
  if (!v.isObject()) return Error(Error::UnkownError, QString());
  return Error(v.toObject());
}

}  // namespace

// app_settings

app_settings::app_settings(const QJsonObject& o)
    : whitelabel_shortname(text(o, "whitelabel_shortname")),
      whitelabel_syncfolder_clsid(text(o, "whitelabel_syncfolder_clsid")),
      whitelabel_syncfolder_name(text(o, "whitelabel_syncfolder_name")),
      whitelabel_link_color(text(o, "whitelabel_link_color")),
      settings_cid(text(o, "settings_cid")),
      settings_language(text(o, "settings_language")),
      settings_sync_folder_location(text(o, "settings_sync_folder_location")),
      settings_sync_database_path(text(o, "settings_sync_database_path")),
      settings_local_device_name(text(o, "settings_local_device_name")),
      upgradeurl(text(o, "upgradeurl")),
      appdatadir(text(o, "appdatadir")),
      settings_syncfolder_should_check_capabilities(flag(o, "settings_syncfolder_should_check_capabilities")),
      settings_initialsetup(flag(o, "settings_initialsetup")) {}

// A new setting needs its key here and in the constructor above; with only one of them, the other
// side quietly sees an empty or false value.
QJsonObject app_settings::toJSON() const {
  QJsonObject o;
  o.insert(QStringLiteral("whitelabel_shortname"), whitelabel_shortname);
  o.insert(QStringLiteral("whitelabel_syncfolder_clsid"), whitelabel_syncfolder_clsid);
  o.insert(QStringLiteral("whitelabel_syncfolder_name"), whitelabel_syncfolder_name);
  o.insert(QStringLiteral("whitelabel_link_color"), whitelabel_link_color);
  o.insert(QStringLiteral("settings_cid"), settings_cid);
  o.insert(QStringLiteral("settings_language"), settings_language);
  o.insert(QStringLiteral("settings_sync_folder_location"), settings_sync_folder_location);
  o.insert(QStringLiteral("settings_sync_database_path"), settings_sync_database_path);
  o.insert(QStringLiteral("settings_local_device_name"), settings_local_device_name);
  o.insert(QStringLiteral("upgradeurl"), upgradeurl);
  o.insert(QStringLiteral("appdatadir"), appdatadir);
  o.insert(QStringLiteral("settings_syncfolder_should_check_capabilities"), settings_syncfolder_should_check_capabilities);
  o.insert(QStringLiteral("settings_initialsetup"), settings_initialsetup);
  return o;
}

QByteArray app_settings::toDATA() const { return login_rpc::serialize(toJSON()); }

// login_request

login_request::login_request(const QJsonObject& o) : code(text(o, "code")) {
  const QJsonValue v = o.value(QLatin1String("cfg"));
  // After reading, cfg is never null: without a "cfg" object it is a configuration built from an
  // empty one. A default-constructed request does hold a null cfg.
  cfg = std::make_shared<mauth::openidcconfig>(v.isObject() ? v.toObject() : QJsonObject());
}

// username and unattended are left out, so they do not survive a trip through JSON.
QJsonObject login_request::toJSON() const {
  QJsonObject o;
  // A null cfg is written as {}, and so comes back as a configuration object and not as null.
  o.insert(QStringLiteral("cfg"), cfg ? cfg->toJSON() : QJsonObject());
  o.insert(QStringLiteral("code"), code);
  return o;
}

QByteArray login_request::toDATA() const { return login_rpc::serialize(toJSON()); }

// login_response

login_response::login_response(const QJsonObject& o) : error(responseError(o)), url(text(o, "url")) {
  const QJsonValue v = o.value(QLatin1String("devices"));
  // An entry that is not a string becomes an empty one and is not skipped, so the count and
  // positions stay: ["a", 5, "b"] gives "a", "", "b".
  if (v.isArray())
    for (const QJsonValue& d : v.toArray()) devices.append(d.isString() ? d.toString() : QString());
}

QJsonObject login_response::toJSON() const {
  QJsonObject o;
  // The outcome is written on success too, because responseError() takes a response without one
  // for a failure.
  o.insert(QStringLiteral("error"), error.toJSON());
  o.insert(QStringLiteral("url"), url);
  o.insert(QStringLiteral("devices"), QJsonArray::fromStringList(devices));
  return o;
}

QByteArray login_response::toDATA() const { return login_rpc::serialize(toJSON()); }

// create_device_request

create_device_request::create_device_request(const QJsonObject& o)
    : devicename(text(o, "devicename")), displayname(text(o, "displayname")) {}

QJsonObject create_device_request::toJSON() const {
  QJsonObject o;
  o.insert(QStringLiteral("devicename"), devicename);
  o.insert(QStringLiteral("displayname"), displayname);
  return o;
}

QByteArray create_device_request::toDATA() const { return login_rpc::serialize(toJSON()); }

// The responses with only an outcome

error_response::error_response(const QJsonObject& o) : error(responseError(o)) {}

// The derived responses share this layout and add nothing to it, so the payload does not tell
// which one it is; only the frame's message type does.
QJsonObject error_response::toJSON() const {
  QJsonObject o;
  o.insert(QStringLiteral("error"), error.toJSON());
  return o;
}

QByteArray error_response::toDATA() const { return login_rpc::serialize(toJSON()); }

// backup_folder and message 7

backup_folder::backup_folder(const QJsonObject& o) : name(text(o, "name")), path(text(o, "path")) {}

// A folder has no toDATA() of its own: it travels only as an element of the "folders" array below.
QJsonObject backup_folder::toJSON() const {
  QJsonObject o;
  o.insert(QStringLiteral("name"), name);
  o.insert(QStringLiteral("path"), path);
  return o;
}

add_backup_folders_request::add_backup_folders_request(const QJsonObject& o) {
  const QJsonValue v = o.value(QLatin1String("folders"));
  // An element that is not an object still adds a folder, with empty name and path, so the list
  // keeps the length of the array.
  if (v.isArray())
    for (const QJsonValue& f : v.toArray()) folders.append(backup_folder(f.isObject() ? f.toObject() : QJsonObject()));
}

QJsonObject add_backup_folders_request::toJSON() const {
  QJsonArray list;
  for (const backup_folder& f : folders) list.append(f.toJSON());
  QJsonObject o;
  o.insert(QStringLiteral("folders"), list);
  return o;
}

QByteArray add_backup_folders_request::toDATA() const { return login_rpc::serialize(toJSON()); }

// setup_sync_request

setup_sync_request::setup_sync_request(const QJsonObject& o)
    : remote(text(o, "remote")),
      local(text(o, "local")),
      appdata(text(o, "appdata")),
      username(text(o, "username")),
      databasepath(text(o, "databasepath")) {}

QJsonObject setup_sync_request::toJSON() const {
  QJsonObject o;
  o.insert(QStringLiteral("remote"), remote);
  o.insert(QStringLiteral("local"), local);
  o.insert(QStringLiteral("appdata"), appdata);
  o.insert(QStringLiteral("username"), username);
  o.insert(QStringLiteral("databasepath"), databasepath);
  return o;
}

QByteArray setup_sync_request::toDATA() const { return login_rpc::serialize(toJSON()); }

// Installation by code

install_by_code_request::install_by_code_request(const QJsonObject& o) : code(text(o, "code")) {}

// The layout is a lone "code", a key that login_request uses as well; the frame's type has to pick
// the class that reads it.
QJsonObject install_by_code_request::toJSON() const {
  QJsonObject o;
  o.insert(QStringLiteral("code"), code);
  return o;
}

QByteArray install_by_code_request::toDATA() const { return login_rpc::serialize(toJSON()); }

install_by_code_request_name_ok::install_by_code_request_name_ok(const QJsonObject& o)
    : email(text(o, "email")), name(text(o, "name")), error(responseError(o)) {}

// The error goes along with the account: a reader that finds email and name but no error object
// still gets UnkownError.
QJsonObject install_by_code_request_name_ok::toJSON() const {
  QJsonObject o;
  o.insert(QStringLiteral("email"), email);
  o.insert(QStringLiteral("name"), name);
  o.insert(QStringLiteral("error"), error.toJSON());
  return o;
}

QByteArray install_by_code_request_name_ok::toDATA() const { return login_rpc::serialize(toJSON()); }

// This class has no constructor from JSON, so the message can be written but not read back here.
QJsonObject install_by_code_response_name_ok::toJSON() const {
  QJsonObject o;
  o.insert(QStringLiteral("error"), error.toJSON());
  return o;
}

QByteArray install_by_code_response_name_ok::toDATA() const { return login_rpc::serialize(toJSON()); }

// hello

hello::hello(const QJsonObject& o) : secret(text(o, "secret")) {}

// The constructor above reads the same key; a payload where it is missing or not a string gives an
// empty secret.
QJsonObject hello::toJSON() const {
  QJsonObject o;
  o.insert(QStringLiteral("secret"), secret);
  return o;
}

QByteArray hello::toDATA() const { return login_rpc::serialize(toJSON()); }
