/*
 * Runs a separate setup assistant process and serves its requests, so that the user can sign in
 * and, in a first set-up, get a device, backup folders and a sync folder. start() creates the run
 * in m_run, run() loads the provider configuration, and configLoaded() opens a local server and
 * starts the process. Frames go from accepted() through deliver() to handle(), which takes a
 * secret hello first and then passes requests to signIn(), createDevice() and the others. Many
 * late callbacks ask current() whether their run still counts, and endRun() reports the result
 * once.
 */
#include "setup/login.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMessageBox>
#include <QPushButton>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>

#include "auth/mauth.h"
#include "auth/openidcconfig.h"
#include "auth/openidcconfigmaintainer.h"
#include "auth/secretmask.h"
#include "auth/store.h"
#include "auth/token.h"
#include "backup/coordinator/backupsetup.h"
#include "backup/coordinator/mautosetup.h"
#include "common/mlogger.h"
#include "common/mnetworkaccessmanager.h"
#include "common/molvohelpers.h"
#include "lib/login_rpc/devicename.h"
#include "lib/login_rpc/login_ipc.h"
#include "protocol/core/factories.h"
#include "protocol/core/mftp.h"
#include "protocol/core/serverpath.h"
#include "protocol/core/stub.h"
#include "protocol/core/tokenstore.h"
#include "protocol/tasks/linktasks.h"
#include "protocol/tasks/mountpointtasks.h"
#include "protocol/types/user.h"
#include "server/accountinfo.h"
#include "server/applicationstate.h"
#include "server/clientstate.h"
#include "settings/molvoconfig.h"
#include "settings/mwsettings.h"
#include "settings/servicekeys.h"
#include "settings/whitelabel.h"
#include "setup/autosetupconfig.h"
#include "setup/configlookup.h"
#include "setup/remotesyncfolder.h"
#include "sync/core/syncdata.h"
#include "sync/core/syncsetup.h"

namespace {

MLogger::Logger loginLog() { return MLogger::logger(QStringLiteral("LOGIN")); }

// Holds the process-wide object, empty until create() fills it. As a function-local static it is
// released only at process exit, possibly after the application object, which is the case the
// destructor looks for.
std::shared_ptr<login>& instance() {
  static std::shared_ptr<login> one;
  return one;
}

// When set, this function answers the boxes of ask() in place of a real message box. It is empty
// by default.
login::BoxAnswerer& answerer() {
  static login::BoxAnswerer a;
  return a;
}

// When set, this function supplies the provider configuration in run(). While it is empty, the
// shared configuration maintainer loads it.
login::ProviderLoader& providerLoader() {
  static login::ProviderLoader l;
  return l;
}

constexpr int kRequestTimeoutMs = 60000;

bool loginOk(const Error& e) { return e.type() == Error::NoError; }

// Equal in time independent of where the texts differ.
bool sameSecret(const QByteArray& a, const QByteArray& b) {
  // Only a difference in length ends the comparison early. Empty texts do not match each other, so
  // a hello without a secret is turned down even if the run has no secret yet.
  if (a.size() != b.size() || a.isEmpty()) return false;
  unsigned char diff = 0;
  // Differences are collected with OR and not acted on at once: 'a' (0x61) against 'b' (0x62)
  // gives 3, and later equal characters cannot bring diff back to 0.
  for (int i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
  return diff == 0;
}

QByteArray newSecret() {
  // 32 random bytes from the system generator become 64 hexadecimal digits. The text thus holds no
  // line break, which matters because configLoaded() sends it as one line, and it survives the
  // Latin-1 conversion in handle() unchanged.
  QByteArray raw(32, Qt::Uninitialized);
  QRandomGenerator* rng = QRandomGenerator::system();
  for (int i = 0; i < raw.size(); ++i) raw[i] = char(rng->bounded(256));
  return raw.toHex();
}

QString loginHttpsBase(QString host) {
  if (!host.startsWith(QLatin1String("https://")) && !host.startsWith(QLatin1String("http://")))
    host.prepend(QStringLiteral("https://"));
  while (host.endsWith(QLatin1Char('/'))) host.chop(1);
  return host;
}

// What the assistant prints may carry what it handled: codes, verifiers, tokens, keys. Values
// after such names and long runs of token characters are masked before a line is logged.
QString maskLine(QString line, const QByteArray& secret) {
  // The run's own secret goes first, as an exact text. The patterns after it only know what
  // secrets usually look like.
  if (!secret.isEmpty()) line.replace(QString::fromLatin1(secret), mauth::mask::masked);
  static const QRegularExpression named(
      QStringLiteral("((?:code|token|verifier|secret|password|key|state|challenge)[A-Za-z_-]*)([\"']?\\s*[=:]\\s*[\"']?)([^&\\s\"',}]+)"),
      QRegularExpression::CaseInsensitiveOption);
  // The name and its separator are kept, so the log still tells what was there: "code=abc&x=1"
  // keeps "code=" and "&x=1" and loses only "abc". A quoted JSON member works too, because the
  // separator part of the pattern takes the quotes around the colon.
  line.replace(named, QStringLiteral("\\1\\2") + mauth::mask::masked);
  static const QRegularExpression longRun(QStringLiteral("[A-Za-z0-9._~+/=-]{24,}"));
  // This catches values that stand without a telling name. The class includes slash and dot, so a
  // file path of 24 or more such characters is masked as well.
  line.replace(longRun, mauth::mask::masked);
  return line;
}

}  // namespace

// The state of one accepted socket, shared by the socket's handlers and by frames waiting in
// m_held. It can outlive the socket, hence the QPointer, and it refers to its run weakly, so a
// leftover connection does not keep an ended run alive.
struct login::Connection {
  QPointer<QTcpSocket> socket;
  std::shared_ptr<login_ipc::reader> reader;
  std::shared_ptr<login_ipc::writer> writer;
  std::weak_ptr<SetupConfig> run;
  QByteArray config;  // the provider configuration as message 2 carries it
  bool initialsetup = false;
  bool trusted = false;
  bool closed = false;
  std::function<void()> settled;  // once: no longer counted among the unproven

  void settle() {
    if (!settled) return;
    // The function is moved out before it is called, because settle() is reached from trusted(),
    // from close() and from the socket's destruction. Whichever comes first gives the place back:
    // with one unproven connection the count goes from 1 to 0, and the later calls find nothing to
    // do instead of taking it to -1.
    const std::function<void()> f = std::move(settled);
    settled = nullptr;
    f();
  }
  void close() {
    // The mark comes before abort(), which can emit socket signals at once. The handlers for
    // incoming data and for frames return when they see it.
    closed = true;
    settle();
    if (socket) socket->abort();
  }
};

// ---- the one object

login::login(QObject* parent) : QObject(parent), m_network(std::make_shared<MNetworkAccessManager>()) {
  // The assistant goes with this program: a wizard left behind would ask for a client that is
  // gone.
  if (QCoreApplication* app = QCoreApplication::instance())
    connect(app, &QCoreApplication::aboutToQuit, this, [this] { stopAssistant(); });
}

login::~login() {
  qDebug("virtual login::~login()");
  if (!QCoreApplication::instance()) {
    // Released at process exit, after the application object: network objects cannot be torn
    // down without it, and the process is ending anyway.
    new std::shared_ptr<MNetworkAccessManager>(std::move(m_network));
    // The process object has no parent, so forgetting the pointer leaves it undeleted, like the
    // network manager above.
    m_process = nullptr;
  }
}

// The first call makes the object and later calls share the same one. isRunning(), showWindow()
// and isParked() only look at what exists, so asking them does not create it.
std::shared_ptr<login> login::create() {
  std::shared_ptr<login>& one = instance();
  if (!one) one.reset(new login(nullptr));
  return one;
}

// A parked run counts as running too: m_run stays set while the closed wizard waits to be opened
// again.
bool login::isRunning() { return instance() && instance()->m_run; }

void login::showWindow() {
  const std::shared_ptr<login>& one = instance();
  if (!one) return;
  // A parked run is started again with the same SetupConfig, so the completion given to start() is
  // still the one that gets the result. The flags are cleared first, because finished() ignores
  // the exit of a parked run and would take a leftover m_cancelled as the user's wish to close.
  if (one->m_run && one->m_run->parked) {
    loginLog().info(QStringLiteral("Opening the setup wizard again"));
    one->m_run->parked = false;
    one->m_cancelled = false;
    one->m_completed = false;
    one->run(one->m_run);
    return;
  }
  // The writer is there only after an assistant has proved itself in trusted(). Before that the
  // request to show the window is dropped.
  if (one->m_writer) one->m_writer->write(message_type::show_window, QByteArrayLiteral("{}"));
}

bool login::isParked() { return instance() && instance()->m_run && instance()->m_run->parked; }

void login::setBoxAnswerer(BoxAnswerer a) { answerer() = std::move(a); }

void login::setProviderLoader(ProviderLoader l) { providerLoader() = std::move(l); }

QString login::customerGroup() const { return m_run ? m_run->name : QString(); }

QString login::program() const {
  // A path set in m_program wins. Otherwise the helper is expected beside the application's own
  // executable.
  return m_program.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/onboarder") : m_program;
}

int login::ask(const Box& box) {
  // A box waits in a nested event loop. What the assistant says meanwhile waits too, until the
  // caller has acted on the answer: the answer decides how the run ends (a reset for another
  // account), and a frame taken first (the window closed) would end it otherwise.
  ++m_asking;
  // Stays 0, the first button, when a real message box was given no buttons of its own.
  int choice = 0;
  if (answerer()) {
    choice = answerer()(box);
  } else {
    QMessageBox m;
    if (!box.iconPixmap.isEmpty()) m.setIconPixmap(QPixmap(box.iconPixmap));
    if (box.warning) m.setIcon(QMessageBox::Warning);
    m.setText(box.text);
    m.setInformativeText(box.informativeText);
    QList<QAbstractButton*> buttons;
    for (int i = 0; i < box.buttons.size(); ++i)
      buttons << m.addButton(box.buttons.at(i), i == 0 ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
    m.exec();
    // The result is a position in box.buttons: in the box of finished(), 0 restarts and 1 quits.
    // indexOf gives -1 for a button that is not in the list, and finished() treats that like
    // quitting because it tests only for 0.
    choice = buttons.isEmpty() ? 0 : int(buttons.indexOf(m.clickedButton()));
  }
  --m_asking;
  // m_asking is a counter because the nested loop can open a second box, and only the last answer
  // lets the frames go. The release is posted with a zero timer, not called here, so that the
  // caller of ask() acts on the choice before any held frame is handled.
  if (m_asking == 0 && !m_held.isEmpty()) {
    QPointer<login> self(this);
    QTimer::singleShot(0, this, [self] {
      if (self) self->releaseHeld();
    });
  }
  return choice;
}

void login::deliver(const std::shared_ptr<Connection>& c, message_type type, const QByteArray& payload) {
  // Frames are also held while older ones still wait, although no box is open. Suppose frame A was
  // held, the box was answered and B arrives before the zero timer fires: handled directly, B
  // would overtake A. Appended behind it, the order of sending is kept.
  if (m_asking > 0 || !m_held.isEmpty()) {
    loginLog().trace(QStringLiteral("Holding message %1 of the setup wizard until the box is answered").arg(int(type)));
    m_held.append({c, type, payload});
    return;
  }
  handle(c, type, payload);
}

void login::releaseHeld() {
  // m_asking is tested again for each frame, because handling one may open another box. The rest
  // then stays in m_held until that box is answered. A frame leaves the list before it is handled,
  // so a nested release cannot handle it twice.
  while (m_asking == 0 && !m_held.isEmpty()) {
    const Held h = m_held.takeFirst();
    // The box's answer may have ended the run the frame belonged to; a later run is not its.
    if (!current(h.connection->run.lock())) {
      loginLog().trace(QStringLiteral("Dropped message %1 of an ended setup wizard run").arg(int(h.type)));
      continue;
    }
    handle(h.connection, h.type, h.payload);
  }
}

// ---- starting and ending a run

Error login::startSetup(QString name, std::function<void(Error)> completion, bool resumable) {
  // The true marks a first set-up. Only such a run is served the requests for a device, backup
  // folders, a sync folder or an installation code; handle() refuses them in a run begun by
  // startLogin().
  return start(std::move(name), std::move(completion), true, resumable);
}

Error login::startLogin(QString name, std::function<void(Error)> completion, bool resumable) {
  return start(std::move(name), std::move(completion), false, resumable);
}

Error login::start(QString name, std::function<void(Error)> completion, bool initial, bool resumable) {
  // One run at a time, and a parked one counts. The second caller gets AlreadyStarted as the
  // return value and its completion is not called.
  if (m_run) {
    loginLog().warn(QStringLiteral("double login ?"));
    return Error(Error::AlreadyStarted, QString());
  }
  m_completed = false;
  m_cancelled = false;
  m_autoSetupCompleted = false;
  m_installConfig.reset();
  m_installCode.clear();
  auto cfg = std::make_shared<SetupConfig>();
  cfg->name = std::move(name);
  cfg->completion = std::move(completion);
  cfg->initialsetup = initial;
  cfg->resumable = resumable;
  // m_run has to be set before run(), because the configuration may be delivered at once and its
  // callback drops the result unless this run is the current one. For the same reason the
  // completion may be called before start() has returned.
  m_run = cfg;
  return run(cfg);
}

// Ends the run from outside, with the caller's result going to the completion.
void login::finishLogin(const Error& result) { endRun(m_run, result); }

void login::stopAssistant() {
  // Forgotten before it is killed, so that its end is no crash of the run.
  QProcess* process = m_process;
  m_process = nullptr;
  m_writer.reset();
  if (process) {
    if (process->state() != QProcess::NotRunning) {
      process->kill();
      // The wait is at most 5 milliseconds. QProcess can emit finished inside it; the sender then
      // no longer equals m_process, so finished() only logs the exit.
      process->waitForFinished(5);
    }
    process->deleteLater();
  }
}

void login::closedByUser(std::shared_ptr<SetupConfig> cfg) {
  if (!current(cfg)) return;
  // A run that cannot be resumed ends here as cancelled. A resumable one is parked instead: m_run
  // and its completion stay, nothing is reported to the caller, and start() keeps answering
  // AlreadyStarted until the wizard is opened again and comes to an end.
  if (!cfg->resumable) return endRun(cfg, Error(Error::Cancelled, QString()));
  stopAssistant();
  if (cfg->server) cfg->server->deleteLater();
  // A wizard opened again starts from its first page: nothing of this one counts any more.
  cfg->parked = true;
  cfg->signedIn = false;
  cfg->deviceCreated = false;
  cfg->codeSetupDone = false;
  m_installConfig.reset();
  m_installCode.clear();
  const QString product = WhiteLabel::Get()->productDisplayName();
  loginLog().info(QStringLiteral("Setup wizard closed before the end; the run waits until it is opened again"));
  const QString title = cfg->initialsetup ? tr("%1 is not set up yet").arg(product) : tr("%1 is signed out").arg(product);
  const QString text = cfg->initialsetup
                           ? tr("Setup was closed before it was finished. Choose Open in the %1 menu, or start %1 "
                                "again, to finish it.")
                                 .arg(product)
                           : tr("Backup and sync wait until you sign in again. Choose Open in the %1 menu, or start "
                                "%1 again, to sign in.")
                                 .arg(product);
  // Choosing the tray message calls showWindow(), which finds the parked run and starts its
  // assistant again.
  Molvo::ApplicationState::AddTrayMessage(Molvo::TrayMessage(title, text, [] { login::showWindow(); }));
}

void login::endRun(std::shared_ptr<SetupConfig> cfg, const Error& result) {
  if (!current(cfg)) return;
  // m_run is let go before the completion is called, so the completion may start a new run without
  // getting AlreadyStarted. The run itself lives on through cfg, which is taken by value for this
  // reason: finishLogin() passes m_run itself, and a reference would be empty after this line.
  m_run.reset();
  stopAssistant();
  if (cfg->server) cfg->server->deleteLater();  // with it the connections it accepted
  // Moving the function out and clearing the member lets the completion run at most once, even if
  // it leads back here.
  std::function<void(Error)> done = std::move(cfg->completion);
  cfg->completion = nullptr;
  if (done) done(result);
}

Error login::run(std::shared_ptr<SetupConfig> cfg) {
  // run() serves a new run, a restart after a crash and the reopening of a parked run, so an
  // earlier process object may still be here. The new one is only prepared; configLoaded() sets
  // its program and starts it once the configuration has arrived.
  if (m_process) m_process->deleteLater();
  m_process = new QProcess;
  connect(m_process, SIGNAL(finished(int, QProcess::ExitStatus)), this, SLOT(finished(int, QProcess::ExitStatus)));
  connect(m_process, SIGNAL(readyReadStandardError()), this, SLOT(readyReadStdError()));
  connect(m_process, SIGNAL(readyReadStandardOutput()), this, SLOT(readyReadStdOut()));

  // The load may take a while. With a weak reference it does not keep an ended run alive, and the
  // check in the callback drops a configuration that arrives for a run no longer current.
  std::weak_ptr<SetupConfig> weak = cfg;
  QPointer<login> self(this);
  auto loaded = [self, weak](std::shared_ptr<mauth::openidcconfig> config, bool ok) {
    const std::shared_ptr<SetupConfig> run = weak.lock();
    if (!self || !self->current(run)) return;
    self->configLoaded(run, config, ok);
  };
  if (providerLoader())
    providerLoader()(cfg->name, loaded);
  else
    mauth::openidcconfigmaintainer::create()->load(m_network, cfg->name, loaded, 0);
  // Success here only means that loading was requested. Failures from then on reach the caller
  // through the completion.
  return Error();
}

void login::configLoaded(std::shared_ptr<SetupConfig> cfg, std::shared_ptr<mauth::openidcconfig> config, bool ok) {
  // A missing configuration ends the run before any server or process is started.
  if (!ok || !config) {
    loginLog().warn(QStringLiteral("Fail load config"));
    endRun(cfg, Error(Error::UnkownError, tr("Unable to load config for setup wizard")));
    return;
  }
  loginLog().info(QStringLiteral("Loaded config. Launching setup wizard"));
  cfg->provider = config;

  auto* server = new QTcpServer(this);
  // Port 0 lets the system choose a free port, and the loopback address keeps other machines out.
  // The chosen port is the assistant's only command-line argument.
  if (!server->listen(QHostAddress::LocalHost, 0)) {
    loginLog().warn(QStringLiteral("Could not start tcpserver"));
    delete server;
    endRun(cfg, Error(Error::UnkownError, tr("Unable to launch ipc server for setup wizard")));
    return;
  }
  if (cfg->server) cfg->server->deleteLater();  // a restarted assistant's new server
  cfg->server = server;
  loginLog().info(QStringLiteral("Started ipc server"));

  // The assistant needs the provider's addresses and its own PKCE values, never the client's
  // secret: the code is redeemed here, with the client's own configuration.
  QJsonObject shown = config->toJSON();
  shown.remove(QStringLiteral("clientsecret"));
  const QByteArray data = QJsonDocument(shown).toJson();

  std::weak_ptr<SetupConfig> weak = cfg;
  // The server is captured as well as the run, because a restart gives the same run a new server.
  // An old one still waiting for its deletion then differs from run->server, and what reaches it
  // is refused.
  connect(server, &QTcpServer::newConnection, this, [this, weak, server, data]() {
    while (server->hasPendingConnections()) {
      QTcpSocket* socket = server->nextPendingConnection();
      const std::shared_ptr<SetupConfig> run = weak.lock();
      // Until one of them proves to be the assistant, a few connections at a time are heard;
      // any local user can connect, and nobody else is to make this program hold anything.
      if (!current(run) || run->server != server || !server->isListening() ||
          run->unproven >= MaxUnprovenConnections) {
        if (current(run) && run->unproven >= MaxUnprovenConnections)
          loginLog().warn(QStringLiteral("Too many connections to the ipc server waiting to prove themselves; refused one"));
        // A pending socket is a child of its server and would otherwise stay until the server is
        // deleted.
        socket->abort();
        socket->deleteLater();
        continue;
      }
      accepted(run, socket, data);
    }
  });

  // A new secret for each start: what an earlier assistant of the same run was given no longer
  // proves anything.
  cfg->secret = newSecret();
  const QString path = program();
  // A missing helper is only logged here. Starting it then fails below, and that ends the run with
  // an error for the caller.
  if (!QFileInfo::exists(path)) loginLog().warn(QStringLiteral("Unable to locate setup helper @ %1").arg(path));
  m_process->setProgram(path);
  m_process->setArguments({QString::number(server->serverPort())});
  m_process->start(QIODevice::ReadWrite);
  // This blocks for up to two seconds. The secret is written only after it, to a process known to
  // have started.
  if (!m_process->waitForStarted(2000)) {
    loginLog().warn(QStringLiteral("Failed to start setup wizard %1").arg(m_process->errorString()));
    endRun(cfg, Error(Error::UnkownError, tr("Unable to start the setup wizard")));
    return;
  }
  // The secret travels on the assistant's standard input, never on its command line.
  m_process->write(cfg->secret + '\n');
  // Closing the channel gives the assistant an end of input right after the one line with the
  // secret.
  m_process->closeWriteChannel();
  loginLog().info(QStringLiteral("Started setup wizard %1").arg(path));
}

void login::accepted(std::shared_ptr<SetupConfig> cfg, QTcpSocket* socket, QByteArray openidconfigdata) {
  // One Connection is shared by the handlers below. They have the socket as their context, so they
  // are disconnected when it is destroyed and do not run on a dead socket.
  auto c = std::make_shared<Connection>();
  c->socket = socket;
  c->reader = std::make_shared<login_ipc::reader>();
  c->writer = std::make_shared<login_ipc::writer>(socket);
  c->run = cfg;
  c->config = std::move(openidconfigdata);
  c->initialsetup = cfg->initialsetup;
  // Before the hello nothing but the hello is taken: a small frame, read in small chunks.
  c->reader->setMaxPayload(MaxHelloBytes);
  // The buffer holds exactly one hello of the largest allowed size with its header. A sender that
  // goes on beyond that is slowed by the socket and does not fill this program's memory.
  socket->setReadBufferSize(MaxHelloBytes + login_ipc::HeaderSize);
  // Each increase is matched by one call of settled, which lowers the count again. The count is
  // what the server's handler compares with MaxUnprovenConnections, so a missed decrease would in
  // the end lock out the real assistant.
  ++cfg->unproven;
  std::weak_ptr<SetupConfig> weak = cfg;
  c->settled = [weak] {
    if (const std::shared_ptr<SetupConfig> run = weak.lock()) --run->unproven;
  };
  // A socket deleted together with its server has proved nothing, and gives its place back here.
  connect(socket, &QObject::destroyed, socket, [c] { c->settle(); });

  // Whoever does not prove within the time that it is the program we started gets nothing.
  QTimer::singleShot(HelloTimeoutMs, socket, [c]() {
    // The timer is not stopped when the hello arrives. It fires anyway and finds the connection
    // trusted, or already closed.
    if (c->trusted || c->closed) return;
    loginLog().warn(QStringLiteral("Connection to the ipc server sent no hello in time; closed"));
    c->close();
  });
  QPointer<login> self(this);
  connect(socket, &QTcpSocket::readyRead, socket, [self, c]() {
    if (!self || !c->socket || c->closed) return;
    // A share of its own keeps the reader alive while it is still walking through the data,
    // whatever the handling of a frame releases.
    const std::shared_ptr<login_ipc::reader> reader = c->reader;
    const bool fine = reader->addData(c->socket->readAll(), [self, c](message_type type, QByteArray payload) {
      if (self) self->deliver(c, type, payload);
    });
    // A connection that was closed while one of its frames was handled has been dealt with
    // already, so only a frame that is too large goes on from here.
    if (fine || c->closed) return;
    loginLog().warn(QStringLiteral("Setup wizard sent a frame over %1 bytes; channel closed").arg(login_ipc::MaxPayload));
    const bool wasTrusted = c->trusted;
    c->close();
    const std::shared_ptr<SetupConfig> run = c->run.lock();
    // Only the proven assistant can bring the run down with an oversized frame. A stranger's frame
    // costs nothing but its own connection.
    if (wasTrusted && self && self->current(run))
      self->endRun(run, Error(Error::UnkownError, tr("The setup wizard sent a message that is too large")));
  });
}

void login::trusted(std::shared_ptr<Connection> c) {
  const std::shared_ptr<SetupConfig> cfg = c->run.lock();
  // The run may have ended between the accepting of the connection and its hello, for instance
  // while the frame was held behind a box.
  if (!current(cfg)) return c->close();
  c->trusted = true;
  // The place among the unproven is given back and the hello limits are lifted: frames may now
  // have the full payload size, and a read buffer size of 0 means no limit in Qt.
  c->settle();
  c->reader->setMaxPayload(login_ipc::MaxPayload);
  if (c->socket) c->socket->setReadBufferSize(0);
  // One assistant per run: nobody else is heard from now on.
  if (cfg->server) cfg->server->close();
  loginLog().info(QStringLiteral("Setupwizard connected"));
  // From here showWindow() can reach the assistant.
  m_writer = c->writer;

  MWSettings* settings = MWSettings::instance();
  const WhiteLabel* brand = WhiteLabel::Get();
  app_settings s;
  s.whitelabel_shortname = brand->productDisplayName();
  s.whitelabel_syncfolder_clsid = brand->syncFolderClsid().toString();
  s.whitelabel_syncfolder_name = brand->syncFolderName();
  s.whitelabel_link_color = brand->linkColor();
  s.settings_cid = settings->cid();
  s.settings_language = settings->language();
  s.settings_sync_folder_location = settings->SyncFolderLocation();
  s.settings_sync_database_path = settings->sync_database_path();
  s.settings_syncfolder_should_check_capabilities = settings->shouldCheckSyncFolderLocationCapabilities();
  // Proposed as the wizard will take it: a host called "pc" is no name it accepts.
  s.settings_local_device_name = devicename::proposed(Molvo::getComputerName());
  s.settings_initialsetup = c->initialsetup;
  s.upgradeurl = brand->upgradeUrl();
  s.appdatadir = settings->appDirLocation();
  // The assistant gets the settings first and the provider configuration second, both without
  // asking. The configuration is the copy that configLoaded() made without the client's secret.
  c->writer->write(message_type::app_config, s.toDATA());
  c->writer->write(message_type::openid_config, c->config);
}

// ---- the assistant's output

void login::readyReadStdError() {
  if (m_process) relay(m_process->readAllStandardError(), true);
}

void login::readyReadStdOut() {
  if (m_process) relay(m_process->readAllStandardOutput(), false);
}

void login::relay(const QByteArray& bytes, bool fromStdErr) {
  if (bytes.isEmpty()) return;
  QByteArray b = bytes;
  // Output normally ends with a line break, and splitting "a\nb\n" would give an empty third line.
  // Chopping the last break leaves "a" and "b".
  if (b.endsWith('\n')) b.chop(1);
  const QString text = QString::fromUtf8(b.constData());
  const QByteArray secret = m_run ? m_run->secret : QByteArray();
  for (QString line : text.split(QLatin1Char('\n'))) {
    if (fromStdErr) {
      // One quotation mark is taken from each end, the form in which Qt's debug output prints a
      // string.
      if (line.startsWith(QLatin1Char('"'))) line.remove(0, 1);
      if (line.endsWith(QLatin1Char('"'))) line.chop(1);
      // The user's cancelling is recognised by this text on the error stream. finished() then
      // treats even a crash exit as a closed window and does not offer a restart, so the wording
      // has to stay in step with what the assistant prints.
      if (line.contains(QLatin1String("setup wizard was cancelled"))) m_cancelled = true;
    }
    loginLog().trace(QStringLiteral("login::remote> %1").arg(maskLine(line, secret)));
  }
}

void login::finished(int code, QProcess::ExitStatus status) {
  if (sender() && sender() != m_process) {
    // An assistant whose run has ended (and which was killed then), or an earlier one.
    loginLog().trace(QStringLiteral("Setup wizard exit %1").arg(m_completed ? QStringLiteral(":)") : QStringLiteral(":(")));
    return;
  }
  // A crash that nobody asked for leads to a box and, if wanted, to a restart within the same run.
  // The process is forgotten before the box opens, since its nested event loop goes on delivering
  // events in the meantime.
  if (!m_cancelled && status == QProcess::CrashExit && m_process && m_run) {
    m_process->deleteLater();
    m_process = nullptr;
    loginLog().warn(QStringLiteral("Setup wizard crashed with code: %1").arg(code));
    Box box;
    box.name = QStringLiteral("setup-crashed");
    box.iconPixmap = QStringLiteral(":/images/appicons/images/appicons/app-icon-80.png");
    box.text = tr("The setup wizard crashed");
    box.informativeText = tr("Do you want to restart it?");
    box.buttons << tr("Restart setup") << tr("Quit %1").arg(WhiteLabel::Get()->productDisplayName());
    const std::shared_ptr<SetupConfig> cfg = m_run;
    const int choice = ask(box);
    // The run can have been ended while the box was open. The answer then concerns nothing any
    // more.
    if (!current(cfg)) return;
    if (choice == 0) {
      loginLog().debug(QStringLiteral("Restarting setup"));
      // The same run gets a new process, server and secret, and keeps its completion.
      run(cfg);
    } else {
      loginLog().debug(QStringLiteral("Stopping application after setup wizard crash"));
      endRun(cfg, Error(Error::Cancelled, QString()));
    }
    return;
  }
  loginLog().trace(QStringLiteral("Setup wizard exit %1").arg(m_completed ? QStringLiteral(":)") : QStringLiteral(":(")));
  // What is left is an exit without a crash, or one after cancelling. A parked run has been dealt
  // with already, and a reported end needs nothing more; otherwise the exit counts as the user
  // closing the wizard.
  if (!m_run || m_run->parked) return;
  if (m_completed && !m_cancelled) return;
  closedByUser(m_run);
}

// ---- serving the assistant

QString login::checkFolderPath(const QString& path) {
  // An empty result means that the folder can be used; any other text is the reason for the
  // refusal.
  if (path.isEmpty() || !QDir::isAbsolutePath(path)) return tr("The folder %1 is not an absolute path.").arg(path);
  // Only the normal form is taken: "/data/a/../b" cleans to "/data/b" and is refused, and so is
  // "/data/" with its trailing slash. The comparison with the forbidden folders below relies on
  // this, because it compares plain text.
  if (QDir::cleanPath(path) != path) return tr("The folder %1 is not a clean path.").arg(path);
  for (const QChar ch : path)
    if (ch.category() == QChar::Other_Control) return tr("The folder name holds a control character.");
  // The limit counts UTF-8 bytes, not characters, so an "é" takes two of them.
  if (path.toUtf8().size() > MaxPathBytes) return tr("The folder path is too long.");
  const QString appData = MWSettings::instance()->appDirLocation();
  const QStringList forbidden = {QStringLiteral("/"), QDir::cleanPath(QDir::homePath()), QDir::cleanPath(appData),
                                 QDir::cleanPath(QCoreApplication::applicationDirPath())};
  // Only these exact folders are barred. A folder below the home folder is another text and
  // passes.
  for (const QString& f : forbidden)
    if (!f.isEmpty() && path == f) return tr("The folder %1 cannot be used.").arg(path);
  return QString();
}

// The refusal goes out as the answer type that belongs to the request, so the assistant gets a
// reply to what it asked. For a code lookup that is the name answer with empty email and name.
// Types without an answer of their own are only logged.
void login::refuse(const std::shared_ptr<Connection>& c, message_type type, const QString& why) {
  loginLog().warn(QStringLiteral("Refused %1 from setup wizard: %2").arg(int(type)).arg(why));
  const Error e(Error::UnkownError, why);
  switch (type) {
    case message_type::create_device_request:
      return c->writer->write(message_type::create_device_response, create_device_response(e).toDATA());
    case message_type::add_backup_folders_request:
      return c->writer->write(message_type::add_backup_folders_response, add_backup_folders_response(e).toDATA());
    case message_type::setup_sync_request:
      return c->writer->write(message_type::setup_sync_response, setup_sync_response(e).toDATA());
    case message_type::install_by_code_request:
      return c->writer->write(message_type::install_by_code_request_name_ok,
                              install_by_code_request_name_ok(QString(), QString(), e).toDATA());
    case message_type::install_by_code_response_name_ok:
      return c->writer->write(message_type::install_by_code_response, install_by_code_response(e).toDATA());
    default:
      return;
  }
}

void login::handle(std::shared_ptr<Connection> c, message_type type, const QByteArray& payload) {
  // A connection can be closed while further frames of it are still on their way here, from the
  // same chunk of data or from m_held.
  if (c->closed) return;
  const std::shared_ptr<SetupConfig> cfg = c->run.lock();
  const QJsonObject o = login_rpc::parse(payload);
  if (!c->trusted) {
    // Before trust the only accepted message is a hello with the run's secret. Anything else
    // closes the connection without an answer. A good hello is used up here, and the requests
    // start with the next frame.
    const bool good = type == message_type::hello && cfg &&
                      sameSecret(hello(o).secret.toLatin1(), cfg->secret);
    if (!good) {
      loginLog().warn(QStringLiteral("Connection to the ipc server did not prove to be the setup wizard; closed"));
      return c->close();
    }
    return trusted(c);
  }
  const std::shared_ptr<login_ipc::writer> w = c->writer;
  // Frames can still come in after their run has ended, because its server and sockets are deleted
  // later. The requests below check this value before they change anything.
  const bool active = current(cfg);
  const QString notSignedIn = tr("Sign in first.");
  const QString notHere = tr("This is not part of signing in again.");

  switch (type) {
    case message_type::login_request: {
      if (!active) return loginLog().trace(QStringLiteral("invalid message?"));
      login_request request(o);
      // Both fields are set here whatever the message says. The unattended branch of signIn() is
      // thus reached only from installByCode(), which fills in the user name and token of a
      // looked-up code.
      request.username.clear();
      request.unattended = false;
      signIn(cfg, request, [this, w, cfg](Error e, QString url, QStringList devices) {
        if (loginOk(e)) {
          // The mark is set before the answer is written, so the assistant's next request already
          // finds it. The session gets a provisional name that is replaced by the device name when
          // the set-up completes.
          cfg->signedIn = true;
          m_store->rename_session(QStringLiteral("setup wizard session"), [](Error) {});
        }
        w->write(message_type::login_response, login_response(e, url, devices).toDATA());
      });
      return;
    }
    case message_type::create_device_request: {
      if (!active) return loginLog().trace(QStringLiteral("invalid message?"));
      // Refusals go from the general to the particular: first the kind of run, then the sign-in,
      // then the content. The requests for backup folders and the sync folder keep the same order.
      if (!cfg->initialsetup) return refuse(c, type, notHere);
      if (!cfg->signedIn) return refuse(c, type, notSignedIn);
      const create_device_request request(o);
      createDevice(request.devicename, request.displayname, [w, cfg](Error e) {
        // Remembered because the end of a first set-up is accepted only with a device created.
        if (loginOk(e)) cfg->deviceCreated = true;
        w->write(message_type::create_device_response, create_device_response(e).toDATA());
      });
      return;
    }
    case message_type::add_backup_folders_request: {
      if (!active) return loginLog().trace(QStringLiteral("invalid message?"));
      if (!cfg->initialsetup) return refuse(c, type, notHere);
      if (!cfg->signedIn) return refuse(c, type, notSignedIn);
      const add_backup_folders_request request(o);
      if (request.folders.size() > MaxBackupFolders)
        return refuse(c, type, tr("At most %n backup folders can be chosen.", nullptr, MaxBackupFolders));
      // All paths are checked before the first folder is added, so one bad path refuses the whole
      // request and leaves nothing half done.
      for (const backup_folder& f : request.folders) {
        const QString why = checkFolderPath(f.path);
        if (!why.isEmpty()) return refuse(c, type, why);
      }
      addBackupFolders(request.folders, [w](Error e) {
        w->write(message_type::add_backup_folders_response, add_backup_folders_response(e).toDATA());
      });
      return;
    }
    case message_type::setup_sync_request: {
      if (!active) return loginLog().trace(QStringLiteral("invalid message?"));
      if (!cfg->initialsetup) return refuse(c, type, notHere);
      if (!cfg->signedIn) return refuse(c, type, notSignedIn);
      const setup_sync_request request(o);
      const QString why = checkFolderPath(request.local);
      if (!why.isEmpty()) return refuse(c, type, why);
      setupSync(request.local, [w](Error e) {
        w->write(message_type::setup_sync_response, setup_sync_response(e).toDATA());
      });
      return;
    }
    case message_type::install_by_code_request:
      if (!active) return loginLog().trace(QStringLiteral("invalid message?"));
      // No sign-in is required here or for the confirmation that follows, since the looked-up code
      // brings its own one-time token.
      if (!cfg->initialsetup) return refuse(c, type, notHere);
      return lookupCode(c, install_by_code_request(o).code);
    case message_type::install_by_code_response_name_ok:
      if (!active) return loginLog().trace(QStringLiteral("invalid message?"));
      if (!cfg->initialsetup) return refuse(c, type, notHere);
      // Here the message type is the user's confirmation of the name shown for the code, and it
      // starts the actual installation.
      return installByCode(c);
    case message_type::setup_completed:
    case message_type::auto_setup_completed: {
      const bool byCode = type == message_type::auto_setup_completed;
      if (active) {
        // The assistant's word alone does not make a set-up: what it reports must have happened.
        const bool done = byCode ? cfg->codeSetupDone : cfg->signedIn && (!cfg->initialsetup || cfg->deviceCreated);
        if (!done) {
          loginLog().warn(QStringLiteral("Setup wizard reported the end of a set-up that did not succeed; not taken"));
          return;
        }
      }
      m_completed = true;
      if (byCode) m_autoSetupCompleted = true;
      loginLog().debug(QStringLiteral("setup completed received from setupwizard"));
      if (!active) return;
      std::shared_ptr<mauth::store> store = mauth::store::create();
      const QString name = MWSettings::instance()->devName();
      // The rename goes on by itself while the run ends below. The lambda holds the store for that
      // time, and the setting is written only if the service accepted the new name.
      store->rename_session(name, [store, name](Error e) {
        if (!loginOk(e)) return;
        MWSettings::instance()->setAuth(QStringLiteral("session_renamed"), QByteArrayLiteral("true"));
        loginLog().trace(QStringLiteral("Session renamed to %1").arg(name));
      });
      endRun(cfg, Error());
      return;
    }
    case message_type::quitplease:
      m_completed = true;
      loginLog().debug(QStringLiteral("Close received from setupwizard"));
      if (!active) return;
      closedByUser(cfg);  // kills the assistant
      return;
    case message_type::need_new_config:
      loginLog().warn(QStringLiteral("setupwizard requested new config"));
      // The configuration is sent once more as this connection received it at the start; it is not
      // loaded again.
      w->write(message_type::openid_config, c->config);
      return;
    default:
      loginLog().trace(QStringLiteral("invalid message?"));
      return;
  }
}

// ---- sign-in and account checks

void login::get(const QString& url, const QList<QPair<QByteArray, QByteArray>>& headers,
                std::function<void(QByteArray, Error)> done) {
  QNetworkRequest request{QUrl(url)};
  Molvo::Config::Get().setHeaders(&request);
  // The caller's headers come after the general ones, so a header of the same name replaces the
  // general value.
  for (const auto& h : headers) request.setRawHeader(h.first, h.second);
  request.setTransferTimeout(kRequestTimeoutMs);
  QNetworkReply* reply = m_network->get(request);
  // The lambda keeps the manager alive until the reply has finished.
  const std::shared_ptr<MNetworkAccessManager> keep = m_network;
  connect(reply, &QNetworkReply::finished, this, [reply, done, keep]() {
    const QByteArray body = reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError netError = reply->error();
    const QString why = reply->errorString();
    reply->deleteLater();
    // Success needs both a 2xx status and no network error, so a transfer that breaks off after a
    // good status line is not taken as complete. The body is passed on in the failure case too,
    // for the caller to log.
    if (status >= 200 && status < 300 && netError == QNetworkReply::NoError) return done(body, Error());
    done(body, Error(Error::UnkownError, status ? QStringLiteral("HTTP %1").arg(status) : why));
  });
}

void login::signIn(std::shared_ptr<SetupConfig> cfg, login_request request, LoginAnswer answer) {
  // The store is also kept in m_store, because the answer to login_request renames the session
  // through it later.
  m_store = mauth::store::create();
  const std::shared_ptr<mauth::store> store = m_store;
  // An unattended sign-in uses the user name and one-time token of an installation code. The other
  // branch redeems the code that the browser sign-in gave the assistant. Both put the new token
  // into the store, and the common path below reads it from there.
  if (request.unattended) {
    store->auto_setup_create_token(request.username, request.code, cfg->provider ? cfg->provider : request.cfg);
  } else {
    // The code is redeemed with the client's own provider configuration; the assistant's only
    // contributes what belongs to its browser sign-in: the PKCE values and its callback port.
    auto own = std::make_shared<mauth::openidcconfig>(cfg->provider ? *cfg->provider : mauth::openidcconfig());
    if (request.cfg) {
      own->code_verifier = request.cfg->code_verifier;
      own->code_challenge = request.cfg->code_challenge;
      own->code_challenge_method = request.cfg->code_challenge_method;
      own->port = request.cfg->port;
    }
    store->create_new_refresh_token(own, request.code);
  }
  loginLog().debug(QStringLiteral("creating login context"));
  QPointer<login> self(this);
  store->get([self, cfg, answer, store](std::shared_ptr<mauth::token> token, std::shared_ptr<mauth::error> err) {
    if (!self) return;
    // No reported error is not enough: the token must also exist and be valid before it is used as
    // a bearer token.
    if (!mauth::error::success(err) || !token || !token->isValid()) {
      const QString why = err ? err->message() : tr("No token was created");
      loginLog().warn(QStringLiteral("create initial token error: %1").arg(why));
      return answer(Error(Error::UnkownError, why), QString(), {});
    }
    loginLog().debug(QStringLiteral("getting user config"));
    const QByteArray bearer = "Bearer " + token->accesstoken().toLatin1();
    const Molvo::Config::Urls urls = Molvo::Config::LoadUrls();
    const QString mfs = loginHttpsBase(urls.mfsHost());
    // The customer record tells whose token this is. The user name comes from the service and not
    // from the assistant's message.
    self->get(loginHttpsBase(urls.apiHost()) + QStringLiteral("/session/v1/customer"),
              {{"APIKEY", ServiceKeys::value(QLatin1String(ServiceKeys::ServiceApiKey)).toLatin1()},
               {"Authorization", bearer}},
              [self, cfg, answer, bearer, mfs](QByteArray body, Error e) {
                if (!self) return;
                const QString invalid = tr("Could not get valid userdata from session token");
                if (!loginOk(e)) {
                  loginLog().warn(QStringLiteral("getting customer info error: %1").arg(e.errorString()));
                  loginLog().warn(QStringLiteral("data => %1").arg(mauth::mask::body(body)));
                  return answer(Error(Error::UnkownError, invalid), QString(), {});
                }
                const QJsonObject customer = login_rpc::parse(body);
                const QString username = customer.value(QLatin1String("username")).toString();
                if (username.isEmpty()) {
                  loginLog().warn(QStringLiteral("customer record without a user name"));
                  return answer(Error(Error::UnkownError, invalid), QString(), {});
                }
                loginLog().debug(QStringLiteral("got user config"));
                const std::shared_ptr<clientstate> state = clientstate::get();
                // The former name is read before it is overwritten. signedInAgain() compares it
                // with the new one and puts it back if the accounts differ.
                const QString previous = state->username();
                state->setUsername(username);
                state->setEmail(customer.value(QLatin1String("email")).toString());
                // Only a first set-up goes on to the account checks and answers the assistant. A
                // renewed sign-in is decided in signedInAgain(), which ends the run, so the answer
                // function is not called there.
                if (cfg->initialsetup) return self->checkAccount(cfg, username, bearer, mfs, answer);
                self->signedInAgain(cfg, previous, username);
              });
  });
}

void login::checkAccount(std::shared_ptr<SetupConfig> cfg, QString username, QByteArray bearer, QString mfs,
                         LoginAnswer answer) {
  Q_UNUSED(cfg)
  Q_UNUSED(bearer)
  Q_UNUSED(mfs)
  mauth::setUsername(username);
  QPointer<login> self(this);
  // Through the request client: the file service's own headers and the bearer token.
  m_client = Mftp::stub::create();
  const QString base = Mftp::base_urls().value(QStringLiteral("default")).value(QStringLiteral("default"));
  m_client->get_data(base + QStringLiteral("/mfs/") + Mftp::encodePathSegment(username),
      [self, answer](QByteArray body, Error e) {
        if (!self) return;
        if (!loginOk(e)) {
          loginLog().warn(QStringLiteral("Invalid token for user data %1").arg(e.errorString()));
          return answer(Error(Error::UnkownError, tr("Could not get valid userdata from invalid session token")),
                        QString(), {});
        }
        QXmlStreamReader xml(body);
        const Mftp::User user(xml);
        // A reply that holds no readable user record leaves the name empty, which is taken as a
        // failed sign-in.
        if (user.username.isEmpty()) {
          loginLog().warn(QStringLiteral("Could not get valid userdata from session token"));
          return answer(Error(Error::UnkownError, tr("Could not get valid userdata from session token")), QString(), {});
        }
        clientstate::get()->setUser(user);
        Molvo::AccountInfo info = Molvo::ApplicationState::accountInfo();
        info.update(user);
        info.setLoggedIn(true);
        Molvo::ApplicationState::setAccountInfo(info);
        // The links are fetched before the assistant is answered, because a locked account needs
        // its upgrade address in that same answer.
        Mftp::GetLinksByUsernameTask* task = Mftp::GetLinks(user.username, self->m_network.get());
        loginLog().trace(QStringLiteral("getting upgrade url after setup warning"));
        connect(task, &Mftp::NetworkRequest::finished, self, [self, task, info, user, answer](int) {
          loginLog().trace(QStringLiteral("got error upgrade url? %1").arg(task->error().errorString()));
          // If the links could not be loaded or hold no upgrade address, the brand's own address
          // takes its place.
          QString upgrade = loginOk(task->error()) ? task->links().Get(MolvoLinks::UpgradeLink) : QString();
          if (upgrade.isEmpty()) upgrade = WhiteLabel::Get()->upgradeUrl();
          task->deleteLater();
          Molvo::ApplicationState::setAccountInfo(info);
          const Error lock = info.lockError();
          // Only a read lock is reported as a failure. In the usual case the answer is success, an
          // empty address and the names of the devices the account already has.
          if (!lock.is_read_locked()) return answer(Error(), QString(), user.deviceNames());
          loginLog().warn(QStringLiteral("encountered critical error. account is readlocked"));
          TokenStore* tokens = TokenStore::Get();
          // Without a token store the address is still given, just without a web login.
          if (!tokens || !self) return answer(lock, upgrade, user.deviceNames());
          tokens->Get(self, [lock, upgrade, user, answer](MToken t, Error e) {
            loginLog().trace(QStringLiteral("got token for error upgrade url %1").arg(e.errorString()));
            // The service's web pages take their sign-in only as the "token" item of the page's
            // query (so do the account pages the tray opens); no form or header can carry it
            // there from a browser. It is a short-lived web login token, not one of the
            // account's own tokens, so it stays in the address: encoded, and after any query the
            // address has already.
            const QString token = QString::fromLatin1(QUrl::toPercentEncoding(t.toString()));
            const QString joined = upgrade + (upgrade.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?'));
            // "page" becomes "page?token=…" and "page?x=1" becomes "page?x=1&token=…". If no token
            // was issued, the plain address is sent.
            answer(lock, loginOk(e) ? joined + QStringLiteral("token=") + token : upgrade, user.deviceNames());
          });
        });
      });
}

void login::signedInAgain(std::shared_ptr<SetupConfig> cfg, QString previous, QString username) {
  // The same account signed in again, so the existing set-up stays valid. The session gets the
  // device name back, and the run ends without waiting for that.
  if (previous == username) {
    m_completed = true;
    std::shared_ptr<mauth::store> store = mauth::store::create();
    store->rename_session(MWSettings::instance()->devName(), [store](Error e) {
      if (!loginOk(e)) {
        // After a failed rename the mark is cleared, so the settings do not claim a name that the
        // session lacks.
        MWSettings::instance()->setAuth(QStringLiteral("session_renamed"), QByteArray());
        loginLog().trace(QStringLiteral("could not reset session after reauth: %1").arg(e.errorString()));
      } else {
        loginLog().trace(QStringLiteral("reset session name after reauth"));
      }
    });
    if (current(cfg)) endRun(cfg, Error());
    return;
  }
  loginLog().warn(QStringLiteral("Error resetting internal state. Full reset needed"));
  // Until the reset, this client is still the previous account's: nothing of it is switched.
  clientstate::get()->setUsername(previous);
  Box box;
  box.name = QStringLiteral("setup-other-account");
  box.warning = true;
  box.text = tr("Error during authorization");
  box.informativeText = tr("You have logged into a different account and %1 was unable to reconfigure client. "
                           "Setup will now restart")
                            .arg(WhiteLabel::Get()->productDisplayName());
  ask(box);
  // The box ran a nested event loop, so the run is checked again. ResetTriggered tells the
  // completion that the sign-in worked but belongs to another account.
  if (current(cfg)) endRun(cfg, Error(Error::ResetTriggered, QString()));
}

// ---- device, backup folders, sync folder

void login::createDevice(QString devicename, QString displayname, std::function<void(Error)> done) {
  Mftp::ServerPath record(devicename);
  record.display_name = displayname;
  record.type = QStringLiteral("LAPTOP");
  // The record carries this client's own identifier from the settings, beside the chosen names.
  record.cid = MWSettings::instance()->cid();
  loginLog().debug(QStringLiteral("connecting device"));
  Mftp::CreateDeviceTask* task = Mftp::CreateDevice(record, m_network.get());
  connect(task, &Mftp::NetworkRequest::finished, this, [task, devicename, done](int) {
    const Error e = task->error();
    task->deleteLater();
    if (!loginOk(e)) {
      loginLog().warn(QStringLiteral("device connect error: %1").arg(e.errorString()));
      return done(e);
    }
    loginLog().debug(QStringLiteral("device connected: %1").arg(devicename));
    const std::shared_ptr<clientstate> state = clientstate::get();
    // The name is stored only after the service has accepted the device. addBackupFolders() reads
    // it from the client state, so it has to come after this step.
    state->setDevicename(devicename);
    Mftp::set_default_device(state->devicename().toUtf8());
    done(Error());
  });
}

void login::addBackupFolders(QList<backup_folder> folders, std::function<void(Error)> done) {
  const std::shared_ptr<clientstate> state = clientstate::get();
  auto* setup = new BackupSetup(state->devicename(), state->databaselocation());
  QList<DefaultFolder> list;
  // The third value is the position in the list: the size is read before the element is added, so
  // the folders get 0, 1, 2 and so on.
  for (const backup_folder& f : folders) list << DefaultFolder(f.name, f.path, list.size());
  const int count = list.size();
  loginLog().debug(QStringLiteral("adding %1 backup folders").arg(count));
  // Connected before start(), so that a completion emitted during the call is not missed. The
  // setup object deletes itself through this handler.
  connect(setup, &BackupSetup::completed, this, [setup, count, done](Error e) {
    if (!loginOk(e))
      loginLog().warn(QStringLiteral("error adding backup folders: %1").arg(e.errorString()));
    else
      loginLog().debug(QStringLiteral("added %1 backup folders").arg(count));
    setup->deleteLater();
    done(e);
  });
  setup->start(list, MAutoSetup::GetExcludes());
}

void login::setupSync(QString local, std::function<void(Error)> done) {
  const QString username = clientstate::get()->username();
  loginLog().debug(QStringLiteral("setting up sync in %1").arg(local));
  QPointer<login> self(this);
  // The account's side first: sync set up against a folder the account does not have would
  // find nothing to list, for ever.
  remotesyncfolder::ensure(username, m_network.get(), this, [self, local, done](Error e) {
    if (!self) return;
    if (!loginOk(e)) {
      loginLog().warn(QStringLiteral("sync setup error: %1").arg(e.errorString()));
      // The error type is kept for the caller, while the text is replaced by one that names the
      // step.
      return done(Error(e.type(), tr("The sync folder could not be made on your account: %1").arg(e.errorString())));
    }
    self->setupLocalSync(local, done);
  });
}

void login::setupLocalSync(QString local, std::function<void(Error)> done) {
  const std::shared_ptr<clientstate> state = clientstate::get();
  MWSettings* settings = MWSettings::instance();
  const QString remote = remotesyncfolder::remotePath(state->username());
  auto data = std::make_shared<MSync::syncdata>(remote, local, state->username(), state->databaselocation(),
                                                settings->sync_database_path());
  MSync::SyncSetup setup;
  // The order matters: the sync is set up, then its state file is saved in the folder, and only
  // then do the settings say that sync exists. A failure in the first two steps leaves those
  // settings as they were.
  const Error e = setup.start(data);
  if (!loginOk(e)) {
    loginLog().warn(QStringLiteral("sync setup error: %1").arg(e.errorString()));
    return done(e);
  }
  const QString stateFile = local + QStringLiteral("/.molvocloudsyncstate");
  if (!data->save(stateFile)) {
    loginLog().warn(QStringLiteral("sync setup save error %1").arg(stateFile));
    return done(Error(Error::UnkownError, tr("Unable to persist syncdata.")));
  }
  settings->set_sync_is_setup(true);
  settings->set_sync_is_started(true);
  // The folder is remembered as well; trusted() gives this location to an assistant started later.
  settings->setSyncFolderLocation(local);
  loginLog().trace(QStringLiteral("sync setup completed! %1").arg(QString::fromUtf8(data->toDATA())));
  loginLog().debug(QStringLiteral("sync setup in %1").arg(local));
  done(Error());
}

// ---- installation by code

void login::lookupCode(std::shared_ptr<Connection> c, QString code) {
  loginLog().trace(QStringLiteral("STARTING AUTO INSTALL WITH CODE: %1").arg(QString(code.size(), QLatin1Char('*'))));
  const std::shared_ptr<login_ipc::writer> w = c->writer;
  // Both outcomes go out through this function. The assistant receives only the email and name to
  // show; the one-time token stays in this process.
  auto send = [w](QString email, QString name, Error e) {
    if (loginOk(e)) loginLog().info(QStringLiteral("AUTOSETUP OK"));
    w->write(message_type::install_by_code_request_name_ok, install_by_code_request_name_ok(email, name, e).toDATA());
  };
  QPointer<login> self(this);
  configlookup::lookup(m_network, code, [self, code, send](QByteArray body, Error e) {
    if (!self) return;
    if (!loginOk(e)) {
      loginLog().warn(QStringLiteral("unable to lookup config during autosetup: %1").arg(e.errorString()));
      return send(QString(), QString(), e);
    }
    auto config = std::make_shared<autosetupconfig>(login_rpc::parse(body));
    const QString group = WhiteLabel::Get()->customerGroup();
    // A code is good only for the brand it was made for. A match keeps the configuration for
    // installByCode(), while a mismatch clears it, so that a confirmation sent afterwards cannot
    // install what an earlier code had brought.
    if (config->brandname == group) {
      self->m_installConfig = config;
      self->m_installCode = code;
      loginLog().trace(QStringLiteral("LOOKUP OK => %1 & %2").arg(config->username, config->email));
      return send(config->email, config->name, Error());
    }
    self->m_installConfig.reset();
    loginLog().warn(QStringLiteral("invalid code for brand. code belongs to: %1 while client is configured for: %2")
                   .arg(config->brandname, group));
    send(QString(), QString(), Error(Error::UnkownError, QStringLiteral("Invalid brand for code")));
  });
}

void login::installByCode(std::shared_ptr<Connection> c) {
  const std::shared_ptr<SetupConfig> cfg = c->run.lock();
  // A share of its own, because a new lookup can replace m_installConfig while the steps below are
  // still under way.
  const std::shared_ptr<autosetupconfig> config = m_installConfig;
  if (!config || !cfg) return loginLog().trace(QStringLiteral("confirmation without a looked-up code; ignored"));
  const std::shared_ptr<login_ipc::writer> w = c->writer;
  // Every step below ends here, on the first error or after the last success. Only the full chain
  // sets codeSetupDone, which handle() demands before it accepts auto_setup_completed.
  auto finish = [w, cfg](Error e) {
    if (loginOk(e)) {
      cfg->codeSetupDone = true;
      loginLog().info(QStringLiteral("AUTOSETUP OK"));
    }
    w->write(message_type::install_by_code_response, install_by_code_response(e).toDATA());
  };
  login_request request;
  request.cfg = cfg->provider;
  request.code = config->onetimetoken;
  request.username = config->username;
  request.unattended = true;
  QPointer<login> self(this);
  // The steps are nested because each needs the one before: the device needs the sign-in, the
  // backup folders need the device name, and the sync folder comes last. An error stops the chain,
  // and what was done before it is not undone.
  signIn(cfg, request, [self, cfg, config, finish](Error e, QString, QStringList) {
    if (!self) return;
    if (!loginOk(e)) {
      loginLog().warn(QStringLiteral("unable to login during autosetup: %1").arg(e.errorString()));
      return finish(e);
    }
    cfg->signedIn = true;
    const QString computer = devicename::proposed(Molvo::getComputerName());
    // Nobody is asked for a name here, so the proposed computer name serves as both device name
    // and display name.
    self->createDevice(computer, computer, [self, cfg, config, finish](Error e) {
      if (!self) return;
      if (!loginOk(e)) {
        loginLog().warn(QStringLiteral("unable to create device during autosetup: %1").arg(e.errorString()));
        return finish(e);
      }
      cfg->deviceCreated = true;
      QList<backup_folder> folders;
      // The code's folders are the administrator's choice for any computer: those this one
      // does not have are left out, and said so.
      const QStringList missing = config->missingFolders();
      for (const QString& path : missing)
        loginLog().warn(QStringLiteral("backup folder of the installation code not on this computer: %1").arg(path));
      for (const QString& path : config->backupfolders())
        if (!missing.contains(path)) folders << backup_folder(path.split(QLatin1Char('/')).last(), path);
      self->addBackupFolders(folders, [self, finish](Error e) {
        if (!self) return;
        if (!loginOk(e)) {
          loginLog().warn(QStringLiteral("unable to add backupfolders during autosetup: %1").arg(e.errorString()));
          return finish(e);
        }
        // The sync folder goes to the default location from the settings. Its result, good or bad,
        // is the final answer of the installation.
        self->setupSync(MWSettings::instance()->defaultSyncFolderLocation(), [finish](Error e) {
          if (!loginOk(e)) loginLog().warn(QStringLiteral("unable to setup sync during autosetup: %1").arg(e.errorString()));
          finish(e);
        });
      });
    });
  });
}
