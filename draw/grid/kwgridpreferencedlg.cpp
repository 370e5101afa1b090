/*
 * Lets the user edit a grid's spacing, type, visibility, colour and opacity. The constructor fills
 * the fields from the grid; after that they hold the edits, and the grid stays untouched until
 * accept copies them back. setAsDefault stores the same fields under the settings keys that
 * KwGrid::loadDefaults reads, so key names and value formats must agree with it. The grid is not
 * owned and must outlive the dialog.
 */
#include "draw/grid/kwgridpreferencedlg.h"

#include "draw/grid/kwgrid.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/units/kwlength.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwnumberfield.h"

#include <QtCore/QSettings>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

namespace {
// Fainter lines are hard to see on screen: the slider, drawn over the whole opacity
// scale so that its thumb stands where the opacity in use lies, stops at 50.
constexpr int minimumGridOpacity = 50;
}

KwGridPreferenceDlg::KwGridPreferenceDlg(KwGrid *grid, QWidget *parent)
    : KwCheckedDialog(parent), m_grid(grid)
{
    setWindowTitle(tr("Grid Preferences"));
    resize(256, 136);

    auto *form = new QGridLayout;
    form->addWidget(new QLabel(tr("Size"), this), 0, 0);
    m_size = new QLineEdit(this);
    // A number alone is in the measuring unit, millimetres when none is set (as the grid reads it).
    const int unit = QSettings().value(QStringLiteral("Measurement/Length"), 1).toInt();
    KwNumberField::markLength(m_size, tr("Size"), KwLength::unitFactor(unit) > 0 ? unit : int(KwLength::Millimetres));
    form->addWidget(m_size, 0, 1);
    m_isometric = new QCheckBox(tr("Isometric"), this);
    form->addWidget(m_isometric, 1, 0);
    m_showGrid = new QCheckBox(tr("Show Grid"), this);
    form->addWidget(m_showGrid, 1, 1);
    m_color = new KwColorButton(this);
    m_color->setToolTip(tr("Font color"));
    form->addWidget(m_color, 2, 0);
    m_opacity = new QSlider(Qt::Horizontal, this);
    m_opacity->setRange(0, 255);
    // A lower value is pushed back up: dragging to 20 sets 50, which emits valueChanged again, and
    // that second call does nothing because 50 passes the test.
    connect(m_opacity, &QSlider::valueChanged, this, [this](int value) {
        if (value < minimumGridOpacity)
            m_opacity->setValue(minimumGridOpacity);
    });
    auto *opacityRow = new QHBoxLayout;
    opacityRow->addWidget(new QLabel(tr("Opacity"), this));
    opacityRow->addWidget(m_opacity);
    form->addLayout(opacityRow, 2, 1);
    m_setAsDefault = new QPushButton(tr("Set As Default"), this);
    m_setAsDefault->setToolTip(tr("Set the current properties as a default for future figures "));
    form->addWidget(m_setAsDefault, 3, 0, 1, 2);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                         Qt::Vertical, this);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    if (m_grid) {
        m_size->setText(m_grid->sizeText());
        m_isometric->setChecked(m_grid->gridType() == KwGrid::Isometric);
        m_showGrid->setChecked(m_grid->isShown());
        m_color->setColor(m_grid->color());
        // A grid with opacity 25 is shown as 50, and pressing OK then stores 50 in it.
        m_opacity->setValue(qMax(minimumGridOpacity, m_grid->alpha()));
    }

    connect(buttons, &QDialogButtonBox::accepted, this, &KwGridPreferenceDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_setAsDefault, &QPushButton::clicked, this, &KwGridPreferenceDlg::setAsDefault);
}

void KwGridPreferenceDlg::accept()
{
    // If the number fields cannot be read, the grid keeps its values and the dialog stays open.
    // This must come before the first setter, or the grid could be changed in part.
    if (!numberFieldsRead())
        return;
    if (m_grid) {
        m_grid->setSizeFromText(m_size->text());
        m_grid->setGridType(m_isometric->isChecked() ? KwGrid::Isometric : KwGrid::Square);
        m_grid->setShown(m_showGrid->isChecked());
        m_grid->setColor(m_color->color());
        m_grid->setAlpha(m_opacity->value());
        m_grid->setRebuild();
    }
    QDialog::accept();
}

void KwGridPreferenceDlg::setAsDefault()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("BackgroundGrid"));
    // The text is stored as typed. A number without a unit gets one only when loadDefaults reads
    // it, so "5" follows the measurement unit set at that time.
    settings.setValue(QStringLiteral("Size"), m_size->text());
    settings.setValue(QStringLiteral("Isometric"), m_isometric->isChecked());
    settings.setValue(QStringLiteral("ShowGrid"), m_showGrid->isChecked());
    // name() gives the form #rrggbb, which has no alpha part; the opacity travels under its own
    // key.
    settings.setValue(QStringLiteral("Color"), m_color->color().name());
    settings.setValue(QStringLiteral("Alpha"), m_opacity->value());
    settings.endGroup();
    settings.sync();
    KwDialogs::instance()->beep();
}
