/*
 * Sends the token module's HTTP requests and turns the replies into signals or callbacks. POSTs go
 * through perform_request, which files the reply under an id in outstanding, aborts it after a
 * time limit and passes status and body to a completion function. Sign-ins answer through
 * emit_signin. Refreshes end in refresh_done, which emits token_ready or gives the failure to
 * handle_fail; that queues the token and starts a timer, and timerEvent calls refresh_token again.
 * The flag refreshing, the queue and the two failure counters carry this cycle from one call to
 * the next. init has to run before any request, because it creates nam and maintainer.
 */
#include "auth/networkthread.h"

#include <QAtomicInt>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTimer>
#include <QTimerEvent>
#include <QXmlStreamReader>
#include <algorithm>
#include <mutex>

#include "auth/clock.h"
#include "auth/oldtoken.h"
#include "auth/openidcconfigmaintainer.h"
#include "auth/providersettings.h"
#include "auth/replylimit.h"
#include "auth/secretmask.h"
#include "common/mlogger.h"
#include "common/mnetworkaccessmanager.h"
#include "common/util.h"

namespace mauth {

namespace {

MLogger::Logger& networkthreadLogger() {
  static MLogger::Logger l = MLogger::logger(QStringLiteral("MAUTHNT"));
  return l;
}

// One count for the process, shared by all workers. perform_request raises it; the finished
// handler or the destructor lowers it again. GETs sent through direct_get are not counted.
QAtomicInt g_inflight;

QString replyId(const QNetworkReply* reply) { return Util::PointerToString(quint64(quintptr(reply))); }

// The error of a reply that failed. A body that names no error never turns the failure
// into a success.
std::shared_ptr<mauth::error> failureOf(const QByteArray& body, QNetworkReply* reply, int status) {
  // The provider's own error wins over the transport's text. A body that is not JSON, such as an
  // HTML error page, parses to an empty object and falls through to the lines below.
  if (QJsonDocument::fromJson(body).object().contains(QLatin1String("error")))
    return mauth::error::fromData(body);
  const QString text = reply && reply->error() != QNetworkReply::NoError
                           ? replylimit::errorText(reply)
                           : QStringLiteral("request failed with status %1").arg(status);
  return std::make_shared<mauth::error>(text);
}

// The error of a reply without transport error: what the body says, and a failure when the
// body yields no usable token.
std::shared_ptr<mauth::error> outcomeOf(const QByteArray& body, const token& t) {
  auto e = mauth::error::fromData(body);
  // Replaced only when the body reported no error, so that a reason given by the provider is kept.
  if (e->success() && !t.isValid())
    return std::make_shared<mauth::error>(QStringLiteral("no token in reply"));
  return e;
}

// Where a grant may send a code, a password or the client secret: the token endpoint of the
// configuration's discovery document, when that is a secure address.
QUrl grantEndpoint(const std::shared_ptr<openidcconfig>& cfg) {
  // An empty URL is the one failure answer for a null configuration, a missing discovery document
  // and an address that isSecureUrl rejects. create_token and setup_from_mfstoken test for it
  // before they put any secret into a form.
  if (!cfg || !cfg->ptr) return QUrl();
  const QUrl url(cfg->ptr->token_endpoint, QUrl::TolerantMode);
  return isSecureUrl(url) ? url : QUrl();
}

// The provider's reason for refusing a grant, for the log: its "error" and "error_description",
// never anything that was sent.
void logRefusal(const char* grant, int status, const mauth::error& e) {
  // The last two values go in through one two-argument arg call, so a "%4" inside the provider's
  // message is not taken for a placeholder.
  networkthreadLogger().warn(QStringLiteral("%1 refused [%2] %3: %4")
                    .arg(QLatin1String(grant))
                    .arg(status)
                    .arg(e.message(), e.description()));
}

// The configuration a token keeps: that of the sign-in, without its spent PKCE values.
std::shared_ptr<openidcconfig> withoutPkce(const std::shared_ptr<openidcconfig>& cfg) {
  // Works on a copy because the caller and other holders share the original, and create_token's
  // form needs its verifier. cfg must not be null.
  auto kept = std::make_shared<openidcconfig>(*cfg);
  kept->code_verifier.clear();
  kept->code_challenge.clear();
  kept->code_challenge_method.clear();
  return kept;
}

// Empty when the body is not JSON or has no such field.
QString descriptionOf(const QByteArray& body) {
  return QJsonDocument::fromJson(body).object().value(QLatin1String("error_description")).toString();
}

}  // namespace

void networkthread::count_start() { g_inflight.ref(); }
void networkthread::count_end() { g_inflight.deref(); }
int networkthread::count_concurrent() { return g_inflight.loadAcquire(); }

QByteArray networkthread::client_session_id() {
  // Random, so that nothing about a request body (passwords, codes, tokens) can be
  // recovered from a header that every request carries.
  static QByteArray id;
  static std::once_flag once;
  // Runs once per process, so all workers send the same id, and threads that arrive together wait
  // for it to be filled.
  std::call_once(once, [] {
    // The 20 bytes are filled as five 32-bit words and become 40 hex digits. The size and the
    // count of words must change together.
    QByteArray raw(20, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(raw.data()), 5);
    id = raw.toHex();
  });
  return id;
}

// apihost is copied from the member, as cfg has already been moved from. This relies on config
// being declared before apihost in the class.
networkthread::networkthread(mauth::mauthconfig cfg)
    : config(std::move(cfg)), apihost(config.apihost), created_ms(clock::milliseconds()) {}

networkthread::~networkthread() {
  // Replies still in flight are abandoned: their completions are bound to this object.
  for (auto& r : outstanding) {
    if (r->reply) {
      // Disconnecting comes first because abort() emits finished, which would otherwise run the
      // completion on a half-destroyed worker.
      r->reply->disconnect(this);
      r->reply->abort();
      r->reply->deleteLater();
    }
  }
  for (auto& r : direct_replies) {
    if (r) {
      r->disconnect(this);
      r->abort();
      r->deleteLater();
    }
  }
  // The disconnected handlers can no longer lower the process-wide count, so each request still
  // outstanding is taken off here.
  for (int i = 0; i < outstanding.size(); ++i) count_end();
}

// Creates the network objects and may be called again without effect beyond a log line. Until it
// has run, nam and maintainer are null.
void networkthread::init() {
  if (started) {
    networkthreadLogger().warn(QStringLiteral("already started"));
    return;
  }
  nam = std::make_shared<MNetworkAccessManager>();
  maintainer = openidcconfigmaintainer::create();
  started = true;
  // These are the two configured hosts this worker calls with a token: apihost for the user info
  // and the intermediate token, sessionapihost for the session name.
  token::allowBearerHost(QUrl(config.apihost).host());
  token::allowBearerHost(QUrl(providersettings::current().sessionapihost).host());
  // Direct, so the counters are already reset when an emit of token_ready returns.
  connect(this, &networkthread::token_ready, this, &networkthread::on_token_ready, Qt::DirectConnection);
}

// A valid token ends a series of failures. The error is not looked at, so when handle_fail gives
// up and hands back an old token that still reads as valid, the back-off starts again from its
// first step.
void networkthread::on_token_ready(std::shared_ptr<mauth::token> t, std::shared_ptr<mauth::error>) {
  if (t && t->isValid()) {
    fail_count = 0;
    retry_step = 0;
  }
}

// Common path of all POSTs. It sets the shared headers, so callers add only the content type and
// authorization. done runs exactly once when the reply finishes, also after a time-out, but not at
// all if the worker is destroyed first.
void networkthread::perform_request(QNetworkRequest& req, QByteArray const& rawBody, done_func done) {
  // The body ends at the first NUL byte: "ab\0cd" goes out as "ab". Content-Length is taken from
  // the shortened body, so the two agree.
  const int nul = rawBody.indexOf('\0');
  const QByteArray body = nul < 0 ? rawBody : rawBody.left(nul);
  req.setRawHeader("User-Agent", config.useragent);
  req.setRawHeader("Accept", "application/json");
  req.setRawHeader("X-Client-SessionID", client_session_id());
  req.setRawHeader("Content-Length", QByteArray::number(body.size()));
  count_start();
  if (networkthreadLogger().isTraceEnabled()) {
    networkthreadLogger().trace(QStringLiteral("POST %1").arg(Util::redactUrl(req.url())));
    for (const QByteArray& h : req.rawHeaderList()) {
      networkthreadLogger().trace(QStringLiteral("POST [header] %1 %2")
                         .arg(QString::fromLatin1(h), mask::header(h, req.rawHeader(h))));
    }
    networkthreadLogger().trace(QStringLiteral("POST [data] %1").arg(mask::body(body)));
  }
  const qint64 start = clock::milliseconds();
  QNetworkReply* reply = nam->post(req, body);
  replylimit::watch(reply);
  // The id, not the reply's address, names the request in the time-out below, which may fire long
  // after the reply has been deleted.
  const int id = ++request_seq;
  auto rec = std::make_shared<request>();
  rec->reply = reply;
  outstanding.insert(id, rec);
  const QUrl url = req.url();
  connect(
      reply, &QNetworkReply::finished, this,
      [this, id, reply, start, url, done]() {
        // Removed before done runs: handle_fail asks whether outstanding is empty and must not
        // count the reply that has just failed. It also tells the time-out that there is nothing
        // left to abort.
        outstanding.remove(id);
        const int status = replylimit::status(reply);
        const QByteArray data = replylimit::body(reply);
        count_end();
        const qint64 elapsed = clock::milliseconds() - start;
        if (networkthreadLogger().isTraceEnabled()) {
          networkthreadLogger().trace(
              QStringLiteral("POSTED %1 %2 (in %3ms)").arg(status).arg(Util::redactUrl(url)).arg(elapsed));
          for (const auto& h : reply->rawHeaderPairs()) {
            networkthreadLogger().trace(QStringLiteral("POSTED [header] %1 %2")
                               .arg(QString::fromLatin1(h.first), mask::header(h.first, h.second)));
          }
          networkthreadLogger().trace(QStringLiteral("POSTED [data] %1").arg(mask::body(data)));
        }
        if (reply->error() != QNetworkReply::NoError) {
          networkthreadLogger().debug(QStringLiteral("Error : %3ms [%1] %2 0x%4")
                             .arg(status)
                             .arg(replylimit::errorText(reply))
                             .arg(elapsed)
                             .arg(quint64(quintptr(reply)), 16, 16, QLatin1Char('0')));
        }
        networkthreadLogger().trace(QStringLiteral("Completed %1").arg(replyId(reply)));
        // Runs synchronously while the reply still exists, so completions may read its error. They
        // must not keep the pointer, as the next line schedules its deletion.
        done(status, data, reply);
        reply->deleteLater();
      },
      Qt::DirectConnection);
  // The timer is not cancelled when a reply arrives; a missing id simply means the request is
  // over. For one still running, abort() makes the reply finish with OperationCanceledError, so it
  // takes the normal path through the handler above. That handler removes the entry, so the
  // iterator must not be used after abort().
  QTimer::singleShot(m_timing.request_timeout_ms, Qt::CoarseTimer, this, [this, id]() {
    const auto it = outstanding.constFind(id);
    if (it == outstanding.constEnd()) return;
    networkthreadLogger().warn(QStringLiteral("Timeout refresh_token: %1").arg(outstanding.size()));
    if (it.value()->reply) it.value()->reply->abort();
  });
}

void networkthread::perform_json_request(QNetworkRequest& req, QJsonObject const& object, done_func done) {
  req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
  perform_request(req, QJsonDocument(object).toJson(QJsonDocument::Indented), std::move(done));
}

// Despite the name, the body is a URL-encoded form, the format OAuth token endpoints take, and not
// multipart MIME.
void networkthread::perform_multipart_request(QNetworkRequest& req, mauth::formdata const& form,
                                              done_func done) {
  req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
  perform_request(req, form.data(), std::move(done));
}

// Bypasses perform_request, so the caller has to set the headers, connect finished and delete the
// reply. No time-out is armed here and the request does not enter outstanding. The reply is
// remembered only so that the destructor can abort it.
QNetworkReply* networkthread::direct_get(QNetworkRequest& req) {
  QNetworkReply* reply = nam->get(req);
  replylimit::watch(reply);
  direct_replies.append(reply);
  // Deleted replies leave null pointers behind; dropping them on each call keeps the list from
  // growing.
  direct_replies.erase(std::remove_if(direct_replies.begin(), direct_replies.end(),
                                      [](const QPointer<QNetworkReply>& p) { return p.isNull(); }),
                       direct_replies.end());
  return reply;
}

// signin_answer is true only while the emit runs, which lets a directly connected slot tell a
// sign-in's answer from a refresh's. A slot reached through a queued connection would find it
// false again.
void networkthread::emit_signin(std::shared_ptr<mauth::token> t, std::shared_ptr<mauth::error> e) {
  signin_answer = true;
  emit token_ready(std::move(t), std::move(e));
  signin_answer = false;
}

// Success and failure both end in got_openid_config, so receivers have to test the error before
// they use the configuration.
void networkthread::get_openid_config(QString whitelabel) {
  const QPointer<networkthread> self(this);
  maintainer->load(
      nam, whitelabel,
      [self](std::shared_ptr<openidcconfig> cfg, bool ok) {
        if (!self) return;  // the discovery outlived this worker
        if (ok) {
          networkthreadLogger().trace(QStringLiteral("config load ok"));
          emit self->got_openid_config(cfg, Error());
        } else {
          emit self->got_openid_config(cfg, Error(QStringLiteral("Unable to load wellknown config")));
        }
      },
      0);
}

// The callback is dropped if the worker has gone meanwhile, which is why do_patch may capture this
// in the one it passes.
void networkthread::load_config(QString provider, config_load_callback callback) {
  const QPointer<networkthread> self(this);
  maintainer->load(
      nam, provider,
      [self, callback](std::shared_ptr<openidcconfig> cfg, bool ok) {
        if (self) callback(cfg, ok);
      },
      0);
}

// Exchanges an authorization code for a token. The answer always comes through emit_signin, for an
// unusable endpoint even before this method returns. Failures are not queued for a retry as
// refreshes are; a code is good for one exchange only.
void networkthread::create_token(std::shared_ptr<openidcconfig> cfg, QString code) {
  const QUrl endpoint = grantEndpoint(cfg);
  if (endpoint.isEmpty()) {
    emit_signin(std::make_shared<token>(), std::make_shared<mauth::error>(mauth::uninitialized));
    return;
  }
  formdata form;
  form.add(QStringLiteral("code"), code);
  // The very address the sign-in sent the browser back to: the provider takes the code only
  // with the same one.
  form.add(QStringLiteral("redirect_uri"), cfg->fullcallbackuri());
  form.add(QStringLiteral("client_id"), cfg->clientid);
  form.add(QStringLiteral("client_secret"), cfg->clientsecret);
  // PKCE: the provider checks this value against the challenge it was sent when the sign-in began,
  // so it must come from the same configuration object.
  form.add(QStringLiteral("code_verifier"), cfg->code_verifier);
  form.add(QStringLiteral("grant_type"), cfg->ptr->grant_type());
  QNetworkRequest req(endpoint);
  perform_multipart_request(req, form, [this, cfg](int status, QByteArray body, QNetworkReply* reply) {
    auto t = token::fromData(body);
    t->identity = cfg->ptr;
    t->openidcfg = withoutPkce(cfg);  // the verifier is spent once the code is exchanged
    t->reg = cfg->registration;
    const auto err = reply->error();
    std::shared_ptr<mauth::error> e;
    // The order of the tests decides the error. An empty body is judged before the status, so a
    // 400 without a body is reported with the reply's error text and not as
    // authentication_required.
    if (body.isEmpty()) {
      e = std::make_shared<mauth::error>(replylimit::errorText(reply));
    } else if (status == 401) {
      e = failureOf(body, reply, status);
    } else if (status == 400) {
      auto read = mauth::error::fromData(body);
      // A demand for a second factor keeps its own type, so that receivers can tell it from a
      // refusal. Any other 400 becomes authentication_required, whatever the provider called it.
      e = read->type() == mauth::two_factor_auth_required
              ? read
              : mauth::error::refusal(mauth::authentication_required, body);
    } else if (err == QNetworkReply::HostNotFoundError || err == QNetworkReply::ProxyNotFoundError) {
      e = std::make_shared<mauth::error>(replylimit::errorText(reply));
    } else if (err != QNetworkReply::NoError) {
      e = failureOf(body, reply, status);
    } else {
      retry_step = 0;
      e = outcomeOf(body, *t);
    }
    if (status == 400 || status == 401) logRefusal("code grant", status, *e);
    emit_signin(t, e);
  });
}

// Trades a one-time token for an OpenID Connect token with the password grant: the one-time token
// takes the place of the password. As in create_token, the answer comes through emit_signin and
// there is no retry.
void networkthread::setup_from_mfstoken(QString username, QString mfstoken,
                                        std::shared_ptr<openidcconfig> cfg) {
  const QUrl endpoint = grantEndpoint(cfg);
  if (endpoint.isEmpty()) {
    networkthreadLogger().warn(QStringLiteral("one-time token grant without a token endpoint: %1")
                      .arg(!cfg ? QStringLiteral("no configuration")
                           : !cfg->ptr ? QStringLiteral("configuration %1 without discovery document (loaded %2)")
                                             .arg(Util::redactUrl(QUrl(cfg->url)))
                                             .arg(cfg->loaded)
                                       : QStringLiteral("endpoint [%1]").arg(Util::redactUrl(QUrl(cfg->ptr->token_endpoint)))));
    emit_signin(
        std::make_shared<token>(),
        std::make_shared<mauth::error>(QStringLiteral("Unable to initialize openid from ott grant: %1")
                                           .arg(QStringLiteral("no usable token endpoint"))));
    return;
  }
  formdata form;
  form.add(QStringLiteral("client_id"), cfg->clientid);
  form.add(QStringLiteral("client_secret"), cfg->clientsecret);
  form.add(QStringLiteral("grant_type"), QStringLiteral("password"));
  form.add(QStringLiteral("username"), username);
  form.add(QStringLiteral("password"), mfstoken);
  // offline_access asks the provider for a refresh token, which refresh_token later depends on.
  form.add(QStringLiteral("scope"), QStringLiteral("offline_access openid"));
  QNetworkRequest req(endpoint);
  perform_multipart_request(req, form, [this, cfg](int status, QByteArray body, QNetworkReply* reply) {
    qDebug("resp %d %s", status, qUtf8Printable(mask::body(body)));
    // A 200 alone is not enough: outcomeOf still reports an error when the body holds no usable
    // token.
    if (status == 200) {
      auto t = token::fromData(body);
      t->openidcfg = cfg;
      t->identity = cfg->ptr;
      emit_signin(t, outcomeOf(body, *t));
      return;
    }
    // The size limit is tested first, since such a reply has a better explanation than its status.
    // A remaining status of 0 is reported as a time-out, whatever the transport error was.
    const QString description = replylimit::exceeded(reply) ? replylimit::errorText(reply)
                                : status == 0 ? QStringLiteral("Timeout from authentication server")
                                              : descriptionOf(body);
    networkthreadLogger().warn(
        QStringLiteral("Error patching ott => openidc [%1] => %2").arg(status).arg(mask::body(body)));
    emit_signin(std::make_shared<token>(),
                std::make_shared<mauth::error>(
                    QStringLiteral("Unable to initialize openid from ott grant: %1").arg(description)));
  });
}

// Starts a refresh unless one is running or waiting for its retry. In those two cases it returns
// without a signal, and the earlier refresh brings the answer. An unusable token or a missing
// registration is answered at once through token_ready, before the method returns.
void networkthread::refresh_token(std::shared_ptr<token> t, std::shared_ptr<registration> reg) {
  if (!retry_queue.empty()) {
    networkthreadLogger().trace(QStringLiteral("waiting to retry failed refresh"));
    return;
  }
  if (!t || !t->isValid()) {
    networkthreadLogger().warn(QStringLiteral("Invalid token for refresh"));
    emit token_ready(t ? t : std::make_shared<token>(),
                     std::make_shared<mauth::error>(mauth::authentication_required));
    return;
  }
  const bool oidc = t->isOpenIdConnectToken();
  // An old token needs the registration's client id, while an OpenID Connect token brings its
  // client data in its own configuration, so reg may be null for it.
  if (!oidc && (!reg || reg->clientid().isEmpty())) {
    networkthreadLogger().trace(QStringLiteral("uninitialized token for refresh"));
    emit token_ready(std::make_shared<token>(), std::make_shared<mauth::error>(mauth::uninitialized));
    return;
  }
  if (refreshing) {
    networkthreadLogger().trace(QStringLiteral("waiting for existing refresh to complete"));
    return;
  }
  // Stays set until refresh_done clears it, or timerEvent does before a retry. Both are needed, as
  // a flag left set would turn away every later refresh.
  refreshing = true;
  formdata form;
  if (oidc) {
    form.add(QStringLiteral("client_id"), t->openidcfg ? t->openidcfg->clientid : QString());
    form.add(QStringLiteral("client_secret"), t->openidcfg ? t->openidcfg->clientsecret : QString());
    form.add(QStringLiteral("grant_type"), QStringLiteral("refresh_token"));
  } else {
    networkthreadLogger().trace(QStringLiteral("Refreshing old mauth token %1").arg(t->toString()));
    networkthreadLogger().trace(QStringLiteral("Reg %1").arg(mask::body(reg->toData())));
    form.add(QStringLiteral("client_id"), reg->clientid());
    form.add(QStringLiteral("client_secret"), reg->clientsecret());
    form.add(QStringLiteral("grant_type"), QStringLiteral("REFRESH_TOKEN"));
  }
  form.add(QStringLiteral("refresh_token"), t->refresh_token);
  QNetworkRequest req(t->refresh_url());
  // The old token and registration travel with the request: refresh_done copies fields from the
  // one, and a retry needs both.
  perform_multipart_request(req, form, [this, t, reg](int status, QByteArray body, QNetworkReply* reply) {
    refresh_done(t, reg, status, body, reply);
  });
}

// Sorts the result of a refresh. An unavailable service, a refusal and an unknown host are
// reported at once; other transport errors go to handle_fail for a retry when retries are on.
void networkthread::refresh_done(std::shared_ptr<token> old, std::shared_ptr<registration> reg, int status,
                                 const QByteArray& body, QNetworkReply* reply) {
  // Cleared before any emit, because a slot on token_ready may call refresh_token straight away
  // and would be turned away.
  refreshing = false;
  auto t = token::fromData(body);
  if (old->isOpenIdConnectToken()) {
    // The reply's body does not carry the discovery document or the client configuration, so both
    // are taken over from the old token.
    t->identity = old->identity;
    // Tokens stored by earlier versions still carry the spent PKCE values of their sign-in.
    const auto& cfg = old->openidcfg;
    // Copies only when one of the two values is still there; otherwise the new token shares the
    // old configuration, which may be null.
    t->openidcfg = cfg && !(cfg->code_verifier + cfg->code_challenge).isEmpty() ? withoutPkce(cfg) : cfg;
  }
  const auto err = reply->error();
  // Tested before the transport error, since Qt also reports a 503 as one and it would end up
  // among the retries.
  if (status == 503) {
    emit token_ready(std::make_shared<token>(), std::make_shared<mauth::error>(mauth::unavailable));
  } else if (err == QNetworkReply::AuthenticationRequiredError || status == 400) {
    const auto e = mauth::error::refusal(mauth::authentication_required, body);
    logRefusal("refresh", status, *e);
    emit token_ready(t, e);
  } else if (err == QNetworkReply::HostNotFoundError || err == QNetworkReply::ProxyNotFoundError) {
    emit token_ready(t, std::make_shared<mauth::error>(reply->errorString()));
  } else if (err != QNetworkReply::NoError) {
    auto e = failureOf(body, reply, status);
    if (!config.retry_failures) {
      emit token_ready(old, e);
      return;
    }
    // A reply ended for its size failed like any other, not by a time-out.
    if (err == QNetworkReply::OperationCanceledError && !replylimit::exceeded(reply)) {
      networkthreadLogger().trace(QStringLiteral("Detected and counted timeout %1").arg(replyId(reply)));
      e = std::make_shared<mauth::error>(true);
    }
    handle_fail(old, reg, e);
  } else {
    retry_step = 0;
    // A provider may leave out what did not change; the old values stay good.
    if (!t->access_token.isEmpty()) {
      // With an old refresh token "R1", a reply holding only a new access token keeps "R1". A body
      // without an access token is left as parsed. This has to happen before outcomeOf judges
      // whether the token is valid.
      if (t->refresh_token.isEmpty()) t->refresh_token = old->refresh_token;
      if (t->id_token.isEmpty() && old->isOpenIdConnectToken()) t->id_token = old->id_token;
    }
    emit token_ready(t, outcomeOf(body, *t));
  }
}

void networkthread::handle_fail(std::shared_ptr<token> t, std::shared_ptr<registration> reg,
                                std::shared_ptr<mauth::error> e) {
  // n is the number of failures before this one. With max_retries at 3, the failures with n = 0, 1
  // and 2 are queued and the one with n = 3 is reported, so four requests are made in all. With 0,
  // the first failure is reported at once.
  const int n = fail_count++;
  if (n >= m_timing.max_retries) {
    fail_count = 0;
    emit token_ready(t, e);
    return;
  }
  networkthreadLogger().trace(QStringLiteral("queing refresh (%3) retry o: %1 f: %2")
                     .arg(outstanding.size())
                     .arg(retry_queue.size())
                     .arg(e->isTimeout() ? QStringLiteral("timeout") : QStringLiteral("other")));
  // Only when no other POST is under way is a time-out taken as a reason to replace the network
  // manager. The request is merely noted here; timerEvent makes it just before the retry.
  if (outstanding.isEmpty() && e->isTimeout()) {
    networkthreadLogger().warn(QStringLiteral("queued reset of auth nam %1"));
    reset_nam_pending = true;
  }
  start_timer();
  emit retried();
  retry_queue.push_back(
      std::make_shared<std::pair<std::shared_ptr<token>, std::shared_ptr<registration>>>(t, reg));
}

// Each call moves the back-off one step on: 5, 10, 15 and 30 seconds, then for s = 4 it is 4 *
// 5000 + 35000 = 55000 ms, for s = 5 60000 ms, and so on. start_timer applies the upper limit.
int networkthread::next_interval() {
  const int s = retry_step++;
  static const int first[] = {5000, 10000, 15000, 30000};
  return s < 4 ? first[s] : s * 5000 + 35000;
}

void networkthread::start_timer() {
  // A running timer keeps its interval, and the back-off does not advance for it.
  if (retry_timer_id != -1) return;
  const int interval = std::min(next_interval(), m_timing.max_retry_ms);
  networkthreadLogger().trace(QStringLiteral("retry timer set to %1ms").arg(interval));
  // The scale shortens the wait: 5000 ms at 0.001 becomes 5 ms. The lower bound of 1 keeps a
  // product cut to 0 from making a timer that fires on every pass of the event loop.
  retry_timer_id = startTimer(std::max(1, int(interval * m_timing.retry_scale)), Qt::CoarseTimer);
}

void networkthread::timerEvent(QTimerEvent* event) {
  if (event->timerId() != retry_timer_id) return;
  if (!retry_queue.empty()) {
    if (reset_nam_pending) {
      reset_nam_pending = false;
      nam->setReplacementRequested(true);
      networkthreadLogger().warn(QStringLiteral("reset auth nam"));
    }
    // Only the newest entry is retried and the rest are dropped. The queue must be emptied before
    // refresh_token is called, because that method returns at once while anything is queued.
    const auto entry = retry_queue.back();
    retry_queue.clear();
    networkthreadLogger().trace(QStringLiteral("retrying failed refresh"));
    // With the flag still set, refresh_token would return without sending, and the entry just
    // taken from the queue would be lost.
    if (refreshing) {
      networkthreadLogger().warn(QStringLiteral("reset invalid state for value: isRefreshing"));
      refreshing = false;
    }
    refresh_token(entry->first, entry->second);
  }
  // Qt timers repeat until killed. Resetting the id to -1 lets the next failure start a new timer
  // with the next interval; if something was queued again during the call above, the timer keeps
  // running.
  if (retry_queue.empty()) {
    killTimer(retry_timer_id);
    retry_timer_id = -1;
  }
}

// Ends the session at the provider where that is possible. t must not be null, though its identity
// may be. For an old token the callback runs before this method returns.
void networkthread::logout(std::shared_ptr<token> t, std::function<void()> callback) {
  networkthreadLogger().trace(t->toString());
  const QString endpoint = t->identity ? t->identity->end_session_endpoint : QString();
  networkthreadLogger().trace(QStringLiteral("%1 => %2").arg(QLatin1String(Q_FUNC_INFO), endpoint));
  if (!t->isOpenIdConnectToken() || endpoint.isEmpty()) {
    // Without the provider's end-session address there is nobody to tell.
    callback();
    return;
  }
  QNetworkRequest req(QUrl(endpoint, QUrl::TolerantMode));
  t->writeBearerToken(&req);
  formdata form;
  form.add(QStringLiteral("client_id"), t->openidcfg ? t->openidcfg->clientid : QString());
  form.add(QStringLiteral("refresh_token"), t->refresh_token);
  // The result is ignored: a refusal or a time-out also leads to the callback, so a provider that
  // cannot be reached does not hold up the logout.
  perform_multipart_request(req, form, [callback](int, QByteArray, QNetworkReply*) { callback(); });
}

void networkthread::set_session_name(std::shared_ptr<token> t, QString device_name,
                                     std::function<void(Error)> callback) {
  QNetworkRequest req(
      QUrl(providersettings::current().sessionapihost + QStringLiteral("/usersessions/v1/sessions"),
           QUrl::TolerantMode));
  t->writeBearerToken(&req);
  QJsonObject o;
  o.insert(QStringLiteral("device_name"), device_name);
  perform_json_request(req, o, [callback](int status, QByteArray, QNetworkReply* reply) {
    // Only 200 counts as success; a 204, for instance, is reported as "unexpected status 204".
    if (status == 200) {
      callback(Error());
    } else {
      callback(Error(Error::UnkownError, reply->error() != QNetworkReply::NoError
                                             ? replylimit::errorText(reply)
                                             : QStringLiteral("unexpected status %1").arg(status)));
    }
  });
}

void networkthread::get_user_info_for_patch(
    std::shared_ptr<token> t, std::function<void(std::shared_ptr<token>, QString, QString, Error)> callback) {
  networkthreadLogger().trace(QStringLiteral("getting userinfo prior to patch"));
  QNetworkRequest req(QUrl(apihost + QStringLiteral("/account/v1/customer"), QUrl::TolerantMode));
  req.setRawHeader("User-Agent", config.useragent);
  t->writeHeader(&req);
  QNetworkReply* reply = direct_get(req);
  connect(
      reply, &QNetworkReply::finished, this,
      [reply, t, callback]() {
        const int status = replylimit::status(reply);
        const QByteArray body = replylimit::body(reply);
        if (status == 200) {
          // A 200 whose body is not a JSON object yields two empty strings and no error, so the
          // callback has to expect empty values. The brand code is passed before the user name.
          const QJsonObject o = QJsonDocument::fromJson(body).object();
          callback(t, o.value(QLatin1String("brand_code")).toString(),
                   o.value(QLatin1String("username")).toString(), Error());
        } else {
          callback(t, QString(), QString(),
                   Error(replylimit::exceeded(reply) ? replylimit::errorText(reply) : QString::fromUtf8(body)));
        }
        reply->deleteLater();
      },
      Qt::DirectConnection);
}

// First half of turning an old token into an OpenID Connect one: it fetches an intermediate token,
// which do_patch then trades in. A user name "a/b" is sent as "a%2Fb". The outcome of either half
// arrives through token_ready.
void networkthread::patch_token(QString devicename, std::shared_ptr<token> t) {
  // The user name is one path segment: a "/", "?" or "#" in it must not change the address.
  const QUrl url(apihost + QStringLiteral("/rest/token/%1/createToken")
                               .arg(QString::fromLatin1(QUrl::toPercentEncoding(t->username()))),
                 QUrl::StrictMode);
  QNetworkRequest req(url);
  req.setRawHeader("User-Agent", config.useragent);
  req.setRawHeader("Accept", "application/json");
  t->writeHeader(&req);
  QNetworkReply* reply = direct_get(req);
  networkthreadLogger().trace(QStringLiteral("path token: %1").arg(t->toString()));
  connect(
      reply, &QNetworkReply::finished, this,
      [this, reply, t, devicename, url]() {
        const int status = replylimit::status(reply);
        const QByteArray body = replylimit::body(reply);
        if (status == 200) {
          networkthreadLogger().trace(QStringLiteral("intermediate token created"));
          QXmlStreamReader xml(body);
          old_token ott(xml);
          do_patch(devicename, t, ott.authToken);
        } else {
          // Any failure of this step is sent with an empty token and the same error form that
          // refresh_done uses for time-outs, so receivers cannot tell the causes apart; the log
          // line below can.
          emit token_ready(std::make_shared<token>(), std::make_shared<mauth::error>(true));
          networkthreadLogger().warn(QStringLiteral("Error creating intermediate token [%3] => [%1] => %2")
                            .arg(status)
                            .arg(replylimit::exceeded(reply) ? replylimit::errorText(reply) : mask::body(body),
                                 Util::redactUrl(url)));
        }
        reply->deleteLater();
      },
      Qt::DirectConnection);
}

void networkthread::do_patch(QString, std::shared_ptr<token> t, QString ott) {
  load_config(config.customergroup, [this, t, ott](std::shared_ptr<openidcconfig> cfg, bool ok) {
    // ok is tested first, so that cfg is not touched after a failed load.
    if (!ok || !cfg->ptr) {
      emit token_ready(std::make_shared<token>(), std::make_shared<mauth::error>(true));
      return;
    }
    formdata form;
    // Client data comes from the token's own configuration when it has one, but the endpoint
    // further down is that of the configuration just loaded.
    form.add(QStringLiteral("client_id"), t->openidcfg ? t->openidcfg->clientid : cfg->clientid);
    form.add(QStringLiteral("client_secret"), t->openidcfg ? t->openidcfg->clientsecret : cfg->clientsecret);
    form.add(QStringLiteral("grant_type"), QStringLiteral("password"));
    form.add(QStringLiteral("username"), t->username());
    form.add(QStringLiteral("password"), ott);
    form.add(QStringLiteral("scope"), QStringLiteral("offline_access openid"));
    QNetworkRequest req(QUrl(cfg->ptr->token_endpoint, QUrl::TolerantMode));
    perform_multipart_request(req, form, [this, t](int status, QByteArray body, QNetworkReply*) {
      if (status == 200) {
        auto nt = token::fromData(body);
        // The new token inherits configuration, registration and identity from the old one, as the
        // reply's body supplies only the token values.
        nt->openidcfg = t->openidcfg;
        nt->reg = t->openidcfg ? t->openidcfg->registration : nullptr;
        nt->identity = t->identity;
        networkthreadLogger().trace(QStringLiteral("Patch completed mauth => openidc"));
        auto e = outcomeOf(body, *nt);
        // A 200 without a usable token is reported like the other failures of the patch, and the
        // specific reason is not passed on.
        emit token_ready(nt, e->success() ? e : std::make_shared<mauth::error>(true));
      } else {
        networkthreadLogger().warn(
            QStringLiteral("Error patching mauth => openidc [%1] => %2").arg(status).arg(mask::body(body)));
        emit token_ready(std::make_shared<token>(), std::make_shared<mauth::error>(true));
      }
    });
  });
}

// Migration is a one-time token sign-in under the old token's user name, so it answers through
// emit_signin like any other sign-in. oldToken must not be null.
void networkthread::start_migration_patch(std::shared_ptr<openidcconfig> cfg, std::shared_ptr<token> oldToken,
                                          QString tok) {
  setup_from_mfstoken(oldToken->username(), tok, cfg);
}

}  // namespace mauth
