#pragma once

// The reference of the transfer benchmarks: curl making the client's requests to the loopback
// emulator one after another, each address over one kept connection. A config is built from the
// blocks below and run in one go. Like the client, it writes what it downloads into files and
// stores what it uploads in the account.

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <functional>

#include "../../tests/protocol/tokenfixture.h"
#include "emulator/emulator.h"

class CurlReference {
 public:
  // `scratch` holds the CA file, the configs, the bodies of uploads and what is downloaded; the
  // emulator answers in the calling thread.
  CurlReference(emu::Emulator& emulator, QString scratch)
      : m_url([&emulator](emu::Role role) { return emulator.url(role); }), m_dir(std::move(scratch)) {}
  // The same for an emulator on its own thread, through its addresses.
  CurlReference(std::function<QUrl(emu::Role)> url, QString scratch) : m_url(std::move(url)), m_dir(std::move(scratch)) {}

  QString base(emu::Role role) const {
    QString u = m_url(role).toString();
    while (u.endsWith(QLatin1Char('/'))) u.chop(1);
    return u;
  }

  // The GET of one revision into the file `output` below the scratch folder (its folders made
  // as needed); `remotepath` as the client names it ("/<user>/Molvo/...").
  QByteArray download(const QString& remotepath, int revision, const QString& output) const {
    return transfer(QStringLiteral("url = \"%1/mfs%2?mode=bin&revision=%3\"\ncreate-dirs\n")
                        .arg(base(emu::Role::Download), remotepath)
                        .arg(revision),
                    m_dir + QStringLiteral("/down/") + output);
  }

  // The allocation of a new file at `accountPath` ("/Molvo/..."); the emulator numbers its
  // upload addresses in order, so the data of the n-th allocation goes to nextToken + n.
  QByteArray allocate(const QString& accountPath, const QByteArray& body) const {
    const QString json =
        QStringLiteral(R"({"path":"%1","bytes":%2,"md5":"%3","created":"2020-09-13T12:26:40+00:00","modified":"2020-09-13T12:26:40+00:00"})")
            .arg(accountPath)
            .arg(body.size())
            .arg(QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Md5).toHex()));
    return transfer(QStringLiteral("url = \"%1/files/v1/allocate\"\ndata = \"%2\"\n")
                        .arg(base(emu::Role::Api), QString(json).replace(QLatin1Char('"'), QStringLiteral("\\\""))));
  }

  QByteArray data(int token, const QByteArray& body) const {
    const QString file = m_dir + QStringLiteral("/body%1").arg(token);
    write(file, body);
    return transfer(QStringLiteral("url = \"%1/upload/v1/%2\"\ndata-binary = \"@%3\"\n")
                        .arg(base(emu::Role::Upload))
                        .arg(token)
                        .arg(file));
  }

  // Seconds curl took for the whole config, or -1 when it failed.
  double run(QByteArray config) const {
    if (config.endsWith("next\n")) config.chop(5);
    const QString path = m_dir + QStringLiteral("/curl.cfg");
    write(path, config);
    QProcess curl;
    QElapsedTimer t;
    t.start();
    curl.start(QStringLiteral("curl"), {QStringLiteral("-sS"), QStringLiteral("-f"), QStringLiteral("--cacert"), caFile(),
                                        QStringLiteral("-K"), path});
    emu::Emulator::waitFor([&] { return curl.state() == QProcess::NotRunning; }, 600000);
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    if (curl.exitCode() != 0) qWarning("curl: %s", curl.readAllStandardError().left(400).constData());
    return curl.exitStatus() == QProcess::NormalExit && curl.exitCode() == 0 ? seconds : -1;
  }

 private:
  // One transfer of the config with its own headers; "next" starts the next one without them.
  QByteArray transfer(const QString& request, const QString& output = QStringLiteral("/dev/null")) const {
    QByteArray out;
    for (const QString& h :
         {QStringLiteral("Authorization: Bearer ") + QString::fromLatin1(TokenFixture::get().token),
          QStringLiteral("User-Agent: curl"), QStringLiteral("x-mftp-version: 2.4"),
          QStringLiteral("X-Mfs-DeviceName-Base64: ") + QString::fromLatin1(QByteArray("Molvo").toBase64()),
          QStringLiteral("X-ID: 123456789012")})
      out += ("header = \"" + h + "\"\n").toUtf8();
    out += ("cacert = \"" + caFile() + "\"\nfail\n").toUtf8();
    out += request.toUtf8();
    out += ("output = \"" + output + "\"\nnext\n").toUtf8();
    return out;
  }

  QString caFile() const {
    const QString path = m_dir + QStringLiteral("/ca.pem");
    if (!QFileInfo::exists(path)) write(path, emu::Emulator::caCertificate().toPem());
    return path;
  }

  static void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
  }

  std::function<QUrl(emu::Role)> m_url;
  QString m_dir;
};
