#pragma once

#include <QString>
#include <QVector>

namespace mauth {

// Hosts, keys and secrets of the sign-in providers: configuration, never code.
struct providersettings {
  struct partner {
    QString brand;
    QString identityhost;  // empty: the default identity host
    QString realm;
  };

  QString apihost;              // base URL of the service API ("https://host")
  QString sessionapihost;       // base URL of the session-naming API
  QString identityhost;         // default identity host ("https://host")
  QString devidentityhost;      // identity host used with the "/.use_keycloak_dev" marker
  QString brandlinksapikey;     // API key of the links-by-brand lookup
  QString defaultclientsecret;  // client secret of the default provider
  QVector<partner> partners;    // PARTNER_H to PARTNER_M

  // From the service configuration (hosts and keys); partner rows are built in.
  static providersettings defaults();
  // What set() gave, or else the defaults.
  static providersettings current();
  static void set(const providersettings& s);
};

}  // namespace mauth
