/*
 * Sorts links by scheme and host and opens them, at once or after fetching a login token.
 * addRequest deals directly with every route but WithToken, whose links wait in a queue. For each
 * of these next asks for a token and starts a time limit; the first answer leads to gotToken,
 * which opens the link and calls next again. The queue and the busy flag have no lock, so
 * addRequest belongs on the handler's thread, where token answers are brought too.
 */
#include "gui/tray/requesthandler.h"

#include <QDesktopServices>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QUrlQuery>

#include "common/mlogger.h"
#include "gui/tray/mwsystemtray.h"
#include "protocol/core/tokenstore.h"
#include "settings/molvoconfig.h"
#include "settings/mwsettings.h"
#include "settings/whitelabel.h"

namespace MTray {

namespace {

MLogger::Logger requesthandlerLog() { return MLogger::logger(QStringLiteral("TRAY")); }

// A token that does not come in this time is given up on; the link then opens bare.
constexpr int kTokenWaitMs = 35000;

// "https://www.example.com:443/x", "www.example.com" or "example.com/x": the host alone.
QString hostOf(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return QString();
  const QUrl u = t.contains(QLatin1String("://")) ? QUrl(t) : QUrl(QStringLiteral("https://") + t);
  return u.host().toLower();
}

}  // namespace

RequestHandler::RequestHandler(QObject* parent) : QObject(parent) {
  m_token = [](QObject* receiver, std::function<void(MToken, Error)> done) {
    TokenStore* store = TokenStore::Get();
    if (!store) {
      // Answering with an error, not staying silent, lets the link open bare right away instead of
      // after the time limit.
      done(MToken(), Error(Error::UnkownError, QStringLiteral("No token store")));
      return;
    }
    store->Get(receiver, std::move(done));
  };
  m_open = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  m_hosts = &RequestHandler::defaultBrandHosts;
}

QStringList RequestHandler::defaultBrandHosts() {
  QSet<QString> hosts;
  const WhiteLabel* brand = WhiteLabel::Get();
  hosts << hostOf(brand->brandWebHost()) << hostOf(brand->publicWebHost()) << hostOf(brand->fileServiceHost());
  if (MWSystemTray* tray = Tray::ComponentPointer()) hosts << hostOf(tray->links().Get(MolvoLinks::Host));
  const Molvo::Config::Urls urls = Molvo::Config::LoadUrls();
  for (auto group = urls.table.cbegin(); group != urls.table.cend(); ++group)
    for (const QString& value : group.value()) hosts << hostOf(value);
  // Settings that are blank or have no readable host come out of hostOf as empty strings, which
  // all fall together into this one entry.
  hosts.remove(QString());
  return hosts.values();
}

RequestHandler::Route RequestHandler::routeFor(const QUrl& url, const QStringList& brandHosts) {
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("mailto")) return url.path().isEmpty() ? Refused : Mail;
  if (scheme != QLatin1String("https") && scheme != QLatin1String("http")) return Refused;
  const QString host = url.host().toLower();
  if (host.isEmpty()) return Refused;
  // User information in a link ("https://brand.example@elsewhere") is a disguise; the host alone
  // decides, and the link opens without it.
  if (scheme == QLatin1String("https") && brandHosts.contains(host) && url.userInfo().isEmpty()) return WithToken;
  return Bare;
}

void RequestHandler::addRequest(QUrl url) {
  const Route route = routeFor(url, m_hosts ? m_hosts() : QStringList());
  switch (route) {
    case Refused:
      requesthandlerLog().warn(QStringLiteral("Refusing to open a link of the scheme \"%1\"").arg(url.scheme()));
      emit refused(url);
      return;
    case Mail:
      if (m_open) m_open(url);
      emit opened(url);
      return;
    case Bare: {
      QUrl bare = url;
      bare.setUserInfo(QString());
      if (m_open) m_open(bare);
      emit opened(bare);
      return;
    }
    case WithToken:
      break;
  }
  // The current link has already left the queue, so it is compared separately.
  if ((m_busy && url == m_current) || m_queue.contains(url)) {
    requesthandlerLog().trace(QStringLiteral("Link already queued"));
    return;
  }
  m_queue.append(url);
  next();
}

void RequestHandler::next() {
  if (m_busy || m_queue.isEmpty()) return;
  m_busy = true;
  m_current = m_queue.takeFirst();
  const QUrl url = m_current;
  QPointer<RequestHandler> self(this);
  // The answer may come on the token store's thread, or never: either way the link is opened
  // here, once.
  auto answered = std::make_shared<bool>(false);
  // The queued call brings the answer to the handler's thread, and makes even an immediate answer
  // wait until next has returned.
  auto finish = [self, url, answered](MToken token, Error error) {
    if (!self) return;
    QMetaObject::invokeMethod(
        self.data(),
        [self, url, answered, token, error] {
          // The flag belongs to this one link and is touched only on the handler's thread. If the
          // token comes after 2 seconds, the timer still fires at 35 and is ignored here; a token
          // after 40 seconds cannot disturb the link that is current by then.
          if (!self || *answered) return;
          *answered = true;
          self->gotToken(url, token, error);
        },
        Qt::QueuedConnection);
  };
  // Started before the token is asked for, so the link also opens when there is no token source.
  QTimer::singleShot(kTokenWaitMs, this, [finish] { finish(MToken(), Error(Error::Timeout, QString())); });
  if (m_token) m_token(this, finish);
}

void RequestHandler::gotToken(const QUrl& url, const MToken& token, const Error& error) {
  QUrl target = url;
  if (error.type() == Error::NoError && token.isValid() && !token.toString().isEmpty()) {
    QUrlQuery query(target);
    // Values already in the link are taken out first, so that each name appears once.
    query.removeAllQueryItems(QStringLiteral("username"));
    query.removeAllQueryItems(QStringLiteral("token"));
    // Encoded beforehand because QUrlQuery leaves a plus sign as it is, and servers commonly read
    // that as a space: "a+b" goes in as "a%2Bb".
    query.addQueryItem(QStringLiteral("username"),
                       QString::fromLatin1(QUrl::toPercentEncoding(MWSettings::instance()->uname())));
    query.addQueryItem(QStringLiteral("token"), QString::fromLatin1(QUrl::toPercentEncoding(token.toString())));
    target.setQuery(query);
  } else {
    requesthandlerLog().info(QStringLiteral("No login token for the link; opening it without"));
  }
  if (m_open) m_open(target);
  emit opened(target);
  // Cleared only after the link was opened and reported, so a link added by a slot of opened just
  // joins the queue and is picked up by next below.
  m_busy = false;
  m_current = QUrl();
  next();
}

}  // namespace MTray
