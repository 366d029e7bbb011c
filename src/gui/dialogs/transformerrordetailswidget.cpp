/*
 * Shows one row of the problem model in a window of its own, with captions on the left and values
 * on the right. The constructor looks the row up by id and copies its texts into labels, so the
 * item itself is not kept. Afterwards only the id links the window to the model: Retry emits it,
 * and the model's removed_id with the same id closes the window. Closing also schedules the
 * window's deletion.
 */
#include "gui/dialogs/transformerrordetailswidget.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/tray/mwsystemtray.h"
#include "sync/transforms/transformmodel.h"

namespace {

// Plain text is the default for labels made here; the one that needs links switches to rich text
// afterwards.
QLabel* label(const char* name, QWidget* parent, bool bold = false) {
  auto* l = new QLabel(parent);
  l->setObjectName(QLatin1String(name));
  QFont f = l->font();
  f.setPointSize(18);
  f.setBold(bold);
  l->setFont(f);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Paths and problem texts come from the disk and the service: never markup.
  l->setTextFormat(Qt::PlainText);
  return l;
}

// The width limits are only a start: the constructor replaces them with one fixed width once the
// translated captions are known.
QLabel* caption(const char* name, QWidget* parent) {
  QLabel* l = label(name, parent);
  l->setMinimumWidth(70);
  l->setMaximumWidth(150);
  return l;
}

}  // namespace

transformerrordetailswidget::transformerrordetailswidget(transformmodel* model, int id, QWidget* parent)
    : QWidget(parent), m_id(id), m_model(model) {
  setObjectName(QStringLiteral("transformerrordetailswidget"));
  resize(850, 286);
  // The selector names this widget alone, so the white background is not imposed on the labels and
  // the button inside.
  setStyleSheet(QStringLiteral("#transformerrordetailswidget{\n\tbackground-color: rgb(255, 255, 255);\n}"));
  // A subclass of plain QWidget doesn't paint a style sheet background without this attribute.
  setAttribute(Qt::WA_StyledBackground, true);
  auto* outer = new QVBoxLayout(this);
  outer->setSpacing(0);
  outer->setContentsMargins(25, 25, 12, 0);
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("top_left_widget"));
  auto* rows = new QVBoxLayout(panel);
  rows->setSpacing(20);

  // The stretch of 1 gives the value the spare width, while the caption keeps its own.
  auto addRow = [&](QLabel* left, QLabel* right) {
    auto* row = new QHBoxLayout;
    row->addWidget(left);
    row->addWidget(right, 1);
    rows->addLayout(row);
  };
  QLabel* errorLabel = caption("error_label", panel);
  QLabel* errorValue = label("error_value", panel, true);
  errorValue->setWordWrap(true);
  QLabel* pathLabel = caption("path_label", panel);
  QLabel* pathValue = label("path_value", panel);
  pathValue->setWordWrap(true);
  pathValue->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QLabel* suggestionLabel = caption("suggestion_label", panel);
  QLabel* suggestionValue = label("suggestion_value", panel);
  suggestionValue->setWordWrap(true);
  // The explanation is the client's own text, with its links; whatever the service or the
  // brand put into it is escaped where it is made.
  suggestionValue->setTextFormat(Qt::RichText);
  suggestionValue->setTextInteractionFlags(Qt::TextBrowserInteraction);
  // With this off, QLabel emits linkActivated instead of opening the address itself, so links go
  // through Tray::openUrl().
  suggestionValue->setOpenExternalLinks(false);
  connect(suggestionValue, &QLabel::linkActivated, this, [](const QString& url) { Tray::openUrl(QUrl(url)); });
  addRow(errorLabel, errorValue);
  addRow(pathLabel, pathValue);
  addRow(suggestionLabel, suggestionValue);

  auto* buttonWidget = new QWidget(panel);
  buttonWidget->setObjectName(QStringLiteral("button_widget"));
  auto* buttons = new QHBoxLayout(buttonWidget);
  buttons->setSpacing(0);
  buttons->setContentsMargins(0, 0, 0, 0);
  // An empty label as wide as the captions, which lines Retry up with the values above it.
  auto* spacerLabel = new QLabel(buttonWidget);
  spacerLabel->setObjectName(QStringLiteral("label_3"));
  spacerLabel->setFixedWidth(150);
  auto* retry = new QPushButton(buttonWidget);
  // The name is part of the wiring: connectSlotsByName() matches it to on_pushButton_clicked(), so
  // renaming one without the other leaves Retry dead.
  retry->setObjectName(QStringLiteral("pushButton"));
  QFont bf = retry->font();
  bf.setPointSize(15);
  retry->setFont(bf);
  buttons->addWidget(spacerLabel);
  buttons->addWidget(retry);
  buttons->addStretch();
  rows->addWidget(buttonWidget);
  outer->addWidget(panel);
  outer->addStretch();
  // Must come after the children are created and named, as it only finds those that exist by now.
  QMetaObject::connectSlotsByName(this);

  setWindowTitle(tr("Error details"));
  // Null if there is no model or the row has gone; value() then gives empty strings, and the path
  // shows as a bare pair of quotes.
  const transformmodeliteminterface* item = m_model ? m_model->itemForId(id) : nullptr;
  auto value = [item](int column) { return item ? item->data(column, Qt::DisplayRole).toString() : QString(); };
  suggestionLabel->setText(tr("Description:"));
  suggestionValue->setText(value(ExplanationColumn));
  pathLabel->setText(tr("Path:"));
  pathValue->setText(QStringLiteral("\"%1\"").arg(value(PathColumn)));
  errorLabel->setText(tr("Problem:"));
  errorValue->setText(value(DescriptionColumn));
  // The values start in one column, however long the captions are in the language.
  int captionWidth = 0;
  // Measured after the texts are set: hints of 80, 50 and 110 make all three captions, and the
  // spacer, 110 wide.
  for (QLabel* c : {errorLabel, pathLabel, suggestionLabel}) captionWidth = qMax(captionWidth, c->sizeHint().width());
  for (QLabel* c : {errorLabel, pathLabel, suggestionLabel}) c->setFixedWidth(captionWidth);
  spacerLabel->setFixedWidth(captionWidth);
  if (m_model) connect(m_model, &transformmodel::removed_id, this, &transformerrordetailswidget::removed_id);
  retry->setText(tr("Retry"));

  auto* closeAction = new QAction(this);
  closeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
  connect(closeAction, &QAction::triggered, this, &QWidget::close);
  // A shortcut works only once its action belongs to a widget, hence addAction().
  addAction(closeAction);

  // Only a name fix can be tried again from here; a problem gone meanwhile has nothing to retry.
  if (!item || item->kind() != 0) retry->hide();
  // Long paths and descriptions wrap: the window grows to show them whole.
  resize(width(), qMax(height(), layout()->totalHeightForWidth(width())));
}

transformerrordetailswidget::~transformerrordetailswidget() = default;

void transformerrordetailswidget::on_pushButton_clicked() { emit retry_clicked(m_id); }

// The model reports each removed row to every open details window, so other ids are ignored.
void transformerrordetailswidget::removed_id(int id) {
  if (id == m_id) close();
}

void transformerrordetailswidget::closeEvent(QCloseEvent* event) {
  event->accept();
  // Deferred, because close() may be running inside a slot called by the model or by a child of
  // this window.
  deleteLater();
}
