#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>

#include "common/error.h"
#include "lib/login_rpc/messages.h"
#include "onboarder/httpserver.h"

class QCloseEvent;
class QLabel;
class QMovie;
class Ui_SetupDialog;
class defaultfolderwidget;
namespace mauth {
class openidcconfig;
}
namespace MLogger {
class Logger;
}

Q_DECLARE_METATYPE(backup_folder)
Q_DECLARE_METATYPE(QList<backup_folder>)
Q_DECLARE_METATYPE(setup_sync_request)

// Registers the assistant's pictures, fonts and translations (needed where the library is
// linked statically); idempotent.
void onboarderResources();

// A value that may be absent.
template <typename T>
class Optional {
 public:
  Optional() = default;
  Optional(T value) : m_value(std::move(value)), m_has(true) {}  // NOLINT: implicit on purpose
  bool has_value() const { return m_has; }
  explicit operator bool() const { return m_has; }
  const T& value() const { return m_value; }

 private:
  T m_value{};
  bool m_has = false;
};

// The device name to use for what was typed, or none when it may not be used: trailing blanks
// dropped, then 4 to 64 characters, none of the forbidden ones (the rule of devicename.h).
Optional<QString> validateDeviceName(const QString& name);
QString forbidden_device_characters_to_string();
// The sync folder for a folder chosen in the chooser: always a folder of the brand's sync
// folder name inside the chosen one.
QString syncPathFromChoice(QString chosen, const QString& syncFolderName);

// The set-up assistant's wizard window. It asks the client for every step (signals, which the
// entry point turns into messages) and shows the client's answers (slots). GUI thread only.
class SetupDialog : public QWidget {
  Q_OBJECT

 public:
  using Page = int;
  enum : int {
    WelcomePage = 0,
    WebviewPage = 1,
    LoadingPage = 2,
    BackupInfoPage = 3,
    BackupPage = 4,
    SyncInfoPage = 5,
    SyncPage = 6,
    ReauthPage = 7,
    FinishedAutoSetupPage = 8,
  };
  // Longest "code" or "state" a browser return may carry.
  static constexpr int MaxCallbackValue = 2048;

  struct Challenge {
    QByteArray verifier;
    QByteArray challenge;
    QByteArray method;
  };
  struct ChallengeRequest {
    QUrl url;
    QString state;
    Challenge challenge;
    std::shared_ptr<mauth::openidcconfig> config;
  };

  SetupDialog(std::shared_ptr<app_settings> settings, QWidget* parent = nullptr);
  ~SetupDialog() override;

  void setFinishedFunc(std::function<void(Error)> f) { m_finished = std::move(f); }
  void setConfig(std::shared_ptr<mauth::openidcconfig> cfg, bool ok);
  void processInstallResponse(Error err);
  void processInstallResponseNameOK(QString name, QString email, Error err);

  // S256 when the provider lists it or lists no method at all; "plain" only for a provider
  // that offers plain alone.
  static Challenge create_challenge(bool s256 = true);
  static std::shared_ptr<ChallengeRequest> createLoadRequest(std::shared_ptr<mauth::openidcconfig> cfg,
                                                             QString locale);
  static QString _random_string(int n);

  void gotoPage(Page page);
  void setLoading(const QString& text);
  Page currentPage() const;
  bool validateSyncLocation(const QString& location, bool skip);
  // Shows, restores when minimised, raises and activates the window.
  void raiseWindow();

  // What the window is made of, for whoever drives it.
  Ui_SetupDialog* form() const { return m_ui; }
  std::shared_ptr<mauth::httpserver> callbackServer() const { return m_server; }
  std::shared_ptr<ChallengeRequest> currentSignIn() const { return m_current; }
  QList<defaultfolderwidget*> folderRows() const { return m_rows; }
  bool isReauth() const { return m_reauth; }
  // The sync folder the finish button sets up (the label may show it shortened).
  QString syncLocation() const { return m_syncLocation; }

  static MLogger::Logger logger();

 signals:
  void install_by_code_please(QString code);
  void processInstallResponseNameOKResponse(bool ok);
  void add_backup_folders_request(QList<backup_folder> folders);
  void device_create_request(QString device_name, QString display_name);
  void login_request(std::shared_ptr<mauth::openidcconfig> cfg, QString code);
  void setup_sync_request_please(setup_sync_request req);
  void quit();
  void need_new_config();

 public slots:
  void login_response(Error err, QString errorbuttonurl, QStringList devicenames);
  void device_created(Error err);
  void added_backup_folders(Error err);
  void setup_sync(Error err);

 private slots:
  void on_pushButton_clicked();
  void on_reauthbutton_clicked();
  void on_pushButton_4_clicked();
  void on_pushButton_5_clicked();
  void on_pushButton_6_clicked();
  void on_pushButton_7_clicked();
  void on_checkBox_stateChanged(int state);
  void on_pushButton_2_clicked();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void init_texts();
  void init_images();
  void init_styles();
  void buildProposals();
  void processUwpBannerClicked();
  void startSignIn();
  void proceedToLogin();
  bool configUsable() const;
  void openAccountLink();
  void showSignInError(const QString& text);
  mauth::httpserver::Verdict httprequest(QString method, QString path, QVariantMap params);
  void createDevice(QString device_name, QString display_name);
  void createdDevice();
  void setupSync(QString location);
  void finish(const Error& outcome);
  void showBrowserWait();
  void showBrowserFailed(const QString& address, const QString& why);
  void cancelSignIn();
  void setPlainText(QLabel* label, const QString& text);
  void showSyncLocation(const QString& path);
  // An error on the welcome or re-sign-in page, where the browser hint stood in grey.
  void setErrorText(QLabel* label, const QString& text);

  int m_bannerClicks = 0;
  std::shared_ptr<app_settings> m_settings;
  QString m_home;
  Error m_lockError;
  QString m_accountLink;
  QList<defaultfolderwidget*> m_rows;
  QHash<Page, QString> m_titles;
  std::shared_ptr<ChallengeRequest> m_current;
  QString m_consumedState;
  std::shared_ptr<mauth::httpserver> m_server;
  std::function<void(Error)> m_finished;
  std::shared_ptr<mauth::openidcconfig> m_config;
  bool m_signInStarted = false;
  bool m_signInWaiting = false;  // pressed before a usable configuration arrived
  QStringList m_devices;
  bool m_reauth = false;
  bool m_done = false;
  QString m_syncLocation;
  QString m_manualAddress;  // the sign-in address shown when the browser could not be opened
  QMovie* m_movie = nullptr;
  QObject* m_elidedPath = nullptr;  // keeps the sync location fitted to its label
  Ui_SetupDialog* m_ui = nullptr;
};
