/*
 * Builds the question shown for a sync notice and hands the user's choice back through answered().
 * The constructor makes the widgets first, then fills in the texts by the kind of notice, and last
 * sizes the dialog to the wrapped text. Held deletes get two answers besides "later"; another kind
 * of notice gets only the choice of a folder. Each answer button goes through answer(), which
 * closes the dialog before it emits, while "later" just rejects and emits nothing.
 */
#include "gui/dialogs/syncquestiondialog.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// A few of the held paths, as the user knows them: below the sync folder.
QString examples(const MSync::SyncNotice& n) {
  // mid() copes with a shorter list, so fewer than five roots are simply all listed.
  constexpr int kShown = 5;
  QStringList names;
  // The slash in the prefix test keeps a sibling whole: with the path /home/u/Sync, the root
  // /home/u/Sync/a/b.txt becomes a/b.txt (cut after 12 + 1 characters), but /home/u/Sync2/x is
  // shown in full.
  for (const QString& root : n.roots.mid(0, kShown))
    names << QDir::toNativeSeparators(root.startsWith(n.path + QLatin1Char('/')) ? root.mid(n.path.size() + 1) : root);
  QString text = names.join(QLatin1Char('\n'));
  // Seven roots give five lines and "and 2 more"; exactly five give no extra line.
  if (n.roots.size() > kShown) text += QLatin1Char('\n') + SyncQuestionDialog::tr("and %1 more").arg(n.roots.size() - kShown);
  return text;
}
}  // namespace

// The notice is copied into m_notice, because it is sent back with the answer after the caller's
// own may be gone.
SyncQuestionDialog::SyncQuestionDialog(const MSync::SyncNotice& notice, const QString& product, QWidget* parent)
    : QDialog(parent), m_notice(notice) {
  using N = MSync::SyncNotice;
  setObjectName(QStringLiteral("SyncQuestionDialog"));
  // The dialog deletes itself when closed, so it must be created on the heap and a holder must not
  // use its pointer afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  // Wide enough that the question reads in a few lines rather than a column.
  setMinimumWidth(520);
  auto* layout = new QVBoxLayout(this);
  auto* message = new QHBoxLayout;
  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("iconLabel"));
  const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(side, side));
  icon->setAlignment(Qt::AlignTop);
  message->addWidget(icon);
  auto* texts = new QVBoxLayout;
  auto* heading = new QLabel(this);
  heading->setObjectName(QStringLiteral("headingLabel"));
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  auto* body = new QLabel(this);
  body->setObjectName(QStringLiteral("bodyLabel"));
  auto* paths = new QLabel(this);
  paths->setObjectName(QStringLiteral("pathsLabel"));
  // Names come from the disk and the account: never markup.
  for (QLabel* l : {heading, body, paths}) {
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texts->addWidget(l);
  }
  // The texts keep together at the top, whatever height their wrapping leaves over.
  texts->addStretch(1);
  message->addLayout(texts, 1);
  layout->addLayout(message);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  // The buttons are made without text here; the switch below names them by the kind of notice.
  m_later = new QPushButton(this);
  m_later->setObjectName(QStringLiteral("laterButton"));
  m_carryOut = new QPushButton(this);
  m_carryOut->setObjectName(QStringLiteral("carryOutButton"));
  buttons->addWidget(m_later);
  // m_bringBack exists only in this branch and stays null for a missing folder, so callers of
  // bringBackButton() must check for null.
  if (notice.isHeldDeletes()) {
    m_bringBack = new QPushButton(this);
    m_bringBack->setObjectName(QStringLiteral("bringBackButton"));
    buttons->addWidget(m_carryOut);
    buttons->addWidget(m_bringBack);
    // The answer that loses nothing is the one a stray Return gives.
    m_bringBack->setDefault(true);
    connect(m_bringBack, &QPushButton::clicked, this, [this] { answer(BringBack); });
    connect(m_carryOut, &QPushButton::clicked, this, [this] { answer(CarryOut); });
  } else {
    buttons->addWidget(m_carryOut);
    m_carryOut->setDefault(true);
    // The same button carries another meaning here: it answers ChooseFolder, not CarryOut.
    connect(m_carryOut, &QPushButton::clicked, this, [this] { answer(ChooseFolder); });
  }
  // Puts "later" on the same path as Escape: the dialog closes and answered() is not emitted.
  connect(m_later, &QPushButton::clicked, this, &QDialog::reject);
  layout->addLayout(buttons);

  const QString folder = QDir::toNativeSeparators(notice.path);
  // The two delete cases use m_bringBack without a check, so isHeldDeletes() must be true for both
  // kinds. A new kind of held delete needs its own case here as well as that test.
  switch (notice.kind) {
    case N::HeldLocalDeletes:
      setWindowTitle(tr("Files deleted in the sync folder"));
      heading->setText(tr("%1 of the %2 files of your sync folder were deleted on this computer.")
                           .arg(notice.count)
                           .arg(notice.total));
      body->setText(tr("That is most of what the folder held, so %1 has not deleted them in your account. Delete "
                       "them in your account too, or bring them back here from your account?")
                        .arg(product));
      m_carryOut->setText(tr("&Delete them in the account"));
      m_bringBack->setText(tr("&Bring them back here"));
      break;
    case N::HeldRemoteDeletes:
      setWindowTitle(tr("Files deleted in your account"));
      // The product name goes in last, so a percent sign in it cannot be taken for a placeholder
      // by a later arg().
      heading->setText(tr("%1 of the %2 files of your sync folder were deleted in your %3 account.")
                           .arg(notice.count)
                           .arg(notice.total)
                           .arg(product));
      body->setText(tr("That is most of what the folder held, so %1 has not deleted them on this computer. Delete "
                       "them here too (they go to the Trash), or send them to your account again?")
                        .arg(product));
      m_carryOut->setText(tr("&Delete them here"));
      m_bringBack->setText(tr("&Send them to the account again"));
      break;
    default:
      setWindowTitle(tr("The sync folder is missing"));
      heading->setText(tr("The sync folder %1 is missing.").arg(folder));
      body->setText(tr("It may have been moved, renamed or deleted. Nothing has been deleted in your %1 account. "
                       "Choose the folder again (or a new one) to go on synchronizing: what your account holds is "
                       "brought into it, and nothing in it is lost.")
                        .arg(product));
      m_carryOut->setText(tr("&Choose the folder..."));
      break;
  }
  m_later->setText(tr("Decide &later"));
  paths->setIndent(12);
  // A missing folder has no list of paths; its label is hidden so that it takes no room in the
  // layout.
  paths->setText(notice.isHeldDeletes() ? examples(notice) : QString());
  paths->setVisible(notice.isHeldDeletes());
  // As high as the wrapped texts need at the dialog's width, not as the labels guess it.
  layout->activate();
  // With the minimum of 520, a hint of 480 gives 520 and a hint of 600 gives 600. This must follow
  // the setting of texts and visibility, since both change the height.
  const int w = qMax(minimumWidth(), sizeHint().width());
  resize(w, layout->totalHeightForWidth(w));
}

SyncQuestionDialog::~SyncQuestionDialog() = default;

void SyncQuestionDialog::answer(int choice) {
  // Closed first: what the answer brings (a folder to choose) comes on its own.
  accept();
  // Deletion on close is deferred, so m_notice can still be read here. The signal passes it by
  // value, so receivers don't depend on the dialog's life.
  emit answered(m_notice, choice);
}
