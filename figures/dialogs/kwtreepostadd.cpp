/*
 * Lets the user design a tree and draws its branches live, straight from the controls. The
 * constructor builds the form, fills the marks, sizes and font from the "Tree" settings and only
 * then connects the signals, which do nothing but ask for a repaint. paintEvent parses the
 * description anew each time and lays the branches out in the preview rectangle, so no copy of the
 * tree has to be kept in step with the form. The getters turn control states into plain values for
 * the preview, for setAsDefault and for the caller. setAsDefault writes back the same keys that
 * the constructor reads.
 */
#include "figures/dialogs/kwtreepostadd.h"

#include "figures/diagrams/kwtreelayout.h"
#include "foundation/widgets/kwfontcontrols.h"
#include "figures/lines/kwfigline.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwfontsizecombo.h"
#include "foundation/widgets/kwlineendcombo.h"
#include "foundation/widgets/kwlinemidcombo.h"
#include "foundation/widgets/kwlinestartcombo.h"

#include <QtCore/QSettings>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString treeGroup = QStringLiteral("Tree");
// Branches from one vertex the preview draws at most.
constexpr int previewBranchCap = 50;

// QSlider clamps what it is given, so a stored size of 40 shows as 30 and a stored 1 as 2.
QSlider *treeSizeSlider(const char *name, const QString &tip, QWidget *parent)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setRange(2, 30);
    slider->setPageStep(2);
    slider->setTickPosition(QSlider::TicksAbove);
    slider->setTickInterval(2);
    slider->setToolTip(tip);
    return slider;
}

QLabel *treeHeadLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QCheckBox *treeCheckBox(const char *name, const QString &text, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// A value missing from the combo gives index -1 and so clears the selection; treeMarkData then
// reads it as 0.
void selectTreeMark(QComboBox *combo, int value)
{
    combo->setCurrentIndex(combo->findData(value));
}

// Returns 0 when nothing is selected, the same value the settings fall back to for a mark that was
// never stored.
int treeMarkData(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

} // namespace

KwTreePostAdd::KwTreePostAdd(QWidget *parent) : KwCheckedDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("KwTreePostAdd"));
    setWindowTitle(tr("Design Tree Diagram"));
    resize(741, 466);

    auto *descriptionGroup = new QGroupBox(tr("Tree Description"), this);
    descriptionGroup->setObjectName(QStringLiteral("groupBox_3"));
    // The description, the space and the probability boxes start from fixed values each time:
    // setAsDefault does not store them.
    m_description = new QLineEdit(QStringLiteral("2,3,3"), descriptionGroup);
    m_description->setObjectName(QStringLiteral("description"));
    auto *spaceLabel = new QLabel(tr("Space"), descriptionGroup);
    spaceLabel->setObjectName(QStringLiteral("label_4"));
    m_space = new QSlider(Qt::Horizontal, descriptionGroup);
    m_space->setObjectName(QStringLiteral("space"));
    // Tenths of a column. The range ends at 9 so that spaceFraction stays below 1 and the gap
    // can't take up the whole column.
    m_space->setRange(0, 9);
    m_space->setPageStep(1);
    m_space->setValue(3);
    m_space->setTickPosition(QSlider::TicksAbove);
    auto *descriptionLayout = new QGridLayout(descriptionGroup);
    descriptionLayout->addWidget(m_description, 0, 0, 1, 2);
    descriptionLayout->addWidget(spaceLabel, 1, 0);
    descriptionLayout->addWidget(m_space, 1, 1);

    auto *linesGroup = new QGroupBox(tr("Lines"), this);
    linesGroup->setObjectName(QStringLiteral("groupBox"));
    m_startCombo = new KwLineStartCombo(linesGroup);
    m_startCombo->setObjectName(QStringLiteral("startArrow"));
    m_startCombo->setToolTip(tr("Arrowhead for start of line"));
    m_startCombo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_midCombo = new KwLineMidCombo(linesGroup);
    m_midCombo->setObjectName(QStringLiteral("midArrow"));
    m_midCombo->setToolTip(tr("Arrowhead on line"));
    m_endCombo = new KwLineEndCombo(linesGroup);
    m_endCombo->setObjectName(QStringLiteral("endArrow"));
    m_endCombo->setToolTip(tr("Arrowhead at end of line"));
    m_startSize = treeSizeSlider("startSize", tr("Size of start arrow"), linesGroup);
    m_midSize = treeSizeSlider("midSize", tr("Size of arrow on line"), linesGroup);
    m_endSize = treeSizeSlider("endSize", tr("Size of end arrow"), linesGroup);
    auto *linesLayout = new QGridLayout(linesGroup);
    linesLayout->addWidget(treeHeadLabel("label", tr("Start"), linesGroup), 0, 0);
    linesLayout->addWidget(treeHeadLabel("label_2", tr("Middle"), linesGroup), 0, 1);
    linesLayout->addWidget(treeHeadLabel("label_3", tr("End"), linesGroup), 0, 2);
    linesLayout->addWidget(m_startCombo, 1, 0);
    linesLayout->addWidget(m_midCombo, 1, 1);
    linesLayout->addWidget(m_endCombo, 1, 2);
    linesLayout->addWidget(m_startSize, 2, 0);
    linesLayout->addWidget(m_midSize, 2, 1);
    linesLayout->addWidget(m_endSize, 2, 2);

    auto *probabilityGroup = new QGroupBox(tr("Probabilities"), this);
    probabilityGroup->setObjectName(QStringLiteral("groupBox_4"));
    m_branch = treeCheckBox("branch", tr("Add Probability to Branches"), probabilityGroup);
    m_vertices = treeCheckBox("vertices", tr("Add Cumulative Probability to Vertices"), probabilityGroup);
    m_fractions = treeCheckBox("fractions", tr("Show Probabilities as Fractions (SLOW for big trees)"),
                         probabilityGroup);
    auto *probabilityLayout = new QVBoxLayout(probabilityGroup);
    probabilityLayout->addWidget(m_branch);
    probabilityLayout->addWidget(m_vertices);
    probabilityLayout->addWidget(m_fractions);

    auto *fontGroup = new QGroupBox(tr("Font"), this);
    fontGroup->setObjectName(QStringLiteral("groupBox_2"));
    // Has to exist before the tab order, the stored font and the connections below, which all
    // reach its widgets through m_font.
    m_font = std::make_unique<KwFontControls>(fontGroup);
    fontGroup->setLayout(m_font->stackedLayout());

    // An empty widget that only reserves room: paintEvent draws on the dialog itself, inside this
    // widget's geometry. It must stay a direct child of the dialog, because geometry() is relative
    // to the parent and would be off by the position of a group in between.
    m_previewArea = new QWidget(this);
    m_previewArea->setObjectName(QStringLiteral("widget"));
    m_previewArea->setMinimumHeight(250);

    m_setAsDefaultButton = new QPushButton(tr("Set As Default"), this);
    m_setAsDefaultButton->setObjectName(QStringLiteral("setAsDefault"));
    m_setAsDefaultButton->setToolTip(tr("Set the current properties as a default for future figures "));
    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Vertical, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));

    auto *leftColumn = new QVBoxLayout;
    leftColumn->addWidget(descriptionGroup);
    leftColumn->addWidget(linesGroup);
    auto *rightColumn = new QVBoxLayout;
    rightColumn->addWidget(probabilityGroup);
    rightColumn->addWidget(fontGroup);
    auto *groups = new QHBoxLayout;
    groups->addLayout(leftColumn);
    groups->addLayout(rightColumn);
    auto *left = new QVBoxLayout;
    left->addLayout(groups);
    // The stretch gives the preview the extra height when the dialog grows.
    left->addWidget(m_previewArea, 1);
    auto *buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    buttons->addWidget(m_setAsDefaultButton);
    buttons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    buttons->addWidget(buttonBox);
    auto *columns = new QHBoxLayout(this);
    columns->setSpacing(6);
    columns->setContentsMargins(11, 11, 11, 11);
    columns->addLayout(left, 1);
    columns->addLayout(buttons);

    // The wanted tab order, which differs from the order of creation: the probability boxes come
    // before the line marks. setTabOrder links two widgets at a time, so the loop has to go
    // through the pairs from first to last.
    const QList<QWidget *> order = {m_description, m_space, m_branch, m_vertices, m_fractions,
                                    m_startCombo, m_midCombo, m_endCombo, m_startSize, m_midSize, m_endSize,
                                    m_font->name(), m_font->size(), m_font->bold(), m_font->italic(),
                                    m_font->colour(), m_setAsDefaultButton, buttonBox};
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));

    // The keys and the group must match those in setAsDefault. A key that was never stored gives 0
    // for a mark, 10 for a size, and black Times New Roman at 12 points for the font.
    QSettings settings;
    settings.beginGroup(treeGroup);
    selectTreeMark(m_startCombo, settings.value(QStringLiteral("Start"), 0).toInt());
    selectTreeMark(m_midCombo, settings.value(QStringLiteral("Mid"), 0).toInt());
    selectTreeMark(m_endCombo, settings.value(QStringLiteral("Stop"), 0).toInt());
    m_startSize->setValue(settings.value(QStringLiteral("Start_Size"), 10).toInt());
    m_midSize->setValue(settings.value(QStringLiteral("Mid_Size"), 10).toInt());
    m_endSize->setValue(settings.value(QStringLiteral("Stop_Size"), 10).toInt());
    const QFont stored = settings.value(QStringLiteral("Font"),
                                        QFont(QStringLiteral("Times New Roman"), 12)).value<QFont>();
    const QColor colour = settings.value(QStringLiteral("FontColor"), QColor(Qt::black)).value<QColor>();
    settings.endGroup();
    // Has to come before the size text is set below, or it would put the rounded size back: a
    // stored 10.5 would not show as 10.5. A font whose size was set in pixels reports -1 points
    // and keeps what load shows.
    m_font->load(stored, colour);
    // The stored size as it was set, not rounded to whole points.
    if (stored.pointSizeF() > 0.0)
        m_font->size()->setEditText(numberToText(stored.pointSizeF(), -1));

    // update() only schedules a paint, so several changes in a row can end in a single redraw. The
    // connections come after the stored values are set, and filling the form therefore does not
    // trigger them.
    auto repaint = [this] { update(); };
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    for (QComboBox *combo : {static_cast<QComboBox *>(m_startCombo), static_cast<QComboBox *>(m_midCombo),
                             static_cast<QComboBox *>(m_endCombo), static_cast<QComboBox *>(m_font->name()),
                             static_cast<QComboBox *>(m_font->size())})
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, repaint);
    // The space slider is here because it moves the branches. The probability boxes are left out,
    // as paintEvent does not read them.
    for (QSlider *slider : {m_startSize, m_midSize, m_endSize, m_space})
        connect(slider, &QSlider::valueChanged, this, repaint);
    connect(m_description, &QLineEdit::textChanged, this, repaint);
    connect(m_font->colour(), &KwColorButton::colorChange, this, repaint);
    connect(m_font->size(), &QComboBox::editTextChanged, this, repaint);
    connect(m_font->bold(), &QPushButton::clicked, this, repaint);
    connect(m_font->italic(), &QPushButton::clicked, this, repaint);
    connect(m_setAsDefaultButton, &QPushButton::clicked, this, &KwTreePostAdd::setAsDefault);
}

// Defined here and not in the header, where KwFontControls is only declared: unique_ptr needs the
// complete type to delete it.
KwTreePostAdd::~KwTreePostAdd() = default;

// The fallback is the same font the constructor uses when none is stored; keep the two alike.
QFont KwTreePostAdd::labelFont() const
{
    return m_font->chosenFont(QFont(QStringLiteral("Times New Roman"), 12));
}

QColor KwTreePostAdd::labelColor() const
{
    return m_font->colour()->color();
}

// Turns the slider's 0 to 9 into 0.0 to 0.9; the initial 3 gives 0.3.
double KwTreePostAdd::spaceFraction() const
{
    return m_space->value() / 10.0;
}

int KwTreePostAdd::startArrow() const
{
    return treeMarkData(m_startCombo);
}

int KwTreePostAdd::midArrow() const
{
    return treeMarkData(m_midCombo);
}

int KwTreePostAdd::endArrow() const
{
    return treeMarkData(m_endCombo);
}

// Works on the current controls whether or not the dialog is accepted later, and closing the
// dialog does not take the defaults back. Marks go through the getters, so a combo without a
// selection is stored as 0. sync writes the values out now instead of at some later point.
void KwTreePostAdd::setAsDefault()
{
    QSettings settings;
    settings.beginGroup(treeGroup);
    settings.setValue(QStringLiteral("Mid_Size"), m_midSize->value());
    settings.setValue(QStringLiteral("Start_Size"), m_startSize->value());
    settings.setValue(QStringLiteral("Stop_Size"), m_endSize->value());
    settings.setValue(QStringLiteral("Font"), labelFont());
    settings.setValue(QStringLiteral("FontColor"), labelColor());
    settings.setValue(QStringLiteral("Mid"), midArrow());
    settings.setValue(QStringLiteral("Start"), startArrow());
    settings.setValue(QStringLiteral("Stop"), endArrow());
    settings.endGroup();
    settings.sync();
}

// Draws the tree column by column: each column is split into equal bands, one for each of its
// vertices, and each band gets the branches that leave that vertex. The marks are read from the
// controls once and are the same for all branches.
void KwTreePostAdd::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect preview = m_previewArea->geometry();
    const double space = spaceFraction();
    // The cap holds for this parse alone; the description text itself stays as typed.
    const KwTreeLayout tree(KwTreeLayout::parse(m_description->text(), previewBranchCap),
                            preview.height());
    // A description that gives no column must stop here, before the width is divided by the number
    // of columns.
    const int levels = tree.columns();
    if (levels == 0)
        return;
    const int w = preview.width() / levels;
    // The left edge of column k. Whole-number division loses some pixels, so the end of the last
    // column is taken from the preview's right edge: with a width of 400 and 3 columns w is 133,
    // the columns start at 0, 133 and 266, and the last one takes up the remainder.
    auto columnX = [&](int k) { return k >= levels ? preview.right() : preview.left() + k * w; };
    KwBranchMarks marks;
    marks.start = startArrow();
    marks.mid = midArrow();
    marks.stop = endArrow();
    marks.startSize = m_startSize->value();
    marks.midSize = m_midSize->value();
    marks.stopSize = m_endSize->value();
    // The fill a new line takes from the current style.
    const QBrush fill = KwEditData().brush();
    // Goes from the last column to the first, so where two columns touch, the marks of the earlier
    // one are painted on top.
    for (int l = levels - 1; l >= 0; --l) {
        const qint64 nodes = tree.nodes(l);
        // The height of one band in whole pixels. The bottom of band n is the top of band n + 1,
        // so they join without gaps; the remainder stays empty at the bottom: 250 pixels for 6
        // vertices give 41 each and leave 4 unused.
        const int h = int(preview.height() / nodes);
        for (qint64 n = 0; n < nodes; ++n)
            KwFigLine::paintBranchPreview(&painter, columnX(l), int(preview.top() + n * h),
                                          columnX(l + 1), int(preview.top() + (n + 1) * h),
                                          tree.count(l), true, space, marks, fill);
    }
}
