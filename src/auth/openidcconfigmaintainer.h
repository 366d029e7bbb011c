#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>
#include <functional>
#include <memory>

#include "auth/openidcconfig.h"
#include "common/error.h"

class MNetworkAccessManager;

namespace mauth {

// The process's table of sign-in providers, keyed by brand key. Resolves a brand to a
// configuration with its discovery document, fetching it once. Any thread may load (the
// sign-in service's own thread and the main thread do so at start): the table's entries are
// changed under a lock, and a configuration's document, once there, is never replaced, since
// another thread may be reading it.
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
  std::shared_ptr<openidcconfig> row(const QByteArray& brand);

  QMutex m_lock;  // the table's entries: their url, port, document and loaded mark
  QHash<QByteArray, std::shared_ptr<openidcconfig>> table;
  QByteArray useragent;

  static std::shared_ptr<openidcconfigmaintainer> mInstance;
};

}  // namespace mauth
