/*
 * Lays out the matrix settings and transfers two gaps and an alignment choice to and from the
 * options record. The gaps go through text fields and are scaled by 100 between the record and the
 * display. The alignment buttons are handled by the shared choice mapping, which receives the page
 * itself and the table for this page.
 */
#include "equation/dialogs/options/kweoptionsmatixpage.h"

#include "equation/dialogs/options/kweoptionmapping.h"
#include "equation/dialogs/kwedialogform.h"
#include "equation/options/kweoptions.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/widgets/kwnumberfield.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

using namespace KwEDialogForm;

KwEOptionsMatixPage::KwEOptionsMatixPage(KwEOptions *options, QWidget *parent)
    : KwEOptionsPage(options, parent)
{
    setUpForm("KwEOptionsMatixPage", QSize(391, 262), tr("Matrix"));
    QBoxLayout *outer = horizontal("horizontalLayout_2", this);

    // Created without a parent widget; it joins the page through addLayout() below, once its
    // contents are in place.
    QBoxLayout *left = vertical("verticalLayout");
    QBoxLayout *pictureRow = horizontal("horizontalLayout");
    pictureRow->addItem(horizontalSpacer());
    auto *picture = named(new QLabel(this), "label");
    picture->setFixedSize(96, 96);
    picture->setPixmap(QPixmap(QStringLiteral(":/Options/matrixOptions.png")));
    pictureRow->addWidget(picture);
    pictureRow->addItem(horizontalSpacer());
    left->addLayout(pictureRow);
    auto *gaps = new QGridLayout;
    gaps->setObjectName(QStringLiteral("gridLayout"));
    gaps->setSpacing(6);
    m_columnGap = named(new QLineEdit(this), "columnGap");
    m_rowGap = named(new QLineEdit(this), "rowGap");
    for (QLineEdit *edit : {m_columnGap, m_rowGap}) {
        edit->setMaximumWidth(50);
        // The hint only asks an on-screen keyboard for number keys. Other text can still be
        // entered, so updateOptions() has to cope with text that is not a number.
        edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    }
    gaps->addWidget(named(new QLabel(tr("Column Gap (a)"), this), "label_2"), 0, 0);
    gaps->addWidget(m_columnGap, 0, 1);
    gaps->addWidget(named(new QLabel(tr("mm"), this), "label_4"), 0, 2);
    gaps->addWidget(named(new QLabel(tr("Row Gap (b)"), this), "label_3"), 1, 0);
    gaps->addWidget(m_rowGap, 1, 1);
    KwNumberField::markNumber(m_columnGap, tr("Column Gap (a)"));
    KwNumberField::markNumber(m_rowGap, tr("Row Gap (b)"));
    gaps->addWidget(named(new QLabel(tr("mm"), this), "label_5"), 1, 2);
    gaps->addItem(horizontalSpacer(), 0, 3);
    left->addLayout(gaps);
    left->addItem(verticalSpacer());
    outer->addLayout(left);

    QBoxLayout *right = vertical("verticalLayout_3");
    auto *alignment = named(new QGroupBox(tr("Cell Alignment"), this), "groupBox");
    // The three buttons share the group box as parent, which makes them exclusive among
    // themselves: checking one clears the other two.
    QBoxLayout *buttons = vertical("verticalLayout_2", alignment);
    buttons->addWidget(named(new QRadioButton(tr("Left"), alignment), "left"));
    buttons->addWidget(named(new QRadioButton(tr("Center"), alignment), "center"));
    buttons->addWidget(named(new QRadioButton(tr("Right"), alignment), "right"));
    right->addWidget(alignment);
    auto *note = named(new QLabel(tr("Kw Equation must be set to Use Commas in Column Vectors (see "
                                     "Vectors page) to detect matrices containing commas as row markers"),
                                  this),
                       "label_6");
    // Works on a copy of the label's font, so only the point size changes and the family and style
    // stay as they were.
    QFont noteFont = note->font();
    noteFont.setPointSize(12);
    note->setFont(noteFont);
    // Without wrapping, this long sentence would ask for a single line and stretch the page.
    note->setWordWrap(true);
    note->setMargin(10);
    right->addWidget(note);
    right->addItem(verticalSpacer());
    outer->addLayout(right);
}

void KwEOptionsMatixPage::updateWidgets()
{
    if (!m_options)
        return;
    // The divisor is a floating-point number so that the fraction survives: a stored 150 is shown
    // as 1.5, where whole-number division would give 1.
    m_columnGap->setText(numberToText(m_options->matrixHorizontalSpacing() / 100.0));
    m_rowGap->setText(numberToText(m_options->matrixVerticalSpacing() / 100.0));
    KwEOptionMapping::showChoices(this, *m_options, KwEOptionMapping::matrixPageChoices());
}

void KwEOptionsMatixPage::updateOptions()
{
    if (!m_options)
        return;
    // Shared by both fields. Each setter runs only when its own read succeeds, so a column gap
    // that cannot be read leaves the stored one alone and does not stop the row gap from being
    // stored.
    int gap = 0;
    if (KwEOptionMapping::readTruncated(m_columnGap->text(), 100.0, &gap))
        m_options->setMatrixHorizontalSpacing(gap);
    if (KwEOptionMapping::readTruncated(m_rowGap->text(), 100.0, &gap))
        m_options->setMatrixVerticalSpacing(gap);
    // Uses the same choice table as updateWidgets(), so that a button is stored as the value it
    // was shown for.
    KwEOptionMapping::storeChoices(this, *m_options, KwEOptionMapping::matrixPageChoices());
}
