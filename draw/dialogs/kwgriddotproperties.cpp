/*
 * A modal form over one KwEditDataGridDot record. run makes the dialog, load copies the record
 * into the widgets, and after OK save copies the widgets back, so a cancelled dialog leaves the
 * record as it was. Radio buttons choose one of five paper styles and dots or grid; a click on one
 * of them, and the end of load, calls updateEnabled, which looks the pair up in a table and
 * enables the widgets that apply. Disabling does not clear a widget, and save reads disabled ones
 * too, so their values survive a change of style.
 */
#include "draw/dialogs/kwgriddotproperties.h"

#include "figures/framework/kwunitvariable.h"
#include "figures/instruments/kweditdatagriddot.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/units/kwangle.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwcomboitemdata.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"
#include "foundation/widgets/kwnumberfield.h"
#include "foundation/widgets/kwpointstylecombo.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>

namespace {
enum class Use { Off, On };
constexpr Use off = Use::Off, on = Use::On;

// One row of the enabling rules: which widget groups a style and type leave usable.
struct EnableRow
{
    // The same index as in styleNames, in m_styles and in the record's coord: 2 is polar, 3
    // hexagonal.
    int coord;  // style button number
    int style;  // 0 dots, 1 grid, -1 either
    Use type, majorSize, minorSize, angles, dotMark, xMajor, yMajor, xMinor, yMinor, log;
};
// Four styles have a dots row and a grid row; hexagonal has a single row with -1 that fits both.
// The row {2, 1, ...} turns on the sizes, the angles and the four pens for a polar grid but keeps
// the logarithmic boxes off, which only the cartesian grid row turns on. A pair with no row leaves
// the widgets as they are.
const EnableRow enableRows[] = {
    {0, 0, on, on, off, off, on, off, off, off, off, off},
    {0, 1, on, on, on, off, off, on, on, on, on, on},
    {1, 0, on, on, off, off, on, off, off, off, off, off},
    {1, 1, on, on, off, off, off, on, off, off, off, off},
    {4, 0, on, on, off, off, on, off, off, off, off, off},
    {4, 1, on, on, off, off, off, on, off, off, off, off},
    {2, 0, on, on, off, on, on, off, off, off, off, off},
    {2, 1, on, on, on, on, off, on, on, on, on, off},
    {3, -1, off, on, off, off, off, on, off, off, off, off},
};

// The order fixes the number kept in the record: save stores the index of the checked button, so
// moving an entry would change what existing records mean. Both arrays must keep the same order.
const char *const styleNames[5] = {"cartesian", "isometric", "polar", "hexagonal", "isometricAlternative"};
const char *const styleTexts[5] = {"Cartesian (Square)", "Isometric (Triangular)", "Polar (Circular)",
                                   "Hexagonal", "Isometric (Alternative)"};

QLineEdit *sizeEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMinimumWidth(50);
    edit->setMaximumWidth(80);
    return edit;
}
} // namespace

KwGridDotProperties::KwGridDotProperties(QWidget *parent)
    : KwCheckedDialog(parent)
{
    setObjectName(QStringLiteral("KwGridDotProperties"));
    setWindowTitle(tr("Dots / Grid Properties"));
    resize(486, 463);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto *columns = new QHBoxLayout(this);
    columns->setSpacing(6);
    columns->setContentsMargins(11, 11, 11, 11);

    auto *left = new QVBoxLayout;
    left->setSpacing(6);
    auto *groupBox = new QGroupBox(tr("Style"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto *styleLayout = new QVBoxLayout(groupBox);
    for (int i = 0; i < 5; ++i) {
        m_styles[i] = new QRadioButton(tr(styleTexts[i]), groupBox);
        m_styles[i]->setObjectName(QLatin1String(styleNames[i]));
        styleLayout->addWidget(m_styles[i]);
    }
    left->addWidget(groupBox);
    auto *groupBox_2 = new QGroupBox(tr("Type"), this);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    auto *typeLayout = new QHBoxLayout(groupBox_2);
    m_dots = new QRadioButton(tr("Dots"), groupBox_2);
    m_dots->setObjectName(QStringLiteral("dots"));
    m_grid = new QRadioButton(tr("Grid"), groupBox_2);
    m_grid->setObjectName(QStringLiteral("grid"));
    typeLayout->addWidget(m_dots);
    typeLayout->addWidget(m_grid);
    left->addWidget(groupBox_2);
    auto *groupBox_3 = new QGroupBox(tr("Sizes"), this);
    groupBox_3->setObjectName(QStringLiteral("groupBox_3"));
    auto *sizes = new QFormLayout(groupBox_3);
    m_majorSize = sizeEdit("majorSize", groupBox_3);
    m_minorSize = sizeEdit("minorSize", groupBox_3);
    m_majorAngle = sizeEdit("majorAngle", groupBox_3);
    m_minorAngle = sizeEdit("minorAngle", groupBox_3);
    sizes->addRow(tr("Major Size"), m_majorSize);
    sizes->addRow(tr("Minor Size"), m_minorSize);
    sizes->addRow(tr("Major Angle"), m_majorAngle);
    sizes->addRow(tr("Minor Angle"), m_minorAngle);
    KwNumberField::markLength(m_majorSize, tr("Major Size"), measurementLengthUnit());
    KwNumberField::markLength(m_minorSize, tr("Minor Size"), measurementLengthUnit());
    KwNumberField::markAngle(m_majorAngle, tr("Major Angle"));
    KwNumberField::markAngle(m_minorAngle, tr("Minor Angle"));
    left->addWidget(groupBox_3);
    auto *groupBox_4 = new QGroupBox(tr("Dot Type"), this);
    groupBox_4->setObjectName(QStringLiteral("groupBox_4"));
    auto *dotLayout = new QVBoxLayout(groupBox_4);
    m_pointStyle = new KwPointStyleCombo(groupBox_4);
    m_pointStyle->setObjectName(QStringLiteral("pointStyle"));
    dotLayout->addWidget(m_pointStyle);
    auto *sizeLabel = new QLabel(tr("Size"), groupBox_4);
    sizeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dotLayout->addWidget(sizeLabel);
    m_pointSize = new QSlider(Qt::Horizontal, groupBox_4);
    m_pointSize->setObjectName(QStringLiteral("pointSize"));
    // QSlider clamps to its range: a record size of 40 would load as 30, and save would then store
    // 30.
    m_pointSize->setRange(2, 30);
    m_pointSize->setPageStep(2);
    m_pointSize->setTickPosition(QSlider::TicksAbove);
    m_pointSize->setTickInterval(2);
    dotLayout->addWidget(m_pointSize);
    left->addWidget(groupBox_4);
    columns->addLayout(left);

    auto *middle = new QVBoxLayout;
    middle->setSpacing(6);
    auto *groupBox_9 = new QGroupBox(tr("Line Colors and Styles"), this);
    groupBox_9->setObjectName(QStringLiteral("groupBox_9"));
    auto *penLayout = new QVBoxLayout(groupBox_9);
    penLayout->setSpacing(2);
    penLayout->setContentsMargins(2, 2, 2, 2);
    // addPen puts each box into the layout of groupBox_9, so penLayout must exist before these
    // calls, and their order is the order on screen from top to bottom.
    m_xMajor = addPen(groupBox_9, "groupBox_5", tr("x Major"), "xMajor");
    m_yMajor = addPen(groupBox_9, "groupBox_6", tr("y Major"), "yMajor");
    m_xMinor = addPen(groupBox_9, "groupBox_8", tr("x Minor"), "xMinor");
    m_yMinor = addPen(groupBox_9, "groupBox_7", tr("y Minor"), "yMinor");
    middle->addWidget(groupBox_9);
    auto *groupBox_10 = new QGroupBox(tr("Logarithmic Scales"), this);
    groupBox_10->setObjectName(QStringLiteral("groupBox_10"));
    auto *logLayout = new QHBoxLayout(groupBox_10);
    logLayout->setSpacing(4);
    logLayout->setContentsMargins(4, 4, 4, 4);
    m_xLog = new QCheckBox(tr("x Axis"), groupBox_10);
    m_xLog->setObjectName(QStringLiteral("xLog"));
    m_yLog = new QCheckBox(tr("y Axis"), groupBox_10);
    m_yLog->setObjectName(QStringLiteral("yLog"));
    logLayout->addWidget(m_xLog);
    logLayout->addWidget(m_yLog);
    middle->addWidget(groupBox_10);
    middle->addStretch();
    columns->addLayout(middle);

    auto *right = new QVBoxLayout;
    right->setSpacing(6);
    right->setContentsMargins(0, 0, 0, 0);
    right->addStretch();
    m_setAsDefault = new QPushButton(tr("Set As Default"), this);
    m_setAsDefault->setObjectName(QStringLiteral("setAsDefault"));
    m_setAsDefault->setToolTip(tr("Set the current properties as a default for future figures "));
    right->addWidget(m_setAsDefault);
    right->addStretch();
    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                           Qt::Vertical, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    right->addWidget(buttonBox);
    columns->addLayout(right);

    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_setAsDefault, &QPushButton::clicked, this, &KwGridDotProperties::setAsDefault);
    // clicked comes from a click and not from setChecked, so load has to call updateEnabled
    // itself.
    for (QRadioButton *button : m_styles)
        connect(button, &QRadioButton::clicked, this, &KwGridDotProperties::updateEnabled);
    connect(m_dots, &QRadioButton::clicked, this, &KwGridDotProperties::updateEnabled);
    connect(m_grid, &QRadioButton::clicked, this, &KwGridDotProperties::updateEnabled);
}

// Builds one titled row of style, width and color widgets and returns them together, so that load
// and save can treat the four pens alike. The object names are the prefix plus a suffix: "xMajor"
// gives xMajorStyle, xMajorWidth and xMajorColor.
KwGridDotProperties::PenWidgets KwGridDotProperties::addPen(QWidget *parent, const char *box,
                                                            const QString &title, const char *prefix)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(QLatin1String(box));
    auto *layout = new QHBoxLayout(group);
    layout->setSpacing(4);
    layout->setContentsMargins(4, 4, 4, 4);
    PenWidgets pen;
    const QString name = QLatin1String(prefix);
    pen.style = new KwLineStyleCombo(group);
    pen.style->setObjectName(name + QStringLiteral("Style"));
    pen.style->setMinimumWidth(50);
    pen.width = new KwLineWidthCombo(group);
    pen.width->setObjectName(name + QStringLiteral("Width"));
    // load sets the width with setEditText, which needs an editable combo; a width that is not in
    // the list can thus be shown and saved.
    pen.width->setEditable(true);
    KwNumberField::markPoints(pen.width, tr("Line width"), 0.0, true, 25.0);
    pen.color = new KwColorButton(group);
    pen.color->setObjectName(name + QStringLiteral("Color"));
    pen.color->setText(QString());
    layout->addWidget(pen.style);
    layout->addWidget(pen.width);
    layout->addWidget(pen.color);
    parent->layout()->addWidget(group);
    return pen;
}

void KwGridDotProperties::setPenEnabled(const PenWidgets &pen, bool enabled)
{
    pen.style->setEnabled(enabled);
    pen.width->setEnabled(enabled);
    pen.color->setEnabled(enabled);
}

void KwGridDotProperties::load(const KwEditDataGridDot *data)
{
    if (!data)
        return;
    for (int i = 0; i < 5; ++i) {
        // A checked auto-exclusive radio button cannot be unchecked by setChecked(false). With
        // exclusivity lifted for the moment each button takes exactly its value, so a coord
        // outside 0 to 4 leaves none checked, and save then leaves the record's coord alone.
        m_styles[i]->setAutoExclusive(false);
        m_styles[i]->setChecked(i == data->coord());
        m_styles[i]->setAutoExclusive(true);
    }
    // Another style value checks neither button and leaves the pair as it was.
    if (data->style() == 0)
        m_dots->setChecked(true);
    else if (data->style() == 1)
        m_grid->setChecked(true);
    // The sizes go in as the text the record gives; the angles are numbers, turned into text here
    // and read back with degreesFromText in save.
    m_majorSize->setText(data->majorSize());
    m_minorSize->setText(data->minorSize());
    m_majorAngle->setText(numberToText(data->majorAngle()));
    m_minorAngle->setText(numberToText(data->minorAngle()));
    m_pointStyle->setCurrentIndex(m_pointStyle->findData(data->pointType()));
    m_pointSize->setValue(data->size());
    const std::pair<const PenWidgets *, const KwPen *> pens[] = {
        {&m_xMajor, &data->xGridMajorPen()}, {&m_yMajor, &data->yGridMajorPen()},
        {&m_xMinor, &data->xGridMinorPen()}, {&m_yMinor, &data->yGridMinorPen()}};
    for (const auto &pen : pens) {
        // findData gives -1 for a dash the combo lacks, which selects no item; save then falls
        // back on the record's dash.
        pen.first->style->setCurrentIndex(pen.first->style->findData(int(pen.second->style())));
        pen.first->width->setEditText(pen.second->widthText());
        pen.first->color->setColor(pen.second->color());
    }
    m_xLog->setChecked(data->xLog());
    m_yLog->setChecked(data->yLog());
    // Comes after the radio buttons are set, because it reads them to find its row.
    updateEnabled();
}

void KwGridDotProperties::save(KwEditDataGridDot *data)
{
    if (!data)
        return;
    for (int i = 0; i < 5; ++i) {
        if (m_styles[i]->isChecked())
            data->setCoord(i);
    }
    // With neither button checked the record keeps its style, as when load met a value other than
    // 0 and 1.
    if (m_dots->isChecked())
        data->setStyle(0);
    else if (m_grid->isChecked())
        data->setStyle(1);
    data->setMajorSize(m_majorSize->text());
    data->setMinorSize(m_minorSize->text());
    data->setMajorAngle(degreesFromText(m_majorAngle->text()));
    data->setMinorAngle(degreesFromText(m_minorAngle->text()));
    data->setPointType(m_pointStyle->currentData().toInt());
    data->setSize(m_pointSize->value());
    using PenSetter = void (KwEditDataGridDot::*)(const KwPen &);
    // Each entry ties the widgets to a copy of the record's pen and to the setter that puts it
    // back. Because held is a copy, a setter can replace the record's pen while the loop runs.
    const struct {
        const PenWidgets *widgets;
        KwPen held;
        PenSetter set;
    } pens[] = {{&m_xMajor, data->xGridMajorPen(), &KwEditDataGridDot::setXGridMajorPen},
                {&m_xMinor, data->xGridMinorPen(), &KwEditDataGridDot::setXGridMinorPen},
                {&m_yMajor, data->yGridMajorPen(), &KwEditDataGridDot::setYGridMajorPen},
                {&m_yMinor, data->yGridMinorPen(), &KwEditDataGridDot::setYGridMinorPen}};
    for (const auto &pen : pens) {
        // Starting from the record's own pen keeps anything it holds besides width, style and
        // color.
        KwPen chosen = pen.held;
        chosen.setWidthText(pen.widgets->width->currentText());
        // A dash no style item shows stays as it was.
        chosen.setStyle(Qt::PenStyle(currentItemData(pen.widgets->style, int(chosen.style()))));
        chosen.setColor(pen.widgets->color->color());
        (data->*pen.set)(chosen);
    }
    data->setXLog(m_xLog->isChecked());
    data->setYLog(m_yLog->isChecked());
    // Comes after the setters, so the defaults stored are the values just written. The flag is
    // then cleared, so a later save does not store them again.
    if (m_saveAsDefault) {
        data->saveDefaults();
        m_saveAsDefault = false;
    }
}

// Returns true when the record was written, so the caller can tell OK from Cancel; a null record
// gives false without showing a dialog.
bool KwGridDotProperties::run(QWidget *parent, KwEditDataGridDot *data)
{
    if (!data)
        return false;
    KwGridDotProperties dialog(parent);
    dialog.load(data);
    if (KwDialogs::instance()->exec(&dialog) != QDialog::Accepted)
        return false;
    dialog.save(data);
    return true;
}

// The click just sets a mark, and the beep answers it at once. Cancel afterwards stores no
// defaults, because run then skips save.
void KwGridDotProperties::setAsDefault()
{
    m_saveAsDefault = true;
    KwDialogs::instance()->beep();
}

void KwGridDotProperties::updateEnabled()
{
    // -1 matches no row, so with no style button checked the method changes nothing.
    int coord = -1;
    for (int i = 0; i < 5; ++i) {
        if (m_styles[i]->isChecked())
            coord = i;
    }
    // -2 stands for neither button checked. It fits no row that asks for dots or grid, but the
    // hexagonal row still applies, since that one does not look at the style.
    const int style = m_dots->isChecked() ? 0 : m_grid->isChecked() ? 1 : -2;
    for (const EnableRow &row : enableRows) {
        // For isometric dots (coord 1, style 0) the two cartesian rows fail on coord and the third
        // row fits: major size and dot type are enabled, while minor size, angles, pens and
        // logarithmic boxes are disabled.
        if (row.coord != coord || (row.style != -1 && row.style != style))
            continue;
        m_dots->setEnabled(row.type == on);
        m_grid->setEnabled(row.type == on);
        m_majorSize->setEnabled(row.majorSize == on);
        m_minorSize->setEnabled(row.minorSize == on);
        m_majorAngle->setEnabled(row.angles == on);
        m_minorAngle->setEnabled(row.angles == on);
        m_pointStyle->setEnabled(row.dotMark == on);
        m_pointSize->setEnabled(row.dotMark == on);
        setPenEnabled(m_xMajor, row.xMajor == on);
        setPenEnabled(m_yMajor, row.yMajor == on);
        setPenEnabled(m_xMinor, row.xMinor == on);
        setPenEnabled(m_yMinor, row.yMinor == on);
        m_xLog->setEnabled(row.log == on);
        m_yLog->setEnabled(row.log == on);
        return;
    }
}
