/*
 * Declines the context-menu event, so QLineEdit's standard menu never opens.
 */
#include "gui/widgets/msetuplineedit.h"

#include <QContextMenuEvent>

MSetupLineedit::MSetupLineedit(QWidget* parent) : QLineEdit(parent) {}

void MSetupLineedit::contextMenuEvent(QContextMenuEvent* e) { e->ignore(); }
