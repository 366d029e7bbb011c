#pragma once

#include <QList>
#include <QObject>
#include <functional>
#include <memory>

#include "auth/error.h"
#include "auth/mauthconfig.h"
#include "auth/openidcconfig.h"
#include "auth/registration.h"
#include "auth/token.h"
#include "common/error.h"

namespace mauth {

class manager;

// The handle through which any thread gets an access token. Lives in the thread that
// created it, which must run an event loop; callbacks run there.
class store : public QObject {
  Q_OBJECT

 public:
  using token_callback = std::function<void(std::shared_ptr<mauth::token>, std::shared_ptr<mauth::error>)>;
  using registration_callback =
      std::function<void(std::shared_ptr<mauth::registration>, std::shared_ptr<mauth::error>)>;

  struct request {
    token_callback callback;
  };
  struct registration_request {
    registration_callback callback;
  };

  // Only after mauth::initialize.
  static std::shared_ptr<store> create();
  store(std::shared_ptr<mauth::manager> manager, QString username);
  // Drops every waiting callback; none of them runs afterwards, a renaming's included.
  ~store() override;

  void get(token_callback callback);
  void get_if_exists(token_callback callback);
  // For a token that the service refused: the callback gets a new token or an error.
  void authentication_error(token_callback callback);
  // The callback runs once, after the sign-out.
  void logout(std::function<void()> callback);
  // The callback runs once, in the authentication thread, unless this store is gone by then.
  void rename_session(QString name, std::function<void(Error)> callback);
  void create_new_refresh_token(std::shared_ptr<mauth::openidcconfig> cfg, QString code);
  void auto_setup_create_token(QString username, QString mfstoken, std::shared_ptr<mauth::openidcconfig> cfg);
  // The callback runs once: success when a token is held, "authentication required" otherwise.
  void register_device(QString first, QString second, registration_callback callback);
  QString username();
  void update_username(QString name);
  void set_credentials_func(mauth::credentials_func fn);

 private slots:
  void receive_token(std::shared_ptr<mauth::token> token, std::shared_ptr<mauth::error> error);
  void receive_token_or_not(std::shared_ptr<mauth::token> token, bool existed);
  void logged_out();

 private:
  QString m_username;
  QList<std::shared_ptr<request>> m_pending;
  QList<std::shared_ptr<registration_request>> m_registrations;
  QList<token_callback> m_if_exists;
  std::shared_ptr<mauth::manager> m_manager;
  QList<std::function<void()>> m_logout;
  bool m_logout_connected = false;
  // Renamings whose answer is still to come; the answer arrives in the authentication thread.
  struct rename_wait;
  QList<std::shared_ptr<rename_wait>> m_renames;
};

}  // namespace mauth
