/*
 * Lets the labels, shading and font of a Venn diagram be edited on a picture of it. The base class
 * does the work; the two-set and three-set forms pass it a figure number, a size and lists of
 * places. load fills the controls from a record and save stores them back, while paintEvent runs
 * the same storing step on a temporary figure to draw the current shading. The controls sit in
 * vectors that use the record's own text and shade indexes.
 */
#include "figures/dialogs/kwvennproperties.h"

#include "figures/diagrams/kwfigvenn.h"
#include "foundation/widgets/kwfontcontrols.h"
#include "figures/framework/gadfactory.h"

#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwfontsizecombo.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

KwVennProperties::KwVennProperties(QWidget *parent, int figureType, const QSize &box,
                                   double margin, const QVector<TextPlace> &texts,
                                   const QVector<ShadePlace> &shades, bool buttonsBeforeDefault)
    : KwFigureDialog(parent), m_figureType(figureType), m_margin(margin)
{
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_vennBox = new QWidget(m_frame);
    m_vennBox->setObjectName(QStringLiteral("vennBox"));
    // The size is fixed because the controls stand at absolute pixels and paintEvent fits the
    // diagram to this widget; if it stretched, the two would drift apart.
    m_vennBox->setFixedSize(box);

    QVector<QWidget *> order;
    int textCount = 0, shadeCount = 0;
    // The lists give the tab order and need not follow the indexes, so each vector is sized by its
    // highest index plus one: 6 gives seven slots. A slot that no place names stays null, hence
    // the null checks in load and storeControls.
    for (const TextPlace &t : texts)
        textCount = qMax(textCount, t.text + 1);
    for (const ShadePlace &s : shades)
        shadeCount = qMax(shadeCount, s.shade + 1);
    m_texts.resize(textCount);
    m_shades.resize(shadeCount);
    for (const TextPlace &t : texts) {
        auto *edit = new QLineEdit(m_vennBox);
        edit->setObjectName(QString::fromLatin1(t.name));
        edit->setGeometry(t.x, t.y, 30, 20);
        // Read as UTF-8 because the notation contains the prime sign U+2032. The caption was only
        // marked for translation in the lists, so it is translated here, under the same context
        // string.
        edit->setPlaceholderText(QString::fromUtf8(t.notation));
        edit->setToolTip(QCoreApplication::translate("KwVennProperties", t.caption));
        edit->setAccessibleName(edit->toolTip());
        m_texts[t.text] = edit;
        order.append(edit);
    }
    for (const ShadePlace &s : shades) {
        auto *check = new QCheckBox(m_vennBox);
        check->setObjectName(QString::fromLatin1(s.name));
        check->setGeometry(s.x, s.y, 16, 17);
        m_shades[s.shade] = check;
        order.append(check);
        // A tick changes the shading, so the dialog is repainted. The line edits need no such
        // connection, since the picture blanks their texts.
        connect(check, &QCheckBox::clicked, this, QOverload<>::of(&QWidget::update));
    }

    auto *fontGroup = new QGroupBox(tr("Font"), m_frame);
    fontGroup->setObjectName(QStringLiteral("groupBox_2"));
    m_font = std::make_unique<KwFontControls>(fontGroup);
    QBoxLayout *fontLayout = m_font->stackedLayout();
    fontGroup->setLayout(fontLayout);
    m_font->name()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    order << m_font->name() << m_font->size() << m_font->bold() << m_font->italic() << m_font->colour();

    auto *frameLayout = new QVBoxLayout(m_frame);
    frameLayout->setSpacing(6);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(m_vennBox);
    frameLayout->addWidget(fontGroup);

    makeButtons(true, Qt::Vertical);
    QPushButton *defaultButton = setAsDefaultButton();
    // The qualified name is needed: inside its own initialiser the local variable already hides
    // the function of the same name.
    QDialogButtonBox *buttonBox = KwFigureDialog::buttonBox();
    if (buttonsBeforeDefault)
        order << buttonBox << defaultButton;
    else
        order << defaultButton << buttonBox;
    // Links each widget to the one before it. The two-set form has 7 edits, 4 check boxes, 5 font
    // controls and 2 button entries: 18 widgets, 17 calls.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));

    auto *buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    buttons->addWidget(defaultButton);
    buttons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    buttons->addWidget(buttonBox);
    auto *columns = new QHBoxLayout(this);
    columns->setSpacing(6);
    columns->setContentsMargins(11, 11, 11, 11);
    columns->addWidget(m_frame);
    columns->addLayout(buttons);
}

// Defined here because the header only declares KwFontControls, and unique_ptr needs the complete
// type to delete it.
KwVennProperties::~KwVennProperties() = default;

void KwVennProperties::load(const KwEditDataVenn &r)
{
    m_font->load(r.font(), r.fontColor());
    // Bounded by both sides, so a record with more or fewer texts than the form has slots is read
    // only where the two overlap.
    for (int i = 0; i < m_texts.size() && i < r.textCount(); ++i) {
        if (m_texts.at(i))
            m_texts.at(i)->setText(r.text(i));
    }
    for (int i = 0; i < m_shades.size() && i < r.shadeCount(); ++i) {
        if (m_shades.at(i))
            m_shades.at(i)->setChecked(r.shade(i));
    }
}

void KwVennProperties::save(KwEditDataVenn &record)
{
    // Storing comes first, so the default request is handled with the new values. paintEvent calls
    // storeControls alone and so leaves a pending request untouched.
    storeControls(record);
    consumeDefaultRequest(&record);
}

void KwVennProperties::storeControls(KwEditDataVenn &r) const
{
    for (int i = 0; i < m_texts.size() && i < r.textCount(); ++i) {
        if (m_texts.at(i))
            r.setText(i, m_texts.at(i)->text());
    }
    for (int i = 0; i < m_shades.size() && i < r.shadeCount(); ++i) {
        if (m_shades.at(i))
            r.setShade(i, m_shades.at(i)->isChecked());
    }
    // Starts from the record's own font and colour, so whatever store leaves unchanged goes back
    // as it was.
    QFont font = r.font();
    QColor colour = r.fontColor();
    m_font->store(font, colour);
    r.setFont(font);
    r.setFontColor(colour);
}

void KwVennProperties::paintEvent(QPaintEvent *event)
{
    // The background comes first, then the picture; child widgets are painted after their parent,
    // so the edits and check boxes end up on top.
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The box lies inside the frame, so its origin is mapped to the dialog's coordinates, which
    // the painter uses. QRect's right edge is the last pixel inside: a width of 391 gives r = l +
    // 390.
    const QRect box(m_vennBox->mapTo(this, QPoint(0, 0)), m_vennBox->size());
    const double l = box.left(), t = box.top(), r = box.right(), b = box.bottom();
    const double h = box.height();

    // A scratch diagram in a scratch registry, gone again when the paint ends.
    GADFactory factory;
    // The cast is unchecked: the figure number given to the constructor must belong to a
    // KwFigVennBase. Without a figure only the picture is left out.
    auto *figure = static_cast<KwFigVennBase *>(factory.createFigure(m_figureType, false, 0));
    if (!figure)
        return;
    // Clockwise from the top left, y growing downwards. In the two-set form the margin is 0.22 *
    // 270 = 59.4 above and below, so the frame is 390 wide and 269 + 118.8 = 387.8 high, nearly
    // square. The three-set form has margin 0 and gets 390 by 390.
    const KwVector corners[4] = {KwVector(l, t - m_margin * h), KwVector(r, t - m_margin * h),
                                 KwVector(r, b + m_margin * h), KwVector(l, b + m_margin * h)};
    for (int i = 0; i < 4; ++i) {
        figure->setControlPointPosition(i, corners[i]);
    }
    figure->UpdateGeometryInfo();
    {
        auto record = figure->editStyle();
        // Must come before the blanking below: it also writes the typed texts, and run afterwards
        // it would put them back over the blanks.
        storeControls(*record);
        // Every label present but blank: the line edits stand where the texts would be.
        for (int i = 0; i < record->textCount(); ++i)
            record->setText(i, QStringLiteral(" "));
    }
    figure->drawRegions(&painter);
    factory.clear();
}

// --- The two-set form

KwVenn2Properties::KwVenn2Properties(QWidget *parent)
    : KwVennProperties(parent, 57, QSize(391, 270), 0.22,
                       {{"texta", KwEditDataVenn2::TextA, 30, 110, "A", QT_TRANSLATE_NOOP("KwVennProperties", "Name of set A")},
                        {"textanb", KwEditDataVenn2::TextAnotB, 90, 110, "AB\u2032", QT_TRANSLATE_NOOP("KwVennProperties", "A and not B")},
                        {"textab", KwEditDataVenn2::TextAandB, 170, 110, "AB", QT_TRANSLATE_NOOP("KwVennProperties", "A and B")},
                        {"textbna", KwEditDataVenn2::TextBnotA, 250, 110, "A\u2032B", QT_TRANSLATE_NOOP("KwVennProperties", "B and not A")},
                        {"textb", KwEditDataVenn2::TextB, 310, 110, "B", QT_TRANSLATE_NOOP("KwVennProperties", "Name of set B")},
                        {"textnanb", KwEditDataVenn2::TextnotAnotB, 340, 230, "A\u2032B\u2032", QT_TRANSLATE_NOOP("KwVennProperties", "Neither A nor B")},
                        {"textu", KwEditDataVenn2::TextU, 340, 0, "U", QT_TRANSLATE_NOOP("KwVennProperties", "Universal set")}},
                       {{"anb", KwEditDataVenn2::ShadeAnotB, 100, 140},
                        {"ab", KwEditDataVenn2::ShadeAandB, 180, 140},
                        {"bna", KwEditDataVenn2::ShadeBnotA, 260, 140},
                        {"nanb", KwEditDataVenn2::ShadeNotANotB, 320, 230}},
                       false)
{
    // Two sets make four regions, each with an edit and a check box; the other three edits name A,
    // B and the universal set. The object name is set only if the base constructors left it empty.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("KwVenn2Properties"));
    setWindowTitle(tr("Two Circle Venn Diagram Properties"));
    // Of the width, 391 goes to the picture and 28 to margins and spacing, leaving 93 for the
    // buttons.
    resize(512, 396);
}

// --- The three-set form

KwVenn3Properties::KwVenn3Properties(QWidget *parent)
    : KwVennProperties(parent, 58, QSize(391, 391), 0.0,
                       {{"texta", KwEditDataVenn3::TextA, 50, 70, "A", QT_TRANSLATE_NOOP("KwVennProperties", "Name of set A")},
                        {"textab", KwEditDataVenn3::TextAandB, 168, 71, "A,B", QT_TRANSLATE_NOOP("KwVennProperties", "Label of A and B")},
                        {"textb", KwEditDataVenn3::TextB, 290, 70, "B", QT_TRANSLATE_NOOP("KwVennProperties", "Name of set B")},
                        {"textanbnc", KwEditDataVenn3::TextAnotBnotC, 90, 110, "AB\u2032C\u2032", QT_TRANSLATE_NOOP("KwVennProperties", "A only")},
                        {"textabnc", KwEditDataVenn3::TextAandBnotC, 161, 101, "ABC\u2032", QT_TRANSLATE_NOOP("KwVennProperties", "A and B, not C")},
                        {"textbnanc", KwEditDataVenn3::TextBnotAnotC, 240, 110, "A\u2032BC\u2032", QT_TRANSLATE_NOOP("KwVennProperties", "B only")},
                        {"textabc", KwEditDataVenn3::TextAandBandC, 167, 151, "ABC", QT_TRANSLATE_NOOP("KwVennProperties", "A, B and C")},
                        {"textacnb", KwEditDataVenn3::TextAandCnotB, 121, 178, "AB\u2032C", QT_TRANSLATE_NOOP("KwVennProperties", "A and C, not B")},
                        {"textbcna", KwEditDataVenn3::TextBandCnotA, 216, 178, "A\u2032BC", QT_TRANSLATE_NOOP("KwVennProperties", "B and C, not A")},
                        {"textac", KwEditDataVenn3::TextAandC, 92, 204, "A,C", QT_TRANSLATE_NOOP("KwVennProperties", "Label of A and C")},
                        {"textbc", KwEditDataVenn3::TextBandC, 245, 204, "B,C", QT_TRANSLATE_NOOP("KwVennProperties", "Label of B and C")},
                        {"textcnanb", KwEditDataVenn3::TextCnotAnotB, 167, 240, "A\u2032B\u2032C", QT_TRANSLATE_NOOP("KwVennProperties", "C only")},
                        {"textc", KwEditDataVenn3::TextC, 167, 303, "C", QT_TRANSLATE_NOOP("KwVennProperties", "Name of set C")},
                        {"textnanbnc", KwEditDataVenn3::TextnotAnotBnotC, 340, 350, "A\u2032B\u2032C\u2032", QT_TRANSLATE_NOOP("KwVennProperties", "None of A, B and C")},
                        {"textu", KwEditDataVenn3::TextU, 340, 0, "U", QT_TRANSLATE_NOOP("KwVennProperties", "Universal set")}},
                       {{"anbnc", KwEditDataVenn3::ShadeAnotBnotC, 120, 110},
                        {"abnc", KwEditDataVenn3::ShadeAandBnotC, 191, 101},
                        {"bnanc", KwEditDataVenn3::ShadeBnotAnotC, 270, 110},
                        {"abc", KwEditDataVenn3::ShadeAandBandC, 175, 170},
                        {"acnb", KwEditDataVenn3::ShadeAandCnotB, 145, 197},
                        {"bcna", KwEditDataVenn3::ShadeBandCnotA, 206, 197},
                        {"cnanb", KwEditDataVenn3::ShadeCnotAnotB, 175, 259},
                        {"nanbnc", KwEditDataVenn3::ShadeNotANotBNotC, 320, 350}},
                       true)
{
    // Three sets make eight regions, each with an edit and a check box. The other seven of the 15
    // edits name A, B and C, the three pairs and the universal set.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("KwVenn3Properties"));
    setWindowTitle(tr("Three Circle Venn Diagram Properties"));
    // The height leaves 517 - 391 - 28 = 98 for the font group, as much as in the two-set form.
    resize(512, 517);
}
