/*
 * Formats and subtracts file counts with their sizes.
 */
#include "common/count.h"

#include <QCoreApplication>

#include "common/util.h"

QString Count::tr() const {
  // arg() fills the lowest-numbered marker, so a lone %2 works.
  if (files == 1) return QCoreApplication::translate("QObject", "1 file ( %2 )").arg(Util::SizeCalc(bytes));
  // Languages with more than one plural form take theirs from the count.
  return QCoreApplication::translate("QObject", "%n files ( %1 )", nullptr, files).arg(Util::SizeCalc(bytes));
}

QString Count::toString() const {
  return QStringLiteral("%1 files %2").arg(QString::number(files), Util::SizeCalc(bytes));
}

// 2 files of 100 bytes less 3 of 150 give -1 files and 0 bytes.
Count Count::operator-(const Count& other) const {
  const qint64 diff = bytes - other.bytes;
  return Count(files - other.files, diff > 0 ? diff : 0);
}
