/*
 * Declares the QObject that keeps the signed-in token and exposes it to the rest of the process.
 * Getters hand out the current token, while sign-in, logout, renaming and refresh requests are
 * slots, so that a queued call runs them in the thread the object lives in. Results come back as
 * signals. mauth.cpp constructs the object, moves it to the authentication thread, queues
 * initialize, and at shutdown runs stop there before moving the object out.
 */
#pragma once

#include <QMutex>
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

class networkthread;

// Owns the signed-in user's token for the process. Lives in the authentication thread.
class manager : public QObject {
  Q_OBJECT

 public:
  using load_func = std::function<QByteArray(const QString&)>;
  using store_func = std::function<void(const QString&, const QByteArray&)>;
  using migration_check_func = std::function<bool()>;

  // Intervals, shortened by tests.
  struct timing {
    int refresh_interval_ms = 500;
    int patch_interval_ms = 30000;
    int maintenance_ticks = 60;
  };

  // Both pointers start as empty objects, not null, so a reader that comes before the first load
  // gets an empty token. The mutex makes the struct impossible to copy.
  struct state {
    bool credentials_needed = false;
    std::shared_ptr<mauth::registration> registration = std::make_shared<mauth::registration>();
    std::shared_ptr<mauth::token> token = std::make_shared<mauth::token>();
    QMutex lock;
  };

  // mauth::initialize runs this in its caller's thread, before moveToThread. Work tied to the
  // authentication thread belongs in the initialize slot, which start() queues.
  manager(load_func load, store_func store, credentials_func credentials,
          migration_check_func migration_check);
  ~manager() override;

  QByteArray load(const QString& key);
  void store(const QString& key, const QByteArray& value);
  std::shared_ptr<mauth::credentials> credentials();
  QString username();
  void set_username(QString name);
  void start_patch();

  std::shared_ptr<mauth::token> current_token();
  bool credentials_needed();
  // Null until a worker has been assigned. The returned copy keeps the worker alive even after the
  // manager drops its own pointer.
  std::shared_ptr<networkthread> worker() const { return m_worker; }
  static timing& timings();

 signals:
  void initial_token_loaded(bool ok);
  void session_renamed(Error err);
  void customer_group_mismatch(QString application_customer_group, QString user_customer_group);
  void token_created(std::shared_ptr<mauth::token> token, std::shared_ptr<mauth::error> error);
  void token_created_or_not(std::shared_ptr<mauth::token> token, bool existed);
  void authentication_error();
  void logged_out();

 public slots:
  void startMigration(QString token, QString whitelabel, std::function<void(Error)> callback);
  void logout();
  void rename_session(QString name);
  void setUsername(QString username);
  void auto_setup_create_token(QString username, QString mfstoken, std::shared_ptr<mauth::openidcconfig> cfg);
  void create_new_token(std::shared_ptr<mauth::openidcconfig> cfg, QString code);
  // Invoked by name from mauth::start, like setUsername, so a renamed slot or argument type still
  // compiles but the call fails at run time.
  void initialize(mauth::mauthconfig cfg);
  void get();
  void get_if_exists();
  void set_credentials_func(mauth::credentials_func fn);
  // The service refused the access token: have it refreshed, or answer with an error.
  void authentication_required();
  // Stops the timers and drops the worker; the module's shutdown runs it in the auth thread.
  void stop();

 protected:
  void timerEvent(QTimerEvent* event) override;

 private slots:
  void token_complete(std::shared_ptr<mauth::token> token, std::shared_ptr<mauth::error> error);
  void goUrl(std::shared_ptr<mauth::openidcconfig> cfg, Error error);

 private:
  void initial_load(std::shared_ptr<openidcconfig> cfg, bool ok);
  void user_info(bool completionForm, std::shared_ptr<mauth::token> token, QString user_customer_group,
                 QString user, Error e);
  void start_patch_timer();
  void set_token(std::shared_ptr<mauth::token> t);
  void set_credentials_needed(bool needed);

  mauth::mauthconfig config;
  std::function<void(Error)> migration_callback;
  QString migration_token;
  bool patch_mode = false;
  qint32 maintenance_pause = 0;
  credentials_func m_credentials;
  load_func m_load;
  store_func m_store;
  migration_check_func m_migration_check;
  std::shared_ptr<networkthread> m_worker;
  state m_state;
  // -1 stands for no timer, as it equals no id of a running one.
  int refresh_timer = -1;
  int patch_timer = -1;
  // Sign-ins (a code or a one-time token) sent to the worker whose answer has not come yet.
  int signins_pending = 0;
  QString m_username;
  QMutex username_lock;
};

}  // namespace mauth

// Lets the migration callback travel as an argument of a queued call, together with the run-time
// registration in mauth::initialize. The macro has to stay outside the namespace.
Q_DECLARE_METATYPE(std::function<void(Error)>)
