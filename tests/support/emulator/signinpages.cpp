// The provider's own sign-in pages, where a browser lands with the authorisation request:
//   signin  GET  /auth/realms/{realm}/protocol/openid-connect/auth   the sign-in form
//   signin  POST /auth/realms/{realm}/protocol/openid-connect/auth   the form's answer
// A known client with a loopback http redirect, a state and a PKCE challenge of a listed
// method get the form; the right password sends the browser back to the redirect with a code
// (`OidcProvider::authorize`), "Cancel" with error=access_denied, a wrong password shows the
// form again with an error. An unknown client or a foreign redirect gets a 400 page and no
// redirect, as a provider must never send a browser to an address it cannot vouch for.
#include <QHostAddress>
#include <QUrlQuery>

#include "emulator/emulator.h"
#include "emulator/module.h"
#include "emulator/oidcprovider.h"

namespace emu {

namespace {

const char* kPattern = "/auth/realms/{realm}/protocol/openid-connect/auth";
const char* kParams[] = {"response_type", "client_id", "redirect_uri", "state", "scope",
                         "code_challenge", "code_challenge_method", "ui_locales"};

QString esc(const QString& s) { return s.toHtmlEscaped(); }

bool loopbackRedirect(const QUrl& url) {
  if (!url.isValid() || url.scheme() != QLatin1String("http") || url.port() <= 0) return false;
  const QString host = url.host();
  if (host == QLatin1String("localhost")) return true;
  const QHostAddress a(host);
  return !a.isNull() && a.isLoopback();
}

void page(Response& res, int status, const QString& title, const QString& body) {
  const QString html = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>") + esc(title) +
                       QStringLiteral("</title></head><body>") + body + QStringLiteral("</body></html>");
  res.setBody(html.toUtf8(), "text/html; charset=utf-8");
  res.setStatus(status);
}

void redirect(Response& res, const QUrl& to) {
  res.setStatus(302);
  res.setHeader("Location", to.toString(QUrl::FullyEncoded).toUtf8());
  res.setBody(QByteArray(), "text/html");
}

void form(Response& res, const QMap<QString, QString>& p, const QString& error) {
  QString body = QStringLiteral("<h1>Sign in</h1>");
  if (!error.isEmpty()) body += QStringLiteral("<p id=\"error\">") + esc(error) + QStringLiteral("</p>");
  body += QStringLiteral("<form id=\"signin\" method=\"post\">");
  for (auto it = p.constBegin(); it != p.constEnd(); ++it)
    body += QStringLiteral("<input type=\"hidden\" name=\"%1\" value=\"%2\">").arg(esc(it.key()), esc(it.value()));
  body += QStringLiteral(
      "<label>User name <input id=\"username\" name=\"username\" autocomplete=\"username\"></label>"
      "<label>Password <input id=\"password\" name=\"password\" type=\"password\"></label>"
      "<button id=\"login\" name=\"action\" value=\"login\" type=\"submit\">Sign in</button>"
      "<button id=\"cancel\" name=\"action\" value=\"cancel\" type=\"submit\">Cancel</button></form>");
  page(res, 200, QStringLiteral("Sign in"), body);
}

void handle(Emulator& e, const Request& r, Response& res) {
  OidcProvider& p = OidcProvider::of(e);
  const QString realm = r.param("realm");
  QUrlQuery in = r.query;
  if (r.method == "POST") {
    QByteArray body = r.body;
    body.replace('+', "%20");
    in = QUrlQuery(QString::fromUtf8(body));
  }
  auto value = [&in](const char* key) { return in.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded); };
  QMap<QString, QString> params;
  for (const char* k : kParams) params.insert(QString::fromLatin1(k), value(k));
  const QUrl back(params.value("redirect_uri"));
  if (!p.knowsRealmName(realm)) return page(res, 404, "Not found", "<h1>Realm does not exist</h1>");
  if (!p.knowsClient(params.value("client_id")))
    return page(res, 400, "Sign-in error", "<h1>We are sorry...</h1><p>Client not found.</p>");
  if (!loopbackRedirect(back))
    return page(res, 400, "Sign-in error", "<h1>We are sorry...</h1><p>Invalid parameter: redirect_uri</p>");

  const QString state = params.value("state");
  auto sendBack = [&](const QString& error, const QString& description) {
    QUrl to = back;
    QUrlQuery q(to);
    q.addQueryItem("error", error);
    q.addQueryItem("error_description", QString::fromLatin1(QUrl::toPercentEncoding(description)));
    q.addQueryItem("state", state);
    q.addQueryItem("iss", p.realmUrl(realm));
    to.setQuery(q);
    redirect(res, to);
  };
  if (params.value("response_type") != QLatin1String("code"))
    return sendBack("unsupported_response_type", "Only the authorization code flow is offered");
  QStringList methods = p.challengeMethods();
  if (methods.isEmpty()) methods = QStringList{"S256", "plain"};
  if (state.isEmpty() || params.value("code_challenge").isEmpty() ||
      !methods.contains(params.value("code_challenge_method")))
    return sendBack("invalid_request", "Missing parameter: state or a supported code_challenge");
  if (r.method != "POST") return form(res, params, QString());
  if (value("action") == QLatin1String("cancel")) return sendBack("access_denied", "The user cancelled the sign-in.");
  const QString user = value("username");
  if (!p.passwordMatches(user, value("password"), realm))
    return form(res, params, QStringLiteral("Invalid username or password."));
  redirect(res, p.authorize(user, params.value("client_id"), params.value("redirect_uri"),
                            params.value("code_challenge"), state, params.value("code_challenge_method")));
}

}  // namespace

}  // namespace emu

MOLVO_EMULATOR_MODULE(signinpages, [](emu::Emulator& e) {
  for (const QByteArray& method : {QByteArray("GET"), QByteArray("POST")}) {
    e.route(emu::Role::SignIn, method, QString::fromLatin1(emu::kPattern),
            [&e](const emu::Request& r, emu::Response& res) { emu::handle(e, r, res); });
  }
});
