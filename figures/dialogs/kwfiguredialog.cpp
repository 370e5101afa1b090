#include "figures/dialogs/kwfiguredialog.h"

#include "figures/framework/kweditdata.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/pen/kwpen.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/units/kwlength.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwfontsizecombo.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QPushButton *fontStyleButton(const QString &name, const QString &text, const QString &tip,
                             bool bold, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setFixedSize(27, 23);
    QFont face(QStringLiteral("Times New Roman"), 13);
    face.setWeight(bold ? QFont::Bold : QFont::Normal);
    face.setItalic(!bold);
    button->setFont(face);
    button->setToolTip(tip);
    return button;
}

// The widest pen a drawing keeps, in points.
constexpr double widestPen = 25.0;

} // namespace

KwFigureDialog::KwFigureDialog(QWidget *parent) : QDialog(parent) {}

void KwFigureDialog::setAsDefault()
{
    m_SetAsDefault = true;
    KwDialogs::instance()->beep();
}

QVBoxLayout *KwFigureDialog::buttonColumn(bool withDefault)
{
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch(1);
    if (withDefault) {
        m_setAsDefaultButton = new QPushButton(tr("Set As Default"), this);
        m_setAsDefaultButton->setObjectName(QStringLiteral("setAsDefault"));
        m_setAsDefaultButton->setToolTip(
            tr("Set the current properties as a default for future figures "));
        m_setAsDefaultButton->setAutoDefault(false);
        connect(m_setAsDefaultButton, &QPushButton::clicked, this, &KwFigureDialog::setAsDefault);
        column->addWidget(m_setAsDefaultButton);
        column->addStretch(1);
    }
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                       Qt::Vertical, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(m_buttonBox);
    return column;
}

void KwFigureDialog::consumeDefaultRequest(KwEditData *record)
{
    if (!m_SetAsDefault || !record)
        return;
    record->saveDefaults();
    m_SetAsDefault = false;
}

KwFontControls::KwFontControls(QWidget *parent)
    : name(new QFontComboBox(parent)), size(new KwFontSizeCombo(parent)),
      bold(fontStyleButton(QStringLiteral("Bold"), QObject::tr("B"), QObject::tr("Bold font"),
                           true, parent)),
      italic(fontStyleButton(QStringLiteral("Italic"), QObject::tr("i"),
                             QObject::tr("Italic font"), false, parent)),
      colour(new KwColorButton(parent))
{
    name->setObjectName(QStringLiteral("FontName"));
    name->setToolTip(QObject::tr("Font name"));
    size->setObjectName(QStringLiteral("FontSize"));
    size->setEditable(true);
    size->setToolTip(QObject::tr("Font size"));
    colour->setObjectName(QStringLiteral("FontColor"));
    colour->setToolTip(QObject::tr("Font color"));
}

QVBoxLayout *KwFontControls::layout() const
{
    auto *row = new QHBoxLayout;
    row->addWidget(size);
    row->addWidget(bold);
    row->addWidget(italic);
    row->addWidget(colour);
    auto *column = new QVBoxLayout;
    column->addWidget(name);
    column->addLayout(row);
    return column;
}

void KwFontControls::load(const QFont &font, const QColor &fontColour)
{
    name->setCurrentFont(font);
    size->setEditText(numberToText(font.pointSize() > 0 ? font.pointSize() : font.pointSizeF()));
    bold->setChecked(font.bold());
    italic->setChecked(font.italic());
    colour->setColor(fontColour);
}

void KwFontControls::save(QFont &font, QColor &fontColour) const
{
    QFont chosen = name->currentFont();
    KwLength length(KwLength::Points);
    length.fromText(size->currentText());
    const double points = length.points();
    if (points > 0.0 && points < 10000.0)
        chosen.setPointSizeF(points);
    else if (font.pointSizeF() > 0.0)
        chosen.setPointSizeF(font.pointSizeF());
    chosen.setBold(bold->isChecked());
    chosen.setItalic(italic->isChecked());
    font = chosen;
    fontColour = colour->color();
}

void KwFontControls::connectChanges(QWidget *receiver) const
{
    auto repaint = [receiver] { receiver->update(); };
    QObject::connect(name, QOverload<int>::of(&QComboBox::currentIndexChanged), receiver, repaint);
    QObject::connect(size, QOverload<int>::of(&QComboBox::currentIndexChanged), receiver, repaint);
    QObject::connect(size, &QComboBox::editTextChanged, receiver, repaint);
    QObject::connect(colour, &KwColorButton::colorChange, receiver, repaint);
    QObject::connect(bold, &QPushButton::clicked, receiver, repaint);
    QObject::connect(italic, &QPushButton::clicked, receiver, repaint);
}

KwPenControls::KwPenControls(QWidget *parent, const QString &prefix)
    : style(new KwLineStyleCombo(parent)), width(new KwLineWidthCombo(parent)),
      colour(new KwColorButton(parent))
{
    style->setObjectName(prefix + QStringLiteral("Style"));
    style->setMinimumWidth(50);
    width->setObjectName(prefix + QStringLiteral("Width"));
    width->setEditable(true);
    colour->setObjectName(prefix + QStringLiteral("Color"));
}

QBoxLayout *KwPenControls::row() const
{
    auto *row = new QHBoxLayout;
    row->addWidget(style);
    row->addWidget(width);
    row->addWidget(colour);
    return row;
}

void KwPenControls::load(const KwPen &pen)
{
    showItemData(style, int(pen.style()));
    width->setEditText(pen.widthText());
    colour->setColor(pen.color());
}

void KwPenControls::save(KwPen &pen) const
{
    KwPen trial = pen;
    trial.setWidthText(width->currentText());
    if (trial.points() >= 0.0 && trial.points() <= widestPen)
        pen = trial;
    pen.setStyle(Qt::PenStyle(itemDataOf(style, int(pen.style()))));
    pen.setColor(colour->color());
}

void showItemData(QComboBox *combo, int value)
{
    combo->setCurrentIndex(combo->findData(value, Qt::UserRole, Qt::MatchExactly));
}

int itemDataOf(const QComboBox *combo, int fallback)
{
    if (combo->currentIndex() < 0)
        return fallback;
    bool ok = false;
    const int value = combo->currentData(Qt::UserRole).toInt(&ok);
    return ok ? value : fallback;
}
