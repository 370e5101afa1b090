/*
 * Builds a dialog that looks like the notation it stands for: d over dx as a drawn fraction, the
 * function, a vertical bar and a low field for the point. Two local helpers make the italic
 * letters and the thick rules. Only the function and point fields carry input; the rest is
 * decoration.
 */
#include "equation/dialogs/construct/kwederivativeatpointwizard.h"

#include "equation/dialogs/construct/kweconstructform.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace KwEConstructForm;
using namespace KwEDialogForm;

namespace {
// The font is copied from the label and set again, which keeps the size and family symbolLabel()
// chose and adds only the slant.
QLabel *italicLabel(QWidget *parent, const char *name, const QString &text)
{
    QLabel *label = symbolLabel(parent, name, text, 30);
    QFont font = label->font();
    font.setItalic(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Plain shadow gives a solid line instead of a sunken or raised groove, so it reads as a fraction
// bar or an evaluation bar.
QFrame *rule(QWidget *parent, const char *name, QFrame::Shape shape)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(5);
    return line;
}
}

KwEDerivativeAtPointWizard::KwEDerivativeAtPointWizard(QWidget *parent)
    : QDialog(parent)
{
    setUp(this, "KwEDerivativeAtPointWizard", QSize(300, 162), tr("Derivative at a Point"));
    QBoxLayout *outer = vertical("verticalLayout_3", this);
    QBoxLayout *row = horizontal("horizontalLayout");
    QBoxLayout *fraction = vertical("verticalLayout");
    fraction->addWidget(italicLabel(this, "label", QStringLiteral("d")));
    QFrame *bar = rule(this, "line", QFrame::HLine);
    bar->setMidLineWidth(5);
    fraction->addWidget(bar);
    fraction->addWidget(italicLabel(this, "label_2", QStringLiteral("dx")));
    row->addLayout(fraction);
    m_function = lineEdit(this, "function");
    row->addWidget(m_function);
    row->addWidget(rule(this, "line_2", QFrame::VLine));
    QBoxLayout *at = vertical("verticalLayout_2");
    at->addItem(verticalSpacer());
    // Wider than the usual narrow edit of 50.
    m_point = lineEdit(this, "point", 70, QSizePolicy::Maximum);
    // The prefix is ordinary text and becomes part of the point: completed to "x=3", with x^2 as
    // function, derivativeAtPoint() gives "d/dx x^2 @(x=3)".
    m_point->setText(QStringLiteral("x="));
    at->addWidget(m_point);
    row->addLayout(at);
    outer->addLayout(row);
    m_buttonBox = okButtonBox(this);
    outer->addWidget(m_buttonBox);
}
