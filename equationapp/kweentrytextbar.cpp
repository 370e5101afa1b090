/*
 * Builds the widget that entries are typed in: a rich-text edit above a Clear button, primed with
 * an empty formatted paragraph. No signals are connected here; the equation collection hands both
 * controls to the button bar, which wires them. Later the collection swaps other documents into
 * the edit, so the content set here is just the starting state.
 */
#include "equationapp/kweentrytextbar.h"

#include "equation/richtext/kwrichtextdocument.h"
#include "equation/richtext/kwtextresources.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

namespace {
// The "empty" paragraph type makes Qt read the br as one blank paragraph, not as a line break
// inside it.
const char *const emptyDocument =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
    "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
    "p, li { white-space: pre-wrap; }\n"
    "</style></head><body style=\" font-family:'Cambria'; font-size:13pt; font-weight:400; "
    "font-style:normal;\">\n"
    "<p style=\"-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; "
    "margin-right:0px; -qt-block-indent:0; text-indent:0px;\"><br /></p></body></html>";
}

KwEEntryTextBar::KwEEntryTextBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("KwEEntryTextBar"));
    setWindowTitle(tr("KwEEntryTextBar"));
    resize(400, 300);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Expanding);
    setMinimumSize(350, 0);

    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(1);
    verticalLayout->setContentsMargins(1, 1, 1, 1);

    // Pasted HTML beyond the rich-text bounds is refused by the edit itself.
    m_textEdit = new KwSafeTextEdit(this);
    KwRichTextDocument::install(m_textEdit);
    m_textEdit->setObjectName(QStringLiteral("textEdit"));
    m_textEdit->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    m_textEdit->setMinimumSize(0, 95);
    // Qt passes the widget font on to the document as its default font, which the collection
    // copies into each entry's document.
    QFont font(QStringLiteral("Cambria"));
    font.setPointSize(13);
    m_textEdit->setFont(font);
    m_textEdit->setHtml(QString::fromLatin1(emptyDocument));
    verticalLayout->addWidget(m_textEdit);

    auto *horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    // The expanding spacer takes the spare width, keeping Clear at the right edge.
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_clear = new QPushButton(tr("Clear"), this);
    m_clear->setObjectName(QStringLiteral("clear"));
    horizontalLayout->addWidget(m_clear);
    verticalLayout->addLayout(horizontalLayout);
}

// Qt stores the distance in the document shown, so a document set later does not inherit it.
void KwEEntryTextBar::setTabStopWidth(int pixels)
{
    m_textEdit->setTabStopDistance(pixels);
}
