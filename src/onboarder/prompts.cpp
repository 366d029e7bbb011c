/*
 * Puts a modal question to the user, or to an answerer function installed in the user's place.
 * Each setter replaces one process-wide function object; box, text and folder test theirs on each
 * call and open a Qt dialog only while it is empty. Setting an empty function therefore brings the
 * dialog back.
 */
#include "onboarder/prompts.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>

namespace prompts {

namespace {
// Built on first use, so a setter can run during static initialisation too.
BoxAnswerer& boxAnswerer() {
  static BoxAnswerer a;
  return a;
}
TextAnswerer& textAnswerer() {
  static TextAnswerer a;
  return a;
}
FolderAnswerer& folderAnswerer() {
  static FolderAnswerer a;
  return a;
}
}  // namespace

void setBoxAnswerer(BoxAnswerer answerer) { boxAnswerer() = std::move(answerer); }
void setTextAnswerer(TextAnswerer answerer) { textAnswerer() = std::move(answerer); }
void setFolderAnswerer(FolderAnswerer answerer) { folderAnswerer() = std::move(answerer); }

QMessageBox::StandardButton box(const Box& b) {
  if (boxAnswerer()) return boxAnswerer()(b);
  QMessageBox m;
  m.setObjectName(b.name);
  m.setIcon(b.icon);
  m.setTextFormat(Qt::PlainText);
  m.setText(b.text);
  // Must come before the label search below: Qt creates this label only once there is a text for
  // it.
  m.setInformativeText(b.informativeText);
  m.setStandardButtons(b.buttons);
  // The informative text follows the box's text format only from Qt 5.15 on some styles:
  // its label is made plain here as well.
  for (QLabel* l : m.findChildren<QLabel*>()) l->setTextFormat(Qt::PlainText);
  m.setInformativeText(b.informativeText);
  const int answer = m.exec();
  return QMessageBox::StandardButton(answer);
}

bool text(QWidget* parent, const QString& title, const QString& label, QString* out) {
  if (textAnswerer()) return textAnswerer()(title, label, out);
  bool ok = false;
  const QString t = QInputDialog::getText(parent, title, label, QLineEdit::Normal, QString(), &ok);
  // Cancelling leaves *out untouched; an empty entry confirmed with OK still returns true.
  if (ok && out) *out = t;
  return ok;
}

QString folder(QWidget* parent, const QString& title, const QString& start) {
  if (folderAnswerer()) return folderAnswerer()(title, start);
  return QFileDialog::getExistingDirectory(parent, title, start, QFileDialog::ShowDirsOnly);
}

}  // namespace prompts
