/*
 * Switches one label between a rich-text link and plain text, keeping the name apart from the text
 * shown so each form can be rebuilt from it. The constructor starts in the plain form. QLabel's
 * linkActivated reaches the owner as linkClicked(), without the target. Text and style sheet are
 * set separately, so the last call decides the look.
 */
#include "gui/widgets/mbreadcrumb.h"

#include "settings/whitelabel.h"

const QString MBreadCrumb::mLinkStyleSheet = QStringLiteral("padding:0px;");
const QString MBreadCrumb::mStyleSheet = QStringLiteral("padding:0px;");
const QString MBreadCrumb::mStyleSheetRootOrLast = QStringLiteral("font-weight:bold;padding:0px;");

MBreadCrumb::MBreadCrumb(const bool& root, const QString& name, QWidget* parent)
    : QLabel(parent), m_name(name), m_root(root) {
  setMargin(0);
  setIndent(0);
  connect(this, &QLabel::linkActivated, this, &MBreadCrumb::linkActivatedSlot);
  setShowAsLink(false);
}

// Replaces the style sheet too, so a bold set earlier by setLast() is lost; call setLast() after
// this.
void MBreadCrumb::setShowAsLink(const bool& link) {
  m_link = link;
  if (link) {
    // Name and colour in one substitution, so a "%1" inside the name stays as it is.
    const QString format = m_root ? QStringLiteral("<a href=\"#\" style=\"color:%2;\">%1</a> ")
                                  : QStringLiteral("<span style=\"color:black\">/</span><a href=\"#\" style=\"color:%2;\">%1</a> ");
    setTextFormat(Qt::RichText);
    setText(format.arg(m_name.toHtmlEscaped(), WhiteLabel::Get()->linkColor().toHtmlEscaped()));
    setStyleSheet(mLinkStyleSheet);
  } else {
    setTextFormat(Qt::PlainText);
    setText((m_root ? QStringLiteral("%1 ") : QStringLiteral("/ %1 ")).arg(m_name));
    setStyleSheet(mStyleSheet);
  }
}

void MBreadCrumb::setLast(const bool& last) {
  m_last = last;
  // The root stays bold even when last is false.
  setStyleSheet(last || m_root ? mStyleSheetRootOrLast : mLinkStyleSheet);
}

void MBreadCrumb::updateName(const QString& name) {
  m_name = name;
  m_last = true;
  setTextFormat(Qt::PlainText);
  setText(QStringLiteral("/ %1").arg(name));
  setStyleSheet(mStyleSheetRootOrLast);
}

void MBreadCrumb::setName(QString name) {
  m_name = name;
  setTextFormat(Qt::PlainText);
  setText(name);
}

void MBreadCrumb::linkActivatedSlot(QString) { emit linkClicked(); }
