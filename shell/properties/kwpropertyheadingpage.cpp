/*
 * Lays out a bold heading above a message, both wrapping their text, with placeholders until the
 * owner sets the texts through the labels.
 */
#include "shell/properties/kwpropertyheadingpage.h"

#include <QtGui/QFont>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

KwPropertyHeadingPage::KwPropertyHeadingPage(QWidget *parent)
    : KwPropertiesPage(parent)
{
    setObjectName(QStringLiteral("KwPropertyHeadingPage"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);

    m_heading = new QLabel(QStringLiteral("Heading"), this);
    m_heading->setObjectName(QStringLiteral("heading"));
    QFont font(QStringLiteral("Arial"), 14);
    font.setBold(true);
    font.setWeight(75);
    m_heading->setFont(font);
    // The fixed vertical policy keeps the heading at its preferred height, so spare height goes to
    // the message, whose text stays at the top.
    m_heading->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_heading->setWordWrap(true);
    m_heading->setAutoFillBackground(false);

    m_message = new QLabel(QStringLiteral("Message"), this);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_message->setWordWrap(true);

    layout->addWidget(m_heading);
    layout->addWidget(m_message);
}
