/*
 * Keeps the session's token usable: it loads the stored one at start, refreshes it by timer or on
 * demand, and takes in those that sign-in, migration and patching produce. Requests go to a
 * networkthread worker created by initialize(); its token_ready signal leads to token_complete(),
 * which stores a good token, makes it current and announces it through token_created. The current
 * token, the registration and the credentials flag are guarded by m_state.lock, the user name and
 * the credentials function by username_lock. stop() drops the worker, and most requests check for
 * it first.
 */
#include "auth/manager.h"

#include <QTimerEvent>

#include "auth/clock.h"
#include "auth/networkthread.h"
#include "auth/openidcconfigmaintainer.h"
#include "common/mlogger.h"

namespace mauth {

namespace {

MLogger::Logger& managerLogger() {
  static MLogger::Logger l = MLogger::logger(QStringLiteral("MAUTHM"));
  return l;
}

const QString kTokenKey = QStringLiteral("mauth.token");
const QString kRegistrationKey = QStringLiteral("mauth.registration");

QString endpointOf(const std::shared_ptr<identityobj>& doc) { return doc ? doc->token_endpoint : QString(); }

bool refusedByProvider(const mauth::error& e) {
  if (e.type() == mauth::authentication_required) return true;
  // A refused grant can arrive as a plain server error, so its text is searched as well. The
  // description counts only when there is no message. Other failures must not match, or a passing
  // fault would ask the user to sign in again.
  const QString text = e.message().isEmpty() ? e.description() : e.message();
  return text.contains(QLatin1String("invalid_grant")) ||
         text.contains(QLatin1String("Error validating resource owner")) ||
         text.contains(
             QLatin1String("The provided authorization grant (e.g., authorization code, resource owner "
                           "credentials) or refresh token is invalid"));
}

}  // namespace

// One set of values shared by all managers. An interval is read when its timer starts, so a change
// does not reach a timer that is already running.
manager::timing& manager::timings() {
  static timing t;
  return t;
}

manager::manager(load_func load, store_func store, credentials_func credentials,
                 migration_check_func migration_check)
    : m_credentials(std::move(credentials)),
      m_load(std::move(load)),
      m_store(std::move(store)),
      m_migration_check(std::move(migration_check)) {
  // Queued calls and signals carry this type by name, and Qt can only copy it into an event once
  // it is registered.
  qRegisterMetaType<std::shared_ptr<mauth::openidcconfig>>("std::shared_ptr<mauth::openidcconfig>");
}

manager::~manager() = default;

QByteArray manager::load(const QString& key) { return m_load(key); }
void manager::store(const QString& key, const QByteArray& value) { m_store(key, value); }

// The function is copied under the lock and called after its release, so that a slow callback does
// not hold up others who need username_lock. It may return null.
std::shared_ptr<mauth::credentials> manager::credentials() {
  credentials_func fn;
  {
    QMutexLocker l(&username_lock);
    fn = m_credentials;
  }
  return fn();
}

// The credentials function is asked only while no name is cached, and here, unlike in
// credentials(), it runs with username_lock held.
QString manager::username() {
  QMutexLocker l(&username_lock);
  if (m_username.isEmpty()) {
    const auto c = m_credentials();
    if (c) m_username = c->username;
  }
  return m_username;
}

void manager::set_username(QString name) {
  QMutexLocker l(&username_lock);
  m_username = std::move(name);
}

void manager::set_credentials_func(mauth::credentials_func fn) {
  QMutexLocker l(&username_lock);
  m_credentials = std::move(fn);
}

void manager::setUsername(QString name) {
  set_username(name);
  // The token object is shared, so whoever already holds the current token sees the new name too.
  current_token()->mUsername = name;
}

// The lock covers the pointer, not the token behind it: callers get the same object, not a copy.
std::shared_ptr<mauth::token> manager::current_token() {
  QMutexLocker l(&m_state.lock);
  return m_state.token;
}

bool manager::credentials_needed() {
  QMutexLocker l(&m_state.lock);
  return m_state.credentials_needed;
}

void manager::set_token(std::shared_ptr<mauth::token> t) {
  QMutexLocker l(&m_state.lock);
  m_state.token = std::move(t);
}

void manager::set_credentials_needed(bool needed) {
  QMutexLocker l(&m_state.lock);
  m_state.credentials_needed = needed;
}

void manager::initialize(mauth::mauthconfig cfg) {
  config = cfg;
  m_worker = std::make_shared<networkthread>(cfg);
  m_worker->init();
  connect(m_worker.get(), &networkthread::token_ready, this, &manager::token_complete);
  {
    // Fetched before the lock is taken, because credentials() takes username_lock itself.
    const auto c = credentials();
    QMutexLocker l(&username_lock);
    m_username = c ? c->username : QString();
  }
  // A second initialize() replaces the timer, so that only one refresh timer runs.
  if (refresh_timer != -1) killTimer(refresh_timer);
  refresh_timer = startTimer(timings().refresh_interval_ms, Qt::CoarseTimer);
  openidcconfigmaintainer::create()->load(
      m_worker->access_manager(), config.customergroup,
      [this](std::shared_ptr<openidcconfig> c, bool ok) { initial_load(c, ok); }, 0);
}

// Decides whether the stored token starts the session. With a valid one it becomes current, and
// one that is not yet an OpenID Connect token goes on to patching; otherwise credentials are asked
// for. Both ways end in initial_token_loaded.
void manager::initial_load(std::shared_ptr<openidcconfig> cfg, bool ok) {
  QByteArray bytes = load(kTokenKey);
  auto t = token::fromData(bytes);
  bool providerChanged = false;
  // The providers can be compared only with both a config and a valid token. If the config could
  // not be had, a valid stored token is still accepted, so a failed request does not end the
  // session.
  if (ok && t->isValid()) {
    const QString mine = endpointOf(t->identity);
    const QString theirs = endpointOf(cfg->ptr);
    if (m_migration_check()) {
      managerLogger().trace(QStringLiteral("Migration detected. Ignoring provider mismatch"));
    } else if (t->identity && mine != theirs) {
      // The refresh token belongs to the provider that issued it; never hand it to another.
      managerLogger().warn(QStringLiteral("openid provider changed... %1 != %2").arg(mine, theirs));
      providerChanged = true;
    } else if (t->identity) {
      managerLogger().trace(QStringLiteral("openid provider match success %1")
                         .arg(t->openidcfg ? endpointOf(t->openidcfg->ptr) : mine));
    }
  } else {
    managerLogger().warn(QStringLiteral("unable to get openid provider data %1 %2")
                      .arg(t->isValid() ? QStringLiteral("valid token") : QStringLiteral("no valid token"),
                           ok ? QStringLiteral("ok") : QStringLiteral("nope")));
  }
  if (!t->isValid()) {
    qDebug("sds1 failed with len: %d", bytes.size());
    // A second read is not idle: where authstore serves the loads, copies that differ are answered
    // in turn, so this one can return the other copy.
    bytes = load(kTokenKey);
    t = token::fromData(bytes);
    if (!t->isValid()) qDebug("sds2 failed with len: %d", bytes.size());
  }
  // After a provider change the token stays in the store but does not become current.
  const bool valid = t->isValid() && !providerChanged;
  if (valid) {
    t->mUsername = username();
    set_token(t);
    if (!t->isOpenIdConnectToken()) {
      patch_mode = true;
      start_patch();
    }
  } else {
    qDebug("Need credentials");
    set_credentials_needed(true);
  }
  emit initial_token_loaded(valid);
}

void manager::get() {
  // A code or one-time token being redeemed decides which token is the current one: whoever
  // asks meanwhile gets the sign-in's answer, never the token it is about to replace (an old
  // access token the service may have forgotten).
  if (signins_pending > 0) return;
  // Three outcomes: a token that is still good is announced at once, an expired one goes to the
  // worker and is announced by token_complete(), and without a valid token nothing is emitted from
  // here.
  const auto t = current_token();
  if (!t->isValid()) return;
  if (!t->expired()) {
    emit token_created(t, std::make_shared<mauth::error>());
    return;
  }
  // While credentials are needed the provider has refused the grant or there is none, so a refresh
  // is not tried.
  if (credentials_needed() || !m_worker) return;
  std::shared_ptr<mauth::registration> reg;
  {
    QMutexLocker l(&m_state.lock);
    reg = m_state.registration;
  }
  m_worker->refresh_token(t, reg);
}

// Answers at once from the held token, expired or not, and never starts a refresh, unlike get().
void manager::get_if_exists() {
  const auto t = current_token();
  if (t->isValid()) {
    emit token_created_or_not(t, true);
  } else {
    emit token_created_or_not(std::make_shared<mauth::token>(), false);
  }
}

// Refreshes without asking expired(), since a service can reject a token whose time is not up.
// When no refresh is possible the error is emitted at once, so that the caller is not left
// waiting.
void manager::authentication_required() {
  const auto t = current_token();
  if (!m_worker || !t->isValid() || credentials_needed()) {
    emit token_created(t, std::make_shared<mauth::error>(mauth::authentication_required));
    return;
  }
  std::shared_ptr<mauth::registration> reg;
  {
    QMutexLocker l(&m_state.lock);
    reg = m_state.registration;
  }
  m_worker->refresh_token(t, reg);
}

void manager::timerEvent(QTimerEvent* event) {
  if (event->timerId() == patch_timer) {
    start_patch();
    return;
  }
  if (event->timerId() != refresh_timer) return;
  // Each tick uses up one count: a pause of 3 skips three ticks and the fourth checks the token
  // again. Only the timer is held back; get() can still refresh.
  if (maintenance_pause > 0) {
    qDebug("%s %d", Q_FUNC_INFO, maintenance_pause);
    --maintenance_pause;
    return;
  }
  const auto t = current_token();
  if (credentials_needed() || !t->isValid() || !m_worker) return;
  if (t->expired()) {
    const qint64 now = clock::seconds();
    managerLogger().trace(
        QStringLiteral("Requesting new access token due to expiration : created:%1 period:%2 due:%3 "
                       "grace:%4 now:%5")
            .arg(t->created_at)
            .arg(t->expires_in)
            .arg(t->created_at + t->expires_in)
            .arg(token::refresh_margin)
            .arg(now));
    std::shared_ptr<mauth::registration> reg;
    {
      QMutexLocker l(&m_state.lock);
      reg = m_state.registration;
    }
    m_worker->refresh_token(t, reg);
  } else {
    managerLogger().trace(QStringLiteral("Token due for refresh in %1").arg(t->must_refresh_in()));
  }
}

// Takes in each token answer of the worker. The order of the checks matters: maintenance, a failed
// sign-in and a failed patch return before the current token, the store or the credentials flag is
// touched. What passes them is either a token to store or a failed refresh, which falls back to
// the stored token.
void manager::token_complete(std::shared_ptr<mauth::token> t, std::shared_ptr<mauth::error> e) {
  const bool signin = m_worker && m_worker->answering_signin();
  // Counted down before anything is emitted and on every outcome, so that a listener calling get()
  // in response is not turned away by the sign-in that has just ended.
  if (signin && signins_pending > 0) --signins_pending;
  if (e->type() == mauth::unavailable) {
    qDebug("%s Maintenenance", Q_FUNC_INFO);
    // The service being unavailable says nothing about the token, so it and the credentials flag
    // stay as they are.
    maintenance_pause = timings().maintenance_ticks;
    // Whoever waits for a sign-in hears that it did not happen.
    if (signin) emit token_created(t, e);
    return;
  }
  if (!migration_token.isEmpty()) {
    // Copied and cleared before the call, so that a callback which starts another migration does
    // not have its new state wiped.
    const auto cb = migration_callback;
    migration_token.clear();
    migration_callback = [](Error) {};
    if (cb) cb(e->success() ? Error() : Error(Error::UnkownError, e->message()));
  }
  if (signin && (!e->success() || !t->isValid())) {
    // A failed sign-in attempt fails that attempt only: the held token, the stored one and the
    // session stay as they were. Waiting requests get the answer, so that whoever started the
    // sign-in learns the provider's reason; the next request gets the held token again.
    managerLogger().warn(QStringLiteral("Sign-in failed: %1 %2").arg(e->message(), e->description()));
    emit token_created(t, e);
    return;
  }
  if (patch_mode) {
    if (!e->success()) {
      managerLogger().warn(QStringLiteral("patch failed [%1] retrying in 30s").arg(e->message()));
      // Nothing is emitted for a failed patch; the timer starts it again.
      start_patch_timer();
      return;
    }
    if (!t->isOpenIdConnectToken()) {
      // The refreshed token is of the old kind still. It is stored before the next request, so
      // that it is not lost if the patch fails; user_info() then continues, and the patched token
      // comes back through here.
      store(kTokenKey, t->toData());
      qDebug("performing patch now");
      m_worker->get_user_info_for_patch(
          t, [this](std::shared_ptr<mauth::token> tok, QString group, QString user, Error err) {
            user_info(true, tok, group, user, err);
          });
      return;
    }
  }
  if (patch_timer != -1) {
    killTimer(patch_timer);
    patch_timer = -1;
  }
  // Cleared for any answer that gets this far, and set again below if the provider refused the
  // grant.
  set_credentials_needed(false);
  if (t->isValid()) {
    // Taken before the new token becomes current, as the one to fall back on.
    const auto previous = current_token();
    t->mUsername = username();
    const qint64 now = clock::seconds();
    managerLogger().trace(
        QStringLiteral("Token completed : created:%1 period:%2 due:%3 grace:%4 now:%5 enc:%6 prev:%7")
            .arg(t->created_at)
            .arg(t->expires_in)
            .arg(t->created_at + t->expires_in)
            .arg(token::refresh_margin)
            .arg(now)
            .arg(t->pretty_print(), previous && previous->isValid() ? previous->pretty_print()
                                                                    : QStringLiteral("no previous token")));
    const QByteArray data = t->toData();
    store(kTokenKey, data);
    // Read back to prove that the store holds exactly these bytes, as a token that is not stored
    // would be gone after a restart. If they differ, the previous token stays current and
    // listeners get it with an error whose message is "timeout".
    if (load(kTokenKey) != data) {
      managerLogger().warn(QStringLiteral("Unable to persist new token. Failing"));
      t = previous;
      e = std::make_shared<mauth::error>(true);
    } else {
      t->mUsername = username();
      set_token(t);
    }
  } else {
    // Failed sign-ins have returned above, so this is a refresh or patch without a usable token:
    // the stored one becomes current again.
    set_token(token::fromData(load(kTokenKey)));
    // Only a refusal asks for new credentials. After a network failure the session stays and a
    // later timer tick tries again.
    if (refusedByProvider(*e)) {
      managerLogger().warn(QStringLiteral("Requesting new credentials due to authentication error"));
      emit authentication_error();
      set_credentials_needed(true);
    }
  }
  emit token_created(t, e);
}

// Moves a token of the old kind to OpenID Connect. An expired one is refreshed first and continues
// in token_complete(), since patch_mode is set; one still good needs the provider config, then the
// user info, then patch_token().
void manager::start_patch() {
  managerLogger().trace(QStringLiteral("Starting mauth => openidc path for [%1]").arg(username()));
  const auto t = current_token();
  if (!m_worker) return;
  if (t->expired()) {
    managerLogger().trace(QStringLiteral("mauth token expired. refresh then patch"));
    m_worker->refresh_token(t, registration::create(load(kRegistrationKey)));
    return;
  }
  managerLogger().trace(QStringLiteral("mauth token not expired. Performing patch"));
  m_worker->load_config(config.customergroup, [this](std::shared_ptr<openidcconfig> cfg, bool ok) {
    qDebug("%s GET %s", Q_FUNC_INFO, cfg ? cfg->url.toUtf8().constData() : "");
    if (!ok) {
      managerLogger().warn(QStringLiteral("Unable to load config for mauth => openidc path"));
      start_patch_timer();
      return;
    }
    managerLogger().trace(QStringLiteral("openidcfg received. creating intermediate token"));
    // Fetched again, because the token may have been replaced before the config arrived.
    const auto t = current_token();
    t->openidcfg = cfg;
    t->identity = cfg->ptr;
    m_worker->get_user_info_for_patch(
        t, [this](std::shared_ptr<mauth::token> tok, QString group, QString user, Error err) {
          user_info(false, tok, group, user, err);
        });
  });
}

// Second step of a patch, reached from start_patch() with completionForm false and from
// token_complete() with true. A failed lookup goes back to the patch timer.
void manager::user_info(bool completionForm, std::shared_ptr<mauth::token> t, QString group, QString user,
                        Error e) {
  if (e.type() != Error::NoError) {
    managerLogger().warn(QStringLiteral("patch failed [%1] retrying in 30s").arg(e.errorString()));
    start_patch_timer();
    return;
  }
  if (completionForm) patch_mode = false;
  // Only an account of this client's own customer group is patched; any other ends the attempt
  // with a signal.
  if (group == config.customergroup) {
    t->mUsername = user;
    m_worker->patch_token(config.devicename, t);
    return;
  }
  const QString line = QStringLiteral("Customer group mismatch for client: client[%1] user[%2] Aborting")
                           .arg(config.customergroup, group);
  if (completionForm) {
    managerLogger().warn(line);
  } else {
    managerLogger().trace(line);
  }
  emit customer_group_mismatch(config.customergroup, group);
  // Without this timer the mismatched session gets no more timed refreshes until initialize() runs
  // again.
  if (refresh_timer != -1) {
    killTimer(refresh_timer);
    refresh_timer = -1;
  }
}

void manager::start_patch_timer() {
  if (patch_timer != -1) killTimer(patch_timer);
  // Repeats until token_complete() or stop() ends it, calling start_patch() on each tick.
  patch_timer = startTimer(timings().patch_interval_ms, Qt::CoarseTimer);
}

// First of three steps: the worker fetches the config for the whitelabel, goUrl() starts the patch
// with it, and token_complete() calls the callback with the outcome.
void manager::startMigration(QString tok, QString whitelabel, std::function<void(Error)> callback) {
  managerLogger().trace(QStringLiteral("starting migration..."));
  if (!m_worker) {
    if (callback) callback(Error(Error::NotSetup, QStringLiteral("token service not started")));
    return;
  }
  migration_callback = std::move(callback);
  // Must be set before the request goes out, because goUrl() takes an empty token to mean that no
  // migration is waiting.
  migration_token = tok;
  // Unique, so that a second migration does not make goUrl() run twice for one config.
  connect(m_worker.get(), &networkthread::got_openid_config, this, &manager::goUrl, Qt::UniqueConnection);
  QMetaObject::invokeMethod(m_worker.get(), "get_openid_config", Qt::QueuedConnection,
                            Q_ARG(QString, whitelabel));
}

void manager::goUrl(std::shared_ptr<openidcconfig> cfg, Error e) {
  if (e.type() != Error::NoError) {
    managerLogger().error(QStringLiteral("NOPE %1").arg(e.errorString()));
    const auto cb = migration_callback;
    migration_token.clear();
    migration_callback = [](Error) {};
    if (cb) cb(e);
    return;
  }
  if (migration_token.isEmpty()) return;
  const QString endpoint = endpointOf(cfg->ptr);
  managerLogger().trace(QStringLiteral("GOT MIGRATION URL %1").arg(endpoint));
  // Only the length of the token goes into the log, not the token.
  managerLogger().trace(QStringLiteral("Login with new token %2 => %1")
                     .arg(QStringLiteral("[%1 characters]").arg(migration_token.size()), endpoint));
  m_worker->start_migration_patch(cfg, current_token(), migration_token);
}

// Ends in logged_out at once when there is nothing to log out, otherwise when the worker reports
// back. The held and the stored token are not cleared here.
void manager::logout() {
  const auto t = current_token();
  if (!t->isValid() || !m_worker) {
    emit logged_out();
    return;
  }
  m_worker->logout(t, [this]() { emit logged_out(); });
}

void manager::rename_session(QString name) {
  if (!m_worker) {
    emit session_renamed(Error(Error::NotSetup, QStringLiteral("token service not started")));
    return;
  }
  m_worker->set_session_name(current_token(), name, [this](Error e) {
    managerLogger().trace(QStringLiteral("session_renamed: %1").arg(e.errorString()));
    emit session_renamed(e);
  });
}

void manager::auto_setup_create_token(QString user, QString mfstoken, std::shared_ptr<openidcconfig> cfg) {
  if (!m_worker) return;
  // Counted before the call is queued, so that get() holds back from this moment until
  // token_complete() sees the answer to the sign-in.
  ++signins_pending;
  QMetaObject::invokeMethod(m_worker.get(), "setup_from_mfstoken", Qt::QueuedConnection, Q_ARG(QString, user),
                            Q_ARG(QString, mfstoken), Q_ARG(std::shared_ptr<mauth::openidcconfig>, cfg));
}

void manager::create_new_token(std::shared_ptr<openidcconfig> cfg, QString code) {
  if (!m_worker) return;
  // Counted as in auto_setup_create_token(): both kinds of sign-in hold get() back.
  ++signins_pending;
  QMetaObject::invokeMethod(m_worker.get(), "create_token", Qt::QueuedConnection,
                            Q_ARG(std::shared_ptr<mauth::openidcconfig>, cfg), Q_ARG(QString, code));
}

void manager::stop() {
  if (refresh_timer != -1) killTimer(refresh_timer);
  if (patch_timer != -1) killTimer(patch_timer);
  // -1 means no timer, which the other methods test before killing one.
  refresh_timer = patch_timer = -1;
  // Disconnected before the worker is let go, so that a late answer does not reach
  // token_complete().
  if (m_worker) m_worker->disconnect(this);
  m_worker.reset();
  // The answers to pending sign-ins will not arrive now; a count left over would keep get() silent
  // after the next initialize().
  signins_pending = 0;
}

}  // namespace mauth
