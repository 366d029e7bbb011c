/*
 * Fetches images of remote files, checks them and serves them from a cache folder with two memory
 * caches in front. loadImage sends one request per key; the answer is checked, decoded and written
 * on the thread pool, then stored records the key and tells the waiting callers. iconIfLoaded and
 * scaledIfReady return what memory holds or start a read on the pool, while getImage and getPixmap
 * read in the calling thread. They rely on hasImage, which looks only at a set of known file
 * names. m_lock guards that set and m_memory, and must be free when signals are emitted.
 */
#include "gui/models/imageloader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <climits>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QStandardPaths>
#include <QtConcurrent>
#include <algorithm>

#include "common/mlogger.h"
#include "platform/savefile.h"
#include "protocol/core/stub.h"

namespace {

MLogger::Logger imageloaderLog() { return MLogger::logger(QStringLiteral("IMGL")); }

// Decodes the bytes when they are an image of sane dimensions; the dimensions come from the
// header, before anything is decoded.
QImage decode(const QByteArray& bytes, QString* error) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  const QSize size = reader.size();
  if (!reader.canRead() || !size.isValid()) {
    *error = QStringLiteral("The answer is not an image");
    return QImage();
  }
  // Both limits apply: 20000 by 5000 is exactly 100 million pixels and passes, while 12000 by
  // 12000 has sides in range but 144 million pixels and fails.
  if (size.width() > ImageLoader::kMaxSide || size.height() > ImageLoader::kMaxSide ||
      qint64(size.width()) * size.height() > ImageLoader::kMaxPixels) {
    *error = QStringLiteral("The image is too large");
    return QImage();
  }
  QImage image = reader.read();
  if (image.isNull()) *error = QStringLiteral("The image cannot be read: %1").arg(reader.errorString());
  return image;
}

// Keeps the folder within its cap, oldest files first.
void prune(const QString& folder, qint64 cap) {
  // Time alone sorts newest first, so Reversed puts the oldest in front. Age is the time of the
  // last write; showing an image does not renew it.
  QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Time | QDir::Reversed);
  qint64 total = 0;
  for (const QFileInfo& f : files) total += f.size();
  for (const QFileInfo& f : files) {
    if (total <= cap) break;
    total -= f.size();
    QFile::remove(f.filePath());
  }
}

}  // namespace

ImageLoader::ImageLoader(QString cacheFolder, QObject* parent) : QObject(parent), m_folder(std::move(cacheFolder)) {
  if (m_folder.isEmpty())
    m_folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QLatin1Char('/') +
               QCoreApplication::applicationName() + QStringLiteral("/thumbnails");
  // Costs are bytes of decoded pixels. QCache deletes at once an object that costs more than the
  // whole cap, so a very large image is not held even right after its insert.
  m_memory.setMaxCost(64 * 1024 * 1024);
  // A full-screen showing of a photograph is some 8 MB: a dozen of them.
  m_scaled.setMaxCost(96 * 1024 * 1024);
  QDir().mkpath(m_folder);
  QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // The names of what is cached: one listing, at start.
  QDirIterator it(m_folder, QDir::Files);
  // File names equal the keys made by keyFor, so the listing serves as the set of keys without
  // parsing.
  while (it.hasNext()) {
    it.next();
    m_onDisk.insert(it.fileName());
  }
}

ImageLoader::~ImageLoader() = default;

bool ImageLoader::supportsThumbNail(const QString& name) {
  static const QSet<QString> extensions = {"jpg", "jpeg", "png", "gif", "bmp", "tif", "tiff", "heic", "webp", "cr2", "nef"};
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  return dot >= 0 && extensions.contains(name.mid(dot + 1).toLower());
}

bool ImageLoader::validMd5(const QString& md5) {
  // The md5 becomes part of a file name, and this check keeps separators and dots out of it.
  if (md5.size() != 32) return false;
  for (QChar c : md5)
    if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
          (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
      return false;
  return true;
}

QString ImageLoader::keyFor(const QString& md5, MImageSize size) const {
  // Lower case gives both spellings of an md5 one entry; the size number keeps the variants apart,
  // so the large one ends in _2.img.
  return md5.toLower() + QLatin1Char('_') + QString::number(int(size)) + QStringLiteral(".img");
}

QString ImageLoader::pathFor(const QString& md5, MImageSize size) const {
  return m_folder + QLatin1Char('/') + keyFor(md5, size);
}

bool ImageLoader::hasImage(QString md5, MImageSize size) const {
  if (!validMd5(md5)) return false;
  QMutexLocker lock(&m_lock);
  return m_onDisk.contains(keyFor(md5, size));
}

QImage ImageLoader::cachedImage(const QString& md5, MImageSize size) const {
  // hasImage takes m_lock itself, and this mutex is not recursive, so it has to run before the
  // lock below.
  if (!hasImage(md5, size)) return QImage();
  const QString key = keyFor(md5, size);
  {
    QMutexLocker lock(&m_lock);
    if (QImage* hit = m_memory.object(key)) return *hit;
  }
  // Not in memory (cached by an earlier run): read it once, it is small and ours.
  QImageReader reader(pathFor(md5, size));
  const QSize s = reader.size();
  if (!s.isValid() || s.width() > kMaxSide || s.height() > kMaxSide) return QImage();
  QImage image = reader.read();
  if (image.isNull()) return image;
  QMutexLocker lock(&m_lock);
  m_memory.insert(key, new QImage(image), int(qMin<qint64>(image.sizeInBytes(), INT_MAX)));
  return image;
}

namespace {
// Reads the cached file at `path`, decoded to fit `bounds` when they are valid (the reader
// scales while it decodes), within the caps; null when it cannot.
QImage readCached(const QString& path, QSize bounds) {
  QImageReader reader(path);
  const QSize s = reader.size();
  if (!s.isValid() || s.width() > ImageLoader::kMaxSide || s.height() > ImageLoader::kMaxSide) return QImage();
  // Only shrinks: 4000 by 3000 in bounds of 800 by 800 is decoded at 800 by 600, while a smaller
  // image or invalid bounds give the stored size.
  if (bounds.isValid() && (s.width() > bounds.width() || s.height() > bounds.height()))
    reader.setScaledSize(s.scaled(bounds, Qt::KeepAspectRatio));
  return reader.read();
}

int costOf(const QImage& image) { return int(qMin<qint64>(image.sizeInBytes(), INT_MAX)); }
}  // namespace

QIcon ImageLoader::iconIfLoaded(QString md5, MImageSize size) {
  if (!hasImage(md5, size)) return QIcon();
  const QString key = keyFor(md5, size);
  {
    QMutexLocker lock(&m_lock);
    if (QImage* hit = m_memory.object(key)) return QIcon(QPixmap::fromImage(*hit));
    // Painting may ask many times; one read per key is enough, and the mark is removed when the
    // read ends, well or not.
    if (m_reading.contains(key)) return QIcon();
    m_reading.insert(key);
  }
  // The loader may be destroyed while the pool reads, so the job uses copies and looks at self
  // only back on the application's thread.
  QPointer<ImageLoader> self(this);
  const QString path = pathFor(md5, size);
  QtConcurrent::run([self, key, path, md5, size] {
    const QImage image = readCached(path, QSize());
    QMetaObject::invokeMethod(qApp, [self, key, md5, size, image] {
      if (!self) return;
      {
        QMutexLocker lock(&self->m_lock);
        self->m_reading.remove(key);
        if (image.isNull()) return;
        self->m_memory.insert(key, new QImage(image), costOf(image));
      }
      // Emitted outside the lock, since a slot that calls iconIfLoaded again would otherwise wait
      // for it forever.
      emit self->imageReady(md5, size);
    });
  });
  return QIcon();
}

QPixmap ImageLoader::scaledIfReady(QString md5, MImageSize size, QSize bounds) {
  if (!hasImage(md5, size) || !bounds.isValid()) return QPixmap();
  // The bounds are part of the key, as in _3.img@800x600 at its end, so each size is kept on its
  // own and does not collide with the marks of iconIfLoaded in m_reading.
  const QString key = keyFor(md5, size) + QStringLiteral("@%1x%2").arg(bounds.width()).arg(bounds.height());
  if (QImage* hit = m_scaled.object(key)) return QPixmap::fromImage(*hit);
  if (m_reading.contains(key)) return QPixmap();
  m_reading.insert(key);
  QPointer<ImageLoader> self(this);
  const QString path = pathFor(md5, size);
  QtConcurrent::run([self, key, path, md5, size, bounds] {
    const QImage image = readCached(path, bounds);
    QMetaObject::invokeMethod(qApp, [self, key, md5, size, bounds, image] {
      if (!self) return;
      self->m_reading.remove(key);
      if (image.isNull()) {
        emit self->errorLoadingImage(QString(), md5, tr("The image cannot be read"));
        return;
      }
      self->m_scaled.insert(key, new QImage(image), costOf(image));
      emit self->scaledReady(md5, size, bounds);
    });
  });
  return QPixmap();
}

QIcon ImageLoader::getImage(QString md5, MImageSize size) const {
  const QImage image = cachedImage(md5, size);
  return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

QPixmap ImageLoader::getPixmap(QString md5, MImageSize size, QSize bounds) const {
  const QImage image = cachedImage(md5, size);
  if (image.isNull()) return QPixmap();
  return QPixmap::fromImage(image.scaled(bounds, Qt::KeepAspectRatio, Qt::FastTransformation));
}

void ImageLoader::loadImage(QString uri, QString md5, MImageSize size) {
  if (!validMd5(md5)) {
    imageloaderLog().warn(QStringLiteral("Not caching an image without a valid md5"));
    // Queued, so this answer comes after loadImage has returned, like the one for a cached image
    // below.
    QMetaObject::invokeMethod(this, [this, uri, md5] { emit errorLoadingImage(uri, md5, tr("Invalid checksum")); },
                              Qt::QueuedConnection);
    return;
  }
  if (hasImage(md5, size)) {
    QMetaObject::invokeMethod(
        this,
        [this, uri, md5, size] {
          if (size == MImageOriginal) emit originalLoaded(md5);
          emit gotImage(uri, md5);
        },
        Qt::QueuedConnection);
    return;
  }
  const QString key = keyFor(md5, size);
  if (m_inFlight.contains(key)) {
    m_inFlight[key] << uri;
    return;
  }
  m_inFlight[key] << uri;
  if (!m_stub) m_stub = Mftp::stub::create();
  Mftp::QStringHash params;
  if (size == MImageOriginal) {
    params.insert(QStringLiteral("mode"), QStringLiteral("bin"));
  } else {
    params.insert(QStringLiteral("mode"), QStringLiteral("thumb"));
    params.insert(QStringLiteral("ts"), size == MImageSmall ? QStringLiteral("WS") : QStringLiteral("WL"));
  }
  QPointer<ImageLoader> self(this);
  const QString path = pathFor(md5, size);
  const QString folder = m_folder;
  QString target = uri;
  // Only the request gets the leading slash; the signals carry the uri as the caller gave it.
  if (!target.startsWith(QLatin1Char('/'))) target.prepend(QLatin1Char('/'));
  m_stub->get_data(
      target,
      [self, uri, md5, size, path, folder](QByteArray body, Error err) {
        if (!self) return;
        if (err.type() != Error::NoError) {
          self->stored(uri, md5, size, err.errorString(), QImage());
          return;
        }
        // Checking, decoding and writing run on the pool; the answer comes back here.
        QtConcurrent::run([self, uri, md5, size, path, folder, body] {
          QString error;
          QImage image;
          // The cheap size check comes before hashing and decoding. Only an original is hashed,
          // because the md5 names the full file and not the bytes of its thumbnail; toHex gives
          // lower case, hence toLower.
          if (body.size() > kMaxFileBytes) {
            error = QStringLiteral("The image is too large");
          } else if (size == MImageOriginal &&
                     QCryptographicHash::hash(body, QCryptographicHash::Md5).toHex() != md5.toLower().toLatin1()) {
            error = QStringLiteral("The image does not match its checksum");
          } else {
            image = decode(body, &error);
          }
          if (!image.isNull()) {
            Platform::SaveFile out(path);
            // The chain stops at the first failure, and the commit comes last. On failure the
            // image is emptied too, which stored takes as an error, so no key is recorded for it.
            if (!out.open(0600) || !out.setPermissions(0600) || !out.write(body) || !Platform::commitSaveFile(out)) {
              error = QStringLiteral("The image cannot be cached: %1").arg(out.errorString());
              image = QImage();
            } else {
              prune(folder, kMaxFolderBytes);
            }
          }
          QMetaObject::invokeMethod(qApp, [self, uri, md5, size, error, image] {
            if (self) self->stored(uri, md5, size, error, image);
          });
        });
      },
      params);
}

void ImageLoader::stored(QString uri, QString md5, MImageSize size, QString error, QImage image) {
  const QString key = keyFor(md5, size);
  // Taken out before the signals, so a slot that calls loadImage again starts a new request
  // instead of joining the finished one.
  const QList<QString> uris = m_inFlight.take(key);
  if (image.isNull()) {
    imageloaderLog().info(QStringLiteral("Image not loaded: %1").arg(error));
    for (const QString& u : uris.isEmpty() ? QList<QString>{uri} : uris) emit errorLoadingImage(u, md5, error);
    return;
  }
  {
    QMutexLocker lock(&m_lock);
    // Recorded before gotImage goes out, so a slot can ask getImage for the image straight away.
    m_onDisk.insert(key);
    m_memory.insert(key, new QImage(image), int(qMin<qint64>(image.sizeInBytes(), INT_MAX)));
  }
  if (size == MImageOriginal) emit originalLoaded(md5);
  for (const QString& u : uris.isEmpty() ? QList<QString>{uri} : uris) emit gotImage(u, md5);
}
