#include "gui/prompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QSpacerItem>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QPointer>
#include <QTimer>

#include "common/mlogger.h"

namespace {

Prompt::Answerer& answerer() {
  static Prompt::Answerer a;
  return a;
}

MLogger::Logger promptLog() { return MLogger::logger(QStringLiteral("PROMPT")); }

// Builds the message box; `buttons` receives the buttons in the order of the box's list.
QMessageBox* build(const Prompt::Box& box, QList<QAbstractButton*>& buttons) {
  auto* m = new QMessageBox(box.parent);
  m->setIcon(box.icon);
  if (!box.iconPixmap.isEmpty()) m->setIconPixmap(QPixmap(box.iconPixmap));
  if (!box.title.isEmpty()) {
    m->setWindowTitle(box.title);
    // A box is no narrower than its title needs beside the window manager's buttons, which
    // would otherwise cut the product's name short.
    if (auto* grid = qobject_cast<QGridLayout*>(m->layout()))
      grid->addItem(new QSpacerItem(m->fontMetrics().horizontalAdvance(box.title) + 160, 0, QSizePolicy::Minimum,
                                    QSizePolicy::Fixed),
                    grid->rowCount(), 0, 1, grid->columnCount());
  }
  m->setTextFormat(box.textFormat);
  m->setText(box.text);
  m->setInformativeText(box.informativeText);
  if (QLabel* informative = m->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
    informative->setTextFormat(box.textFormat);
  for (const Prompt::Button& b : box.buttons) {
    QAbstractButton* button = b.standard != QMessageBox::NoButton ? m->addButton(b.standard)
                                                                  : m->addButton(b.text, b.role);
    buttons.append(button);
  }
  if (box.defaultButton >= 0 && box.defaultButton < buttons.size())
    m->setDefaultButton(qobject_cast<QPushButton*>(buttons.at(box.defaultButton)));
  if (box.autoClickMs > 0 && box.defaultButton >= 0 && box.defaultButton < buttons.size())
    buttons.at(box.defaultButton)->animateClick(box.autoClickMs);
  return m;
}

int choiceOf(QMessageBox* m, const QList<QAbstractButton*>& buttons) {
  return buttons.indexOf(m->clickedButton());
}

// A console host (an unattended run, a test without widgets) cannot show a box: it counts as
// closed without a choice, which every caller treats as the cautious answer.
bool canShow() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

int answered(const Prompt::Box& box, int choice) {
  promptLog().info(QStringLiteral("%1: answered %2").arg(box.name).arg(choice));
  return choice;
}

}  // namespace

Prompt::Box Prompt::normalised(Box box) {
  if (box.buttons.isEmpty()) {
    Button ok;
    ok.standard = QMessageBox::Ok;
    box.buttons.append(ok);
  }
  return box;
}

int Prompt::ask(const Box& given) {
  const Box box = normalised(given);
  promptLog().info(QStringLiteral("%1: %2").arg(box.name, box.text));
  if (answerer()) {
    const int choice = answerer()(box);
    return answered(box, choice >= -1 && choice < box.buttons.size() ? choice : -1);
  }
  if (!canShow()) return answered(box, -1);
  QList<QAbstractButton*> buttons;
  QMessageBox* m = build(box, buttons);
  m->exec();
  const int choice = choiceOf(m, buttons);
  delete m;
  return answered(box, choice);
}

void Prompt::open(const Box& given, std::function<void(int)> answer) {
  const Box box = normalised(given);
  promptLog().info(QStringLiteral("%1: %2").arg(box.name, box.text));
  if (answerer()) {
    // Answered on the next pass, as a person would be, so the caller's state is complete.
    QTimer::singleShot(0, [box, answer]() {
      const int choice = answerer() ? answerer()(box) : -1;
      if (answer) answer(answered(box, choice >= -1 && choice < box.buttons.size() ? choice : -1));
    });
    return;
  }
  if (!canShow()) {
    QTimer::singleShot(0, [box, answer]() {
      if (answer) answer(answered(box, -1));
    });
    return;
  }
  QList<QAbstractButton*> buttons;
  QMessageBox* m = build(box, buttons);
  m->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(m, &QMessageBox::finished, m, [m, buttons, box, answer](int) {
    const int choice = choiceOf(m, buttons);
    if (answer) answer(answered(box, choice));
  });
  m->open();
}

void Prompt::setAnswerer(Answerer a) { answerer() = std::move(a); }

bool Prompt::hasAnswerer() { return bool(answerer()); }
