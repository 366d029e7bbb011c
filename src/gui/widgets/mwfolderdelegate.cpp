/*
 * Paints each backup folder's row from its Mountpoint and from the model's warnings, account lock
 * and running uploads. paint() picks the positions, and the getBlock functions turn the folder's
 * state into HTML, which drawRichText() lays out. Nothing is cached: the state is read again at
 * each paint. In the block functions the order of the checks is the priority of the messages, so
 * moving one changes which message wins.
 */
#include "gui/widgets/mwfolderdelegate.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QPainter>
#include <QTextDocument>

#include "backup/folders/mountpoint.h"
#include "common/count.h"
#include "common/util.h"
#include "gui/models/mountpointmodel.h"
#include "gui/widgets/guipictures.h"

namespace {

// Draws HTML with its top left at (x, y). Without a positive width the text is not wrapped, and
// centred lines have no given width to be centred in.
void drawRichText(QPainter* painter, const QString& html, int x, int y, int width = -1) {
  if (html.isEmpty()) return;
  QTextDocument doc;
  doc.setHtml(html);
  if (width > 0) doc.setTextWidth(width);
  QAbstractTextDocumentLayout::PaintContext context;
  // The painter's pen colour serves text for which the HTML names no colour; it is set for all
  // three colour groups, so the one in use does not matter.
  const QBrush text(painter->pen().color());
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    context.palette.setBrush(group, QPalette::Text, text);
  // The shift to (x, y) must be undone, or the blocks drawn next would be offset by it.
  painter->save();
  painter->translate(x, y);
  doc.documentLayout()->draw(painter, context);
  painter->restore();
}

}  // namespace

mwFolderDelegate::mwFolderDelegate(MountpointModel* model, QObject* parent) : QAbstractItemDelegate(parent), m_model(model) {
  GuiPictures::ensureLoaded();
}

// The width follows the view, less 40 px; 60 is used while no view is set.
QSize mwFolderDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  return QSize(view ? view->width() - 40 : 60, 50);
}

// Without a model the account counts as not locked.
bool mwFolderDelegate::accountLocked() const { return m_model && m_model->lockError().is_lock(); }

// The name is escaped because it goes into HTML: a folder called "a<b" would otherwise be read as
// markup.
QString mwFolderDelegate::nameString(const Mountpoint* mp) {
  return QStringLiteral("<span style=\"color:black; font-weight:bold;\">") + mp->name.toHtmlEscaped() +
         QStringLiteral("</span>");
}

QString mwFolderDelegate::emptyHintString() {
  return QStringLiteral(
             "<div style=\"font-size: 17px;width:300pxcolor:#666666;\"><div align=\"center\" style=\"font-size: "
             "17px;color:#666666;\">%1</div><div align=\"center\" style=\"font-size: 17px;color:#666666;\">%2</div><div "
             "align=\"center\" style=\"font-size: 17px;color:#666666;\">%3</div></div>")
      .arg(tr("Drag folders into this area"), tr("or click \"Add Folder\" below"), tr("to back up your files"));
}

// For a view of 800 by 600 at (0, 0) the text starts at (250, 250) and spans 250 to 550, so its
// middle is at 400.
void mwFolderDelegate::paintEmptyHint(QPainter* painter, int x, int y, const QSize& viewSize) {
  // 300 wide, so that its centred lines are centred in the view.
  drawRichText(painter, emptyHintString(), x + viewSize.width() / 2 - 150, y + viewSize.height() / 2 - 50, 300);
}

// Draws from back to front: selection, icon, name, then the blocks. Positions are offsets from the
// row's top left, and those of blocks two and three also depend on the view's width.
void mwFolderDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const int x = option.rect.x();
  const int y = option.rect.y();
  const Mountpoint* mp = m_model ? m_model->itemForIndex(index) : nullptr;
  if (!mp) {
    if (view) {
      paintEmptyHint(painter, x, y, view->size());
    } else {
      drawRichText(painter, emptyHintString(), x + 150, y + 100, 300);
    }
    return;
  }
  // Filled first, since it would cover the icon and text if drawn later.
  if (option.state & QStyle::State_Selected) painter->fillRect(option.rect, QColor(QStringLiteral("#e1e1e1")));
  painter->drawPixmap(x + 10, y + 6, QPixmap(QStringLiteral(":/restore-ui/folder/folder.png")));
  drawRichText(painter, nameString(mp), x + 50, y);
  drawRichText(painter, getBlockOneString(mp), x + 50, y + 17);
  // Block one already carries the exclusion warning; the other blocks are left out.
  if (mp->status == Mountpoint::ExcludedAboveRoot) return;
  // With a view 600 px wide, block two starts 200 px into the row, and a warning gets 600 - 200 -
  // 10 = 390 px before it wraps.
  const int twoX = view ? x + view->width() / 2 - 100 : x + 100;
  // A warning may run long: it wraps within the row rather than past its end.
  const bool warned = m_model && m_model->folderWarning(mp->id).type() != Error::NoError;
  drawRichText(painter, getBlockTwoString(mp), twoX, y + 17, warned && view ? view->width() - (twoX - x) - 10 : -1);
  // Only these states have a third block; the rest leave the right end of the row empty.
  switch (mp->status) {
    case Mountpoint::Uploading:
    case Mountpoint::ScheduleWaiting:
    case Mountpoint::AllGood:
    case Mountpoint::ScheduleRunning:
      drawRichText(painter, getBlockThreeString(mp), view ? x + view->width() - 100 : x + 362, y + 5);
      break;
    default:
      break;
  }
}

// Chooses the line under the name. Problems come first (exclusion, missing folder, suspension),
// then the file counts. If no case applies, as for a present folder with 0 files that is being
// scanned, the span is returned with no text in it.
QString mwFolderDelegate::getBlockOneString(const Mountpoint* mp) const {
  QString color = mp->present ? QStringLiteral("666666") : QStringLiteral("ff0000");
  const MountpointCount::FileCount total = mp->count.get(MountpointCount::Total);
  const int completed = mp->count.get(MountpointCount::UploadCompleted).files;
  QString text;
  // Tested before the problems, so a folder waiting for its schedule has no first block even when
  // it is missing.
  if (mp->status == Mountpoint::ScheduleWaiting) return QString();
  if (mp->status == Mountpoint::ExcludedAboveRoot) {
    color = QStringLiteral("ff0000");
    text = tr("Warning: An exclusion is blocking backup of this folder.");
  } else if (!mp->present) {
    color = QStringLiteral("ff0000");
    text = tr("Not found");
  } else if (mp->suspended) {
    color = QStringLiteral("ff0000");
    text = tr("Suspended backup");
  } else if (mp->status == Mountpoint::QueuedForScan && total.files == 0) {
    // Only for a folder with nothing counted yet; with earlier counts its size is shown instead.
    text = tr("Preparing to scan...");
  } else if (total.files > 0 && total.files < completed) {
    // More files completed than counted means the total is still behind: a total of 5 with 8
    // completed shows "Scanning...", while 8 with 5 completed shows the size.
    text = tr("Scanning...");
  } else if (total.files > 0) {
    text = Count(total.files, total.bytes).tr();
  } else if (mp->status == Mountpoint::AllGood && total.files == 0) {
    text = QObject::tr("no files");
  }
  return QStringLiteral("<span style=\"color:#%1; font-size: 10px;\">%2</span>").arg(color, text.toHtmlEscaped());
}

// Returns the first message that applies: warning, account lock, upload errors, uploads under way,
// then the folder's status. A suspended folder gets none, as block one names the suspension. The
// warning is tested before presence, so a missing folder can still show one.
QString mwFolderDelegate::getBlockTwoString(const Mountpoint* mp) const {
  if (mp->suspended) return QString();
  // What the backup cannot do for the folder now says so in its row.
  const Error warning = m_model ? m_model->folderWarning(mp->id) : Error();
  if (warning.type() != Error::NoError) {
    // The row has room for its first sentence; the tool tip holds the whole text.
    QString text = warning.message();
    const int end = text.indexOf(QLatin1String(". "));
    // Keeps the full stop: in "Disk full. Try later." the match is at 9, and 10 characters remain.
    // Text without ". " gives -1 and stays whole.
    if (end > 0) text.truncate(end + 1);
    return QStringLiteral("<span style=\"color:#ff0000; font-size: 10px;\">%1</span>").arg(text.toHtmlEscaped());
  }
  // Block one already says "Not found".
  if (!mp->present) return QString();
  if (accountLocked()) {
    const Error::ErrorType type = m_model->lockError().type();
    const QString text = type == Error::WriteBreachLock || type == Error::ReadBrechLock
                             ? tr("Your account is locked due to violation of terms and conditions ")
                             : tr("Your account is locked");
    return QStringLiteral("<span style=\"color:#ff0000; font-size: 10px;\">") + text + QStringLiteral("</span>");
  }
  const int errors = mp->count.get(MountpointCount::UploadError).files;
  const int queued = mp->count.get(MountpointCount::UploadQueued).files;
  const int completed = mp->count.get(MountpointCount::UploadCompleted).files;
  // A stopping or paused folder skips its errors, so that its status text is shown instead.
  if (errors > 0 && mp->status != Mountpoint::Stopping && mp->status != Mountpoint::Paused) {
    // While uploading, the progress stays visible beside the errors. The number after the slash is
    // the UploadQueued count: 3 completed and 10 queued read "Uploaded 3 / 10 files".
    if (mp->status == Mountpoint::Uploading)
      return QStringLiteral(
                 "<span style=\"color:#666666; font-size: 11px;\">%1</span> &nbsp;&nbsp; <span "
                 "style=\"color:#ff0000; "
                 "font-size: 10px;\">%2 <span style=\"color:#0000ff; font-size: 9px;\">%3</span></span>")
          .arg(tr("Uploaded %1 / %n files", nullptr, queued).arg(completed), tr("%n errors", nullptr, errors),
               tr("( rightclick to view )"));
    return QStringLiteral(
               "<span style=\"color:#ff0000; font-size: 10px;\">%1 <span style=\"color:#0000ff; font-size: "
               "9px;\">%2</span></span>")
        .arg(tr("%n errors", nullptr, errors), tr("( rightclick to view )"));
  }
  // Files going up now, whatever the folder's own status says yet.
  const QPair<Count, Count> underWay = m_model ? m_model->uploadsUnderWay(mp->id) : QPair<Count, Count>();
  // The pair holds the finished part first and the whole second. Once they are equal, the status
  // below decides the text again; a paused folder goes there at once to show "Stopped".
  if (underWay.second.files > underWay.first.files && mp->status != Mountpoint::Paused)
    return QStringLiteral("<span style=\"color:#666666; font-size: 11px;\">%1</span>")
        .arg(tr("Uploaded %1 / %2 files").arg(underWay.first.files).arg(underWay.second.files));
  QString text;
  switch (mp->status) {
    case Mountpoint::Added:
      text = tr("Adding...");
      break;
    case Mountpoint::AddingRemotely:
      text = tr("Creating on server...");
      break;
    case Mountpoint::Created:
    // Nothing to add in these states: the text stays empty.
    case Mountpoint::AllGood:
      break;
    case Mountpoint::QueuedForScan:
      text = tr("Scan queued...");
      break;
    case Mountpoint::Scanning:
      text = tr("Scanning...");
      break;
    case Mountpoint::Uploading:
      text = tr("Uploaded %1 / %n files", nullptr, queued).arg(completed);
      break;
    case Mountpoint::ScheduleWaiting: {
      const qint64 seconds = QDateTime::currentDateTime().secsTo(mp->schedule_start);
      // The remaining time is clamped before it is narrowed to int: a start already past counts as
      // 0 seconds, and a very distant one as INT_MAX.
      text = tr("Next backup @ %1 :: %2")
                 .arg(Util::DayStringFromSeconds(int(qBound<qint64>(0, seconds, INT_MAX))),
                      mp->schedule_start.toString(QStringLiteral("d MMM h:m")));
      break;
    }
    case Mountpoint::Paused:
      text = tr("Stopped");
      break;
    case Mountpoint::Stopping:
      text = tr("Stopping...");
      break;
    case Mountpoint::DeleteQueue:
    case Mountpoint::Deleting:
    case Mountpoint::DeletingRemotely:
      text = tr("Deleting...");
      break;
    case Mountpoint::ScheduleRunning:
      text = tr("All is good");
      break;
    default:
      text = tr("Idle");
      break;
  }
  return QStringLiteral("<span style=\"color:#666666; font-size: 11px;\">%1</span>").arg(text);
}

// Gives the percentage done or "Up to date", and nothing when the folder is missing, suspended,
// locked or has a warning, since block one or two explains those.
QString mwFolderDelegate::getBlockThreeString(const Mountpoint* mp) const {
  if (!mp->present || mp->suspended || accountLocked()) return QString();
  // Never "Up to date" while the folder has a trouble to tell.
  if (m_model && m_model->folderWarning(mp->id).type() != Error::NoError) return QString();
  const int total = mp->count.get(MountpointCount::Total).files;
  // Nothing counted yet: there is no share done to tell.
  if (total <= 0) return QString();
  const int pending = mp->uploading().files;
  // With 200 files in total and 50 pending this is 75, shown as "75.00 %" while uploading.
  const double percent = double(total - pending) / double(total) * 100.0;
  // More files pending than counted, such as 12 of 10, would give -20; no figure is shown then.
  if (percent < 0) return QString();
  QString text;
  // Not up to date while the engine still sends files of it: the share of their bytes.
  const QPair<Count, Count> underWay = m_model ? m_model->uploadsUnderWay(mp->id) : QPair<Count, Count>();
  // The byte test also keeps the division below from having a zero divisor. With 25 of 100 bytes
  // sent the text is "25.00 %".
  if (underWay.second.files > underWay.first.files && underWay.second.bytes > 0)
    return QStringLiteral("<span style=\"color:#000000; font-size: 16px;\">%1 %</span>")
        .arg(QString::number(double(underWay.first.bytes) / double(underWay.second.bytes) * 100.0, 'f', 2));
  switch (mp->status) {
    case Mountpoint::Uploading:
      text = QString::number(percent, 'f', 2) + QStringLiteral(" %");
      break;
    case Mountpoint::ScheduleWaiting:
      break;
    case Mountpoint::AllGood:
    case Mountpoint::ScheduleRunning:
      text = tr("Up to date");
      break;
    // paint() does not ask for this block in other states, so this text can only reach a different
    // caller.
    default:
      text = QStringLiteral("Unknown");
      break;
  }
  return QStringLiteral("<span style=\"color:#000000; font-size: 16px;\">%1</span>").arg(text);
}
