#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QStringList>

class QLineEdit;
class MWSettings;

// What the bandwidth editors share: the two rate units of the unit setting (bits: "Mbit/s",
// "Kbit/s"; bytes: "MB/s", "KB/s", mega first), the expression that typed rates must match,
// the two completions of the typed number (one per unit), and the writing of a rate into the
// editor's line edit. It follows the unit setting as it changes. GUI thread.
class bwcompletermodel : public QAbstractListModel {
  Q_OBJECT

 public:
  // The parent is not used; the owning editor deletes the model.
  explicit bwcompletermodel(QObject* parent = nullptr);

  // The editor's line edit, not owned; set by the editor right after it makes the model.
  void setLineEdit(QLineEdit* lineEdit);
  QLineEdit* lineEdit() const;

  bool bits() const { return m_bits; }
  qint64 currentBytes() const { return m_currentBytes; }
  QStringList units() const { return m_units; }
  // The expression of valid input.
  QString expression() const { return m_expression; }

  // Units and expression for the time unit ("s"); emits regexpChanged.
  void resetRegexp(QString timeUnit);
  // Matches every prefix of s, the empty one included ("KB/s": "(K(B(/(s)?)?)?)?").
  static QString createSingleRegexp(QString s);
  // Every prefix of either of two texts of the same length; "ERROR" for different lengths.
  static QString regexpFromStrings(QString a, QString b);

  // Keeps the rate and writes it into the line edit in the current unit family, tidied.
  void setCurrentBytes(const qint64& bytes);
  // Tidies the number in the line edit's text: a kilo rate whole and at least the minimum,
  // a mega rate without trailing zeros. A number without a unit ("12", "0.5", "12 ") is a kilo
  // rate and gets the kilo unit first; a bare 0 stays as it is (unlimited).
  void prune();
  // The line edit's rate in bytes per second (also kept as the current bytes); 0 for text
  // without a number or without a space before the unit. A unit that is not mega is kilo.
  qint64 valueInBytes();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 signals:
  void regexpChanged(QString reg);

 public slots:
  void settingsChanged(MWSettings* settings);

 private:
  bool m_bits = false;
  qint64 m_currentBytes = 0;
  QString m_timeUnit;
  QStringList m_units;
  QString m_expression;
  QPointer<QLineEdit> m_lineEdit;
  int m_kiloMinimum = 8;
};
