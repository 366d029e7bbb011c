/*
 * Runs the set-up wizard in a process of its own that talks to its client over an rpc channel.
 * main takes the port from the arguments and the secret from standard input, connects, and passes
 * incoming messages to handle. An app_config message has to come first, since it makes the wizard
 * the other messages act on; a later one replaces that wizard. Requests travel from the wizard's
 * signals through wire to the channel, replies come back through handle into the wizard's methods,
 * and finished sends the closing message.
 */
#include "onboarder/assistant.h"

#include <QApplication>
#include <QFile>
#include <QTranslator>
#include <cstdio>

#include "auth/openidcconfig.h"
#include "common/mlogger.h"
#include "onboarder/browserutil.h"
#include "onboarder/rpc.h"
#include "onboarder/setupdialog.h"

namespace {

// Replies that only mean something while the wizard waits for them.
bool isAnswer(message_type type) {
  // The types left to the default, such as openid_config and show_window, are taken on whatever
  // page the wizard shows.
  switch (type) {
    case message_type::login_response:
    case message_type::create_device_response:
    case message_type::add_backup_folders_response:
    case message_type::setup_sync_response:
    case message_type::install_by_code_response:
    case message_type::install_by_code_request_name_ok:
      return true;
    default:
      return false;
  }
}

}  // namespace

Assistant::Assistant(std::shared_ptr<rpc> channel) : m_rpc(std::move(channel)) {}

Assistant::~Assistant() {
  // The application refers to an installed translator by plain pointer, so it is taken out before
  // the shared pointer lets go of it. In main the application object is declared before the
  // assistant and therefore still exists here.
  if (m_translator) QCoreApplication::removeTranslator(m_translator.get());
}

QByteArray Assistant::readSecret(QIODevice& in) {
  QByteArray line;
  // The bound lets one byte more than the limit in, which is how a line that is too long is told
  // from one that just fits. With 256 bytes and a newline the loop runs once more, finds the
  // newline and returns the line; a 257th byte ends the loop and the result is empty.
  while (line.size() <= MaxSecretBytes) {
    char c = 0;
    if (!in.getChar(&c)) {
      // Having no byte yet is not the end: the device gets up to two seconds to deliver more. If
      // nothing comes, what was read so far is taken as the line.
      if (in.waitForReadyRead(2000)) continue;
      break;
    }
    // Trimming also drops the carriage return of a line that ends in CR LF.
    if (c == '\n') return line.trimmed();
    line.append(c);
  }
  return line.size() <= MaxSecretBytes ? line.trimmed() : QByteArray();
}

void Assistant::handle(message_type type, const QByteArray& payload) {
  const QJsonObject o = login_rpc::parse(payload);
  qDebug("got message:%s data:%d bytes of data", qPrintable(toString(type)), int(payload.size()));
  // Every branch below except app_config uses m_wizard, which is null until createWizard has run.
  if (!m_wizard && type != message_type::app_config) {
    qWarning("message %s before the settings: dropped", qPrintable(toString(type)));
    return;
  }
  // A reply that comes when the wizard waits for none (twice, or out of order) changes nothing.
  if (isAnswer(type) && m_wizard->currentPage() != SetupDialog::LoadingPage) {
    qWarning("unexpected %s: dropped", qPrintable(toString(type)));
    return;
  }
  switch (type) {
    case message_type::app_config:
      // The raw payload is passed on, because createWizard builds the settings from it itself.
      return createWizard(payload);
    case message_type::openid_config:
      return m_wizard->setConfig(std::make_shared<mauth::openidcconfig>(o), true);
    case message_type::login_response: {
      const login_response r(o);
      return m_wizard->login_response(r.error, r.url, r.devices);
    }
    case message_type::create_device_response:
      return m_wizard->device_created(create_device_response(o).toError());
    case message_type::add_backup_folders_response:
      return m_wizard->added_backup_folders(add_backup_folders_response(o).toError());
    case message_type::setup_sync_response:
      return m_wizard->setup_sync(setup_sync_response(o).toError());
    case message_type::install_by_code_response:
      return m_wizard->processInstallResponse(install_by_code_response(o).toError());
    case message_type::install_by_code_request_name_ok: {
      const install_by_code_request_name_ok r(o);
      return m_wizard->processInstallResponseNameOK(r.name, r.email, r.error);
    }
    case message_type::show_window:
      qDebug("ping pong");
      m_wizard->raiseWindow();  // minimised or not
      return;
    default:
      qWarning("invalid message received");
      return;
  }
}

void Assistant::createWizard(const QByteArray& payload) {
  auto settings = std::make_shared<app_settings>(login_rpc::parse(payload));
  // With a second app_config the earlier translator is still installed; it has to leave the
  // application before the assignment below frees it.
  if (m_translator) QCoreApplication::removeTranslator(m_translator.get());
  m_translator = std::make_shared<QTranslator>();
  QCoreApplication::installTranslator(m_translator.get());
  const QString language = settings->settings_language;
  // This comes before the dialog is constructed, so that texts translated during its construction
  // already find the language. A language without a file is only logged: the empty translator
  // stays installed and the source texts are shown.
  if (!m_translator->load(QStringLiteral(":/res/lang/onboarder_%1.qm").arg(language)))
    qWarning("Unable to load translator for [%s]", qPrintable(language));
  else
    qDebug("loaded translation [%s]", qPrintable(language));
  if (m_wizard) {
    // The old window may be inside a modal box of its own: it goes when control returns to
    // the event loop, and says nothing more.
    m_wizard->disconnect();
    // The finish callback is a plain function, not a signal connection, so disconnect does not
    // reach it. Left in place, the old window could still send a closing message for a set-up that
    // has been started over.
    m_wizard->setFinishedFunc(nullptr);
    m_wizard->hide();
  }
  // The deleter only posts the deletion, so replacing the wizard here does not destroy a dialog
  // whose own code may still be on the call stack. Holders of a pointer from wizard() delay it
  // further, until the last of them lets go.
  m_wizard = std::shared_ptr<SetupDialog>(new SetupDialog(settings, nullptr), [](SetupDialog* d) { d->deleteLater(); });
  // Modality is set before show because Qt ignores a change of it on a visible window.
  if (!settings->settings_initialsetup) m_wizard->setWindowModality(Qt::ApplicationModal);
  m_wizard->show();
  m_wizard->raise();
  m_wizard->setFinishedFunc([this](Error e) { finished(e); });
  wire();
}

void Assistant::wire() {
  // The dialog is both sender and context of the connections, so they end with it. The lambdas
  // hold their own share of the channel and do not use this assistant. Being direct, they write
  // the message before the emit returns.
  SetupDialog* w = m_wizard.get();
  std::shared_ptr<rpc> channel = m_rpc;
  QObject::connect(w, &SetupDialog::install_by_code_please, w, [channel](QString code) {
    channel->write(message_type::install_by_code_request, install_by_code_request(code).toDATA());
  }, Qt::DirectConnection);
  QObject::connect(w, &SetupDialog::login_request, w, [channel](std::shared_ptr<mauth::openidcconfig> cfg, QString code) {
    login_request r;
    r.cfg = cfg;
    r.code = code;
    channel->write(message_type::login_request, r.toDATA());
  }, Qt::DirectConnection);
  QObject::connect(w, &SetupDialog::device_create_request, w, [channel](QString device, QString display) {
    channel->write(message_type::create_device_request, create_device_request(device, display).toDATA());
  }, Qt::DirectConnection);
  QObject::connect(w, &SetupDialog::add_backup_folders_request, w, [channel](QList<backup_folder> folders) {
    channel->write(message_type::add_backup_folders_request, add_backup_folders_request(folders).toDATA());
  }, Qt::DirectConnection);
  QObject::connect(w, &SetupDialog::setup_sync_request_please, w, [channel](setup_sync_request r) {
    channel->write(message_type::setup_sync_request, r.toDATA());
  }, Qt::DirectConnection);
  QObject::connect(w, &SetupDialog::quit, w, [channel]() { channel->write(message_type::quitplease); },
                   Qt::DirectConnection);
  QObject::connect(w, &SetupDialog::need_new_config, w, [channel]() { channel->write(message_type::need_new_config); },
                   Qt::DirectConnection);
  // A refused name ends the whole set-up: the client gets the same quitplease as after a cancelled
  // wizard.
  QObject::connect(w, &SetupDialog::processInstallResponseNameOKResponse, w, [channel](bool ok) {
    if (ok)
      channel->write(message_type::install_by_code_response_name_ok, install_by_code_response_name_ok().toDATA());
    else
      channel->write(message_type::quitplease);
  }, Qt::DirectConnection);
}

void Assistant::finished(const Error& outcome) {
  // The client ends this program as soon as it has the last word, too soon for the removal
  // at exit: no redirect file (an account link may carry a one-time token) is left behind.
  browserutil::removeRedirectFiles();
  // The outcome decides which single closing message the client gets. An error type not listed is
  // only logged, and nothing is sent.
  switch (outcome.type()) {
    case Error::Cancelled:
      qWarning("setup wizard was cancelled");
      m_rpc->write(message_type::quitplease);
      return;
    case Error::ExitPlease:
      qWarning("setup wizard auto setup completed. please exit");
      m_rpc->write(message_type::auto_setup_completed);
      return;
    case Error::NoError:
      qDebug("setup wizard completed succesfully");
      m_rpc->write(message_type::setup_completed);
      return;
    default:
      qDebug("WAT IS THIS ? %s", qPrintable(outcome.errorString()));
      return;
  }
}

int Assistant::main(int argc, char** argv) {
  // Qt reads both scaling attributes while the application object is constructed, so they must be
  // set before it.
  QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
  QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  // The first entry is the program's own path, so a port argument makes at least two. A missing
  // port exits with 1, one that is not a decimal number, such as 12x, with 2.
  if (args.size() < 2) {
    qWarning("Invalid arguments: [%s]", qPrintable(args.join(QLatin1Char(','))));
    return 1;
  }
  bool ok = false;
  const int port = args.at(1).toInt(&ok, 10);
  if (!ok) {
    qWarning("Invalid argument: [%s]", qPrintable(args.join(QLatin1Char(','))));
    return 2;
  }
  qDebug("%s", qPrintable(args.join(QLatin1Char(' '))));
  // Every diagnostic line goes to standard error, which the client reads; the wizard adds its
  // log file once it knows the client's data folder.
  MLogger::InitLogging(1, 0xa00000, QString(), MLogger::TRACE_INT, MLogger::Console);
  QFile in;
  if (!in.open(stdin, QIODevice::ReadOnly)) return 1;
  // This blocks before the event loop runs, which is fine as there is no window yet. An empty
  // result covers a missing line as well as one that is too long, and both end the program.
  const QByteArray secret = readSecret(in);
  in.close();
  if (secret.isEmpty()) {
    qWarning("no session secret on standard input");
    return 1;
  }
  onboarderResources();
  browserutil::removeStaleRedirectFiles();
  std::shared_ptr<rpc> channel = rpc::create(port);
  Assistant assistant(channel);
  // The handler refers to the local assistant, which is declared before this call and lives until
  // main returns, so it is there for as long as the event loop delivers messages.
  if (!channel->connect([&assistant](message_type t, QByteArray p) { assistant.handle(t, p); }, secret)) {
    qWarning("unable to connect to rpc server");
    return 1;
  }
  QObject::connect(&app, &QCoreApplication::aboutToQuit, []() { browserutil::removeRedirectFiles(); });
  const int result = app.exec();
  // Catches files written after aboutToQuit was handled; when there are none the list is empty and
  // the call does nothing.
  browserutil::removeRedirectFiles();
  return result;
}
