#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

// Opens addresses in the user's web browser and makes the two pages seen around sign-in: the
// redirect page, which is what the browser is really handed (a private file that moves on to
// the address at once, so that the address never travels on a command line), and the page the
// callback server shows once the provider has sent the browser back.
class browserutil {
  Q_DECLARE_TR_FUNCTIONS(browserutil)

 public:
  // How long a redirect file is kept after the browser was given it.
  static constexpr int RedirectLifetimeMs = 60000;

  // Only https addresses, or http on a loopback host, are opened; false for any other, and
  // when the desktop's opener cannot be started.
  // `failedLater`, when given, is called once if the opener started but then reports that it
  // could not open the page (no browser); `why` gets the reason of a false answer.
  using Failed = std::function<void(const QString& why)>;
  static bool openUrlInBrowser(const QString& url, const QString& name, Failed failedLater = {}, QString* why = nullptr);
  static bool openUrlInBrowser(const QUrl& url, const QString& name, Failed failedLater = {}, QString* why = nullptr);
  static bool saveUrlToFile(const QString& path, const QUrl& url, const QString& name);
  static QByteArray toData(const QUrl& url, const QString& name);
  static bool launchBrowser(const QString& path, const QString& name, Failed failedLater = {}, QString* why = nullptr);
  static QByteArray loginSuccessWindow();
  // The page of a sign-in the provider did not complete, with its text.
  static QByteArray loginFailedWindow(const QString& text);
  // The page of a return that does not belong to the sign-in under way.
  static QByteArray invalidCallbackWindow();

  static bool allowedAddress(const QUrl& url);
  // The private folder the redirect files are written to.
  static QString redirectFolder();
  // Redirect files written and not yet removed.
  static QStringList pendingRedirectFiles();
  // Removes them all now (also done when the program ends).
  static void removeRedirectFiles();
  // Removes the redirect files in the folder older than their lifetime: those of an earlier
  // run that was ended before it could remove them itself.
  static void removeStaleRedirectFiles();

  // Tests: who is handed each address in place of the desktop's opener; null restores it.
  using Opener = std::function<bool(const QString& address)>;
  static void setOpener(Opener opener);
  // Tests: how long a redirect file stays after it was opened.
  static void setRedirectLifetime(int ms);
};

namespace Molvo {
namespace Version {
int version();
QString versionName();
}  // namespace Version
int GetSystemVersion();
QString GetSystemVersionName();
}  // namespace Molvo
