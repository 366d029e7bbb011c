/*
 * Supplies a fixed table of translation contexts and source texts, built anew on each call from
 * string literals, so the pointers in it stay valid for the life of the program.
 */
#include "common/standardbuttons.h"

#include <QtGlobal>

namespace StandardButtons {

// Each row names its context twice: lupdate reads the markers, the caller the first column.
QList<Text> texts() {
  // QT_TRANSLATE_NOOP yields the source text untranslated, leaving the lookup to the caller. The
  // ampersand marks the shortcut key and is part of the lookup key, so "OK" and "&OK" are separate
  // entries. Both contexts in a row must agree, or the lookup misses the catalog entry.
  return {
      {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "OK")},
      {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "Cancel")},
      {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "&Yes")},
      {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "&No")},
      {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "Close")},
      {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "Abort")},
      {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "Retry")},
      {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "Ignore")},
      {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "Apply")},
      {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "Reset")},
      {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "Open")},
      {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "Save")},
      {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "Help")},
      {"QGnomeTheme", QT_TRANSLATE_NOOP("QGnomeTheme", "&OK")},
      {"QGnomeTheme", QT_TRANSLATE_NOOP("QGnomeTheme", "&Cancel")},
      {"QGnomeTheme", QT_TRANSLATE_NOOP("QGnomeTheme", "&Close")},
      {"QGnomeTheme", QT_TRANSLATE_NOOP("QGnomeTheme", "&Save")},
  };
}

}  // namespace StandardButtons
