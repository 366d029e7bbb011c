/*
 * Builds a folder row and adds up the folder's size without holding up the window. The constructor
 * shows a provisional caption and starts CountFiles on the thread pool; when the watcher reports
 * the end, the result is stored and the caption rewritten on the widget's own thread. The worker
 * has a copy of the path and does not touch the widget, so no lock is needed.
 */
#include "onboarder/defaultfolderwidget.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QQueue>
#include <QThreadPool>
#include <QtConcurrent>

#include "common/util.h"

// A const at namespace scope is private to its file by default; the extern declaration in the
// header is what makes this one visible elsewhere.
const QDir::Filters flags =
    QDir::Dirs | QDir::Files | QDir::Drives | QDir::NoSymLinks | QDir::System | QDir::NoDotAndDotDot;

defaultfolderwidget::CountResult CountFiles(const QString& path) {
  defaultfolderwidget::CountResult result;
  QQueue<QString> queue;
  queue.enqueue(path);
  // Subfolders join the end of the queue, and since links are not followed the walk cannot run in
  // a circle. A 100-byte file beside a subfolder holding a 50-byte one gives 2 files and 150
  // bytes.
  while (!queue.isEmpty()) {
    const QString dir = queue.dequeue();
    // An iterator lists without building a whole list of a large folder first.
    QDirIterator it(dir, flags);
    while (it.hasNext()) {
      it.next();
      const QFileInfo info = it.fileInfo();
      if (info.isSymLink()) continue;
      if (info.isFile()) {
        result.files += 1;
        result.bytes += info.size();
      } else if (info.isDir()) {
        queue.enqueue(info.absoluteFilePath());
      }
    }
  }
  return result;
}

void Ui_defaultfolderwidget::setupUi(QWidget* w) {
  if (w->objectName().isEmpty()) w->setObjectName(QStringLiteral("defaultfolderwidget"));
  w->resize(452, 32);
  w->setMinimumSize(QSize(0, 32));
  w->setMaximumSize(QSize(16777215, 32));
  w->setWindowTitle(QStringLiteral("Form"));
  w->setStyleSheet(QStringLiteral("defaultfolderwidget { background: transparent; }"));
  verticalLayout = new QVBoxLayout(w);
  verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
  verticalLayout->setSpacing(0);
  verticalLayout->setContentsMargins(0, 0, 0, 0);
  horizontalLayout = new QHBoxLayout();
  horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
  horizontalLayout->setSpacing(0);
  horizontalSpacer = new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
  horizontalLayout->addItem(horizontalSpacer);
  checkbox = new QCheckBox(w);
  checkbox->setObjectName(QStringLiteral("checkbox"));
  QFont f;
  f.setPointSize(18);
  checkbox->setFont(f);
  // No transparent background on the box itself: the style draws the empty box with it, and an
  // unticked row would show no box at all. The row is transparent already.
  checkbox->setStyleSheet(QStringLiteral("color:rgb(88,88,88);\nspacing: 5px;"));
  // Only a placeholder: the constructor sets the real caption right after setupUi.
  checkbox->setText(QStringLiteral(" Documents - 24GB"));
  horizontalLayout->addWidget(checkbox);
  horizontalSpacer_2 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  horizontalLayout->addItem(horizontalSpacer_2);
  verticalLayout->addLayout(horizontalLayout);
  QMetaObject::connectSlotsByName(w);
}

defaultfolderwidget::defaultfolderwidget(QString name, QString path, QWidget* parent)
    : QWidget(parent), m_name(std::move(name)), m_path(std::move(path)) {
  m_watcher = new QFutureWatcher<CountResult>();
  m_ui = new Ui_defaultfolderwidget;
  m_ui->setupUi(this);
  m_ui->checkbox->setText(text());
  m_ui->checkbox->setChecked(true);
  // Connected before setFuture, so that even a very quick count cannot finish unnoticed.
  connect(m_watcher, &QFutureWatcherBase::finished, this, [this]() {
    m_result = m_watcher->result();
    // Must be set before text() is called, which chooses the caption by it.
    m_counted = true;
    m_ui->checkbox->setText(text());
  });
  m_watcher->setFuture(QtConcurrent::mapped(QStringList{m_path}, CountFiles));
}

defaultfolderwidget::~defaultfolderwidget() {
  // A count still running goes on to its end on the pool; its result is dropped.
  m_watcher->disconnect(this);
  // The watcher was made without a parent, so it is deleted by hand.
  delete m_watcher;
  delete m_ui;
}

bool defaultfolderwidget::checked() const { return m_ui->checkbox->isChecked(); }

QString defaultfolderwidget::text() const {
  // Both values are filled in by one call, so a folder name that itself contains %2 is left as it
  // is.
  if (m_counted) return QStringLiteral("%1 - %2").arg(m_name, Util::SizeCalc(m_result.bytes));
  return QCoreApplication::translate("defaultfolderwidget", "%1 - calculating size").arg(m_name);
}
