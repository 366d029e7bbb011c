// The browser sign-in of the wizard: the authorisation address with its PKCE values, the
// browser's return on the callback server, and the client's answer.
#include <QCryptographicHash>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrlQuery>

#include "auth/openidcconfig.h"
#include "auth/pkce.h"
#include "common/filesystem.h"
#include "common/mlogger.h"
#include "onboarder/browserutil.h"
#include "onboarder/setupdialog.h"
#include "onboarder/setupdialogform.h"

namespace {

// The development provider, chosen by a marker file in the home folder.
const char* kDevSignInHost = "auth-dev.molvocloud.com";

bool sameText(const QString& a, const QString& b) {
  const QByteArray x = a.toUtf8();
  const QByteArray y = b.toUtf8();
  if (x.size() != y.size()) return false;
  unsigned char diff = 0;
  for (int i = 0; i < x.size(); ++i) diff |= static_cast<unsigned char>(x.at(i) ^ y.at(i));
  return diff == 0;
}

// A path as it may go into a log line: bounded, and without what a query could carry.
QString shown(const QString& path) { return path.left(200); }

}  // namespace

QString SetupDialog::_random_string(int n) {
  static const char alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  QRandomGenerator* rng = QRandomGenerator::system();
  QString out;
  out.reserve(n);
  for (int i = 0; i < n; ++i) out += QLatin1Char(alphabet[rng->bounded(62)]);
  return out;
}

SetupDialog::Challenge SetupDialog::create_challenge(bool s256) {
  Challenge c;
  c.verifier = _random_string(64).toLocal8Bit();
  if (s256) {
    c.challenge = mauth::pkce::challenge_s256(QString::fromLatin1(c.verifier)).toLatin1();
    c.method = mauth::pkce::method().toLatin1();
  } else {
    c.challenge = c.verifier;
    c.method = "plain";
  }
  return c;
}

std::shared_ptr<SetupDialog::ChallengeRequest> SetupDialog::createLoadRequest(
    std::shared_ptr<mauth::openidcconfig> cfg, QString locale) {
  auto request = std::make_shared<ChallengeRequest>();
  const std::shared_ptr<mauth::identityobj> discovery =
      cfg && cfg->ptr ? cfg->ptr : std::make_shared<mauth::identityobj>();
  const std::vector<QString>& methods = discovery->code_challenge_methods_supported;
  const bool s256 = methods.empty() || mauth::vec_contains(methods, QStringLiteral("S256"));
  request->challenge = create_challenge(s256);
  request->config = cfg;
  if (cfg) {
    cfg->code_challenge = QString::fromLatin1(request->challenge.challenge);
    cfg->code_challenge_method = QString::fromLatin1(request->challenge.method);
    cfg->code_verifier = QString::fromLatin1(request->challenge.verifier);
  }
  QUrl url(discovery->authorization_endpoint, QUrl::TolerantMode);
  if (FileSystem::exists(QDir::homePath() + QStringLiteral("/.use_keycloak_dev"))) {
    qDebug("Using dev keycloak");
    url.setHost(QString::fromLatin1(kDevSignInHost), QUrl::DecodedMode);
  }
  request->state = _random_string(32);
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("response_type"), discovery->response_type());
  query.addQueryItem(QStringLiteral("scope"), discovery->scopes());
  query.addQueryItem(QStringLiteral("redirect_uri"),
                     QString::fromLatin1(QUrl::toPercentEncoding(cfg ? cfg->fullcallbackuri() : QString())));
  query.addQueryItem(QStringLiteral("client_id"), cfg ? cfg->clientid : QString());
  query.addQueryItem(QStringLiteral("state"), request->state);
  query.addQueryItem(QStringLiteral("code_challenge"), QString::fromLatin1(request->challenge.challenge));
  query.addQueryItem(QStringLiteral("code_challenge_method"), QString::fromLatin1(request->challenge.method));
  query.addQueryItem(QStringLiteral("ui_locales"), locale);
  url.setQuery(query);
  request->url = url;
  return request;
}

bool SetupDialog::configUsable() const {
  return m_config && m_config->ptr && !m_config->ptr->authorization_endpoint.isEmpty() && m_server &&
         m_server->isListening();
}

void SetupDialog::setConfig(std::shared_ptr<mauth::openidcconfig> cfg, bool ok) {
  m_config = cfg;
  if (!ok || !cfg) {
    logger().warn(QStringLiteral("invalid config. retrying in 1s"));
    QTimer::singleShot(1000, this, [this]() { emit need_new_config(); });
    return;
  }
  // A configuration sent again finds the server running: it keeps its port.
  if (!m_server->isListening()) {
    m_server->setLandingPage(browserutil::loginSuccessWindow());
    m_server->stop();
    if (!m_server->start(cfg->callback)) {
      setErrorText(m_ui->welcomeErrorLabel, tr("Unable to start local server"));
      gotoPage(WelcomePage);
      return;
    }
    m_server->setJudge([this](const QString& method, const QString& path, const QVariantMap& params) {
      return httprequest(method, path, params);
    });
  }
  cfg->port = m_server->port();
  if (!cfg->ptr || cfg->ptr->authorization_endpoint.isEmpty()) {
    // Without the provider's addresses there is nothing to open: ask for the configuration again.
    logger().warn(QStringLiteral("config without discovery document. retrying in 1s"));
    QTimer::singleShot(1000, this, [this]() { emit need_new_config(); });
    return;
  }
  if (m_signInStarted || m_signInWaiting) proceedToLogin();
}

void SetupDialog::proceedToLogin() {
  m_ui->reauthErrorLabel->clear();
  m_ui->welcomeErrorLabel->clear();
  if (m_signInWaiting) {
    m_signInWaiting = false;
    startSignIn();
  }
}

void SetupDialog::on_pushButton_clicked() {
  if (m_lockError.type() != Error::NoError) return openAccountLink();
  m_signInStarted = true;
  startSignIn();
}

void SetupDialog::on_reauthbutton_clicked() {
  if (m_lockError.type() != Error::NoError) return openAccountLink();
  startSignIn();
}

void SetupDialog::startSignIn() {
  if (!configUsable()) {
    // The buttons wait for a configuration they can use, and ask for one.
    m_signInWaiting = true;
    showBrowserWait();
    emit need_new_config();
    return;
  }
  m_current = createLoadRequest(m_config, m_settings->settings_language);
  const std::shared_ptr<ChallengeRequest> request = m_current;
  const QString address = request->url.toString(QUrl::FullyEncoded);
  QPointer<SetupDialog> self(this);
  // The opener may fail at once (none installed) or only after it started (no browser to hand
  // the page to): either way the user gets the address to open by hand, and the sign-in stays
  // ready for the browser's return.
  auto failed = [self, request, address](const QString& why) {
    if (!self || self->m_current != request || self->currentPage() != LoadingPage) return;
    self->showBrowserFailed(address, why);
  };
  showBrowserWait();
  QString why;
  if (!browserutil::openUrlInBrowser(request->url, m_settings->whitelabel_shortname, failed, &why))
    failed(why.isEmpty() ? tr("No web browser could be started") : why);
}

void SetupDialog::openAccountLink() {
  // The sign-in answer names a page of the account's own only for a locked account; an
  // upgrade offered otherwise leads to the brand's upgrade page.
  const QString link = m_accountLink.isEmpty() ? m_settings->upgradeurl : m_accountLink;
  if (link.isEmpty()) return;
  browserutil::openUrlInBrowser(link, m_settings->whitelabel_shortname);
}

void SetupDialog::showSignInError(const QString& text) {
  setErrorText(m_reauth ? m_ui->reauthErrorLabel : m_ui->welcomeErrorLabel, text);
  gotoPage(m_reauth ? ReauthPage : WelcomePage);
}

mauth::httpserver::Verdict SetupDialog::httprequest(QString method, QString path, QVariantMap params) {
  Q_UNUSED(method)
  mauth::httpserver::Verdict verdict;
  const QString state = params.value(QStringLiteral("state")).toString();
  const QString code = params.value(QStringLiteral("code")).toString();
  const bool onPath = m_config && path == m_config->callback;
  const bool bounded = state.size() <= MaxCallbackValue && code.size() <= MaxCallbackValue;
  if (onPath && bounded && !state.isEmpty() && !m_consumedState.isEmpty() && sameText(state, m_consumedState)) {
    // The same return again (a reload, a second tab): the sign-in has its code already.
    logger().info(QStringLiteral("callback for a sign-in already received"));
    return verdict;
  }
  if (!onPath || !bounded || !m_current || !sameText(state, m_current->state)) {
    logger().warn(QStringLiteral("invalid callback [%1]").arg(shown(path)));
    return {400, browserutil::invalidCallbackWindow()};
  }
  // RFC 9207: a provider that names itself must be the one this sign-in went to.
  const QString issuer = m_config->ptr ? m_config->ptr->issuer : QString();
  if (params.contains(QStringLiteral("iss")) && params.value(QStringLiteral("iss")).toString() != issuer) {
    logger().warn(QStringLiteral("invalid callback [%1]: another issuer").arg(shown(path)));
    return {400, browserutil::invalidCallbackWindow()};
  }
  // A return of this sign-in: the window comes forward (nothing else raises it).
  raiseWindow();
  m_consumedState = m_current->state;
  m_current.reset();
  // The browser came back, so it has read its redirect page: the page goes now rather than
  // lie until its timer (a run ended by the client kills this program before that).
  browserutil::removeRedirectFiles();
  if (params.contains(QStringLiteral("error"))) {
    QString text = params.value(QStringLiteral("error_description")).toString();
    if (text.isEmpty()) text = params.value(QStringLiteral("error")).toString();
    // The provider's own words, as the query carried them.
    text = QUrl::fromPercentEncoding(text.toUtf8()).left(500);
    logger().warn(QStringLiteral("sign-in not completed by the provider: %1").arg(text));
    showSignInError(text);
    return {200, browserutil::loginFailedWindow(text)};
  }
  QTimer::singleShot(100, this, [this]() { raiseWindow(); });
  setLoading(tr("Configuring session"));
  emit login_request(m_config, code);
  return verdict;
}

void SetupDialog::login_response(Error err, QString errorbuttonurl, QStringList devicenames) {
  m_accountLink = errorbuttonurl;
  if (err.type() == Error::NoError) {
    m_devices = devicenames;
    if (!m_reauth) return gotoPage(BackupInfoPage);
    return finish(err);
  }
  switch (err.type()) {
    case Error::ReadPaymentLock:
    case Error::ReadExpireLock:
    case Error::TerminationExpireLock:
    case Error::TerminationPaymentLock: {
      m_lockError = err;
      const QString locked = tr("Your account is locked. You can unlock it by updating your credit card");
      setErrorText(m_ui->welcomeErrorLabel, locked);
      setErrorText(m_ui->reauthErrorLabel, locked);
      m_ui->pushButton->setText(tr("Update Credit Card"));
      m_ui->reauthbutton->setText(tr("Update Credit Card"));
      logger().info(QStringLiteral("sign-in answered with a lock, shown as [%1] with the button [%2]")
                        .arg(locked, m_ui->pushButton->text()));
      break;
    }
    default:
      setErrorText(m_reauth ? m_ui->reauthErrorLabel : m_ui->welcomeErrorLabel, err.errorString());
      logger().info(QStringLiteral("sign-in answered with an error, shown as [%1]").arg(err.errorString()));
      break;
  }
  gotoPage(m_reauth ? ReauthPage : WelcomePage);
}
