#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

// The wizard's modal questions: message boxes, the installation-code dialog and the folder
// chooser. Each can be answered by a test in place of the user; by default it is shown.
// Every text is shown as plain text: names and messages that come from the client or the
// service must not be read as mark-up.
namespace prompts {

struct Box {
  QString name;  // "invalid-sync-folder", "invalid-code", "confirm-auto-install"
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString text;
  QString informativeText;
  QMessageBox::StandardButtons buttons = QMessageBox::Ok;
};
using BoxAnswerer = std::function<QMessageBox::StandardButton(const Box&)>;
// A text asked for: false when cancelled.
using TextAnswerer = std::function<bool(const QString& title, const QString& label, QString* text)>;
// A folder chosen: empty when cancelled.
using FolderAnswerer = std::function<QString(const QString& title, const QString& start)>;

void setBoxAnswerer(BoxAnswerer answerer);
void setTextAnswerer(TextAnswerer answerer);
void setFolderAnswerer(FolderAnswerer answerer);

QMessageBox::StandardButton box(const Box& box);
bool text(QWidget* parent, const QString& title, const QString& label, QString* text);
QString folder(QWidget* parent, const QString& title, const QString& start);

}  // namespace prompts
