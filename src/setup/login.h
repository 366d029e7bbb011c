#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <functional>
#include <memory>

#include "common/error.h"
#include "lib/login_rpc/messages.h"

class QTcpServer;
class QTcpSocket;
class MNetworkAccessManager;
class autosetupconfig;
namespace mauth {
class store;
class openidcconfig;
}  // namespace mauth
namespace Mftp {
class stub;
}
namespace login_ipc {
class reader;
class writer;
}  // namespace login_ipc

// The client's side of a run of the set-up assistant: first-run set-up and signing this device
// in again. It listens on loopback, starts the assistant with the port as its only argument and
// a one-time secret on its standard input, serves the one connection that proves it knows the
// secret, does the work behind each of the assistant's requests and reports the run's outcome
// once to its caller. Lives in the GUI thread.
class login : public QObject {
  Q_OBJECT

 public:
  // One run: who asked, and how it ends.
  struct SetupConfig {
    QString name;  // the brand's customer-group code
    std::function<void(Error)> completion;
    bool initialsetup = false;
    // The user closing the wizard puts the run aside instead of ending it: the caller is not
    // told, and the next showWindow() starts the assistant again.
    bool resumable = false;
    bool parked = false;

    // What the run has achieved so far; the ending messages are only believed after it.
    bool signedIn = false;
    bool deviceCreated = false;
    bool codeSetupDone = false;
    QByteArray secret;  // hex, what the assistant must send in its hello
    QPointer<QTcpServer> server;
    int unproven = 0;  // connections that have not sent the hello yet
    std::shared_ptr<mauth::openidcconfig> provider;  // the brand's, as loaded for this run
  };

  // A modal question: the chosen button's index, or -1 when closed without one.
  struct Box {
    QString name;  // "setup-crashed", "setup-other-account"
    QString iconPixmap;
    bool warning = false;
    QString text;
    QString informativeText;
    QStringList buttons;  // none: a single OK button
  };
  using BoxAnswerer = std::function<int(const Box&)>;
  // Loads the brand's sign-in provider configuration; the answer may come at any later time.
  using ProviderLoader = std::function<void(const QString& brand,
                                            std::function<void(std::shared_ptr<mauth::openidcconfig>, bool)>)>;

  // How long the assistant has to prove itself after connecting.
  static constexpr int HelloTimeoutMs = 2000;
  // What a connection may make this program hold before it has proved itself: connections
  // at once, and the bytes of its first frame.
  static constexpr int MaxUnprovenConnections = 4;
  static constexpr int MaxHelloBytes = 1024;
  // Limits on what the assistant may ask for.
  static constexpr int MaxBackupFolders = 64;
  static constexpr int MaxPathBytes = 4096;

  static std::shared_ptr<login> create();
  ~login() override;

  static bool isRunning();
  static void showWindow();

  // A first-run set-up. Refused with AlreadyStarted (completion not called) while a run is
  // active: replacing it would leave its caller waiting for ever.
  // `resumable`: see SetupConfig.
  Error startSetup(QString name, std::function<void(Error)> completion, bool resumable = false);
  // Signs this device in again. While a run is active: AlreadyStarted, and the completion is
  // not called; the active run goes on.
  Error startLogin(QString name, std::function<void(Error)> completion, bool resumable = false);
  // A run put aside because the user closed the wizard: waiting to be opened again.
  static bool isParked();

  bool autoSetupCompleted() const { return m_autoSetupCompleted; }
  QString customerGroup() const;

  // The assistant program; by default "onboarder" beside this program.
  void setProgram(const QString& path) { m_program = path; }
  QString program() const;
  // Who answers the run's boxes; null: a message box on screen.
  static void setBoxAnswerer(BoxAnswerer answerer);
  // Where the provider configuration comes from; null: the process's provider table.
  static void setProviderLoader(ProviderLoader loader);

  // Test hooks: a run is active; ends the active run with a result.
  bool isActive() const { return bool(m_run); }
  void finishLogin(const Error& result);

  // Whether a local path may be a backup or sync folder: an empty text when it may, else why not.
  static QString checkFolderPath(const QString& path);

 private slots:
  void finished(int code, QProcess::ExitStatus status);
  void readyReadStdError();
  void readyReadStdOut();

 private:
  struct Connection;
  explicit login(QObject* parent = nullptr);

  Error start(QString name, std::function<void(Error)> completion, bool initial, bool resumable);
  // The user closed the wizard: a resumable run is put aside, any other one ends as Cancelled.
  void closedByUser(std::shared_ptr<SetupConfig> cfg);
  void stopAssistant();
  Error run(std::shared_ptr<SetupConfig> cfg);
  void configLoaded(std::shared_ptr<SetupConfig> cfg, std::shared_ptr<mauth::openidcconfig> config, bool ok);
  void accepted(std::shared_ptr<SetupConfig> cfg, QTcpSocket* socket, QByteArray openidconfigdata);
  void trusted(std::shared_ptr<Connection> c);
  // By value: the run it ends may be the one `m_run` holds, which it forgets.
  void endRun(std::shared_ptr<SetupConfig> cfg, const Error& result);
  bool current(const std::shared_ptr<SetupConfig>& cfg) const { return cfg && cfg == m_run; }

  void handle(std::shared_ptr<Connection> c, message_type type, const QByteArray& payload);
  void refuse(const std::shared_ptr<Connection>& c, message_type type, const QString& why);

  using LoginAnswer = std::function<void(Error, QString, QStringList)>;
  void signIn(std::shared_ptr<SetupConfig> cfg, login_request request, LoginAnswer answer);
  void checkAccount(std::shared_ptr<SetupConfig> cfg, QString username, QByteArray bearer, QString mfs,
                    LoginAnswer answer);
  void signedInAgain(std::shared_ptr<SetupConfig> cfg, QString previous, QString username);
  void createDevice(QString devicename, QString displayname, std::function<void(Error)> done);
  void addBackupFolders(QList<backup_folder> folders, std::function<void(Error)> done);
  void setupSync(QString local, std::function<void(Error)> done);
  void setupLocalSync(QString local, std::function<void(Error)> done);
  void lookupCode(std::shared_ptr<Connection> c, QString code);
  void installByCode(std::shared_ptr<Connection> c);

  void get(const QString& url, const QList<QPair<QByteArray, QByteArray>>& headers,
           std::function<void(QByteArray, Error)> done);
  void relay(const QByteArray& bytes, bool fromStdErr);
  int ask(const Box& box);
  // A frame from the assistant: handled now, or kept while a box waits for its answer.
  void deliver(const std::shared_ptr<Connection>& c, message_type type, const QByteArray& payload);
  void releaseHeld();

  std::shared_ptr<MNetworkAccessManager> m_network;
  std::shared_ptr<mauth::store> m_store;
  std::shared_ptr<Mftp::stub> m_client;
  QProcess* m_process = nullptr;
  std::shared_ptr<SetupConfig> m_run;
  std::shared_ptr<login_ipc::writer> m_writer;
  std::shared_ptr<autosetupconfig> m_installConfig;
  QString m_installCode;
  QString m_program;

  struct Held {
    std::shared_ptr<Connection> connection;
    message_type type;
    QByteArray payload;
  };
  QList<Held> m_held;
  int m_asking = 0;  // boxes open, nested

  bool m_completed = false;
  bool m_cancelled = false;
  bool m_autoSetupCompleted = false;
};
