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
    columnLabel = new QLabel(QStringLiteral("A = "), this);
    columnLabel->setObjectName(QStringLiteral("columnLabel"));
    columnLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    formula = new QLineEdit(this);
    formula->setObjectName(QStringLiteral("formula"));
    row->addWidget(columnLabel);
    row->addWidget(formula);
    inner->addLayout(row);
    equationwidget = new QWidget(this);
    equationwidget->setObjectName(QStringLiteral("equationwidget"));
    equationwidget->setMinimumHeight(60);
    equationwidget->setAutoFillBackground(false);
    inner->addWidget(equationwidget);
    forumlaColumn = new QCheckBox(tr("Formula Column"), this);
    forumlaColumn->setObjectName(QStringLiteral("forumlaColumn"));
    forumlaColumn->setLayoutDirection(Qt::RightToLeft);
    inner->addWidget(forumlaColumn);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    inner->addWidget(buttonBox);
    outer->addLayout(inner);

    connect(formula, &QLineEdit::textChanged, this, QOverload<>::of(&QWidget::repaint));
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString KwEnterFormulaDlg::formulaText() const
{
    return formula->text();
}

void KwEnterFormulaDlg::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRect area = equationwidget->geometry();
    // A fresh parse each time: nothing is kept from one repaint to the next.
    KwEOptions options(5);
    KwEquationEngine engine;
    engine.setText(columnLabel->text() + formula->text(), options);
    engine.setHAlign(4);
    engine.setVAlign(128);
    const QPoint centre = area.center();
    engine.draw(&painter, centre.x(), centre.y(), options);
}
