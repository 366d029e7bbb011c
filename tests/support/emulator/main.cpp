// molvo-devservice: the local service emulator as a program, for running the client against it.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTextStream>

#include "emulator/emulator.h"

namespace {

bool parseRolePort(const QString& text, emu::Role* role, quint16* port, QString* error) {
  const int eq = text.indexOf(QLatin1Char('='));
  const auto r = emu::roleFromName(text.left(eq));
  bool ok = false;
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
      QStringLiteral("Number the ports from here: role i gets N+2i (TLS) and N+2i+1 "
                     "(plain), roles in the order filesystem, upload, download, tasks, "
                     "api, signin, push. 0: free ports. Default: 18400, so a development "
                     "client can be pointed at fixed addresses."),
      QStringLiteral("N"), QStringLiteral("18400"));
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
  parser.addOptions({address, basePort, tlsPort, plainPort, noPlain, noTls, seed, portsFile, caOut});
  parser.process(app);

  QTextStream err(stderr);
  emu::Emulator emulator;
  emu::Emulator::Options options;
  options.address = QHostAddress(parser.value(address));
  if (options.address.isNull()) {
    err << "invalid address: " << parser.value(address) << "\n";
    return 2;
  }
  options.tls = !parser.isSet(noTls);
  options.plain = !parser.isSet(noPlain);
  // Ports fixed one by one take the place of numbered ones.
  if (parser.values(tlsPort).isEmpty() && parser.values(plainPort).isEmpty()) {
    bool ok = false;
    const uint n = parser.value(basePort).toUInt(&ok);
    if (!ok || n + 2 * emu::allRoles().size() > 65535) {
      err << "invalid base port: " << parser.value(basePort) << "\n";
      return 2;
    }
    options.basePort = quint16(n);
  }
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
  if (parser.isSet(seed)) {
    QFile f(parser.value(seed));
    if (!f.open(QIODevice::ReadOnly)) {
      err << "cannot read " << f.fileName() << ": " << f.errorString() << "\n";
      return 2;
    }
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    QString why;
    if (!doc.isObject()) {
      err << "seed file is not a JSON object: " << pe.errorString() << "\n";
      return 2;
    }
    if (!emulator.account().load(doc.object(), &why)) {
      err << "seed file rejected: " << why << "\n";
      return 2;
    }
  }
  if (!emulator.start(options)) {
    err << emulator.errorString() << "\n";
    return 1;
  }

  QJsonObject ports;
  QTextStream out(stdout);
  for (emu::Role role : emu::allRoles()) {
    QJsonObject entry;
    if (options.tls) entry[QStringLiteral("tls")] = emulator.url(role, emu::Security::Tls).toString();
    if (options.plain) entry[QStringLiteral("plain")] = emulator.url(role, emu::Security::Plain).toString();
    ports[emu::roleName(role)] = entry;
    out << emu::roleName(role).leftJustified(11) << entry.value(QStringLiteral("tls")).toString() << "  "
        << entry.value(QStringLiteral("plain")).toString() << "\n";
  }
  out.flush();
  if (parser.isSet(caOut)) {
    QSaveFile f(parser.value(caOut));
    if (!f.open(QIODevice::WriteOnly) || f.write(emu::Emulator::caCertificate().toPem()) < 0 || !f.commit()) {
      err << "cannot write " << parser.value(caOut) << "\n";
      return 1;
    }
  }
  // Written last: once it exists, everything is listening.
  if (parser.isSet(portsFile)) {
    QSaveFile f(parser.value(portsFile));
    if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(ports).toJson()) < 0 || !f.commit()) {
      err << "cannot write " << parser.value(portsFile) << "\n";
      return 1;
    }
  }
  return app.exec();
}
