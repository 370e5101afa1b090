/*
 * Lets the user type a column formula and see it drawn as an equation while typing. Each edit
 * repaints the dialog, and the paint handler joins the label and the typed text, parses them
 * afresh and draws the result over the area of an empty placeholder widget. The dialog does the
 * drawing itself, so the placeholder only reserves the space and fixes the position.
 */
#include "stats/generate/kwenterformuladlg.h"

#include "equation/engine/kwequationengine.h"
#include "equation/options/kweoptions.h"

#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

KwEnterFormulaDlg::KwEnterFormulaDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("KwEnterFormulaDlg"));
    resize(321, 160);
    setWindowTitle(tr("Column Formula"));
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);
    auto *inner = new QVBoxLayout;
    inner->setSpacing(6);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    m_columnLabel = new QLabel(QStringLiteral("A = "), this);
    m_columnLabel->setObjectName(QStringLiteral("columnLabel"));
    m_columnLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_formula = new QLineEdit(this);
    m_formula->setObjectName(QStringLiteral("formula"));
    row->addWidget(m_columnLabel);
    row->addWidget(m_formula);
    inner->addLayout(row);
    // Must stay a direct child of the dialog: paintEvent uses its geometry, which is relative to
    // its parent, as dialog coordinates.
    m_equationwidget = new QWidget(this);
    m_equationwidget->setObjectName(QStringLiteral("equationwidget"));
    m_equationwidget->setMinimumHeight(60);
    // Children are painted after their parent, so a filled background here would cover the
    // equation.
    m_equationwidget->setAutoFillBackground(false);
    inner->addWidget(m_equationwidget);
    m_forumlaColumn = new QCheckBox(tr("Formula Column"), this);
    m_forumlaColumn->setObjectName(QStringLiteral("forumlaColumn"));
    m_forumlaColumn->setLayoutDirection(Qt::RightToLeft);
    inner->addWidget(m_forumlaColumn);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    inner->addWidget(m_buttonBox);
    outer->addLayout(inner);

    // The empty QOverload picks the repaint without arguments, and the signal's text is dropped
    // because paintEvent reads the field itself.
    connect(m_formula, &QLineEdit::textChanged, this, QOverload<>::of(&QWidget::repaint));
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString KwEnterFormulaDlg::formulaText() const
{
    // The text as typed, without the label in front that the preview adds.
    return m_formula->text();
}

void KwEnterFormulaDlg::paintEvent(QPaintEvent *event)
{
    // The base class paints first, so that the equation lands on top and no second painter is open
    // on the dialog meanwhile.
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRect area = m_equationwidget->geometry();
    // A fresh parse each time: nothing is kept from one repaint to the next.
    KwEOptions options(5);
    KwEquationEngine engine;
    // With the label "A = " and the typed text "x^2", the engine gets "A = x^2".
    engine.setText(m_columnLabel->text() + m_formula->text(), options);
    engine.setHAlign(4);
    engine.setVAlign(128);
    const QPoint centre = area.center();
    engine.layOutAndPaint(&painter, centre.x(), centre.y(), options);
}
