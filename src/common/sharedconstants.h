#pragma once

#include <QByteArray>
#include <QChar>
#include <QHash>
#include <QSet>
#include <QString>

#include "common/util.h"

// Characters that URL encoding always escapes, and those it leaves as they are.
inline const QByteArray urlEncodeInclude = QByteArrayLiteral("%+?");
inline const QByteArray urlEncodeExclude = QByteArrayLiteral("/:");

// Escapes applied to query values, in the order "%", "+", "?" so that percent signs are
// escaped before the escapes of the other two are added.
inline const QHash<QString, QString> replacements = Util::create_replacements_func();

// Characters Windows forbids in names; the slash is a path separator, not among them.
inline const QSet<QChar> invalidWindowsChars = {QLatin1Char(':'), QLatin1Char('?'), QLatin1Char('*'),
                                                QLatin1Char('<'), QLatin1Char('"'), QLatin1Char('>'),
                                                QLatin1Char('|'), QLatin1Char('\\')};

// Names and patterns that are never backed up.
inline const QSet<QString> standardExcludes = {
    QStringLiteral(".crdownload"),
    QStringLiteral(".DS_Store"),
    QStringLiteral("thumbs.db"),
    QStringLiteral("-journal"),
    QStringLiteral("lockfile.pid"),
    QStringLiteral("Icon\r"),
    QStringLiteral("*/iPhoto Library/iPod Photo Cache*"),
    QStringLiteral("*/iPhoto Library/Auto Import*"),
    QStringLiteral("*/iPhoto Library/Import*"),
    QStringLiteral("*/iPhoto Library/Data*"),
    QStringLiteral("*/iPhoto Library/Contents*"),
    QStringLiteral("Thumb32Segment.data"),
    QStringLiteral("Thumb64Segment.data"),
    QStringLiteral("ThumbJPGSegment.data"),
};

// The service's software host, which answers update checks. A build for another
// environment replaces this value.
inline const QString softwareBaseUrl = QStringLiteral("https://software.molvo.example");
