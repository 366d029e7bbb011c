#include "gui/widgets/searchbutton.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>

#include "gui/widgets/focuslineedit.h"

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
  p.drawLine(w / 8, h / 8, 7 * w / 8, 7 * h / 8);
  p.drawLine(w / 8, 7 * h / 8, 7 * w / 8, h / 8);
}

searchButton::searchButton(QWidget* parent) : QWidget(parent) {
  if (objectName().isEmpty()) setObjectName(QStringLiteral("searchButton"));
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHorizontalStretch(1);
  setSizePolicy(policy);
  setMinimumHeight(71);
  setMaximumHeight(71);

  auto* outer = new QHBoxLayout(this);
  outer->setObjectName(QStringLiteral("horizontalLayout_2"));
  outer->setContentsMargins(20, 0, 20, 0);
  auto* inner = new QHBoxLayout;
  inner->setObjectName(QStringLiteral("horizontalLayout"));
  inner->setSpacing(2);
  outer->addLayout(inner);

  m_searchBox = new focusLineEdit(this);
  m_searchBox->setObjectName(QStringLiteral("searchBox"));
  QSizePolicy boxPolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  boxPolicy.setHorizontalStretch(1);
  m_searchBox->setSizePolicy(boxPolicy);
  m_searchBox->setMinimumSize(200, 26);
  m_searchBox->setFocusPolicy(Qt::ClickFocus);
  m_searchBox->setAttribute(Qt::WA_MacShowFocusRect, false);
  inner->addWidget(m_searchBox);

  m_overlay = std::make_unique<overlayButton>(m_searchBox);
}

searchButton::~searchButton() = default;

void searchButton::resizeEvent(QResizeEvent* event) {
  m_overlay->resize(event->size());
  event->accept();
}
