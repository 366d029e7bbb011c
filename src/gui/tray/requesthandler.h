#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <functional>

#include "common/error.h"
#include "protocol/core/mtoken.h"

namespace MTray {

// Opens links in the user's browser, one at a time. A page of the brand's own web site is
// opened signed in: the handler asks for a web login token and adds it, with the user name,
// to the link. The token never goes anywhere else: a link to another host, or one that is not
// https, opens bare. A mail link opens at once, and any other kind of link (a local file, a
// program's scheme) is refused, since the text may come from the service or a message.
class RequestHandler : public QObject {
  Q_OBJECT

 public:
  // What the handler does with a link.
  enum Route { WithToken, Bare, Mail, Refused };

  using TokenFunc = std::function<void(QObject* receiver, std::function<void(MToken, Error)> done)>;
  using OpenFunc = std::function<bool(const QUrl&)>;
  using HostsFunc = std::function<QStringList()>;

  explicit RequestHandler(QObject* parent = nullptr);

  // Queues the link. One equal to the link being handled or to one already queued is dropped.
  void addRequest(QUrl url);

  // The route of a link given the brand's host names (lower case, without scheme or port).
  static Route routeFor(const QUrl& url, const QStringList& brandHosts);
  // The host names of the brand: its web hosts, the account's web host of the service links
  // and the service's own hosts.
  static QStringList defaultBrandHosts();

  // For tests and the application: where tokens come from (default: the token store), how a
  // link is opened (default: the desktop's handler) and which hosts are the brand's.
  void setTokenSource(TokenFunc source) { m_token = std::move(source); }
  void setOpener(OpenFunc open) { m_open = std::move(open); }
  void setBrandHosts(HostsFunc hosts) { m_hosts = std::move(hosts); }

  int queued() const { return int(m_queue.size()); }

 signals:
  // A link went to the browser (with the token added where it was).
  void opened(QUrl url);
  void refused(QUrl url);

 private:
  void next();
  void gotToken(const QUrl& url, const MToken& token, const Error& error);

  QList<QUrl> m_queue;
  QUrl m_current;
  bool m_busy = false;
  TokenFunc m_token;
  OpenFunc m_open;
  HostsFunc m_hosts;
};

}  // namespace MTray
