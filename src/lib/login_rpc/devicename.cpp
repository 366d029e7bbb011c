/*
 * Holds typed names and host names to one rule for device names: accepted() refuses a name that
 * breaks it, while proposed() edits one until it passes.
 */
#include "lib/login_rpc/devicename.h"

#include <QList>

namespace devicename {

namespace {

const QList<QChar>& forbidden() {
  static const QList<QChar> set = {QLatin1Char('?'), QLatin1Char('/'), QLatin1Char(':'), QLatin1Char('\\'),
                                   QLatin1Char('>'), QLatin1Char('<'), QLatin1Char('|')};
  return set;
}

QString withoutTrailingBlanks(QString name) {
  while (name.endsWith(QLatin1Char(' '))) name.chop(1);
  return name;
}

}  // namespace

QString forbiddenCharacters() {
  QString out;
  for (const QChar c : forbidden()) {
    if (!out.isEmpty()) out += QLatin1Char(' ');
    out += c;
  }
  return out;
}

QString accepted(const QString& typed) {
  // The length is taken after the trailing blanks go: "abc  " counts as 3 characters and is
  // refused. Leading blanks stay and count.
  const QString name = withoutTrailingBlanks(typed);
  if (name.size() < MinLength || name.size() > MaxLength) return QString();
  for (const QChar c : name)
    if (forbidden().contains(c) || c.category() == QChar::Other_Control) return QString();
  return name;
}

QString proposed(const QString& hostName) {
  QString name;
  for (const QChar c : hostName)
    if (!forbidden().contains(c) && c.category() != QChar::Other_Control) name += c;
  name = withoutTrailingBlanks(name.trimmed()).left(MaxLength);
  // Cutting at 64 can leave a blank at the end again: 63 letters, a blank and more text come out
  // as the 63 letters.
  name = withoutTrailingBlanks(name);
  if (name.isEmpty()) return QStringLiteral("My computer");
  // "pc", "nas", "vm": still the host's name, and one the rule takes.
  if (name.size() < MinLength) name += QStringLiteral(" computer");
  return name;
}

}  // namespace devicename
