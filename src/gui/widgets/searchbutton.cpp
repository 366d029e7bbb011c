/*
 * Runs a search from a text box and shows its progress in that same box. Return starts a parser on
 * a thread of its own, disables the box and starts a timer that adds dots; gotSearchResult()
 * undoes this and either passes the files on or shows the error. m_searching allows one search at
 * a time, and m_lastSearch keeps the same text from being searched twice in a row. A second timer
 * puts the hint back into a box left empty.
 */
#include "gui/widgets/searchbutton.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QThread>

#include "gui/models/mwfile.h"
#include "gui/models/searchresultparser.h"
#include "gui/prompt.h"
#include "gui/widgets/focuslineedit.h"
#include "gui/widgets/guipictures.h"
#include "settings/whitelabel.h"

namespace {
// One setup function shared by all search buttons; it is empty until setParserSetup() is called.
std::function<void(searchResultParser*)>& parserSetup() {
  static std::function<void(searchResultParser*)> setup;
  return setup;
}
}  // namespace

overlayButton::overlayButton(QWidget*) : QWidget(nullptr) {
  setPalette(QPalette(Qt::transparent));
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void overlayButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::red, 1));
  const int w = width();
  const int h = height();
  // The cross keeps an eighth of the size free on each side: at a width of 80 it runs from 10 to
  // 70.
  p.drawLine(w / 8, h / 8, 7 * w / 8, 7 * h / 8);
  p.drawLine(w / 8, 7 * h / 8, 7 * w / 8, h / 8);
}

searchButton::searchButton(QWidget* parent) : QWidget(parent) {
  GuiPictures::ensureLoaded();
  // The result list comes from another thread through a queued connection, which can only carry
  // argument types registered with Qt.
  qRegisterMetaType<QList<MWFile*>>("QList<MWFile*>");
  if (objectName().isEmpty()) setObjectName(QStringLiteral("searchButton"));
  resize(546, 71);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHorizontalStretch(1);
  setSizePolicy(policy);
  setMinimumHeight(71);
  setMaximumHeight(71);
  setWindowTitle(QStringLiteral("Form"));

  auto* outer = new QHBoxLayout(this);
  outer->setObjectName(QStringLiteral("horizontalLayout_2"));
  outer->setContentsMargins(20, 0, 20, 0);
  auto* inner = new QHBoxLayout;
  inner->setObjectName(QStringLiteral("horizontalLayout"));
  inner->setSpacing(2);
  const int dv = style()->pixelMetric(QStyle::PM_LayoutTopMargin);
  inner->setContentsMargins(0, dv, 0, style()->pixelMetric(QStyle::PM_LayoutBottomMargin));
  outer->addLayout(inner);

  m_searchBox = new focusLineEdit(this);
  m_searchBox->setObjectName(QStringLiteral("searchBox"));
  QSizePolicy boxPolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  boxPolicy.setHorizontalStretch(1);
  m_searchBox->setSizePolicy(boxPolicy);
  m_searchBox->setMinimumSize(200, 26);
  m_searchBox->setStyleSheet(QStringLiteral(
      "#searchBox {\n"
      "border-top: 1px solid #333333; border-left: 1px solid #333333;\n"
      "padding-left: 32px; font-size: 12px; color: #333333;\n"
      "background: rgba(250, 250, 250, 255);\n"
      "background-image: url(:/images/non-wl-images/search/system-search_16x.png);\n"
      "background-repeat: no-repeat; background-attachment: fixed; background-position: top left;\n"
      "}\n"
      "#searchBox:focus {\n"
      "background: rgba(255, 255, 255, 255);\n"
      "background-image: url(:/images/non-wl-images/search/system-search_16x.png);\n"
      "background-repeat: no-repeat; background-attachment: fixed; background-position: top left;\n"
      "font-size: 12px; color: #444444;\n"
      "}"));
  inner->addWidget(m_searchBox);
  connect(m_searchBox, &QLineEdit::textChanged, this, &searchButton::on_searchBox_textChanged);

  m_searchBox->setFocusPolicy(Qt::ClickFocus);
  m_searchBox->setAttribute(Qt::WA_MacShowFocusRect, false);
  m_placeholder = tr("Search");
  // The hint is ordinary text in the box, so focused() and returnKeyPressed() compare with
  // m_placeholder to tell it from input.
  m_searchBox->setText(m_placeholder);

  m_clearTimer.setSingleShot(true);
  connect(m_searchBox, &focusLineEdit::focussed, this, &searchButton::focused);
  connect(&m_clearTimer, &QTimer::timeout, this, &searchButton::clearTimerExpired);
  connect(m_searchBox, &focusLineEdit::returnKeyPressed, this, &searchButton::returnKeyPressed);
  connect(&m_animationTimer, &QTimer::timeout, this, &searchButton::searchTimerExpiration);
  m_animationTimer.setInterval(250);
  m_dotCount = 0;
  m_searchBox->home(false);

  m_overlay = std::make_unique<overlayButton>(m_searchBox);
}

// The box goes with the base class, after this part of the object: nothing it emits on the way
// (focus, text) may reach this object's slots any more.
searchButton::~searchButton() {
  if (m_searchBox) disconnect(m_searchBox, nullptr, this, nullptr);
}

void searchButton::setIntervals(int dotsMs, int clearMs) {
  m_animationTimer.setInterval(dotsMs);
  m_clearMs = clearMs;
}

void searchButton::setParserSetup(std::function<void(searchResultParser*)> setup) { parserSetup() = std::move(setup); }

void searchButton::resizeEvent(QResizeEvent* event) {
  m_overlay->resize(event->size());
  event->accept();
}

void searchButton::startClearTimer() { m_clearTimer.start(m_clearMs); }

void searchButton::focused(bool on) {
  // Focus returning before the delay is over cancels the hint, so the box stays empty for typing.
  m_clearTimer.stop();
  if (on) {
    if (m_searchBox->text() == m_placeholder) {
      m_searchBox->clear();
      m_searchBox->home(true);
    }
  } else if (m_searchBox->text().isEmpty()) {
    startClearTimer();
  }
}

void searchButton::clearTimerExpired() {
  m_clearTimer.stop();
  m_searchBox->setText(m_placeholder);
}

void searchButton::abortClearTimer() { m_clearTimer.stop(); }

// Runs for text set by the program as well as for typing; either one cancels a pending return of
// the hint.
void searchButton::on_searchBox_textChanged(QString) { m_clearTimer.stop(); }

void searchButton::returnKeyPressed() {
  // Read before the focus is given up, because losing it can run focused(false).
  const QString text = m_searchBox->text();
  m_searchBox->clearFocus();
  if (text == m_placeholder) return;
  m_currentText = text;
  if (text.isEmpty()) {
    startClearTimer();
    return;
  }
  if (m_searching) {
    qDebug() << "Already searching" << m_lastSearch;
    return;
  }
  // Repeating the last search does nothing until m_lastSearch is cleared, by a failed search or by
  // searchRemoved().
  if (m_currentText == m_lastSearch) {
    qDebug() << "Same search....";
    return;
  }
  m_searching = true;
  m_lastSearch = m_currentText;
  // Created without a parent, since an object with a parent cannot be moved to another thread.
  auto* parser = new searchResultParser(nullptr);
  parser->first = 0;
  parser->max = 100;
  parser->searchText = m_lastSearch;
  // Called while the parser still belongs to this thread and before parsing is requested.
  if (parserSetup()) parserSetup()(parser);
  // The connection type is chosen when the signal is emitted, so a result emitted on the worker
  // thread is queued and handled on this object's thread.
  connect(parser, &searchResultParser::completedSearch, this, &searchButton::gotSearchResult);
  auto* thread = new QThread;
  // The parser's destruction ends the thread's event loop, and the finished thread then deletes
  // itself.
  connect(parser, &QObject::destroyed, thread, &QThread::quit);
  connect(thread, &QThread::finished, thread, &QObject::deleteLater);
  thread->start(QThread::InheritPriority);
  parser->moveToThread(thread);
  // Queued, so that parsing runs in the new thread's event loop and does not block the GUI. The
  // slot is found by its name, so renaming it would only show at run time.
  QMetaObject::invokeMethod(parser, "startParsing", Qt::QueuedConnection);
  m_searchBox->setEnabled(false);
  m_animationTimer.start();
}

// With "abc", five ticks lead to "abc....." and the sixth goes back to "abc"; at 250 ms a tick the
// cycle lasts 1.5 seconds.
void searchButton::searchTimerExpiration() {
  if (m_dotCount > 4) {
    m_searchBox->setText(m_lastSearch);
    m_dotCount = 0;
  } else {
    m_searchBox->setText(m_searchBox->text() + QLatin1Char('.'));
    ++m_dotCount;
  }
}

void searchButton::gotSearchResult(QList<MWFile*> files, bool ok, QString resultMessage) {
  m_searchBox->setEnabled(true);
  m_searching = false;
  // Copied because a failure clears m_lastSearch, while the box still needs the text without its
  // dots.
  const QString searched = m_lastSearch;
  // A failed search is no last search: Return on the same text tries again.
  if (!ok) m_lastSearch.clear();
  if (ok) emit searchResultNeedsPresentation(files, true, searched);
  m_animationTimer.stop();
  m_searchBox->setText(searched);
  m_dotCount = 0;
  if (!ok) {
    // On failure the files are not passed on by the signal, so they are deleted here; on success
    // the pointers go out with it and are not deleted here.
    qDeleteAll(files);
    Prompt::Box box;
    box.name = QStringLiteral("search-error");
    box.parent = this;
    box.icon = QMessageBox::Warning;
    box.title = WhiteLabel::Get()->windowTitle();
    box.text = tr("Searching error...");
    box.informativeText = resultMessage;
    // Keeps the message from being read as markup.
    box.textFormat = Qt::PlainText;
    Prompt::ask(box);
  }
}

// Lets the removed search be started again; removing a different one leaves the last search as it
// is.
void searchButton::searchRemoved(QString search) {
  if (m_lastSearch == search) m_lastSearch.clear();
}

void searchButton::reText() {
  // During a search the box shows the searched text and its dots, which must not be replaced by
  // the hint.
  if (m_searching) return;
  // The stored hint and the shown text change together, or the comparisons with m_placeholder
  // would take the hint for input.
  m_placeholder = tr("Search");
  m_searchBox->setText(m_placeholder);
}
