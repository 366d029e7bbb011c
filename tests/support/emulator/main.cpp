// molvo-devservice: the local service emulator as a program, for running the client against it.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTextStream>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "emulator/account.h"
#include "emulator/accountstate.h"
#include "emulator/autoinstall.h"
#include "emulator/emulator.h"
#include "emulator/push.h"
#include "emulator/servicelinks.h"
#include "emulator/storedcontent.h"
#include "platform/quitsignals.h"
#include "settings/servicehosts.h"
#include "settings/whitelabel.h"

namespace {

// Where the development brand looks for each service (its default service hosts), and which
// role answers there. A few hosts of the brand are the same service under a second name.
struct BrandHost {
  // Either a key for ServiceHosts::defaultHost() or the literal "brandweb", which brandPort()
  // looks up elsewhere.
  const char* host;
  emu::Role role;
  // Entries marked true stay out of Options::tlsPorts and get a listener of their own after
  // start().
  bool secondName = false;
};
// Each role has exactly one entry without the second-name mark. The port map holds one port per
// role, so a second unmarked entry would replace the first one's port.
const BrandHost kBrandHosts[] = {
    {ServiceHosts::FileSystem, emu::Role::FileSystem},
    {ServiceHosts::Upload, emu::Role::Upload},
    {ServiceHosts::Download, emu::Role::Download},
    {ServiceHosts::Tasks, emu::Role::Tasks},
    {ServiceHosts::Api, emu::Role::Api},
    {ServiceHosts::Identity, emu::Role::SignIn},
    {ServiceHosts::Push, emu::Role::Push},
    {ServiceHosts::Listing, emu::Role::FileSystem, true},
    {ServiceHosts::IdentityDev, emu::Role::SignIn, true},
    {ServiceHosts::CrashReport, emu::Role::Api, true},  // the public web host: the online check's page
    {ServiceHosts::NewClient, emu::Role::Api, true},    // the new desktop application's software host
    {ServiceHosts::Statistics, emu::Role::Api, true},   // upload statistics
    {"brandweb", emu::Role::Api, true},                 // the brand's web pages (links, shares)
};

// The host text carries its port, and a scheme is put in front only so that QUrl can parse it:
// "localhost:18443" gives 18443. QUrl reports -1 when no port is written, which becomes 0 here.
quint16 brandPort(const char* host) {
  const QString where = qstrcmp(host, "brandweb") == 0 ? WhiteLabel::Get()->brandWebHost()
                                                        : ServiceHosts::defaultHost(QLatin1String(host));
  const int port = QUrl(QStringLiteral("https://") + where).port();
  return port > 0 ? quint16(port) : 0;
}

// One line for a port that cannot be opened: which, and how to choose others.
QString listenTrouble(const emu::Emulator& e) {
  const emu::Emulator::ListenFailure f = e.listenFailure();
  // Only a taken port is cured by choosing other ports; any other failure keeps the emulator's own
  // text.
  if (!f.taken) return e.errorString();
  return QStringLiteral("port %1 (%2) is taken by another program; choose other ports with --base-port N "
                        "(ports N to N+13)")
      .arg(f.port)
      .arg(emu::roleName(f.role));
}

// Splits at the first "=": "api=8080" has it at index 3, which leaves "api" for the role and 8080
// for the port. The role and port are written only on success and the error only on failure, so a
// caller must not read them after false.
bool parseRolePort(const QString& text, emu::Role* role, quint16* port, QString* error) {
  const int eq = text.indexOf(QLatin1Char('='));
  const auto r = emu::roleFromName(text.left(eq));
  bool ok = false;
  // Without a "=" the index is -1, and both halves are the whole text; the eq <= 0 test refuses
  // that as well as an empty role. A number such as 70000 parses as an unsigned integer, so the
  // upper bound has to be tested before the cast to 16 bits.
  const uint p = text.mid(eq + 1).toUInt(&ok);
  if (eq <= 0 || !r || !ok || p == 0 || p > 65535) {
    *error = QStringLiteral(
                 "expected ROLE=PORT with ROLE one of filesystem, upload, download, tasks, api, "
                 "signin, push: %1")
                 .arg(text);
    return false;
  }
  *role = *r;
  *port = quint16(p);
  return true;
}

}  // namespace

// Runs in a fixed order: options, ports, account, listeners, output files, timers, event loop. The
// account is complete before the first listener opens, so no request can meet a half-loaded one.
// Returns 2 for option values or account data it refuses, and 1 when a port cannot be opened or an
// output file cannot be written.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("molvo-devservice"));

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Plays the storage service and its sign-in provider on the loopback address."));
  parser.addHelpOption();
  QCommandLineOption address(QStringLiteral("address"), QStringLiteral("Address to listen on (127.0.0.1)."),
                             QStringLiteral("address"), QStringLiteral("127.0.0.1"));
  QCommandLineOption basePort(
      QStringLiteral("base-port"),
      QStringLiteral("Number the ports from here instead: role i gets N+2i (TLS) and N+2i+1 "
                     "(plain), roles in the order filesystem, upload, download, tasks, api, "
                     "signin, push. 0: free ports. Without it the TLS ports are the "
                     "development brand's service hosts (filesystem 18443, upload 18444, "
                     "download 18445, tasks 18446, api 18447, listing 18448, signin 18449, "
                     "dev sign-in 18450, push 18451, public web 18453, new client 18455) and the plain "
                     "ones free."),
      QStringLiteral("N"));
  QCommandLineOption tlsPort(QStringLiteral("tls-port"), QStringLiteral("TLS port of one role (repeatable)."),
                             QStringLiteral("ROLE=PORT"));
  QCommandLineOption plainPort(QStringLiteral("plain-port"),
                               QStringLiteral("Plain HTTP port of one role (repeatable)."),
                               QStringLiteral("ROLE=PORT"));
  QCommandLineOption noPlain(QStringLiteral("no-plain"), QStringLiteral("Open no plain HTTP ports."));
  QCommandLineOption noTls(QStringLiteral("no-tls"), QStringLiteral("Open no TLS ports."));
  QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("JSON file that seeds the account."),
                          QStringLiteral("file"));
  QCommandLineOption portsFile(
      QStringLiteral("ports-file"),
      QStringLiteral("Write the URLs of every role as JSON to this file once listening."),
      QStringLiteral("file"));
  QCommandLineOption caOut(QStringLiteral("write-ca"),
                           QStringLiteral("Write the test CA certificate (PEM) here."),
                           QStringLiteral("file"));
  QCommandLineOption remoteEdit(
      QStringLiteral("remote-edit-after"),
      QStringLiteral("Give the account a sync folder (device \"Molvo\", folder \"Sync\") and, this many "
                     "seconds after the start, write \"Edited on the web.txt\" into it as another "
                     "client would, announcing it on the push channel; again every further N seconds."),
      QStringLiteral("seconds"));
  QCommandLineOption state(
      QStringLiteral("state"),
      QStringLiteral("Keep the account in this folder between runs: loaded at start in place of the seed once "
                     "it holds one, saved as it changes and at the end."),
      QStringLiteral("folder"));
  QCommandLineOption installationCode(
      QStringLiteral("installation-code"),
      QStringLiteral("Hold a prepared set-up of the account's user under this installation code, with the "
                     "Documents folder to back up (repeatable). Its lookup hands out a fresh one-time token."),
      QStringLiteral("code"));
  parser.addOptions({address, basePort, tlsPort, plainPort, noPlain, noTls, seed, portsFile, caOut, remoteEdit, state,
                     installationCode});
  // Ends the program itself for --help and for unknown options, so nothing below has been touched
  // in those cases.
  parser.process(app);

  QTextStream err(stderr);
  emu::Emulator emulator;
  emu::Emulator::Options options;
  options.address = QHostAddress(parser.value(address));
  // QHostAddress only parses numeric addresses and resolves no names, so "localhost" is refused
  // here too.
  if (options.address.isNull()) {
    err << "invalid address: " << parser.value(address) << "\n";
    return 2;
  }
  options.tls = !parser.isSet(noTls);
  options.plain = !parser.isSet(noPlain);
  // The layout first; ports fixed one by one then take the place of its ports.
  const bool brandLayout = !parser.isSet(basePort);
  if (brandLayout) {
    // Only the first names go into the map; the second names share a role with one of these and
    // are opened after start().
    for (const BrandHost& h : kBrandHosts) {
      if (!h.secondName) options.tlsPorts.insert(h.role, brandPort(h.host));
    }
  } else {
    bool ok = false;
    const uint n = parser.value(basePort).toUInt(&ok);
    const QList<emu::Role> roles = emu::allRoles();
    if (!ok || n + 2 * roles.size() > 65535) {
      err << "invalid base port: " << parser.value(basePort) << "\n";
      return 2;
    }
    // With N = 18000 the role at index 4 gets 18008 for TLS and 18009 for plain. N = 0 skips the
    // loop and leaves both maps empty, which is how free ports are asked for.
    for (int i = 0; n > 0 && i < roles.size(); ++i) {
      options.tlsPorts.insert(roles.at(i), quint16(n + 2 * i));
      options.plainPorts.insert(roles.at(i), quint16(n + 2 * i + 1));
    }
  }
  // The same loop serves both options, each paired with the map it fills. Inserting replaces the
  // port the layout chose for that role, and when a role is given twice the last value wins.
  for (const auto& [option, map] :
       {std::make_pair(&tlsPort, &options.tlsPorts), std::make_pair(&plainPort, &options.plainPorts)}) {
    for (const QString& v : parser.values(*option)) {
      emu::Role role;
      quint16 port = 0;
      QString why;
      if (!parseRolePort(v, &role, &port, &why)) {
        err << why << "\n";
        return 2;
      }
      map->insert(role, port);
    }
  }
  // Stays null without --state, and the later steps test it for that. It is declared at the level
  // of main() because the save function below refers to it for as long as the event loop runs.
  std::unique_ptr<emu::AccountState> saved;
  if (parser.isSet(state)) {
    saved = std::make_unique<emu::AccountState>(QDir(parser.value(state)).absolutePath());
    // Large uploads are made beside the saved account, so that saving them is a link.
    QDir(saved->storeFolder()).removeRecursively();
    // The setting is static, not part of one emulator, and is made before the account is loaded or
    // seeded.
    emu::StoredContent::setStoreFolder(saved->storeFolder());
  }
  // A saved account wins over --seed: the seed file is not even opened then. It serves for the
  // first run with an empty state folder, and for runs without --state.
  if (saved && saved->exists()) {
    QString why;
    if (!saved->load(emulator, &why)) {
      err << "saved account rejected: " << why << "\n";
      return 2;
    }
  } else if (parser.isSet(seed)) {
    QFile f(parser.value(seed));
    if (!f.open(QIODevice::ReadOnly)) {
      err << "cannot read " << f.fileName() << ": " << f.errorString() << "\n";
      return 2;
    }
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    QString why;
    // A failed parse gives a null document, so this one test refuses broken JSON as well as valid
    // JSON with another top level, such as an array.
    if (!doc.isObject()) {
      err << "seed file is not a JSON object: " << pe.errorString() << "\n";
      return 2;
    }
    if (!emulator.account().load(doc.object(), &why)) {
      err << "seed file rejected: " << why << "\n";
      return 2;
    }
  }
  // Done after the account is loaded, because the user's name, email and customer group are copied
  // from it, and before start(), so that the first request already finds the codes.
  for (const QString& code : parser.values(installationCode)) {
    const emu::User& user = emulator.account().user;
    emu::AutoInstall::Code prepared;
    prepared.username = user.username;
    prepared.email = user.email;
    prepared.name = user.username;
    prepared.brand = user.customerGroup;
    prepared.folders = QStringList{QStringLiteral("documents")};
    emu::AutoInstall::of(emulator).codes.insert(code, prepared);
  }
  // The push channel's frames name the account's user.
  emu::Push::of(emulator).username = emulator.account().user.username;
  // From here on the ports are open. State that requests depend on belongs above this line, except
  // what needs the emulator's URLs.
  if (!emulator.start(options)) {
    err << listenTrouble(emulator) << "\n";
    return 1;
  }
  // The brand's second names of a service: more listeners of the role that plays it.
  QStringList aliases;
  for (const BrandHost& h : kBrandHosts) {
    // With --base-port or --no-tls there are no second names at all: the first leaves the brand's
    // layout, the second forbids TLS listeners.
    if (!brandLayout || !options.tls || !h.secondName) continue;
    const quint16 port = brandPort(h.host);
    if (!emulator.listen(h.role, emu::Security::Tls, port)) {
      err << listenTrouble(emulator) << "\n";
      return 1;
    }
    aliases << QStringLiteral("%1 https://%2:%3/ (%4)")
                   .arg(QString::fromLatin1(h.host).leftJustified(11), options.address.toString())
                   .arg(port)
                   .arg(emu::roleName(h.role));
  }
  // The account's web links: a shared file's public link lies on the public web pages.
  emu::ServiceLinks::of(emulator).byUser[emulator.account().user.username].insert(
      QStringLiteral("host"), emulator.url(emu::Role::Api).toString(QUrl::StripTrailingSlash));
  // Gathers the same URLs that are printed below, keyed by role name, for the ports file at the
  // end.
  QJsonObject ports;
  QTextStream out(stdout);
  for (emu::Role role : emu::allRoles()) {
    QJsonObject entry;
    // The URL is asked of the emulator after start() and not built from the options, which have no
    // entry for a port left free. A kind that is switched off gets no key, and its column is
    // printed empty.
    if (options.tls) entry[QStringLiteral("tls")] = emulator.url(role, emu::Security::Tls).toString();
    if (options.plain) entry[QStringLiteral("plain")] = emulator.url(role, emu::Security::Plain).toString();
    ports[emu::roleName(role)] = entry;
    out << emu::roleName(role).leftJustified(11) << entry.value(QStringLiteral("tls")).toString() << "  "
        << entry.value(QStringLiteral("plain")).toString() << "\n";
  }
  for (const QString& line : aliases) out << line << "\n";
  // Standard output is buffered when it goes to a pipe or file; without the flush a program
  // waiting for these lines could wait until the end.
  out.flush();
  if (parser.isSet(caOut)) {
    QSaveFile f(parser.value(caOut));
    // QSaveFile writes to a temporary file and puts it in place in commit(), so a failed write
    // leaves an older certificate file as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(emu::Emulator::caCertificate().toPem()) < 0 || !f.commit()) {
      err << "cannot write " << parser.value(caOut) << "\n";
      return 1;
    }
  }
  if (parser.isSet(remoteEdit)) {
    const int every = parser.value(remoteEdit).toInt();
    emu::Account& account = emulator.account();
    // A seeded or saved account may already have either folder, so each is added only when it is
    // absent. The device comes first, since the sync folder is placed in it.
    if (!account.folder(QStringLiteral("/Molvo"))) account.addDevice(QStringLiteral("Molvo"));
    if (!account.folder(QStringLiteral("/Molvo/Sync"))) account.addMountpoint(QStringLiteral("Molvo"), QStringLiteral("Sync"));
    auto* timer = new QTimer(&app);
    // Text that is no number reads as 0, and qMax raises 0 and negative values to 1, so the
    // shortest interval is 1000 ms. A zero interval would fire on every turn of the event loop.
    timer->setInterval(qMax(1, every) * 1000);
    // The counter is shared because the lambda outlives this block, and a by-value copy could not
    // be changed in it.
    auto edits = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, &app, [&emulator, edits, &out] {
      const QString rel = QStringLiteral("Edited on the web.txt");
      const QByteArray content = QStringLiteral("Edit %1 made on the service at %2\n")
                                     .arg(++*edits)
                                     .arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODate))
                                     .toUtf8();
      const QString path = QStringLiteral("/Molvo/Sync/") + rel;
      // The path is the same each time: the first tick can create the file and the later ones edit
      // it. The content carries the edit number, so two edits never have equal bytes. The returned
      // file goes into the announcement, which therefore has to follow.
      const emu::File* f = emulator.account().putFile(path, content, QDateTime::currentSecsSinceEpoch());
      emu::announceChange(emulator, QStringLiteral("NEW_UPLOAD"), path, QStringLiteral("web"), QString(), f);
      // Account paths leave out the user, while remote paths start with it: for user "u" this is
      // "/u/Molvo/Sync/Edited on the web.txt".
      const QString remote = QLatin1Char('/') + emulator.account().user.username + path;
      out << "remote edit " << *edits << " of " << remote << "\n";
      out.flush();
    });
    timer->start();
  }
  if (saved) {
    // Saved a moment after a change (a request, a remote edit), and at the end.
    auto* saver = new QTimer(&app);
    saver->setInterval(1000);
    // Starts at the present counters, so a run with no request and no change saves nothing, not
    // even at the end. The request count stands beside the change count because the two move
    // separately: a remote edit is no request.
    auto last = std::make_shared<QPair<int, quint64>>(emulator.requestCount(), emulator.account().changeCount());
    auto save = [&emulator, &saved, &err, last] {
      const QPair<int, quint64> now(emulator.requestCount(), emulator.account().changeCount());
      if (now == *last) return;
      *last = now;
      QString why;
      if (!saved->save(emulator, &why)) {
        err << "cannot save the account: " << why << "\n";
        err.flush();
      }
    };
    // Both connections hold copies of the function that share one "last" pair, so the call at the
    // end does nothing when the timer has already saved that state.
    QObject::connect(saver, &QTimer::timeout, &app, save);
    // Emitted as the event loop ends, while main() has not yet returned and the emulator and the
    // saved account still exist.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, save);
    saver->start();
  }
  // Turns a quit request into a normal end of the event loop, so that aboutToQuit is emitted and
  // the last save runs.
  auto* quit = new Platform::QuitSignals(&app);
  QObject::connect(quit, &Platform::QuitSignals::quitRequested, &app, [] { QCoreApplication::quit(); });
  // Written last: once it exists, everything is listening.
  if (parser.isSet(portsFile)) {
    // The file appears under its name only at commit(), so a script that waits for it never reads
    // half of the JSON.
    QSaveFile f(parser.value(portsFile));
    if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(ports).toJson()) < 0 || !f.commit()) {
      err << "cannot write " << parser.value(portsFile) << "\n";
      return 1;
    }
  }
  return app.exec();
}
