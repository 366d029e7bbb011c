/*
 * Turns callback requests into calls posted to the shared manager, and hands the manager's signals
 * back to the callbacks that wait. A callback goes into a list before its call is posted, so the
 * answer finds it there. Token and sign-out answers name no request: one signal serves everything
 * in its list and empties it. Renamings work differently, for their answer runs in the emitting
 * thread and is guarded by state shared between the connection and the store.
 */
#include "auth/store.h"

#include <QMutex>
#include <algorithm>

#include "auth/manager.h"
#include "auth/mauth.h"

namespace mauth {

// Takes the user name the manager has now; username() asks again while it is empty.
std::shared_ptr<store> store::create() {
  const auto mgr = instance();
  Q_ASSERT_X(mgr, "mauth::store::create", "mauth::initialize has not run");
  return std::make_shared<store>(mgr, mgr ? mgr->username() : QString());
}

store::store(std::shared_ptr<mauth::manager> mgr, QString username)
    : m_username(std::move(username)), m_manager(std::move(mgr)) {
  // These connections are automatic, so a signal from the manager's thread is queued to the
  // store's own. The lists have no lock, which is why the methods that fill them belong in that
  // thread too.
  connect(m_manager.get(), &manager::token_created, this, &store::receive_token);
  connect(m_manager.get(), &manager::token_created_or_not, this, &store::receive_token_or_not);
}

void store::get(token_callback callback) {
  m_pending.append(std::make_shared<request>(request{std::move(callback)}));
  QMetaObject::invokeMethod(m_manager.get(), "get", Qt::QueuedConnection);
}

void store::get_if_exists(token_callback callback) {
  m_if_exists.append(std::move(callback));
  QMetaObject::invokeMethod(m_manager.get(), "get_if_exists", Qt::QueuedConnection);
}

// Shares its list with get(): if both wait, the next token_created signal answers both with the
// same token and error.
void store::authentication_error(token_callback callback) {
  m_pending.append(std::make_shared<request>(request{std::move(callback)}));
  QMetaObject::invokeMethod(m_manager.get(), "authentication_required", Qt::QueuedConnection);
}

void store::logout(std::function<void()> callback) {
  if (!m_logout_connected) {
    connect(m_manager.get(), &manager::logged_out, this, &store::logged_out);
    m_logout_connected = true;
  }
  m_logout.append(std::move(callback));
  QMetaObject::invokeMethod(m_manager.get(), "logout", Qt::QueuedConnection);
}

// The answer of a renaming runs in the authentication thread while the store's own thread may
// be connecting or dropping it, so its state is kept under a lock of its own.
struct store::rename_wait {
  QMutex lock;
  QMetaObject::Connection connection;
  bool done = false;

  // True for the one caller that gets to run the callback.
  bool finish() {
    QMutexLocker l(&lock);
    if (done) return false;
    done = true;
    QObject::disconnect(connection);
    return true;
  }
};

store::~store() {
  // An answer that comes after this finds done set and leaves its callback alone.
  for (const auto& w : qAsConst(m_renames)) w->finish();
}

void store::rename_session(QString name, std::function<void(Error)> callback) {
  // Finished entries are removed here rather than by the answer, which runs in another thread and
  // must not touch the list.
  m_renames.erase(std::remove_if(m_renames.begin(), m_renames.end(),
                                 [](const std::shared_ptr<rename_wait>& w) {
                                   QMutexLocker l(&w->lock);
                                   return w->done;
                                 }),
                  m_renames.end());
  auto wait = std::make_shared<rename_wait>();
  {
    // Held across connect(), since an answer may arrive before the connection is stored; finish()
    // then waits and disconnects the right one.
    QMutexLocker l(&wait->lock);
    // The manager is the context object, so the store's destruction does not cut this connection
    // by itself; finish() has to.
    wait->connection = connect(
        m_manager.get(), &manager::session_renamed, m_manager.get(),
        [wait, callback](Error e) {
          if (wait->finish()) callback(e);
        },
        Qt::DirectConnection);
  }
  m_renames.append(wait);
  QMetaObject::invokeMethod(m_manager.get(), "rename_session", Qt::QueuedConnection, Q_ARG(QString, name));
}

void store::create_new_refresh_token(std::shared_ptr<mauth::openidcconfig> cfg, QString code) {
  QMetaObject::invokeMethod(m_manager.get(), "create_new_token", Qt::QueuedConnection,
                            Q_ARG(std::shared_ptr<mauth::openidcconfig>, cfg), Q_ARG(QString, code));
}

void store::auto_setup_create_token(QString username, QString mfstoken,
                                    std::shared_ptr<mauth::openidcconfig> cfg) {
  QMetaObject::invokeMethod(m_manager.get(), "auto_setup_create_token", Qt::QueuedConnection,
                            Q_ARG(QString, username), Q_ARG(QString, mfstoken),
                            Q_ARG(std::shared_ptr<mauth::openidcconfig>, cfg));
}

void store::register_device(QString, QString, registration_callback callback) {
  // OpenID Connect tokens need no device registration: registering succeeds exactly when the
  // token service holds a token, and otherwise asks for a sign-in.
  auto req = std::make_shared<registration_request>(registration_request{std::move(callback)});
  m_registrations.append(req);
  get_if_exists([this, req](std::shared_ptr<mauth::token> token, std::shared_ptr<mauth::error> e) {
    // The captured req keeps the callback alive after it leaves the list.
    m_registrations.removeOne(req);
    const bool held = e->success() && token->isValid();
    req->callback(token->reg ? token->reg : std::make_shared<mauth::registration>(),
                  held ? e : std::make_shared<mauth::error>(mauth::authentication_required));
  });
}

QString store::username() {
  if (m_username.isEmpty()) m_username = m_manager->username();
  return m_username;
}

void store::update_username(QString name) { m_manager->set_username(std::move(name)); }

void store::set_credentials_func(mauth::credentials_func fn) {
  m_manager->set_credentials_func(std::move(fn));
}

void store::receive_token(std::shared_ptr<mauth::token> token, std::shared_ptr<mauth::error> error) {
  // Taken out before the loop because a callback may call get() again; its new request then waits
  // in the fresh list for the next signal.
  const auto taken = std::move(m_pending);
  m_pending.clear();
  for (const auto& r : taken) r->callback(token, error);
}

void store::receive_token_or_not(std::shared_ptr<mauth::token> token, bool existed) {
  const auto taken = std::move(m_if_exists);
  m_if_exists.clear();
  for (const auto& cb : taken) {
    cb(token, existed ? std::make_shared<mauth::error>() : std::make_shared<mauth::error>(true));
  }
}

void store::logged_out() {
  const auto taken = std::move(m_logout);
  m_logout.clear();
  for (const auto& cb : taken) cb();
}

}  // namespace mauth
