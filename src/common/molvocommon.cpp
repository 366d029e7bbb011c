/*
 * Reads creation times out of time-based UUIDs, and turns folder and owner records into text and
 * back. The time helpers all go through ticks_since_1970(), which works in 100-nanosecond steps,
 * and differ in the unit they return and in how they report unreadable text. An owner's text
 * embeds that of its folder, so Owner relies on PathInfo for the last part in both directions.
 */
#include "common/molvocommon.h"

#include <QStringList>
#include <utility>

namespace MolvoCommon {

namespace {

// 100-nanosecond intervals from the start of UUID time (1582-10-15) to 1970-01-01 UTC.
const qint64 kUuidEpochOffset = QStringLiteral("01B21DD213814000").toLongLong(nullptr, 16);

void molvocommonSetFlag(bool* flag, bool value) {
  if (flag) *flag = value;
}

}  // namespace

qint64 MUuid::toTimestamp() const {
  bool error = false;
  const qint64 ms = time_stamp_from_uuid_in_ms(toString(), &error);
  return error ? -1 : ms;
}

QDateTime MUuid::toDateTime() const { return date_time_from_uuid(toString(), nullptr); }

namespace {
// 100-nanosecond intervals since 1970 from the time fields. Kept in integers: the instant of a
// uuid made at a whole millisecond must come back as that millisecond, not one before it.
qint64 ticks_since_1970(QString text, bool* error) {
  text.remove(QLatin1Char('{')).remove(QLatin1Char('}')).remove(QLatin1Char('-'));
  bool ok = false;
  // The first 16 hex digits hold the whole time. For 13814000-1dd2-11b2 the shifts below give
  // 0x13814000, 0x1dd2 << 32 and 0x1b2 << 48, together 0x01b21dd213814000, which is the epoch
  // offset and so comes out as 0. The version digit is masked off, not checked.
  const quint64 v = text.left(16).toULongLong(&ok, 16);
  if (!ok) {
    molvocommonSetFlag(error, true);
    return 0;
  }
  // time_low sits in the top 32 bits, time_mid next, then time_hi behind its version digit.
  const quint64 t = (v >> 32) | ((v << 16) & Q_UINT64_C(0xFFFF00000000)) | ((v & 0xFFF) << 48);
  molvocommonSetFlag(error, false);
  return qint64(t) - kUuidEpochOffset;
}
}  // namespace

double MUuid::time_stamp_from_uuid(QString text, bool* error) {
  // 100000 steps of 100 nanoseconds make a hundredth of a second.
  return double(ticks_since_1970(std::move(text), error)) / 100000.0;
}

qint64 MUuid::time_stamp_from_uuid_in_ms(QString text, bool* error) {
  // Integer division cuts toward zero, so negative ticks need the added 9999: -1 and -10000 ticks
  // both give -1 ms, -10001 gives -2.
  const qint64 ticks = ticks_since_1970(std::move(text), error);
  // Whole milliseconds, rounded down also before 1970.
  return ticks >= 0 ? ticks / 10000 : -((-ticks + 9999) / 10000);
}

QDateTime MUuid::date_time_from_uuid(QString text, bool* error) {
  // A flag of its own, so that failure is noticed even when the caller passes null for error.
  bool failed = false;
  const qint64 ms = time_stamp_from_uuid_in_ms(text, &failed);
  molvocommonSetFlag(error, failed);
  if (failed) return QDateTime();
  return QDateTime::fromMSecsSinceEpoch(ms);
}

// Milliseconds from b to a, positive when a is the later one. An unreadable text counts as 1970.
qint64 MUuid::uuid_diff(QString a, QString b) {
  bool error = false;
  return time_stamp_from_uuid_in_ms(a, &error) - time_stamp_from_uuid_in_ms(b, &error);
}

PathInfo PathInfo::fromString(const QString& text) {
  const QStringList parts = text.split(QStringLiteral(" \\ "), Qt::KeepEmptyParts, Qt::CaseSensitive);
  // A path or name that itself contains the separator gives more than two parts and so an empty
  // PathInfo.
  if (parts.size() != 2) return PathInfo();
  return PathInfo(parts.at(0), parts.at(1));
}

QString PathInfo::toString() const { return QStringLiteral("%1 \\ %2").arg(path, name); }

Owner::Owner(const QString& user, const QString& device, PathInfo folder)
    : m_folder(folder), m_user(user), m_device(device) {}

Owner Owner::fromString(QString text) {
  const QStringList parts = text.split(QStringLiteral(" @ "), Qt::KeepEmptyParts, Qt::CaseSensitive);
  // The folder is optional, and parts after the third are ignored.
  if (parts.size() < 2) return Owner();
  Owner owner(parts.at(0), parts.at(1), PathInfo());
  if (parts.size() >= 3) owner.m_folder = PathInfo::fromString(parts.at(2));
  return owner;
}

QString Owner::toString() const {
  if (m_user.isEmpty()) return QString();
  if (m_device.isEmpty()) return QStringLiteral("%1 @ Unknown computer").arg(m_user);
  // The strings go in with a single arg() call, so a "%1" inside a name is not taken for a
  // placeholder.
  if (!m_folder.isEmpty()) return QStringLiteral("%1 @ %2 @ %3").arg(m_user, m_device, m_folder.toString());
  return QStringLiteral("%1 @ %2").arg(m_user, m_device);
}

bool Owner::operator==(const Owner& other) const {
  return m_user == other.m_user && m_device == other.m_device && m_folder == other.m_folder;
}

void Owner::Update(const QString& user, const QString& device, const PathInfo& folder) {
  m_user = user;
  m_device = device;
  m_folder = folder;
}

}  // namespace MolvoCommon
