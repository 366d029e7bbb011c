/*
 * Hands an address to the browser by way of a short-lived local page, and builds the answer pages
 * for the sign-in callback. openUrlInBrowser checks the address, saves the page under a random
 * name, records the path, starts its removal timer and passes the file to the opener. A recorded
 * file goes when its timer fires, when removeRedirectFiles is called or when the static list is
 * destroyed at exit. The opener, the list and the lifetime are shared by the whole process without
 * a lock, so calls belong on one thread.
 */
#include "onboarder/browserutil.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimer>

#include "common/mlogger.h"
#include "common/util.h"
#include "onboarder/setupdialog.h"
#include "platform/opener.h"
#include "platform/privatefolder.h"

namespace {

MLogger::Logger browserutilLog() { return MLogger::logger(QStringLiteral("SETUP")); }

// An empty function, the initial value, means that the platform's opener is used.
browserutil::Opener& opener() {
  static browserutil::Opener o;
  return o;
}

bool open(const QString& address, const browserutil::Failed& failedLater, QString* why) {
  // A replacement opener gives the answer alone: failedLater is not kept and why is not filled.
  if (opener()) return opener()(address);
  QString reason;
  if (Platform::openUrl(address, &reason, failedLater)) return true;
  browserutilLog().warn(QStringLiteral("Unable to open the browser: %1").arg(reason));
  if (why) *why = reason;
  return false;
}

// Redirect files may hold an account link with its one-time token: none outlives the program.
struct RedirectFiles {
  QStringList paths;
  ~RedirectFiles() {
    for (const QString& p : paths) QFile::remove(p);
  }
};
// Built at first use and destroyed at a normal exit, which deletes what is still listed. A process
// that is killed skips this, and its files wait for removeStaleRedirectFiles in a later run.
RedirectFiles& redirectFiles() {
  static RedirectFiles files;
  return files;
}

// The timer and removeRedirectFiles may both come here for the same path; the second call finds
// neither file nor entry and changes nothing.
void forget(const QString& path) {
  QFile::remove(path);
  redirectFiles().paths.removeAll(path);
}

const char* kStyle =
    "<style>"
    "@media (min-width:768px){section{width:750px}}"
    "@media (min-width:992px){section{width:970px}}"
    "@media (min-width:1200px){section{width:960px}}"
    "body{font-family:'Helvetica Neue',Helvetica,Arial,sans-serif;font-size:16px;line-height:1.42857143;"
    "color:#333;font-weight:300}"
    "h2{font-weight:300;font-style:normal;font-size:2rem;text-align:center;margin:0}"
    "p{font-size:1.5rem;opacity:.5;margin-top:.4375rem;margin-bottom:3.125rem}"
    "section{margin-right:auto;margin-left:auto;padding-left:15px;padding-right:15px;text-align:center;"
    "margin-top:5rem;margin-bottom:4.625rem}"
    "</style>";

// The same block without the width rules, for the pages that are not the redirect page.
QString plainStyle() {
  QString s = QString::fromLatin1(kStyle);
  // Each match runs from @media to the first closing brace, which must be followed at once by
  // another, as in {section{width:750px}}. A media block with two rules inside would not match and
  // would stay in the style.
  s.remove(QRegularExpression(QStringLiteral("@media[^}]*\\}\\}")));
  return s;
}

// A name nobody can guess or have made before.
QString randomName(int n) {
  static const char alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  QString out;
  // The alphabet has 62 characters, so bounded(62) gives an index from 0 to 61 and never reaches
  // the array's closing null. The bytes come from the system's generator, not from a seeded
  // sequence. removeStaleRedirectFiles recognises names by this alphabet, so a change here needs
  // one there.
  for (int i = 0; i < n; ++i) out += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(62)]);
  return out;
}

QString spinner() {
  // The page may be written before any window of the assistant made its pictures available
  // (in a build that links the assistant's library statically they come only when asked for).
  onboarderResources();
  QFile f(QStringLiteral(":/setup/res/non-whitelabel-images/spinner32.gif"));
  // Without the picture the page is still made, with an empty image source.
  if (!f.open(QIODevice::ReadOnly)) return QString();
  // The image travels inside the page as a data address, so the saved file needs no second file
  // beside it.
  return QStringLiteral("data:image/gif;base64,") + QString::fromLatin1(f.readAll().toBase64());
}

// The pages are in the user's language, so in UTF-8: the callback server announces that charset.
QByteArray page(const QString& title, const QString& heading, const QString& text) {
  // Title, heading and text are escaped here, so callers pass plain text; markup in them would be
  // shown as characters.
  return (QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>") +
          title.toHtmlEscaped() + QStringLiteral("</title>") + plainStyle() +
          QStringLiteral("</head><body><section><h2>") + heading.toHtmlEscaped() +
          QStringLiteral("</h2><p>") + text.toHtmlEscaped() + QStringLiteral("</p></section></body></html>"))
      .toUtf8();
}

int& lifetime() {
  static int ms = browserutil::RedirectLifetimeMs;
  return ms;
}

}  // namespace

void browserutil::setOpener(Opener o) { opener() = std::move(o); }
// Affects timers started afterwards; those already running keep their time, and the clean-up of
// stale files goes by the constant.
void browserutil::setRedirectLifetime(int ms) { lifetime() = ms; }

bool browserutil::allowedAddress(const QUrl& url) {
  if (!url.isValid()) return false;
  const QString scheme = url.scheme().toLower();
  // Any host will do for https, but there must be one.
  if (scheme == QLatin1String("https")) return !url.host().isEmpty();
  if (scheme != QLatin1String("http")) return false;
  const QString host = url.host().toLower();
  if (host == QLatin1String("localhost")) return true;
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

QString browserutil::redirectFolder() { return Platform::privateTempFolder(QStringLiteral("onboarder")); }

QStringList browserutil::pendingRedirectFiles() { return redirectFiles().paths; }

void browserutil::removeRedirectFiles() {
  // A copy is walked, because forget takes entries out of the shared list.
  const QStringList paths = redirectFiles().paths;
  for (const QString& p : paths) forget(p);
}

void browserutil::removeStaleRedirectFiles() {
  QDir folder(redirectFolder());
  // Matches exactly the names openUrlInBrowser makes, twelve characters and .html, so other pages
  // in the folder are left alone.
  const QRegularExpression name(QStringLiteral("^[0-9A-Za-z]{12}\\.html$"));
  // A file last changed 61 seconds ago is removed, one of 10 seconds ago stays, since another
  // running instance may just have given it to its browser.
  const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-qint64(RedirectLifetimeMs));
  for (const QFileInfo& f : folder.entryInfoList({QStringLiteral("*.html")}, QDir::Files | QDir::Hidden)) {
    if (f.isSymLink() || !name.match(f.fileName()).hasMatch()) continue;
    if (f.lastModified().toUTC() < before && QFile::remove(f.filePath()))
      browserutilLog().debug(QStringLiteral("removed a redirect file of an earlier run"));
  }
}

bool browserutil::openUrlInBrowser(const QString& url, const QString& name, Failed failedLater, QString* why) {
  return openUrlInBrowser(QUrl(url, QUrl::TolerantMode), name, std::move(failedLater), why);
}

bool browserutil::openUrlInBrowser(const QUrl& url, const QString& name, Failed failedLater, QString* why) {
  if (!allowedAddress(url)) {
    browserutilLog().warn(QStringLiteral("Not opening an address that is neither https nor on this computer"));
    if (why) *why = QStringLiteral("not an address to open");
    return false;
  }
  const QString path = redirectFolder() + QLatin1Char('/') + randomName(12) + QStringLiteral(".html");
  // The path is recorded only once the file has been saved, and before the browser starts, so a
  // failed launch still leaves the file to the timer.
  if (saveUrlToFile(path, url, name)) {
    redirectFiles().paths << path;
    // The timer needs an application object. Without one the file stays listed until
    // removeRedirectFiles or the end of the program.
    if (QCoreApplication::instance())
      QTimer::singleShot(lifetime(), QCoreApplication::instance(), [path]() { forget(path); });
    return launchBrowser(path, name, std::move(failedLater), why);
  }
  browserutilLog().warn(QStringLiteral("Falling back to just opening url..."));
  // With no file to point to, the opener gets the address itself, percent-encoded.
  return open(url.toString(QUrl::FullyEncoded), failedLater, why);
}

bool browserutil::saveUrlToFile(const QString& path, const QUrl& url, const QString& name) {
  // Made empty and private before anything is written into it.
  if (!Platform::makePrivateFile(path, true)) {
    browserutilLog().warn(QStringLiteral("Unable to create file for html redirect"));
    return false;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate)) {
    browserutilLog().warn(QStringLiteral("Unable to create file for html redirect"));
    // The private file already exists at this point and is not yet listed, so nothing else would
    // remove it.
    QFile::remove(path);
    return false;
  }
  const QByteArray data = toData(url, name);
  if (file.write(data) < data.size()) browserutilLog().warn(QStringLiteral("Unable to write data for html redirect"));
  file.close();
  return true;
}

QByteArray browserutil::toData(const QUrl& url, const QString& name) {
  // Escaping keeps the address inside the quoted attributes it is put in: ?a=1&b=2 is written as
  // ?a=1&amp;b=2, and a double quote cannot end the attribute.
  const QString address = url.toString().toHtmlEscaped();
  // The name is escaped once here, and the translated sentences are escaped before the name is
  // filled in. Escaping the finished sentence would do it twice, turning A&B into A&amp;amp;B.
  const QString who = name.toHtmlEscaped();
  QString html;
  html += QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>") +
          tr("Redirecting to %1...").toHtmlEscaped().arg(who) + QStringLiteral("</title>");
  html += QStringLiteral("<meta http-equiv=\"refresh\" content=\"0; URL=") + address + QStringLiteral("\">");
  html += QString::fromLatin1(kStyle);
  html += QStringLiteral("</head><body><section><h2>") + tr("Redirecting to %1").toHtmlEscaped().arg(who) +
          QStringLiteral("</h2>");
  // The link's text sits inside the sentence, where each language puts it.
  html +=
      QStringLiteral("<p>") +
      tr("If your browser doesn't automatically go there within a few seconds, you may want to click %1 to "
         "continue manually.")
          .toHtmlEscaped()
          .arg(QStringLiteral("<a href=\"") + address + QStringLiteral("\">") + tr("here").toHtmlEscaped() +
               QStringLiteral("</a>")) +
      QStringLiteral("</p>");
  html += QStringLiteral("<p><img width=\"32\" height=\"32\" alt=\"\" src=\"") + spinner() +
          QStringLiteral("\"></p></section></body></html>");
  return html.toUtf8();
}

bool browserutil::launchBrowser(const QString& path, const QString& name, Failed failedLater, QString* why) {
  Q_UNUSED(name)
  return open(QUrl::fromLocalFile(path).toString(), failedLater, why);
}

QByteArray browserutil::loginSuccessWindow() {
  return page(tr("Login successful"), tr("Login successful"),
              tr("You can close this window now and navigate back to the app"));
}

QByteArray browserutil::loginFailedWindow(const QString& text) {
  // The text is filled in unescaped because page escapes the whole sentence afterwards.
  return page(tr("Login not completed"), tr("Login not completed"),
              tr("%1 You can close this window now and navigate back to the app").arg(text));
}

QByteArray browserutil::invalidCallbackWindow() {
  return page(tr("Invalid callback"), tr("Invalid callback"),
              tr("This page does not belong to the sign-in in progress."));
}

namespace Molvo {
namespace Version {
int version() { return 19; }
QString versionName() {
  static const char* const names[] = {"OSX 10.4", "OSX 10.5", "OSX 10.6", "OSX 10.7", "OSX 10.8", "OSX 10.9"};
  const int v = version();
  // The check keeps the index inside the six names: 13 gives OSX 10.4 and 18 gives OSX 10.9. The
  // 19 that version returns lies above the range and gets the text below.
  if (v >= 13 && v <= 18) return QString::fromLatin1(names[v - 13]);
  return QStringLiteral("Unsupported OSX version");
}
}  // namespace Version
int GetSystemVersion() { return Version::version(); }
QString GetSystemVersionName() { return Version::versionName(); }
}  // namespace Molvo
