/*
 * Helpers for folders and names: they walk directory trees, tell local and internal drives from
 * others, number duplicate names and set Finder icons. The drive checks build on each other and
 * answer false when the file system cannot be determined. The icon functions meet in
 * set_shared_folder_icon(), which leaves an existing icon file alone, so replacing an icon means
 * removing that file first.
 */
#include "common/molvohelpers.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <climits>

#include "common/filesystem.h"
#include "common/shellutil.h"
#include "platform/computername.h"
#include "platform/filestatus.h"
#include "platform/volumes.h"

// Stands outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
static void initFolderIcons() { Q_INIT_RESOURCE(foldericons); }

namespace Molvo {

namespace {

// The carriage return is part of the name macOS gives a folder's custom icon file. The leading
// slash lets it be appended straight to a folder path.
const QString kIconFile = QStringLiteral("/Icon\r");

// Depth first: a folder is listed before its contents, and the starting directory itself is not
// listed. Entries that are neither directory nor regular file are left out.
void collect(const QDir& dir, QStringList& folders, QStringList& files) {
  const QFileInfoList entries = dir.entryInfoList(QDir::Filters(24843), QDir::Unsorted);
  for (const QFileInfo& entry : entries) {
    if (entry.isDir()) {
      folders.append(entry.absoluteFilePath());
      collect(QDir(entry.absoluteFilePath()), folders, files);
    } else if (entry.isFile()) {
      files.append(entry.absoluteFilePath());
    }
  }
}

}  // namespace

// Cuts both paths after the first component in which they differ: /a/b/c moved to /a/x/c gives
// /a/b and /a/x, the folder that really moved. When one path is the beginning of the other no
// component differs, and the pair comes back whole.
PathPair PathPair::GetMoveRoot() const {
  if (from == to) return *this;
  const QStringList a = from.split(QLatin1Char('/'));
  const QStringList b = to.split(QLatin1Char('/'));
  const int n = qMin(a.size(), b.size());
  for (int k = 0; k < n; ++k) {
    if (a[k] != b[k])
      return PathPair(a.mid(0, k + 1).join(QLatin1Char('/')), b.mid(0, k + 1).join(QLatin1Char('/')));
  }
  return *this;
}

int get_drive_type(QString path) {
  Q_UNUSED(path)
  return 4;
}

bool is_local_drive(QString path) {
  bool ok = false;
  const bool network = Platform::fileSystemIsNetwork(path, &ok);
  if (!ok) {
    qDebug() << "Unable to determine locality for drive" << path << -1;
    return false;
  }
  // Both sources must agree: a file system that is not a network one still counts as remote if the
  // volume table says so.
  return !network && Platform::VolumeTable::current().kindOf(path) != Platform::VolumeKind::Remote;
}

bool is_internal_drive(QString path) {
  if (!is_local_drive(path)) {
    qDebug() << "Non local" << path;
    return false;
  }
  return Platform::VolumeTable::current().kindOf(path) != Platform::VolumeKind::External;
}

QString getComputerName() { return Platform::computerName(); }

QString getDefaultSyncLocation(const QString& syncFolderName) {
  return QDir::homePath() + QLatin1Char('/') + syncFolderName;
}

// The first value tells whether the path could be read; the inode is 0 and means nothing when it
// is false.
QPair<bool, quint64> get_inode_for_path(const QString& path) {
  Platform::FileStatus status;
  if (Platform::statPath(path, &status) != 0) return qMakePair(false, quint64(0));
  return qMakePair(true, status.inode);
}

bool dir_is_empty(const QDir& dir) {
  return dir.entryList(QDir::Filters(checkFlags()), QDir::Unsorted).isEmpty();
}

// Appends to the lists without clearing them, so a caller can gather several trees.
bool get_all_subfolders(QDir dir, QStringList& folders, QStringList& files) {
  collect(dir, folders, files);
  return true;
}

QString get_real_case(const QString& path) { return path; }

bool validate_path_case(const QString& path) {
  Q_UNUSED(path)
  return true;
}

// Gives the next name in a numbered series: "a" becomes "a (1)", "a (9)" becomes "a (10)". Spaces
// inside the brackets are kept, up to the six that num_ws() allows on each side.
QString increase_or_add_path_num(QString name) {
  // \z rather than $, which would also match before a final line break; the dot option lets names
  // with line breaks inside match too.
  static const QRegularExpression numbered(QStringLiteral("\\A(?:.*\\(\\s*-?\\d+\\s*\\))\\z"),
                                           QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression group(QStringLiteral("\\s*-?\\d+\\s*\\)"));
  if (!numbered.match(name).hasMatch()) {
    qDebug() << "no hit" << numbered.pattern() << name;
    return name + QStringLiteral(" (1)");
  }
  // The last group that ends the name; its "(" comes right before it.
  QRegularExpressionMatch last;
  QRegularExpressionMatchIterator it = group.globalMatch(name);
  while (it.hasNext()) last = it.next();
  // In "a ( 7 )" the match " 7 )" starts at 3, so open is 2, the content is " 7 " and the result
  // is "a ( 8 )".
  const int open = last.capturedStart(0) - 1;
  if (open < 0 || name[open] != QLatin1Char('(')) return name + QStringLiteral(" (1)");
  const QString content = name.mid(last.capturedStart(0), last.capturedLength(0) - 1);
  bool ok = false;
  const int n = content.trimmed().toInt(&ok, 10);
  // INT_MAX has no successor in an int, and larger numbers already fail in toInt(); both get a new
  // " (1)" at the end.
  if (!ok || n == INT_MAX) {
    qDebug() << "no 'N' for add";
    return name + QStringLiteral(" (1)");
  }
  int leading = 0;
  while (leading < content.size() && content[leading] == QLatin1Char(' ')) ++leading;
  int trailing = 0;
  while (trailing < content.size() - leading && content[content.size() - 1 - trailing] == QLatin1Char(' '))
    ++trailing;
  const QString next =
      QLatin1Char('(') + num_ws(leading) + QString::number(n + 1) + num_ws(trailing) + QLatin1Char(')');
  return name.left(open) + next;
}

QStringList ToStringList(const QString& text, QString separator) {
  return text.split(separator, Qt::SkipEmptyParts, Qt::CaseSensitive);
}

// A value that cannot become a string gives an empty list.
QStringList ToStringList(const QVariant& value, QString separator) {
  if (!value.canConvert<QString>()) return QStringList();
  return ToStringList(value.toString(), separator);
}

bool set_shared_folder_icon(const QString& folder, const QString& iconResource) {
  if (QFileInfo::exists(folder + kIconFile)) return true;
  // The resources must be registered before a ":/" path can be opened.
  initFolderIcons();
  QFile file(iconResource);
  if (!file.open(QIODevice::ReadOnly)) {
    qDebug() << "Unable to open file for icon" << folder;
    return false;
  }
  QByteArray data = file.readAll();
  file.close();
  if (!shellutil::setCustomFolderIcon(folder, data)) {
    qDebug() << "Unable to set folder icon for path" << folder;
    return false;
  }
  return true;
}

bool unset_shared_folder_icon(const QString& folder) {
  const QString path = folder + kIconFile;
  // False here also means that there was no icon to remove, not just that removing failed.
  if (!QFileInfo::exists(path)) return false;
  return FileSystem::remove_own_file(path).ok();
}

bool reset_shared_folder_icon(const QString& folder) {
  // Without the removal, set_shared_folder_icon() would find the old file and report success
  // without changing it.
  if (!FileSystem::remove_own_file(folder + kIconFile, true).ok()) return false;
  return set_shared_folder_icon(folder, QStringLiteral(":/images/appicons/finder_shared_icns"));
}

bool set_sync_folder_icon(const QString& folder) {
  // Built from the path, not parsed from text: "#", "?" or "%" in a folder's name would
  // otherwise cut the address short or change it, and the side bar would point elsewhere.
  QUrl url = QUrl::fromLocalFile(folder);
  // A failure here is only logged; the result depends on the icon alone.
  if (!shellutil::addFolderToFinderFavorites(url)) {
    qWarning("Could not add folder to finder %s", url.toString().toUtf8().constData());
  }
  if (!set_shared_folder_icon(folder, QStringLiteral(":/images/appicons/finder_icns"))) {
    qWarning("Unable to set .incs file");
    return false;
  }
  return true;
}

}  // namespace Molvo

int checkFlags() { return 24859; }

// Counts from 0 to 5 are taken as they are; a negative or larger one gives six spaces, so 9
// becomes 6.
QString num_ws(int count) { return QString(count >= 0 && count <= 5 ? count : 6, QLatin1Char(' ')); }
