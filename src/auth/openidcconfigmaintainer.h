#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>

#include "auth/openidcconfig.h"
#include "common/error.h"

class MNetworkAccessManager;

namespace mauth {

// The process's table of sign-in providers, keyed by brand key. Resolves a brand to a
// configuration with its discovery document, fetching it once.
class openidcconfigmaintainer {
 public:
  using load_callback = std::function<void(std::shared_ptr<openidcconfig>, bool)>;

  static std::shared_ptr<openidcconfigmaintainer> create();
  openidcconfigmaintainer();

  void load(std::shared_ptr<MNetworkAccessManager> manager, QString brand, load_callback callback, int port);
  void lookup(std::shared_ptr<MNetworkAccessManager> manager, QString brand,
              std::function<void(QString, Error)> callback);
  void do_load(std::shared_ptr<openidcconfig> config, std::shared_ptr<MNetworkAccessManager> manager,
               QString brand, load_callback callback);

  // Whether a discovery document may be used for the realm that the lookup named: issuer
  // and endpoints on secure addresses (isSecureUrl) and inside that realm. Empty when fine.
  static QString checkDocument(const identityobj& doc, const QString& realm);

 private:
  QHash<QByteArray, std::shared_ptr<openidcconfig>> table;
  QByteArray useragent;

  static std::shared_ptr<openidcconfigmaintainer> mInstance;
};

}  // namespace mauth
