/*
 * Edits the style, text, font and arrow settings of an angle mark, and shows every mark style as a
 * small live picture. load fills the controls from a record and keeps the angle for the pictures;
 * save writes the controls back. Both save and the pictures go through saveControls, so the icons
 * show settings that have not been saved yet. Changes to the controls that affect the pictures
 * schedule a repaint, and paintEvent then redraws all fifteen icons. Editing the text can also
 * move the selection to another style.
 */
#include "figures/dialogs/kwanglemarkproperties.h"

#include "figures/angles/kwfiganglemark.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/pen/kwpen.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/units/kwlength.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwfontsizecombo.h"
#include "foundation/widgets/kwnumberfield.h"
#include "foundation/widgets/kwpointstylecombo.h"

#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {
// Where the arc (a) and the label (b) of each style's icon sit along the bisector.
void previewFactors(int style, double &a, double &b)
{
    // Every branch sets both values, so the 0.4 that paintEvent starts with is always replaced.
    // The case numbers are mark types, the same as the positions in m_style.
    switch (style) {
    case 3: case 5: case 9:
        a = 0.6;
        b = 0.5;
        break;
    case 4: case 7:
        a = 0.7;
        b = 0.5;
        break;
    case 6: case 8:
        a = 0.4;
        b = 0.8;
        break;
    default:
        a = 0.4;
        b = 0.4;
        break;
    }
}

// The bold flag picks one of two looks: true gives an upright bold caption, false an italic one of
// normal weight.
QPushButton *fontToggle(const QString &text, const QString &tip, bool bold, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setCheckable(true);
    button->setFixedSize(27, 23);
    QFont font(QStringLiteral("Times New Roman"), 13);
    font.setBold(bold);
    font.setItalic(!bold);
    button->setFont(font);
    button->setToolTip(tip);
    return button;
}

// Hands back the same pointer with its own type, so a widget can be made, named and stored in a
// typed member in one expression.
template <typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

KwAngleMarkProperties::KwAngleMarkProperties(QWidget *parent) : KwCheckedDialog(parent)
{
    setObjectName(QStringLiteral("KwAngleMarkProperties"));
    setWindowTitle(tr("Angle Mark Properties"));
    resize(559, 494);

    auto *styleGroup = named(new QGroupBox(tr("Style"), this), "groupBox");
    auto *styleColumns = new QHBoxLayout(styleGroup);
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    // The position in m_style is the mark type stored in the record. All fifteen buttons share one
    // parent, which makes them exclusive even though they stand in two columns.
    for (int i = 0; i < 15; ++i) {
        m_style[i] = new QRadioButton(styleGroup);
        m_style[i]->setObjectName(QStringLiteral("angleMark_%1").arg(i));
        m_style[i]->setLayoutDirection(Qt::LeftToRight);
        // The pictures are 50 pixels square, so the icons are shown scaled down to 40.
        m_style[i]->setIconSize(QSize(40, 40));
    }
    // The two lists together must name each index from 0 to 14 once; a button in neither would
    // belong to no layout.
    for (int i : {0, 1, 2, 3, 4, 10, 11, 12})
        left->addWidget(m_style[i]);
    for (int i : {5, 6, 7, 8, 9, 13, 14})
        right->addWidget(m_style[i]);
    right->addStretch();
    styleColumns->addLayout(left);
    styleColumns->addLayout(right);
    m_showPerpendiculars =
        named(new QCheckBox(tr("Show Perpendiculars"), this), "showPerpendiculars");
    auto *styleColumn = new QVBoxLayout;
    styleColumn->addWidget(styleGroup);
    styleColumn->addWidget(m_showPerpendiculars);

    auto *textGroup = named(new QGroupBox(tr("Text"), this), "groupBox_3");
    m_text = named(new QLineEdit(textGroup), "text");
    m_decimalPlaces = named(new QLineEdit(textGroup), "decimalPlaces");
    m_decimalPlaces->setToolTip(tr("Number of decimal places to use for measurement"));
    // The digit is optional under this mask, so the field may be left empty and saveControls has
    // to cope with that.
    m_decimalPlaces->setInputMask(QStringLiteral("9; "));
    // Matches what an empty field is saved as.
    m_decimalPlaces->setPlaceholderText(QStringLiteral("0"));
    KwNumberField::markWholeNumber(m_decimalPlaces, tr("Decimal places"), 0, 9, true);
    auto *dp = named(new QLabel(tr("dp"), textGroup), "label_7");
    // These three exclude one another only, since the style and arrow buttons have other parents.
    m_textPlain = named(new QRadioButton(tr("Plain Text"), textGroup), "textPlain");
    m_textPlain->setToolTip(tr("Interpret text as simple text"));
    m_textEquation = named(new QRadioButton(tr("Equation"), textGroup), "textEquation");
    m_textEquation->setToolTip(tr("Interpret text as an equation"));
    m_textAutoquate = named(new QRadioButton(tr("Automatic"), textGroup), "textAutoquate");
    m_textAutoquate->setToolTip(tr("Automatically find simple text and equations"));
    m_angled = named(new QCheckBox(tr("Angled"), textGroup), "angled");
    m_fontName = named(new QFontComboBox(textGroup), "FontName");
    m_fontName->setToolTip(tr("Font name"));
    m_fontSize = named(new KwFontSizeCombo(textGroup), "FontSize");
    m_fontSize->setEditable(true);
    KwNumberField::markPoints(m_fontSize, tr("Font size"), 0.0, false, 1000.0);
    m_fontSize->setToolTip(tr("Font size"));
    m_bold = named(fontToggle(QStringLiteral("B"), tr("Bold font"), true, textGroup), "Bold");
    m_italic = named(fontToggle(QStringLiteral("i"), tr("Italic font"), false, textGroup), "Italic");
    m_fontColor = named(new KwColorButton(textGroup), "FontColor");
    m_fontColor->setToolTip(tr("Font color"));
    auto *textLayout = new QVBoxLayout(textGroup);
    auto *textRow = new QHBoxLayout;
    auto *fieldColumn = new QVBoxLayout;
    fieldColumn->addWidget(m_text);
    auto *dpRow = new QHBoxLayout;
    dpRow->addWidget(m_decimalPlaces);
    dpRow->addWidget(dp);
    fieldColumn->addLayout(dpRow);
    auto *modeColumn = new QVBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(m_textPlain), static_cast<QWidget *>(m_textEquation),
                       static_cast<QWidget *>(m_textAutoquate), static_cast<QWidget *>(m_angled)})
        modeColumn->addWidget(w);
    textRow->addLayout(fieldColumn);
    textRow->addLayout(modeColumn);
    textLayout->addLayout(textRow);
    auto *fontRow = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(m_fontName), static_cast<QWidget *>(m_fontSize),
                       static_cast<QWidget *>(m_bold), static_cast<QWidget *>(m_italic),
                       static_cast<QWidget *>(m_fontColor)})
        fontRow->addWidget(w);
    textLayout->addLayout(fontRow);

    auto *marksGroup = named(new QGroupBox(tr("Marks"), this), "groupBox_2");
    // The position in m_arrows is the arrow value of the record, checked by load and written by
    // saveControls.
    m_arrows[0] = named(new QRadioButton(tr("No Arrows"), marksGroup), "noArrows");
    m_arrows[1] = named(new QRadioButton(tr("Clockwise"), marksGroup), "clockwise");
    m_arrows[2] = named(new QRadioButton(tr("Anticlockwise"), marksGroup), "anticlockwise");
    m_arrows[3] = named(new QRadioButton(tr("Two Arrows"), marksGroup), "twoArrows");
    m_pointStyle = named(new KwPointStyleCombo(marksGroup), "pointStyle");
    auto *sizeLabel = named(new QLabel(tr("Size"), marksGroup), "label");
    m_pointSize = named(new QSlider(Qt::Horizontal, marksGroup), "pointSize");
    // The slider clamps what load gives it: a record size of 40 would show as 30 and be saved as
    // 30.
    m_pointSize->setRange(2, 30);
    m_pointSize->setPageStep(2);
    m_pointSize->setTickPosition(QSlider::TicksAbove);
    m_pointSize->setTickInterval(2);
    m_pointSize->setToolTip(tr("Size of arrow on line"));
    auto *marksLayout = new QHBoxLayout(marksGroup);
    auto *arrowColumn = new QVBoxLayout;
    for (QRadioButton *b : m_arrows)
        arrowColumn->addWidget(b);
    auto *pointColumn = new QVBoxLayout;
    pointColumn->addStretch();
    pointColumn->addWidget(m_pointStyle);
    pointColumn->addWidget(sizeLabel);
    pointColumn->addWidget(m_pointSize);
    marksLayout->addLayout(arrowColumn);
    marksLayout->addLayout(pointColumn);
    m_angleType = named(new QComboBox(this), "angleType");

    auto *middle = new QVBoxLayout;
    middle->addWidget(textGroup);
    middle->addWidget(marksGroup);
    middle->addWidget(m_angleType, 0, Qt::AlignRight);

    m_setAsDefault = named(new QPushButton(tr("Set As Default"), this), "setAsDefault");
    m_setAsDefault->setToolTip(tr("Set the current properties as a default for future figures "));
    m_buttonBox = named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                             Qt::Vertical, this),
                        "buttonBox");
    auto *buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_setAsDefault);
    buttons->addStretch();
    buttons->addWidget(m_buttonBox);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(styleColumn);
    layout->addLayout(middle);
    layout->addLayout(buttons);

    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_setAsDefault, &QPushButton::clicked, this, &KwAngleMarkProperties::setAsDefault);
    // Qt merges several update() calls into one paint, so a burst of changes redraws the icons
    // once. The style buttons and Show Perpendiculars need no connection, as stylePreview replaces
    // both values in each picture. The text field is connected in load instead, through
    // textUpdate.
    auto repaint = [this] { update(); };
    connect(m_pointSize, &QSlider::valueChanged, this, repaint);
    connect(m_pointStyle, QOverload<int>::of(&QComboBox::currentIndexChanged), this, repaint);
    connect(m_decimalPlaces, &QLineEdit::textChanged, this, repaint);
    connect(m_fontName, QOverload<int>::of(&QComboBox::currentIndexChanged), this, repaint);
    connect(m_fontColor, &KwColorButton::colorChange, this, repaint);
    connect(m_fontSize, QOverload<int>::of(&QComboBox::currentIndexChanged), this, repaint);
    // A typed size may change the text without changing the current row, so the row signal alone
    // would miss it.
    connect(m_fontSize, &QComboBox::editTextChanged, this, repaint);
    for (QAbstractButton *b : {static_cast<QAbstractButton *>(m_bold),
                               static_cast<QAbstractButton *>(m_italic),
                               static_cast<QAbstractButton *>(m_textPlain),
                               static_cast<QAbstractButton *>(m_textEquation),
                               static_cast<QAbstractButton *>(m_textAutoquate),
                               static_cast<QAbstractButton *>(m_arrows[0]),
                               static_cast<QAbstractButton *>(m_arrows[1]),
                               static_cast<QAbstractButton *>(m_arrows[2]),
                               static_cast<QAbstractButton *>(m_arrows[3]),
                               static_cast<QAbstractButton *>(m_angled)})
        connect(b, &QAbstractButton::clicked, this, repaint);
    connect(m_angleType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, repaint);
    // The item data, not the row, is what load looks up and saveControls stores. Adding the first
    // item makes it current, which merely schedules a repaint here.
    m_angleType->addItem(tr("Degrees"), 0);
    m_angleType->addItem(tr("Radians"), 1);
}

// Values that match no button leave that group as it was, and saveControls then writes whatever is
// checked in it. The angle is not part of the record; it is kept for the pictures.
void KwAngleMarkProperties::load(const KwEditDataAngle &r, double angle)
{
    m_angle = angle;
    if (r.markType() >= 0 && r.markType() < 15)
        m_style[r.markType()]->setChecked(true);
    if (r.arcArrows() >= 0 && r.arcArrows() < 4)
        m_arrows[r.arcArrows()]->setChecked(true);
    m_showPerpendiculars->setChecked(r.autoPerp());
    m_angled->setChecked(r.angled());
    m_pointSize->setValue(r.markSize());
    m_text->setText(r.text());
    const QFont font = r.font();
    m_fontName->setCurrentFont(font);
    m_fontSize->setEditText(numberToText(font.pointSize(), -1));
    m_bold->setChecked(font.bold());
    m_italic->setChecked(font.italic());
    m_fontColor->setColor(r.fontColor());
    if (r.textType() == 2)
        m_textAutoquate->setChecked(true);
    else if (r.textType() == 0)
        m_textPlain->setChecked(true);
    else if (r.textType() == 1)
        m_textEquation->setChecked(true);
    // A type with no entry gives -1, which leaves the combo without a current row and makes
    // saveControls store 0. The angle type below behaves the same way.
    m_pointStyle->setCurrentIndex(m_pointStyle->findData(r.pointType()));
    m_decimalPlaces->setText(numberToText(r.decimalPlaces(), -1));
    m_angleType->setCurrentIndex(m_angleType->findData(r.angleType()));
    // Connecting after the fields are filled keeps the first load from running textUpdate, which
    // would turn a loaded style 0 into 3 before the user typed anything. The flag prevents a
    // second connection when load is called again.
    if (!m_textConnected) {
        connect(m_text, &QLineEdit::textChanged, this, &KwAngleMarkProperties::textUpdate);
        m_textConnected = true;
    }
}

// Serves both save and stylePreview, so it must do no more than fill the given record: anything
// lasting done here would happen on every repaint. In a group with no button checked the record
// keeps its value.
void KwAngleMarkProperties::saveControls(KwEditDataAngle &r) const
{
    for (int i = 0; i < 15; ++i) {
        if (m_style[i]->isChecked())
            r.setMarkType(i);
    }
    for (int i = 0; i < 4; ++i) {
        if (m_arrows[i]->isChecked())
            r.setArcArrows(i);
    }
    r.setAutoPerp(m_showPerpendiculars->isChecked());
    r.setAngled(m_angled->isChecked());
    r.setMarkSize(m_pointSize->value());
    r.setText(m_text->text());
    QFont font = m_fontName->currentFont();
    KwLength size(3);
    size.setText(m_fontSize->currentText());
    const double points = size.points();
    // While a size is being typed the text may be empty or zero. Such sizes are skipped, and the
    // font keeps the size it came with from the font combo.
    if (points > 0.0 && std::isfinite(points))
        font.setPointSizeF(points);
    font.setBold(m_bold->isChecked());
    font.setItalic(m_italic->isChecked());
    r.setFont(font);
    r.setFontColor(m_fontColor->color());
    if (m_textPlain->isChecked())
        r.setTextType(0);
    else if (m_textEquation->isChecked())
        r.setTextType(1);
    else if (m_textAutoquate->isChecked())
        r.setTextType(2);
    r.setPointType(m_pointStyle->currentIndex() < 0 ? 0 : m_pointStyle->currentData().toInt());
    // One digit at most (the input mask); empty or unreadable text means none.
    const double decimals = textToNumber(m_decimalPlaces->text().trimmed(), false);
    // The range test comes before the conversion, so only values that fit one digit reach int: "7"
    // gives 7, and "0" takes the fallback, which is also 0.
    r.setDecimalPlaces(qint16(std::isfinite(decimals) && decimals > 0 && decimals < 10
                                  ? int(decimals) : 0));
    r.setAngleType(m_angleType->currentIndex() < 0 ? 0 : m_angleType->currentData().toInt());
}

// The controls are written first, so the defaults are stored from the new values. Clearing the
// flag makes one press of the button count for one save.
void KwAngleMarkProperties::save(KwEditDataAngle &record)
{
    saveControls(record);
    if (m_defaultRequested) {
        record.saveDefaults();
        m_defaultRequested = false;
    }
}

// Stores nothing yet; the beep is the only sign that the request was noted, and it takes effect in
// save.
void KwAngleMarkProperties::setAsDefault()
{
    m_defaultRequested = true;
    KwDialogs::instance()->beep();
}

// Runs on each change of the text, including when it is emptied, and may exchange the checked
// style for 3, 4 or 8. Those three are never exchanged themselves, so typing on settles after one
// step: style 7 becomes 4 at the first character and stays 4 at the next. With no style checked,
// selected stays -1 and nothing is replaced.
void KwAngleMarkProperties::textUpdate()
{
    int selected = -1;
    for (int i = 0; i < 15; ++i) {
        if (m_style[i]->isChecked())
            selected = i;
    }
    int replacement = -1;
    switch (selected) {
    case 0: case 2: case 5: case 9: case 10: case 11: case 12: case 13: case 14:
        replacement = 3;
        break;
    case 1: case 7:
        replacement = 4;
        break;
    case 6:
        replacement = 8;
        break;
    default:
        break;
    }
    if (replacement >= 0)
        m_style[replacement]->setChecked(true);
    // Needed here because the text field has no repaint connection of its own.
    update();
}

// Draws one style on a temporary mark, so the figure being edited is not involved. The two plain
// lines are the arms of a fixed sample angle with its vertex at the lower left. For style 3, with
// a = 0.6 and b = 0.5, the arc point lies at (25.8, 35) and the label point at (21.5, 37.5).
QPixmap KwAngleMarkProperties::stylePreview(int style, double a, double b) const
{
    QPixmap pixmap(50, 50);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawLine(0, 49, 49, 49);
    painter.drawLine(0, 49, 33, 0);
    KwFigAngleMark mark;
    const KwVector vertex(0, 50);
    const KwVector along(43, -25);
    mark.setControlPointPosition(0, vertex);
    mark.setControlPointPosition(1, vertex + along * a);
    mark.setControlPointPosition(2, vertex + along * b);
    mark.refreshChangedPoints();
    {
        auto record = mark.editStyle();
        // saveControls overwrites this flag with the check box, so the mark's own value is kept
        // and put back below.
        const bool autoPerp = record->autoPerp();
        saveControls(*record);
        // Must follow saveControls, which sets the checked style; in the other order all the icons
        // would show that one style.
        record->setMarkType(style);
        record->setAutoPerp(autoPerp);
        // Gives the picture a label to show when the field is empty; the field itself is left
        // alone.
        if (record->text().isEmpty())
            record->setText(QStringLiteral("x`"));
    }
    // The arms follow the two lines drawn above, shortened by a: for a = 0.6 they are (19.8,
    // -29.4) and (29.4, 0). The angle passed along is the one given to load, not that of the
    // sample lines.
    mark.setShownArms(KwVector(33, -49) * a, KwVector(49, 0) * a, m_angle, false);
    mark.drawLine(&painter, KwPen(), QBrush(), nullptr);
    // Ends painting before the return, so no painter is still active on the pixmap when it is
    // handed over.
    painter.end();
    return pixmap;
}

// Builds fifteen marks and pixmaps at each repaint of the dialog, so stylePreview should stay
// cheap. Nothing is cached, which is why update() is enough to bring the icons in line with the
// controls.
void KwAngleMarkProperties::paintEvent(QPaintEvent *event)
{
    for (int i = 0; i < 15; ++i) {
        double a = 0.4;
        double b = 0.4;
        previewFactors(i, a, b);
        m_style[i]->setIcon(QIcon(stylePreview(i, a, b)));
    }
    QDialog::paintEvent(event);
}
