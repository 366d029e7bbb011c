/*
 * Paints the tray and application icons from compiled-in SVG pictures. render() draws the mark for
 * the variant and, for a badge other than None, lays the badge picture over it. trayIcon() repeats
 * that for each entry of kSizes and gathers the pixmaps into one QIcon, while appIcon() does the
 * same with a single unbadged picture. Both paths go through picture(), which registers the
 * resource before a file in it is opened.
 */
#include "gui/tray/trayicon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include "platform/darkmode.h"

// Stays outside the namespace because Q_INIT_RESOURCE declares an external function, which would
// otherwise be taken for a member of TrayIcon and fail to link.
static void initTrayIcons() { Q_INIT_RESOURCE(trayicons); }

namespace TrayIcon {
namespace {

QString markFile(Variant variant) {
  switch (variant) {
    case Variant::Dark: return QStringLiteral(":/tray/mark-dark.svg");
    case Variant::Symbolic: return QStringLiteral(":/tray/mark-symbolic.svg");
    case Variant::Light: break;
  }
  return QStringLiteral(":/tray/mark-light.svg");
}

QString badgeFile(Badge badge) {
  switch (badge) {
    case Badge::Working: return QStringLiteral(":/tray/badge-working.svg");
    case Badge::Paused: return QStringLiteral(":/tray/badge-paused.svg");
    case Badge::Offline: return QStringLiteral(":/tray/badge-offline.svg");
    case Badge::Attention: return QStringLiteral(":/tray/badge-attention.svg");
    case Badge::None: break;
  }
  return QString();
}

void paintSvg(QPainter& painter, const QString& file, const QRectF& where) {
  QSvgRenderer renderer(file);
  // A picture that does not load draws nothing, so what is already on the image stays.
  if (renderer.isValid()) renderer.render(&painter, where);
}

// A transparent square of `size` pixels with the picture drawn over it whole.
QImage picture(const QString& file, int size) {
  initTrayIcons();
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  paintSvg(painter, file, QRectF(0, 0, size, size));
  return image;
}

// The sizes panels ask for, and twice them for high-density screens.
constexpr int kSizes[] = {16, 22, 24, 32, 44, 48, 64};

}  // namespace

Variant desktopVariant() {
  const QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP").toLower();
  // Tested before darkness, so these desktops get the symbolic mark either way. The variable may
  // be a list: "ubuntu:GNOME" is lowered and matches "gnome".
  if (desktop.contains("gnome") || desktop.contains("unity")) return Variant::Symbolic;
  return Platform::desktopPrefersDark() ? Variant::Dark : Variant::Light;
}

QImage render(Badge badge, Variant variant, int size) {
  QImage image = picture(markFile(variant), size);
  const QString badgeSvg = badgeFile(badge);
  if (!badgeSvg.isEmpty()) {
    // In the lower right corner, large enough to read at 16 pixels.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // At size 16 the badge is 9.28 wide and starts at 6.72; at 64 it is 37.12 and starts at 26.88.
    const qreal b = size * 0.58;
    paintSvg(painter, badgeSvg, QRectF(size - b, size - b, b, b));
  }
  return image;
}

QIcon trayIcon(Badge badge, Variant variant) {
  QIcon icon;
  for (int size : kSizes) icon.addPixmap(QPixmap::fromImage(render(badge, variant, size)));
  return icon;
}

QIcon appIcon() {
  QIcon icon;
  for (int size : kSizes) icon.addPixmap(QPixmap::fromImage(picture(QStringLiteral(":/tray/app.svg"), size)));
  for (int size : {128, 256}) icon.addPixmap(QPixmap::fromImage(picture(QStringLiteral(":/tray/app.svg"), size)));
  return icon;
}

}  // namespace TrayIcon
