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

void selectTreeMark(QComboBox *combo, int value)
{
    combo->setCurrentIndex(combo->findData(value));
}

int treeMarkData(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

} // namespace

KwTreePostAdd::KwTreePostAdd(QWidget *parent) : QDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("KwTreePostAdd"));
    setWindowTitle(tr("Design Tree Diagram"));
    resize(741, 466);

    auto *descriptionGroup = new QGroupBox(tr("Tree Description"), this);
    descriptionGroup->setObjectName(QStringLiteral("groupBox_3"));
    description = new QLineEdit(QStringLiteral("2,3,3"), descriptionGroup);
    description->setObjectName(QStringLiteral("description"));
    auto *spaceLabel = new QLabel(tr("Space"), descriptionGroup);
    spaceLabel->setObjectName(QStringLiteral("label_4"));
    space = new QSlider(Qt::Horizontal, descriptionGroup);
    space->setObjectName(QStringLiteral("space"));
    space->setRange(0, 9);
    space->setPageStep(1);
    space->setValue(3);
    space->setTickPosition(QSlider::TicksAbove);
    auto *descriptionLayout = new QGridLayout(descriptionGroup);
    descriptionLayout->addWidget(description, 0, 0, 1, 2);
    descriptionLayout->addWidget(spaceLabel, 1, 0);
    descriptionLayout->addWidget(space, 1, 1);

    auto *linesGroup = new QGroupBox(tr("Lines"), this);
    linesGroup->setObjectName(QStringLiteral("groupBox"));
    startCombo = new KwLineStartCombo(linesGroup);
    startCombo->setObjectName(QStringLiteral("startArrow"));
    startCombo->setToolTip(tr("Arrowhead for start of line"));
    startCombo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    midCombo = new KwLineMidCombo(linesGroup);
    midCombo->setObjectName(QStringLiteral("midArrow"));
    midCombo->setToolTip(tr("Arrowhead on line"));
    endCombo = new KwLineEndCombo(linesGroup);
    endCombo->setObjectName(QStringLiteral("endArrow"));
    endCombo->setToolTip(tr("Arrowhead at end of line"));
    startSize = treeSizeSlider("startSize", tr("Size of start arrow"), linesGroup);
    midSize = treeSizeSlider("midSize", tr("Size of arrow on line"), linesGroup);
    endSize = treeSizeSlider("endSize", tr("Size of end arrow"), linesGroup);
    auto *linesLayout = new QGridLayout(linesGroup);
    linesLayout->addWidget(treeHeadLabel("label", tr("Start"), linesGroup), 0, 0);
    linesLayout->addWidget(treeHeadLabel("label_2", tr("Middle"), linesGroup), 0, 1);
    linesLayout->addWidget(treeHeadLabel("label_3", tr("End"), linesGroup), 0, 2);
    linesLayout->addWidget(startCombo, 1, 0);
    linesLayout->addWidget(midCombo, 1, 1);
    linesLayout->addWidget(endCombo, 1, 2);
    linesLayout->addWidget(startSize, 2, 0);
    linesLayout->addWidget(midSize, 2, 1);
    linesLayout->addWidget(endSize, 2, 2);

    auto *probabilityGroup = new QGroupBox(tr("Probabilities"), this);
    probabilityGroup->setObjectName(QStringLiteral("groupBox_4"));
    branch = treeCheckBox("branch", tr("Add Probability to Branches"), probabilityGroup);
    vertices = treeCheckBox("vertices", tr("Add Cumulative Probability to Vertices"), probabilityGroup);
    fractions = treeCheckBox("fractions", tr("Show Probabilities as Fractions (SLOW for big trees)"),
                         probabilityGroup);
    auto *probabilityLayout = new QVBoxLayout(probabilityGroup);
    probabilityLayout->addWidget(branch);
    probabilityLayout->addWidget(vertices);
    probabilityLayout->addWidget(fractions);

    auto *fontGroup = new QGroupBox(tr("Font"), this);
    fontGroup->setObjectName(QStringLiteral("groupBox_2"));
    font = std::make_unique<KwFontControls>(fontGroup);
    fontGroup->setLayout(font->stackedLayout());

    previewArea = new QWidget(this);
    previewArea->setObjectName(QStringLiteral("widget"));
    previewArea->setMinimumHeight(250);

    setAsDefaultButton = new QPushButton(tr("Set As Default"), this);
    setAsDefaultButton->setObjectName(QStringLiteral("setAsDefault"));
    setAsDefaultButton->setToolTip(tr("Set the current properties as a default for future figures "));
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
    left->addWidget(previewArea, 1);
    auto *buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    buttons->addWidget(setAsDefaultButton);
    buttons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    buttons->addWidget(buttonBox);
    auto *columns = new QHBoxLayout(this);
    columns->setSpacing(6);
    columns->setContentsMargins(11, 11, 11, 11);
    columns->addLayout(left, 1);
    columns->addLayout(buttons);

    const QList<QWidget *> order = {description, space, branch, vertices, fractions,
                                    startCombo, midCombo, endCombo, startSize, midSize, endSize,
                                    font->name(), font->size(), font->bold(), font->italic(),
                                    font->colour(), setAsDefaultButton, buttonBox};
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));

    QSettings settings;
    settings.beginGroup(treeGroup);
    selectTreeMark(startCombo, settings.value(QStringLiteral("Start"), 0).toInt());
    selectTreeMark(midCombo, settings.value(QStringLiteral("Mid"), 0).toInt());
    selectTreeMark(endCombo, settings.value(QStringLiteral("Stop"), 0).toInt());
    startSize->setValue(settings.value(QStringLiteral("Start_Size"), 10).toInt());
    midSize->setValue(settings.value(QStringLiteral("Mid_Size"), 10).toInt());
    endSize->setValue(settings.value(QStringLiteral("Stop_Size"), 10).toInt());
    const QFont stored = settings.value(QStringLiteral("Font"),
                                        QFont(QStringLiteral("Times New Roman"), 12)).value<QFont>();
    const QColor colour = settings.value(QStringLiteral("FontColor"), QColor(Qt::black)).value<QColor>();
    settings.endGroup();
    font->load(stored, colour);
    // The stored size as it was set, not rounded to whole points.
    if (stored.pointSizeF() > 0.0)
        font->size()->setEditText(numberToText(stored.pointSizeF(), -1));

    auto repaint = [this] { update(); };
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    for (QComboBox *combo : {static_cast<QComboBox *>(startCombo), static_cast<QComboBox *>(midCombo),
                             static_cast<QComboBox *>(endCombo), static_cast<QComboBox *>(font->name()),
                             static_cast<QComboBox *>(font->size())})
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, repaint);
    for (QSlider *slider : {startSize, midSize, endSize, space})
        connect(slider, &QSlider::valueChanged, this, repaint);
    connect(description, &QLineEdit::textChanged, this, repaint);
    connect(font->colour(), &KwColorButton::colorChange, this, repaint);
    connect(font->size(), &QComboBox::editTextChanged, this, repaint);
    connect(font->bold(), &QPushButton::clicked, this, repaint);
    connect(font->italic(), &QPushButton::clicked, this, repaint);
    connect(setAsDefaultButton, &QPushButton::clicked, this, &KwTreePostAdd::setAsDefault);
}

KwTreePostAdd::~KwTreePostAdd() = default;

QFont KwTreePostAdd::labelFont() const
{
    return font->chosenFont(QFont(QStringLiteral("Times New Roman"), 12));
}

QColor KwTreePostAdd::labelColor() const
{
    return font->colour()->color();
}

double KwTreePostAdd::spaceFraction() const
{
    return space->value() / 10.0;
}

int KwTreePostAdd::startArrow() const
{
    return treeMarkData(startCombo);
}

int KwTreePostAdd::midArrow() const
{
    return treeMarkData(midCombo);
}

int KwTreePostAdd::endArrow() const
{
    return treeMarkData(endCombo);
}

void KwTreePostAdd::setAsDefault()
{
    QSettings settings;
    settings.beginGroup(treeGroup);
    settings.setValue(QStringLiteral("Mid_Size"), midSize->value());
    settings.setValue(QStringLiteral("Start_Size"), startSize->value());
    settings.setValue(QStringLiteral("Stop_Size"), endSize->value());
    settings.setValue(QStringLiteral("Font"), labelFont());
    settings.setValue(QStringLiteral("FontColor"), labelColor());
    settings.setValue(QStringLiteral("Mid"), midArrow());
    settings.setValue(QStringLiteral("Start"), startArrow());
    settings.setValue(QStringLiteral("Stop"), endArrow());
    settings.endGroup();
    settings.sync();
}

void KwTreePostAdd::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_preview = previewArea->geometry();
    m_space = spaceFraction();
    const KwTreeLayout tree(KwTreeLayout::parse(description->text(), previewBranchCap),
                            m_preview.height());
    const int levels = tree.columns();
    if (levels == 0)
        return;
    const int w = m_preview.width() / levels;
    auto columnX = [&](int k) { return k >= levels ? m_preview.right() : m_preview.left() + k * w; };
    for (int l = levels - 1; l >= 0; --l) {
        const qint64 nodes = tree.nodes(l);
        const int h = int(m_preview.height() / nodes);
        for (qint64 n = 0; n < nodes; ++n)
            drawBranches(painter, columnX(l), int(m_preview.top() + n * h), columnX(l + 1),
                         int(m_preview.top() + (n + 1) * h), tree.count(l));
    }
}

void KwTreePostAdd::drawBranches(QPainter &painter, int x1, int y1, int x2, int y2, int count)
{
    KwFigLine line;
    KwEditDataLine *record = line.styleRecord();
    record->Start = startArrow();
    record->Mid = midArrow();
    record->Stop = endArrow();
    record->Start_Size = quint8(startSize->value());
    record->Mid_Size = quint8(midSize->value());
    record->Stop_Size = quint8(endSize->value());
    record->m_pen.setStyle(Qt::SolidLine);
    const double dpi = painter.device() ? painter.device()->logicalDpiX() : 96.0;
    const double scale = 2540.0 / (dpi > 0 ? dpi : 96.0);
    line.setScale(scale);
    const double reach = (1.0 - m_space) * (x2 - x1);
    for (int i = 0; i < count; ++i) {
        line.setControlPointPosition(0, KwVector(x1, (y1 + y2) / 2.0) * scale);
        line.setControlPointPosition(1, KwVector(x1 + reach, y1 + (i + 0.5) * (y2 - y1) / count)
                                            * scale);
        line.setChanged(true);
        line.UpdateGeometryInfo();
        line.paintScaled(&painter, false, nullptr);
    }
}
