#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <functional>
#include <memory>

namespace mauth {

// Configuration of the token module.
struct mauthconfig {
  bool retry_failures = true;
  QByteArray useragent;
  QString apihost;
  QString devicename;
  QString dbfolder;
  QString customergroup;
};

// What the credentials function returns; the manager reads only the user name.
struct credentials {
  QString username;
  QString password;
};

using credentials_func = std::function<std::shared_ptr<credentials>()>;

}  // namespace mauth

Q_DECLARE_METATYPE(mauth::mauthconfig)
Q_DECLARE_METATYPE(mauth::credentials_func)
