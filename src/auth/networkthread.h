/*
 * Declares the object that sends the token service's requests and hands back the answers. Work
 * comes in through the slots, and results go out through a callback passed with the call or
 * through the signals. Tokens, registrations and configurations travel as shared pointers, so
 * caller and object see the same instance and either may outlive the other's interest in it. The
 * private members hold the refresh and retry state next to the table of outstanding requests, and
 * the small inline accessors expose part of it.
 */
#pragma once

#include <QHash>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "auth/error.h"
#include "auth/formdata.h"
#include "auth/mauthconfig.h"
#include "auth/openidcconfig.h"
#include "auth/registration.h"
#include "auth/token.h"
#include "common/error.h"

// A forward declaration is enough because the manager is held only through shared_ptr, which takes
// its deleter when the pointer is first made.
class MNetworkAccessManager;

namespace mauth {

class openidcconfigmaintainer;

using config_load_callback = std::function<void(std::shared_ptr<openidcconfig>, bool)>;

// Performs every HTTP exchange of the token service. Lives in the authentication thread.
class networkthread : public QObject {
  Q_OBJECT

 public:
  // Intervals, shortened by tests. The retry delays are scaled, the logged values are not.
  struct timing {
    int request_timeout_ms = 30000;
    // A factor, so 1.0 leaves the delays as they are and 0.01 makes them a hundred times shorter.
    double retry_scale = 1.0;
    int max_retry_ms = 120000;
    int max_retries = 9;  // a refresh is tried once and retried this many times
  };

  struct request {
    // Turns null when Qt destroys the reply, so an entry can outlive its reply and the pointer
    // needs a test before each use.
    QPointer<QNetworkReply> reply;
  };

  using done_func = std::function<void(int status, QByteArray body, QNetworkReply* reply)>;

  explicit networkthread(mauth::mauthconfig cfg);
  ~networkthread() override;

  void perform_request(QNetworkRequest& request, QByteArray const& body, done_func done);
  void perform_json_request(QNetworkRequest& request, QJsonObject const& object, done_func done);
  void perform_multipart_request(QNetworkRequest& request, mauth::formdata const& form, done_func done);

  void handle_fail(std::shared_ptr<token> token, std::shared_ptr<registration> reg,
                   std::shared_ptr<mauth::error> error);
  int next_interval();
  void start_timer();
  void do_patch(QString devicename, std::shared_ptr<mauth::token> token, QString ott);

  static void count_start();
  static void count_end();
  static int count_concurrent();
  static QByteArray client_session_id();

  std::shared_ptr<MNetworkAccessManager> access_manager() const { return nam; }
  // Hands out the live settings, not a copy, and takes no lock, so change them on the object's own
  // thread or before that thread runs.
  timing& timings() { return m_timing; }
  int outstanding_count() const { return outstanding.size(); }
  int failures() const { return fail_count; }
  int retry_position() const { return retry_step; }
  bool is_refreshing() const { return refreshing; }
  // True while token_ready carries the answer of a sign-in (a code or password grant), so that
  // a receiver can tell a failed sign-in attempt from a failed refresh of the held token.
  bool answering_signin() const { return signin_answer; }

 signals:
  void retried();
  void token_ready(std::shared_ptr<mauth::token> token, std::shared_ptr<mauth::error> error);
  void got_openid_config(std::shared_ptr<mauth::openidcconfig> cfg, Error error);

 public slots:
  // Being slots, these can be reached from another thread by a queued call, whereas a plain call
  // runs in the caller's thread.
  void init();
  void get_openid_config(QString whitelabel);
  void logout(std::shared_ptr<mauth::token> token, std::function<void()> callback);
  void patch_token(QString devicename, std::shared_ptr<mauth::token> token);
  void create_token(std::shared_ptr<mauth::openidcconfig> cfg, QString code);
  void refresh_token(std::shared_ptr<mauth::token> token, std::shared_ptr<mauth::registration> reg);
  void get_user_info_for_patch(
      std::shared_ptr<mauth::token> token,
      std::function<void(std::shared_ptr<mauth::token>, QString, QString, Error)> callback);
  void load_config(QString provider, mauth::config_load_callback callback);
  void set_session_name(std::shared_ptr<mauth::token> token, QString device_name,
                        std::function<void(Error)> callback);
  void setup_from_mfstoken(QString username, QString mfstoken, std::shared_ptr<mauth::openidcconfig> cfg);
  void start_migration_patch(std::shared_ptr<mauth::openidcconfig> cfg,
                             std::shared_ptr<mauth::token> oldToken, QString token);

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  void on_token_ready(std::shared_ptr<mauth::token> token, std::shared_ptr<mauth::error> error);
  void refresh_done(std::shared_ptr<mauth::token> old, std::shared_ptr<mauth::registration> reg, int status,
                    const QByteArray& body, QNetworkReply* reply);
  QNetworkReply* direct_get(QNetworkRequest& request);
  void emit_signin(std::shared_ptr<mauth::token> token, std::shared_ptr<mauth::error> error);

  int fail_count = 0;
  bool reset_nam_pending = false;
  mauth::mauthconfig config;
  std::shared_ptr<MNetworkAccessManager> nam;
  QString apihost;
  bool started = false;
  bool refreshing = false;
  // Belongs to the moment of emission: a receiver connected through a queue runs later and may
  // read a different value.
  bool signin_answer = false;
  int request_seq = 0;
  // No running timer has this id, since startTimer returns positive ids and 0 on failure.
  int retry_timer_id = -1;
  int retry_step = 0;
  qint64 created_ms = 0;
  QHash<int, std::shared_ptr<request>> outstanding;
  // Keeps token and registration together, and alive, while they are queued.
  std::vector<std::shared_ptr<std::pair<std::shared_ptr<token>, std::shared_ptr<registration>>>> retry_queue;
  std::shared_ptr<openidcconfigmaintainer> maintainer;
  QList<QPointer<QNetworkReply>> direct_replies;
  timing m_timing;
};

}  // namespace mauth

// Must stand outside the namespace with the full type name, because the macro specialises a Qt
// template.
Q_DECLARE_METATYPE(mauth::config_load_callback)
