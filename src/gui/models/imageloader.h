#pragma once

#include <QCache>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QMutex>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

namespace Mftp {
class stub;
}

// The sizes of a remote image the cache keeps.
enum MImageSize { MImageSizeNone = 0, MImageSmall = 1, MImageLarge = 2, MImageOriginal = 3 };

// Thumbnails and full-size images of remote files, fetched once through the file protocol and
// kept in the user's cache folder under their md5. Only bytes that decode as an image are kept
// (a full-size image only when its md5 is the one asked for), written whole through a
// temporary file, within a size cap; dimensions are checked before anything is decoded. Disk
// and decoding work runs off the GUI thread; the signals come on the GUI thread.
class ImageLoader : public QObject {
  Q_OBJECT

 public:
  // `cacheFolder` empty: the XDG cache folder's "thumbnails" (made for the owner alone).
  explicit ImageLoader(QString cacheFolder = QString(), QObject* parent = nullptr);
  ~ImageLoader() override;

  // Where requests go; by default a stub of the file protocol made on first use.
  void setStub(std::shared_ptr<Mftp::stub> stub) { m_stub = std::move(stub); }

  // Whether the service makes thumbnails for a file of this name (by its extension).
  static bool supportsThumbNail(const QString& name);
  // An md5 the cache can hold: 32 hex digits.
  static bool validMd5(const QString& md5);

  bool hasImage(QString md5, MImageSize size) const;
  QIcon getImage(QString md5, MImageSize size) const;
  // The cached image scaled to fit the bounds (aspect kept, fast scaling); empty when the
  // cache cannot give it. Reads and decodes in the calling thread: for small images.
  QPixmap getPixmap(QString md5, MImageSize size, QSize bounds) const;
  // For painting: the icon when it is in memory, else an empty one, and the image is read
  // from the cache folder on the pool; `imageReady` follows. Never touches the disk here.
  QIcon iconIfLoaded(QString md5, MImageSize size);
  // For showing at a size: the image scaled to fit `bounds` when a showing at that size is
  // kept, else an empty pixmap, and it is read and decoded (at that size, which a JPEG decodes
  // a part of the work of the whole) on the pool; `scaledReady` follows. A few such showings
  // are kept, so going back to an image is at once, however large it is.
  QPixmap scaledIfReady(QString md5, MImageSize size, QSize bounds);
  // Fetches the image unless the cache holds it; see the signals.
  void loadImage(QString uri, QString md5, MImageSize size);

  QString cacheFolder() const { return m_folder; }
  // Caps: one file, the whole folder, the pixels of an image.
  static constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;
  static constexpr qint64 kMaxFolderBytes = 512 * 1024 * 1024;
  static constexpr qint64 kMaxPixels = 100 * 1000 * 1000;
  static constexpr int kMaxSide = 20000;

 signals:
  void gotImage(QString uri, QString md5);
  void originalLoaded(QString md5);
  void errorLoadingImage(QString uri, QString md5, QString errorString);
  // An image asked for by iconIfLoaded, or a showing asked for by scaledIfReady, is there;
  // an image that could not be read comes with nothing ever after.
  void imageReady(QString md5, MImageSize size);
  void scaledReady(QString md5, MImageSize size, QSize bounds);

 private:
  QString pathFor(const QString& md5, MImageSize size) const;
  QString keyFor(const QString& md5, MImageSize size) const;
  void stored(QString uri, QString md5, MImageSize size, QString error, QImage image);
  QImage cachedImage(const QString& md5, MImageSize size) const;

  QString m_folder;
  std::shared_ptr<Mftp::stub> m_stub;
  mutable QMutex m_lock;
  QSet<QString> m_onDisk;               // keys of files in the cache folder
  mutable QCache<QString, QImage> m_memory;  // decoded images, by key
  QCache<QString, QImage> m_scaled;  // showings at a size, by key and size
  QSet<QString> m_reading;           // keys (and showings) being read on the pool
  QHash<QString, QList<QString>> m_inFlight;  // key -> uris waiting for it
};
