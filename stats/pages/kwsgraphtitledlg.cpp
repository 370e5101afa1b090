/*
 * Edits one title of a statistics graph, picked by the hit-region code. The constructor builds the
 * form, then loads either a copy of the graph's title, with m_text and its companions pointing at
 * that copy, or the title of an axis, with m_axis pointing into the live options. At most one of
 * m_text and m_axis is set, and accept() uses them to decide where the form is stored. The data
 * must outlive the dialog, because accept() works through these pointers and m_data.
 */
#include "stats/pages/kwsgraphtitledlg.h"

#include "stats/data/kwstatdata3.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwfontsizecombo.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

KwSGraphTitleDlg::KwSGraphTitleDlg(KwStatData3 *data, int region, QWidget *parent)
    : KwCheckedDialog(parent)
    , m_title(QStringLiteral("title"), QStringLiteral("titleEqn"), QStringLiteral("titleFontName"),
            QStringLiteral("titleFontSize"), QStringLiteral("titleBold"), QStringLiteral("titleItalic"),
            QStringLiteral("titleColor"))
    , m_data(data)
    , m_region(region)
{
    setObjectName(QStringLiteral("KwSGraphTitleDlg"));
    resize(205, 126);
    setWindowTitle(tr("Edit Title"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(11, 11, 11, 11);
    auto *textRow = new QHBoxLayout;
    textRow->setObjectName(QStringLiteral("horizontalLayout"));
    textRow->setSpacing(6);
    textRow->addWidget(m_title.text());
    textRow->addWidget(m_title.equation());
    verticalLayout->addLayout(textRow);
    verticalLayout->addWidget(m_title.font().name());
    auto *fontRow = new QHBoxLayout;
    fontRow->setObjectName(QStringLiteral("horizontalLayout_7"));
    fontRow->setSpacing(2);
    fontRow->addWidget(m_title.font().size());
    fontRow->addWidget(m_title.font().bold());
    fontRow->addWidget(m_title.font().italic());
    fontRow->addWidget(m_title.font().colour());
    verticalLayout->addLayout(fontRow);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    verticalLayout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &KwSGraphTitleDlg::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The form is complete by now, so a dialog without data can still be shown and closed;
    // editsTitle() is then false.
    if (!data)
        return;
    KwOptionStat3 &options = data->options();
    KwOptionAxis5 *axis = nullptr;
    QString caption;
    bool mid = false;
    // The code picks the axis and which of its titles is meant: 13 gives the y axis with mid true
    // and the caption "y Axis Mid", 14 the same axis with mid false and "y Axis End".
    switch (region) {
    case 0:
        // The graph's title is edited in a copy that accept() gives back to the options.
        m_graphTitle = options.generalTitle();
        m_graphTitleEquation = options.generalTitleEqn();
        m_graphTitleFont = options.generalTitleFont();
        m_graphTitleColour = options.titleColor();
        m_text = &m_graphTitle;
        m_equation = &m_graphTitleEquation;
        m_font = &m_graphTitleFont;
        m_colour = &m_graphTitleColour;
        caption = tr("Edit Title");
        break;
    case 8:
    case 9:
        axis = &options.plane().xOpt();
        mid = region == 8;
        caption = mid ? tr("x Axis Mid") : tr("x Axis End");
        break;
    case 13:
    case 14:
        axis = &options.plane().yOpt();
        mid = region == 13;
        caption = mid ? tr("y Axis Mid") : tr("y Axis End");
        break;
    // Leaves m_text and m_axis null, which makes accept() skip all storing, and keeps the window
    // title set above.
    default:
        return;
    }
    const QFont *font = m_font;
    if (axis) {
        m_axis = axis;
        m_mid = mid;
        if (mid)
            m_title.load(axis->notateMid(), axis->notateMidEqn(), axis->notateMidFont(), axis->notateMidColor());
        else
            m_title.load(axis->notateEnd(), axis->notateEndEqn(), axis->notateEndFont(), axis->notateEndColor());
        // m_font is null for an axis title, so the font has to come from the axis before its size
        // is read below.
        font = mid ? &axis->notateMidFont() : &axis->notateEndFont();
    } else {
        m_title.load(*m_text, *m_equation, *m_font, *m_colour);
    }
    // The size as held, fractions included (the shared font row shows whole points).
    m_title.font().size()->setEditText(numberToText(font->pointSizeF()));
    setWindowTitle(caption);
}

void KwSGraphTitleDlg::accept()
{
    // While this returns false nothing is stored and the dialog stays open.
    if (!numberFieldsRead())
        return;
    // m_mid is true only when m_axis is set, so the branch for the mid title can use the axis
    // without a test of its own. The last branch runs only with m_text set.
    if (m_text || m_axis) {
        // A size text that holds no usable number keeps the size held.
        if (m_mid)
            m_title.storeMidTitle(*m_axis);
        else if (m_axis)
            m_title.storeEndTitle(*m_axis);
        else
            m_title.store(*m_text, *m_equation, *m_font, *m_colour);
        KwOptionStat3 &options = m_data->options();
        // Only the graph's title needs this step: the store above reached just the copy, so its
        // four values go back through the setters. An axis title was written straight into the
        // options.
        if (m_text == &m_graphTitle) {
            options.setGeneralTitle(m_graphTitle);
            options.setGeneralTitleEqn(m_graphTitleEquation);
            options.setGeneralTitleFont(m_graphTitleFont);
            options.setTitleColor(m_graphTitleColour);
        }
        // Set on every OK that has a title to edit, even when the values are the same as before.
        options.setChanged(true);
    }
    QDialog::accept();
}
