#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

#include "common/mlogger.h"
#include "platform/productversion.h"

class MNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace Platform {
class ProgramRun;
class SaveFile;
}

// The can-check answer: where the package's description lies and which version is offered.
struct CanPatchData {
  QString URI;
  QString Version;

  static CanPatchData fromJson(const QJsonObject& o);
  // Non-empty strings, and a URI that is a path on the software host.
  bool complete() const;
  QString toString() const;
};

// The package as the metadata answer describes it (the first element of "Files").
struct PatchData {
  QString Sha256;
  qint64 Size = 0;
  QString FileName;

  static PatchData fromJson(const QJsonObject& o);
  // A digest, a size above 0 and a plain file name.
  bool complete() const;
  QString toString() const;
};

// The offer of the service's new desktop application. For one update check it asks the
// new-client software host whether this user should move to the new application, reads the
// package's description, downloads the package and verifies its SHA-256 digest and size; only
// then does it offer it (patch_availiable). When the user agrees it runs the compiled-in patch
// script with the package. It tells the outcome through the callback of start_patch: false when
// there is nothing to offer or a step failed (the normal update check then follows), true when
// the patch has started.
//
// Lives on the update worker's thread, which owns it; everything here runs there. Dropping it
// aborts its outstanding requests, whose completions then reach nothing.
class new_desktop_patcher : public QObject {
  Q_OBJECT

 public:
  using Callback = std::function<void(bool)>;
  // What the product-version tool says; the platform's own by default (on Linux: "not macOS").
  using VersionSource = std::function<Platform::ProductVersionOutput()>;

  new_desktop_patcher(MNetworkAccessManager* manager, QString updateChannel, QString brandUpdateName,
                      QString tempFolder, QByteArray userAgent, std::function<QString()> userName);
  ~new_desktop_patcher() override;

  // Ends with exactly one call of the callback, or with patch_availiable and the callback kept
  // for continue_patching. The callback may run before start_patch returns (no macOS, too old a
  // macOS, the new application already there); the offer never does.
  void start_patch(Callback callback);
  // Writes and runs the patch script for the offered package, verified again first, and calls the
  // kept callback with the outcome. Nothing without an offer.
  void continue_patching();

  // The steps, public for their tests.
  bool can_this_os_version_update();
  QUrl createCanCheckUrl() const;
  QUrl createCheckUrl(const QString& uri) const;
  QUrl createDownloadURL(const PatchData& data) const;
  void setHeaders(QNetworkRequest& request) const;
  bool writePatchScript(const QString& scriptPath);
  bool launch_patch(const QString& packagePath, const QString& scriptPath);
  QString packagePath() const;
  // A verified package waits for the user's answer.
  bool hasOffer() const { return m_offerReady; }

  // Set-up, before start_patch.
  void setVersionSource(VersionSource source) { m_versionSource = std::move(source); }
  // Where the patch script's bytes come from (":/patch.sh").
  void setScriptSource(const QString& path) { m_scriptSource = path; }
  // Runs the version tool and the script; its cancel() ends them. None: a run of our own.
  void setProgramRun(Platform::ProgramRun* run) { m_run = run; }
  // A request moving nothing this long fails (15000 ms).
  void setStallTimeout(int ms) { m_stallMs = ms; }
  // The longest wait for the version tool and for the script (30000 ms).
  void setProgramTimeout(int ms) { m_programMs = ms; }
  // Where the new application lands ("/Applications/Molvocloud.app"); while anything is there,
  // nothing is offered.
  void setInstalledApplicationPath(const QString& path) { m_installedPath = path; }

  // The new-client software host ("https://host[:port]"), a setting (ServiceHosts' "newclient").
  static QString softwareHost();

  static MLogger::Logger logger();

 signals:
  void patch_availiable(QString version);

 private:
  using BodyHandler = std::function<void(QNetworkReply*, const QByteArray& body, const QString& error)>;

  void get_patch_metadata(CanPatchData data, Callback callback);
  void start_download(PatchData data, Callback callback);
  void perform_patch(const QString& packagePath, Callback callback);
  // One JSON request: the body (bounded) or the reply's error, once.
  void getSmall(const QUrl& url, BodyHandler handler);
  QNetworkReply* send(const QUrl& url);
  void watch(QNetworkReply* reply);
  void release(QNetworkReply* reply);

  MNetworkAccessManager* m_manager;
  QString m_channel;
  QString m_brand;
  QString m_folder;
  std::function<QString()> m_userName;
  QByteArray m_userAgent;
  Callback m_callback;
  PatchData m_offered;
  QString m_offerUri;
  QString m_offerVersion;
  bool m_offerReady = false;

  VersionSource m_versionSource;
  QString m_scriptSource = QStringLiteral(":/patch.sh");
  Platform::ProgramRun* m_run = nullptr;
  std::unique_ptr<Platform::ProgramRun> m_ownRun;
  int m_stallMs = 15000;
  int m_programMs = 30000;
  QString m_installedPath = QStringLiteral("/Applications/Molvocloud.app");
  QList<QPointer<QNetworkReply>> m_replies;
  std::unique_ptr<Platform::SaveFile> m_package;
};

// True when anything (file or folder) is at the new application's place.
bool is_new_client_already_installed(const QString& path = QStringLiteral("/Applications/Molvocloud.app"));
