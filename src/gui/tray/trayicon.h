#pragma once

#include <QIcon>

// The product's icons, drawn from the compiled-in pictures: the mark the tray shows, with a
// badge per state, and the full-colour icon of the windows and the notifications. The badges
// differ in their glyph (arrow, bars, cross, exclamation mark), not only in colour.
namespace TrayIcon {

enum class Badge { None, Working, Paused, Offline, Attention };

// Light: the mark for a light panel (the brand's blue); Dark: for a dark panel (white);
// Symbolic: one grey, for panels that tint their icons.
enum class Variant { Light, Dark, Symbolic };

// The variant for this desktop: the symbolic form where the panel tints its icons, otherwise
// the form for the panel's darkness.
Variant desktopVariant();

QIcon trayIcon(Badge badge, Variant variant);
// The product's icon, for windows and notifications.
QIcon appIcon();
// A picture of the icon at one size (device pixels), for the places that need a pixmap.
QImage render(Badge badge, Variant variant, int size);

}  // namespace TrayIcon
