/*
 * Finds, downloads and verifies the package of the new desktop application on macOS, then runs a
 * script on it. start_patch() tests the system first; after that the can-check answer leads to the
 * metadata request and the metadata to the download, each started from the previous reply's
 * handler. A step that fails logs the reason and calls the callback with false. A verified package
 * is announced with patch_availiable, and the callback waits in m_callback until
 * continue_patching() is called. Each URL has to pass UpdateFiles::staysOnHost before it is
 * requested.
 */
#include "updater/new_desktop_patcher.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <cmath>
#include <limits>

#include "common/filesystem.h"
#include "common/mnetworkaccessmanager.h"
#include "platform/privatefolder.h"
#include "platform/programrun.h"
#include "platform/savefile.h"
#include "settings/molvoconfig.h"
#include "settings/servicehosts.h"
#include "updater/updatefiles.h"

// The compiled-in patch script, ":/patch.sh".
static void initPatchScript() { Q_INIT_RESOURCE(updater); }

namespace {

// The can-check and metadata answers are a few hundred bytes.
constexpr int kSmallAnswerLimit = 64 * 1024;

QString segment(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

// A body as text up to its first zero byte.
QString bodyText(const QByteArray& body) {
  const int zero = body.indexOf('\0');
  return QString::fromUtf8(zero < 0 ? body : body.left(zero));
}

}  // namespace

// ---- the answers

CanPatchData CanPatchData::fromJson(const QJsonObject& o) {
  CanPatchData d;
  const QJsonValue uri = o.value(QStringLiteral("URI"));
  const QJsonValue version = o.value(QStringLiteral("Version"));
  // A field that is missing or not a string stays empty, and complete() then turns the answer
  // down.
  if (uri.isString()) d.URI = uri.toString();
  if (version.isString()) d.Version = version.toString();
  return d;
}

bool CanPatchData::complete() const {
  // createCheckUrl() puts the URI directly behind the host, so without the leading slash its text
  // would run into the host name.
  return !URI.isEmpty() && !Version.isEmpty() && URI.startsWith(QLatin1Char('/'));
}

QString CanPatchData::toString() const { return QStringLiteral("Version: %1 URI: %2").arg(Version, URI); }

PatchData PatchData::fromJson(const QJsonObject& o) {
  PatchData d;
  const QJsonValue files = o.value(QStringLiteral("Files"));
  // Only the first entry of Files counts; an absent, empty or differently typed list leaves the
  // data unset.
  if (!files.isArray() || files.toArray().isEmpty() || !files.toArray().first().isObject()) return d;
  const QJsonObject first = files.toArray().first().toObject();
  const QJsonValue sha = first.value(QStringLiteral("Sha256"));
  const QJsonValue size = first.value(QStringLiteral("Size"));
  const QJsonValue name = first.value(QStringLiteral("FileName"));
  if (sha.isString()) d.Sha256 = sha.toString();
  if (name.isString()) d.FileName = name.toString();
  if (size.isDouble()) {
    // JSON numbers are doubles, so only whole values within 32 bits are taken: 1048576 passes,
    // while 12.5 or 3000000000 leave Size as it was. The range is tested before the cast, as
    // converting a double that does not fit is undefined.
    const double v = size.toDouble();
    if (std::floor(v) == v && v >= double(std::numeric_limits<qint32>::min()) &&
        v <= double(std::numeric_limits<qint32>::max()))
      d.Size = qint64(v);
  }
  return d;
}

bool PatchData::complete() const {
  // A size of 0 or less can never be the package's: nothing would be fetched that could pass.
  return !Sha256.isEmpty() && Size > 0 && UpdateFiles::isPlainFileName(FileName);
}

QString PatchData::toString() const {
  return QStringLiteral("Sha256: %1 Size: %2 Filename:%3").arg(Sha256).arg(Size).arg(FileName);
}

bool is_new_client_already_installed(const QString& path) { return FileSystem::exists(path); }

// ---- the patcher

MLogger::Logger new_desktop_patcher::logger() {
  static const MLogger::Logger l = MLogger::logger(QStringLiteral("NDP"));
  return l;
}

QString new_desktop_patcher::softwareHost() {
  QString host = sanitize(ServiceHosts::host(QLatin1String(ServiceHosts::NewClient)));
  while (host.endsWith(QLatin1Char('/'))) host.chop(1);
  return host;
}

new_desktop_patcher::new_desktop_patcher(MNetworkAccessManager* manager, QString updateChannel,
                                         QString brandUpdateName, QString tempFolder, QByteArray userAgent,
                                         std::function<QString()> userName)
    : m_manager(manager),
      m_channel(std::move(updateChannel)),
      m_brand(std::move(brandUpdateName)),
      m_folder(std::move(tempFolder)),
      m_userName(std::move(userName)),
      m_userAgent(std::move(userAgent)) {
  // A function-local static runs the registration once per process, however many patchers are
  // made. initPatchScript() stands at global scope because Q_INIT_RESOURCE cannot be used inside a
  // namespace.
  static const bool registered = (initPatchScript(), true);
  Q_UNUSED(registered);
}

new_desktop_patcher::~new_desktop_patcher() {
  // A reply still under way must not reach this object: its handlers go first, then the reply.
  for (const QPointer<QNetworkReply>& reply : m_replies) {
    if (!reply) continue;
    disconnect(reply, nullptr, this, nullptr);
    // The stall timer is tied to the reply, not to this object, so the disconnect above does not
    // stop it.
    for (QTimer* t : reply->findChildren<QTimer*>()) t->stop();
    // abort() emits finished at once; were the handler still connected, release() would change
    // m_replies in the middle of this loop.
    reply->abort();
    reply->deleteLater();
  }
}

void new_desktop_patcher::start_patch(Callback callback) {
  // The version query and the test for an installed application come first, so a system that
  // cannot use the offer sends no request.
  if (!can_this_os_version_update()) {
    callback(false);
    return;
  }
  if (is_new_client_already_installed(m_installedPath)) {
    logger().trace(QStringLiteral("already installed. aborting patch"));
    callback(false);
    return;
  }
  const QUrl url = createCanCheckUrl();
  QString why;
  if (!UpdateFiles::staysOnHost(url, QUrl(softwareHost()), &why)) {
    logger().warn(QStringLiteral("Could not check: %1").arg(why));
    callback(false);
    return;
  }
  logger().trace(QStringLiteral("GET %1").arg(url.toString()));
  getSmall(url, [this, callback](QNetworkReply*, const QByteArray& body, const QString& error) {
    if (!error.isEmpty()) {
      logger().warn(QStringLiteral("Could not check: %1").arg(error));
      callback(false);
      return;
    }
    // A body that is not JSON, or not an object, parses to an empty object and so ends as an
    // incomplete answer.
    const CanPatchData data = CanPatchData::fromJson(QJsonDocument::fromJson(body).object());
    if (!data.complete()) {
      logger().warn(QStringLiteral("cpd.invalid: %1").arg(bodyText(body)));
      logger().warn(data.toString());
      callback(false);
      return;
    }
    logger().trace(QStringLiteral("Should patch! getting metadata %1").arg(data.toString()));
    get_patch_metadata(data, callback);
  });
}

bool new_desktop_patcher::can_this_os_version_update() {
  Platform::ProductVersionOutput out;
  if (m_versionSource) {
    out = m_versionSource();
  } else {
    // The runner is made on first use and kept, so launch_patch() uses the same one; a set m_run
    // takes its place.
    if (!m_run && !m_ownRun) m_ownRun = std::make_unique<Platform::ProgramRun>();
    out = Platform::productVersionOutput(m_run ? *m_run : *m_ownRun, m_programMs);
  }
  if (!out.isMacOS) {
    logger().trace(QStringLiteral("No new desktop application for this system: %1").arg(out.errorText));
    return false;
  }
  const QStringList lines = bodyText(out.output).split(QLatin1Char('\n'), Qt::KeepEmptyParts);
  for (const QString& line : lines) {
    if (!line.contains(QLatin1String("ProductVersion:"))) continue;
    // "ProductVersion:\t10.15.7" splits into an empty half and "10.15.7", giving 10 and 15, which
    // passes; 10.14.6 is logged as too old, and 11.2 passes on its major number alone.
    const QStringList halves = line.split(QStringLiteral("ProductVersion:\t"));
    if (halves.size() != 2) continue;
    const QStringList numbers = halves.at(1).split(QLatin1Char('.'));
    if (numbers.size() < 2) continue;
    const int major = numbers.at(0).trimmed().toInt();
    const int minor = numbers.at(1).trimmed().toInt();
    qDebug() << "Detected version: " << major << "." << minor;
    if (major > 10 || (major == 10 && minor >= 15)) return true;
    logger().warn(
        QStringLiteral("version too old for new patch. aborting patch. Required version: 10.15. OS version: "
                       "%1.%2")
            .arg(major)
            .arg(minor));
  }
  return false;
}

QUrl new_desktop_patcher::createCanCheckUrl() const {
  // Each piece is one path segment, whatever it holds ("/", "?", "%", spaces).
  const QString user = m_userName ? m_userName() : QString();
  return QUrl(
      softwareHost() + QStringLiteral("/desktop/old/%1/%2/%3/%4")
                           .arg(QStringLiteral("macos"), segment(user), segment(m_brand), segment(m_channel)),
      QUrl::TolerantMode);
}

// The URI is used as the server sent it, without encoding, since it holds a whole path; complete()
// has ensured the leading slash, and the caller checks the resulting host.
QUrl new_desktop_patcher::createCheckUrl(const QString& uri) const {
  return QUrl(softwareHost() + uri, QUrl::TolerantMode);
}

QUrl new_desktop_patcher::createDownloadURL(const PatchData& data) const {
  return QUrl(
      softwareHost() +
          QStringLiteral("/desktop/download/data/%1/%2").arg(segment(data.Sha256), segment(data.FileName)),
      QUrl::TolerantMode);
}

void new_desktop_patcher::setHeaders(QNetworkRequest& request) const {
  request.setRawHeader("User-Agent", m_userAgent);
}

QString new_desktop_patcher::packagePath() const { return m_folder + QLatin1Char('/') + m_offered.FileName; }

QNetworkReply* new_desktop_patcher::send(const QUrl& url) {
  QNetworkRequest request(url);
  setHeaders(request);
  // Only the software host serves the offer and the package: a redirect elsewhere fails.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
  QNetworkReply* reply = m_manager->get(request);
  // Remembered so that the destructor can end replies still under way; release() takes them out
  // again.
  m_replies.append(reply);
  watch(reply);
  return reply;
}

void new_desktop_patcher::watch(QNetworkReply* reply) {
  // A child of the reply, so it is deleted with it. It starts with the request and is restarted by
  // each progress report, so it limits silence, not the length of the whole transfer.
  auto* idle = new QTimer(reply);
  idle->setSingleShot(true);
  idle->setInterval(m_stallMs);
  connect(idle, &QTimer::timeout, reply, [reply] {
    // Set before abort(), which emits finished at once: replyError() reads it there to tell a
    // stall from any other cancelled request.
    reply->setProperty("molvoStalled", true);
    reply->abort();
  });
  connect(reply, &QNetworkReply::downloadProgress, idle, [idle] { idle->start(); });
  connect(reply, &QNetworkReply::finished, idle, [idle] { idle->stop(); });
  idle->start();
}

void new_desktop_patcher::release(QNetworkReply* reply) {
  m_replies.removeAll(reply);
  m_replies.removeAll(nullptr);
  // Deleted later because this runs inside the reply's own finished signal, and the handlers still
  // read the reply after this call.
  reply->deleteLater();
}

namespace {

QString replyError(QNetworkReply* reply, int stallMs) {
  // The stall is asked first, because an aborted reply also has an error set and would give only
  // its general text.
  if (reply->property("molvoStalled").toBool())
    return QStringLiteral("nothing arrived for %1 ms").arg(stallMs);
  if (reply->error() != QNetworkReply::NoError) return reply->errorString();
  // Without a status the attribute converts to 0, which is outside 200 to 299 and counts as a
  // failure.
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status < 200 || status > 299) return QStringLiteral("HTTP status %1").arg(status);
  return QString();
}

}  // namespace

void new_desktop_patcher::getSmall(const QUrl& url, BodyHandler handler) {
  QNetworkReply* reply = send(url);
  auto body = std::make_shared<QByteArray>();
  auto tooLong = std::make_shared<bool>(false);
  connect(reply, &QNetworkReply::readyRead, this, [reply, body, tooLong] {
    body->append(reply->readAll());
    if (body->size() > kSmallAnswerLimit && !*tooLong) {
      *tooLong = true;
      // tooLong is set before this, because abort() runs the finished handler at once, which needs
      // the flag to name the reason.
      reply->abort();
    }
  });
  connect(reply, &QNetworkReply::finished, this, [this, reply, body, tooLong, handler] {
    release(reply);
    QString error = *tooLong ? QStringLiteral("answer longer than %1 bytes").arg(kSmallAnswerLimit)
                             : replyError(reply, m_stallMs);
    // Takes what arrived after the last readyRead; on an error the handler gets an empty body
    // instead.
    if (error.isEmpty()) body->append(reply->readAll());
    handler(reply, error.isEmpty() ? *body : QByteArray(), error);
  });
}

void new_desktop_patcher::get_patch_metadata(CanPatchData data, Callback callback) {
  const QUrl url = createCheckUrl(data.URI);
  QString why;
  if (!UpdateFiles::staysOnHost(url, QUrl(softwareHost()), &why)) {
    logger().warn(QStringLiteral("Could not check: %1").arg(why));
    callback(false);
    return;
  }
  logger().trace(QStringLiteral("GET %1").arg(url.toString()));
  getSmall(url, [this, data, callback](QNetworkReply*, const QByteArray& body, const QString& error) {
    if (!error.isEmpty()) {
      logger().warn(QStringLiteral("Could not check: %1").arg(error));
      callback(false);
      return;
    }
    const PatchData package = PatchData::fromJson(QJsonDocument::fromJson(body).object());
    if (!package.complete()) {
      logger().warn(QStringLiteral("pd.invalid: %1").arg(bodyText(body)));
      logger().warn(package.toString());
      callback(false);
      return;
    }
    // The offer is stored before the download starts: the download's finished handler announces
    // m_offerVersion, and perform_patch() later checks the package against m_offered. The callback
    // is kept for continue_patching() and also passed on, so that a failing download can report by
    // itself.
    m_callback = callback;
    m_offered = package;
    m_offerUri = data.URI;
    m_offerVersion = data.Version;
    logger().trace(QStringLiteral("Found ndc version: %1 @ %2").arg(data.Version, data.URI));
    start_download(package, callback);
  });
}

void new_desktop_patcher::start_download(PatchData data, Callback callback) {
  const QString path = m_folder + QLatin1Char('/') + data.FileName;
  // Written fresh beside its place and renamed into it once verified: nothing of an earlier,
  // longer file of that name is left, and a failed download leaves no package behind.
  m_package.reset();
  if (Platform::makePrivateFolder(m_folder)) {
    m_package = std::make_unique<Platform::SaveFile>(path);
    if (!m_package->open(0600)) m_package.reset();
  }
  if (!m_package) {
    logger().warn(QStringLiteral("patch-download-error: could not open local tmp file %1").arg(path));
    callback(false);
    return;
  }
  const QUrl url = createDownloadURL(data);
  QString why;
  if (!UpdateFiles::staysOnHost(url, QUrl(softwareHost()), &why)) {
    m_package.reset();
    logger().warn(QStringLiteral("patch-download-error: %1").arg(why));
    callback(false);
    return;
  }
  logger().info(QStringLiteral("Downloading to %1").arg(path));
  auto hash = std::make_shared<QCryptographicHash>(QCryptographicHash::Sha256);
  auto received = std::make_shared<qint64>(0);
  auto failure = std::make_shared<QString>();
  QNetworkReply* reply = send(url);
  // A bare pointer into m_package, which has to stay set until the finished handler has taken the
  // last bytes.
  Platform::SaveFile* file = m_package.get();
  // Counts, hashes and writes one chunk, and takes nothing more after the first failure. The total
  // is tested before writing: with 1000 bytes announced and 900 received, a chunk of 200 makes
  // 1100 and is refused unwritten.
  auto take = [reply, hash, received, failure, file, data](const QByteArray& bytes) {
    if (bytes.isEmpty() || !failure->isEmpty()) return;
    *received += bytes.size();
    if (*received > data.Size) {
      *failure = QStringLiteral("more than the %1 bytes announced").arg(data.Size);
    } else {
      hash->addData(bytes);
      if (!file->write(bytes))
        *failure = QStringLiteral("could not be written: %1").arg(file->errorString());
    }
    // failure is filled before abort(), which runs the finished handler at once; replyError()
    // would otherwise report only the cancelled request.
    if (!failure->isEmpty()) reply->abort();
  };
  connect(reply, &QNetworkReply::readyRead, this, [reply, take] { take(reply->readAll()); });
  connect(reply, &QNetworkReply::downloadProgress, this,
          [](qint64 got, qint64 total) { qDebug() << "Progress" << got << total; });
  connect(
      reply, &QNetworkReply::finished, this,
      [this, reply, take, hash, received, failure, data, path, callback] {
        release(reply);
        QString error = !failure->isEmpty() ? *failure : replyError(reply, m_stallMs);
        if (error.isEmpty()) take(reply->readAll());
        // The last bytes can fail as well, by being too many or not writable, so failure is asked
        // again after take().
        if (error.isEmpty()) error = *failure;
        if (!error.isEmpty()) {
          m_package.reset();
          logger().warn(QStringLiteral("patch-download-error: %1").arg(error));
          callback(false);
          return;
        }
        const QString digest = QString::fromLatin1(hash->result().toHex());
        if (digest != data.Sha256) {
          m_package.reset();
          logger().warn(QStringLiteral("Download complete BUT %1 != %2").arg(digest, data.Sha256));
          callback(false);
          return;
        }
        // More bytes than announced were refused on arrival, so this finds a file that is shorter
        // than announced although its digest fits.
        if (*received != data.Size) {
          m_package.reset();
          logger().warn(QStringLiteral("Download complete BUT %1 bytes != %2").arg(*received).arg(data.Size));
          callback(false);
          return;
        }
        const bool saved = Platform::commitSaveFile(*m_package);
        m_package.reset();
        QString why;
        // The file at its final path is checked again, as the digest above covers the bytes
        // received, not what the disk now holds.
        if (!saved || !UpdateFiles::matches(path, QCryptographicHash::Sha256, data.Size, data.Sha256, &why)) {
          logger().warn(QStringLiteral("patch-download-error: %1 is not the package on disk: %2")
                            .arg(path, saved ? why : QStringLiteral("could not be saved")));
          callback(false);
          return;
        }
        logger().info(QStringLiteral("Download complete %1").arg(digest));
        // Set before the signal, because a directly connected slot may call continue_patching() at
        // once, and that returns while the offer is not ready.
        m_offerReady = true;
        emit patch_availiable(m_offerVersion);
      });
}

void new_desktop_patcher::continue_patching() {
  if (!m_offerReady || !m_callback) return;
  // One answer per offer.
  Callback callback = std::move(m_callback);
  // A moved-from std::function may still hold something, so it is cleared explicitly for the test
  // above to stop a second call.
  m_callback = nullptr;
  m_offerReady = false;
  logger().trace(QStringLiteral("Starting download %1").arg(m_offered.toString()));
  perform_patch(packagePath(), callback);
}

void new_desktop_patcher::perform_patch(const QString& packagePath, Callback callback) {
  logger().trace(QStringLiteral("Starting patch"));
  QString why;
  // Much time may pass between the offer and the answer to it, so the package is checked again
  // against the stored size and digest right before use.
  if (!UpdateFiles::matches(packagePath, QCryptographicHash::Sha256, m_offered.Size, m_offered.Sha256,
                            &why)) {
    logger().warn(QStringLiteral("The package changed after it was verified; nothing runs: %1").arg(why));
    callback(false);
    return;
  }
  const QString script = m_folder + QStringLiteral("/patch.sh");
  if (!writePatchScript(script)) {
    logger().warn(QStringLiteral("Could not write patch"));
    callback(false);
    return;
  }
  logger().trace(QStringLiteral("Starting patch"));
  // launch_patch() returns after the script has ended, so true here means that it ran and
  // succeeded, not only that it started.
  if (launch_patch(packagePath, script)) {
    logger().info(QStringLiteral("Patch started successfully"));
    callback(true);
  } else {
    logger().warn(QStringLiteral("Patch failed to start"));
    callback(false);
  }
}

bool new_desktop_patcher::writePatchScript(const QString& scriptPath) {
  QFile resource(m_scriptSource);
  if (!resource.open(QIODevice::ReadOnly)) return false;
  const QByteArray script = resource.readAll();
  if (!Platform::makePrivateFolder(m_folder)) {
    logger().warn(QStringLiteral("Could not write patch script to tmp file"));
    return false;
  }
  Platform::SaveFile out(scriptPath);
  if (!out.open(0700)) {
    logger().warn(QStringLiteral("Could not write patch script to tmp file"));
    return false;
  }
  // Content that did not reach the disk whole is found at the latest by the read-back below.
  out.write(script);
  out.setPermissions(0700);
  if (!Platform::commitSaveFile(out)) {
    logger().warn(QStringLiteral("Could not write patch script to tmp file"));
    return false;
  }
  // What runs is what was written: read back right before it is started.
  QFile written(scriptPath);
  if (!written.open(QIODevice::ReadOnly) || written.readAll() != script) {
    logger().warn(QStringLiteral("Could not write patch script to tmp file"));
    return false;
  }
  return true;
}

bool new_desktop_patcher::launch_patch(const QString& packagePath, const QString& scriptPath) {
  // bash takes the first entry as the script to run, and the script sees the package path as its
  // first argument.
  const QStringList arguments{scriptPath, packagePath};
  qDebug() << "started process" << arguments;
  if (!m_run && !m_ownRun) m_ownRun = std::make_unique<Platform::ProgramRun>();
  Platform::ProgramRun::Options options;
  options.timeoutMs = m_programMs;
  const Platform::ProgramRun::Result r =
      (m_run ? *m_run : *m_ownRun).run(QStringLiteral("/bin/bash"), arguments, options);
  qDebug() << "OUT" << bodyText(r.output);
  if (!r.succeeded()) logger().warn(QStringLiteral("The patch script %1").arg(r.errorText));
  return r.succeeded();
}
