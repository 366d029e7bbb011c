/*
 * Translates between a rate in bytes per second and the text of an editor's line edit, and offers
 * that text's completions. resetRegexp() derives the unit list and the input expression from
 * m_bits, and the other methods read them. setCurrentBytes() goes from bytes to text; prune()
 * followed by valueInBytes() goes from text to bytes. The order in m_units, mega then kilo, is
 * relied on by data() for its rows and by prune() for the default unit.
 */
#include "gui/widgets/bwcompletermodel.h"

#include <QLineEdit>

#include "settings/mwsettings.h"

bwcompletermodel::bwcompletermodel(QObject*) : QAbstractListModel(nullptr) {
  m_bits = MWSettings::instance()->useKiloBits();
  connect(MWSettings::instance(), &MWSettings::settingsChanged, this, &bwcompletermodel::settingsChanged);
  resetRegexp(QStringLiteral("s"));
}

void bwcompletermodel::setLineEdit(QLineEdit* lineEdit) { m_lineEdit = lineEdit; }

QLineEdit* bwcompletermodel::lineEdit() const { return m_lineEdit; }

void bwcompletermodel::resetRegexp(QString timeUnit) {
  QStringList units;
  if (m_bits)
    units << QStringLiteral("Mbit/%1").arg(timeUnit) << QStringLiteral("Kbit/%1").arg(timeUnit);
  else
    units << QStringLiteral("MB/%1").arg(timeUnit) << QStringLiteral("KB/%1").arg(timeUnit);
  m_units = units;
  // Partial input has to match too, so that "12.5 M" can be typed on the way to "12.5 MB/s". As
  // the separator is optional, up to five digits pass without one: "12345" reads as three digits
  // and then two.
  m_expression = QStringLiteral("[0-9]{1,3}[\\.,]?([0-9]{0,2})?(\\s") + regexpFromStrings(m_units[0], m_units[1]) +
                 QStringLiteral(")?");
  m_timeUnit = timeUnit;
  emit regexpChanged(m_expression);
}

QString bwcompletermodel::createSingleRegexp(QString s) {
  QString out;
  for (const QChar c : s) {
    out += QLatin1Char('(');
    out += c;
  }
  // One closing group per character, so a character can match only after all those before it.
  for (int i = 0; i < s.size(); ++i) out += QStringLiteral(")?");
  return out;
}

QString bwcompletermodel::regexpFromStrings(QString a, QString b) {
  if (a.size() != b.size()) return QStringLiteral("ERROR");
  if (a == b) return createSingleRegexp(a);
  // The shared start is written once and the texts branch after it: "KB/s" and "KB/m" give
  // "(K(B(/((s)?|(m)?)?)?)?)?". The unit pairs built above differ in their first letter, so n is 0
  // for them.
  int n = 0;
  while (n < a.size() && a[n] == b[n]) ++n;
  QString out;
  for (int i = 0; i < n; ++i) {
    out += QLatin1Char('(');
    out += a[i];
  }
  out += QLatin1Char('(') + createSingleRegexp(a.mid(n)) + QLatin1Char('|') + createSingleRegexp(b.mid(n)) +
         QStringLiteral(")?");
  for (int i = 0; i < n; ++i) out += QStringLiteral(")?");
  return out;
}

void bwcompletermodel::setCurrentBytes(const qint64& bytes) {
  m_currentBytes = bytes;
  if (!m_lineEdit) return;
  QString text;
  const double perMega = (1.0 / 1024) * (1.0 / 1024);
  if (m_bits) {
    // 65536 bytes is 0.5 here, below 1, so it is written as "512.00 Kbit/s" and prune() makes that
    // "512 Kbit/s".
    const double v = bytes * 8 * perMega;
    text = v >= 1.0 ? QStringLiteral("%1 Mbit/%2").arg(v, 0, 'f', 2).arg(m_timeUnit)
                    : QStringLiteral("%1 Kbit/%2").arg(v * 1024, 0, 'f', 2).arg(m_timeUnit);
  } else {
    const double v = bytes * perMega;
    text = v >= 1.0 ? QStringLiteral("%1 MB/%2").arg(v, 0, 'f', 2).arg(m_timeUnit)
                    : QStringLiteral("%1 KB/%2").arg(v * 1024, 0, 'f', 2).arg(m_timeUnit);
  }
  m_lineEdit->setText(text);
  // Changes the text only: 4096 in byte units is shown as "8 KB/s", while m_currentBytes stays
  // 4096.
  prune();
}

void bwcompletermodel::prune() {
  if (!m_lineEdit) return;
  QString text = m_lineEdit->text();
  // A typed number alone would read as no rate at all, that is unlimited: it is meant in the
  // kilo unit that the completer offers, and gets that unit's minimum below.
  const QStringList parts = text.split(QLatin1Char(' '));
  if (parts.size() <= 2 && parts.value(1).isEmpty() && !parts.value(0).isEmpty()) {
    QString number = parts.value(0);
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (ok && value != 0) text = parts.value(0) + QLatin1Char(' ') + m_units.value(1);
  }
  const QString field = text.split(QLatin1Char(' ')).value(0);
  QString tidy;
  // A capital K occurs only in the kilo units, so even a partly typed "12 K" is handled as kilo.
  if (text.contains(QLatin1Char('K'))) {
    QString number = field;
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    float value = number.toFloat(&ok);
    if (!ok) value = 0;
    // 8 KB/s and 64 Kbit/s are the same 8192 bytes per second, so the minimum does not depend on
    // the unit setting.
    const int minimum = m_bits ? m_kiloMinimum * 8 : m_kiloMinimum;
    if (value < minimum) value = minimum;
    tidy = QString::number(double(value), 'f', 0);
  } else {
    // "1.50" becomes "1.5" and "2.00" becomes "2"; the test for a point keeps the zero of "10".
    tidy = field;
    while (tidy.contains(QLatin1Char('.')) && tidy.endsWith(QLatin1Char('0'))) tidy.chop(1);
    if (tidy.endsWith(QLatin1Char('.'))) tidy.chop(1);
  }
  // An empty field would put the number between every character.
  if (!field.isEmpty()) text.replace(field, tidy);
  m_lineEdit->setText(text);
}

qint64 bwcompletermodel::valueInBytes() {
  if (!m_lineEdit) return 0;
  const QStringList parts = m_lineEdit->text().split(QLatin1Char(' '));
  // The early returns leave m_currentBytes at its last value.
  if (parts.size() < 2) return 0;
  QString number = parts.at(0);
  const QString unit = parts.at(1);
  if (number.isEmpty()) return 0;
  number.replace(QLatin1Char(','), QLatin1Char('.'));
  float value = float(number.toDouble());
  // Bits to bytes: "12 Mbit/s" becomes 1.5, then 1572864 after the two factors of 1024.
  if (m_bits) value *= 0.125f;
  value *= 1024.0f;
  if (unit.startsWith(QLatin1Char('M'))) value *= 1024.0f;
  m_currentBytes = qint64(value);
  return m_currentBytes;
}

int bwcompletermodel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant bwcompletermodel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || index.column() != 0 || !m_lineEdit || index.row() < 0 || index.row() >= 2)
    return QVariant();
  // Only the number is taken from the text, so "12 K" still yields "12 MB/s" and "12 KB/s", and
  // the completer narrows them by what was typed.
  const QString number = m_lineEdit->text().split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0);
  return QStringLiteral("%1 %2").arg(number, m_units.value(index.row()));
}

void bwcompletermodel::settingsChanged(MWSettings* settings) {
  const bool bits = settings->useKiloBits();
  // The signal also comes for other settings; returning here keeps them from rewriting the field.
  if (bits == m_bits) return;
  m_bits = bits;
  beginResetModel();
  resetRegexp(QStringLiteral("s"));
  endResetModel();
  // The text still carries the old units, so it is rebuilt from the stored bytes; an empty field
  // stays empty.
  if (m_lineEdit && !m_lineEdit->text().isEmpty()) {
    setCurrentBytes(m_currentBytes);
    prune();
  }
}
