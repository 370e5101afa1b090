/*
 * Edits the ranges, tick steps, scaling mode and scale font of the three axes of a 3-D space. The
 * fields form a table of axis by row, and the same row index picks the text box, the Auto box and
 * the value in the axis options. A click on an Auto box or a scaling button runs update(), which
 * stores the whole page and then reloads it, so that the text boxes are enabled to match. The
 * constructor loads no values.
 */
#include "graph/pages/kwascales3dpage.h"

#include "graph/space/kwoptionspace3d.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Suffixes of the object names, in row order: with the prefix "x", row 0 gives xMin for the text
// box and xAutoMin for its Auto box.
const char *const scales3dNames[4] = {"Min", "Max", "Minor", "Major"};

// Returns a reference, so setters called on the result change the space's own options. An index
// other than 0 or 1 gives the z axis.
KwOptionAxis5 &scales3dAxis(KwOptionSpace3D &o, int i)
{
    return i == 0 ? o.xOpt() : i == 1 ? o.yOpt() : o.zOpt();
}

} // namespace

KwAScales3DPage::KwAScales3DPage(KwOptionSpace3D *options, QWidget *parent)
    : KwPropertiesPage(parent)
    , m_options(options)
    , m_font(QStringLiteral("FontName"), QStringLiteral("FontSize"), QStringLiteral("Bold"),
             QStringLiteral("Italic"), QStringLiteral("FontColor"))
    , m_note("rangeNote")
{
    setObjectName(QStringLiteral("KwAScales3DPage"));
    setWindowTitle(QStringLiteral("KwAScales3DPage"));
    resize(501, 323);

    const QString prefixes[3] = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")};
    const QString captions[3] = {tr("x Axis"), tr("y Axis"), tr("z Axis")};
    const char *groups[3] = {"groupBox_2", "groupBox_3", "groupBox_4"};
    // Indexed by axis, then by row. The numbers do not rise with the rows for the y axis, so they
    // cannot be computed from the indexes.
    const char *labels[3][4] = {{"label", "label_2", "label_3", "label_4"},
                                {"label_8", "label_6", "label_7", "label_5"},
                                {"label_9", "label_10", "label_11", "label_12"}};
    const QString texts[4] = {tr("Minimum"), tr("Maximum"), tr("Minor"), tr("Major")};
    auto *axes = new QHBoxLayout;
    for (int a = 0; a < 3; ++a) {
        auto *grid = new QGridLayout;
        for (int i = 0; i < 4; ++i) {
            auto *label = new QLabel(texts[i]);
            label->setObjectName(QLatin1String(labels[a][i]));
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_edit[a][i] = new QLineEdit;
            m_edit[a][i]->setObjectName(prefixes[a] + QLatin1String(scales3dNames[i]));
            m_automatic[a][i] = new QCheckBox;
            m_automatic[a][i]->setObjectName(prefixes[a] + QLatin1String("Auto") + QLatin1String(scales3dNames[i]));
            grid->addWidget(label, i, 0);
            grid->addWidget(m_edit[a][i], i, 1);
            grid->addWidget(m_automatic[a][i], i, 2);
            // Rows 2 and 3 are the tick steps, and the last argument marks them as such.
            // updateAxes() uses the same test when it stores the texts, and the two must agree for
            // the note to match what is stored.
            m_note.watch(m_edit[a][i], captions[a] + QLatin1Char(' ') + texts[i], i >= 2);
            connect(m_automatic[a][i], &QCheckBox::clicked, this, [this]() { update(); });
        }
        axes->addWidget(pageGroup(groups[a], captions[a], grid));
    }

    m_scalesFree = new QRadioButton(tr("Free"));
    m_scalesFree->setObjectName(QStringLiteral("scalesFree"));
    m_scalesEqualAspect = new QRadioButton(tr("Equal Aspect"));
    m_scalesEqualAspect->setObjectName(QStringLiteral("scalesEqualAspect"));
    for (QRadioButton *button : {m_scalesFree, m_scalesEqualAspect})
        connect(button, &QRadioButton::clicked, this, [this]() { update(); });
    auto *scales = new QVBoxLayout;
    scales->addWidget(m_scalesFree);
    scales->addWidget(m_scalesEqualAspect);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(pageGroup("groupBox_5", tr("Scales"), scales));
    bottom->addWidget(pageGroup("groupBox", tr("Scale Font"), m_font.stackedLayout()));

    auto *page = new QVBoxLayout(this);
    page->addLayout(axes);
    page->addWidget(m_note.label());
    page->addLayout(bottom);
    page->addStretch();
}

KwAScales3DPage::~KwAScales3DPage() = default;

void KwAScales3DPage::update()
{
    // The entries are stored before the reload, which would otherwise put the held values over
    // them.
    updateAxes();
    updateWidgets();
}

void KwAScales3DPage::updateWidgets()
{
    if (!m_options)
        return;
    KwOptionSpace3D &o = *m_options;
    // The font controls show the x axis only, because updateAxes() gives all three axes the same
    // font and colour.
    m_font.load(o.xOpt().scaleFont(), o.xOpt().scaleColor());
    for (int a = 0; a < 3; ++a) {
        for (int i = 0; i < 4; ++i) {
            m_edit[a][i]->setText(scales3dAxis(o, a).rangeText(i));
            m_automatic[a][i]->setChecked(scales3dAxis(o, a).isRangeAutomatic(i));
            // Reads the Auto box just set, so this line has to follow setChecked().
            m_edit[a][i]->setEnabled(!m_automatic[a][i]->isChecked());
        }
    }
    // Unchecking the active button of an exclusive pair does nothing by itself; it goes off when
    // the other one is checked. One of the two lines therefore has to pass true for the display to
    // change.
    m_scalesFree->setChecked(o.scaleRestriction() == 0);
    m_scalesEqualAspect->setChecked(o.scaleRestriction() == 1);
    // For a value such as 2 neither button applies. Exclusiveness is lifted for a moment because
    // an exclusive button that is checked refuses to be unchecked.
    if (o.scaleRestriction() != 0 && o.scaleRestriction() != 1) {
        for (QRadioButton *button : {m_scalesFree, m_scalesEqualAspect}) {
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
    }
}

void KwAScales3DPage::updateAxes()
{
    if (!m_options)
        return;
    KwOptionSpace3D &o = *m_options;
    // The font controls write into these copies, which start from the held values and are then set
    // on the x axis.
    QFont scaleFont = o.xOpt().scaleFont();
    QColor scaleColour = o.xOpt().scaleColor();
    m_font.store(scaleFont, scaleColour);
    o.xOpt().setScaleFont(scaleFont);
    o.xOpt().setScaleColor(scaleColour);
    // The font passes from x to z and from z to y, so the x axis must already hold the new one and
    // the z line must come before the y line. The colour follows the same path.
    o.zOpt().setScaleFont(o.xOpt().scaleFont());
    o.yOpt().setScaleFont(o.zOpt().scaleFont());
    o.zOpt().setScaleColor(o.xOpt().scaleColor());
    o.yOpt().setScaleColor(o.zOpt().scaleColor());
    for (int a = 0; a < 3; ++a) {
        for (int i = 0; i < 4; ++i) {
            KwOptionAxis5 &axis = scales3dAxis(o, a);
            // The held text is passed along as the fallback. A minimum of "-1" is stored, but a
            // major step of "-1" leaves the earlier step in place.
            axis.setRangeText(i, axisTextToStore(m_edit[a][i], axis.rangeText(i), i >= 2));
            axis.setRangeAutomatic(i, m_automatic[a][i]->isChecked());
        }
    }
    // With neither button checked nothing is set, so a restriction outside 0 and 1 survives being
    // loaded and stored.
    if (m_scalesFree->isChecked())
        o.setScaleRestriction(0);
    else if (m_scalesEqualAspect->isChecked())
        o.setScaleRestriction(1);
}
