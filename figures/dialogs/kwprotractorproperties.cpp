/*
 * Shows the protractor's scale direction as a pair of radio buttons. load checks one of them from
 * the record's integer flag, and save writes the flag back before passing the record to
 * consumeDefaultRequest, so a saved default has the new direction.
 */
#include "figures/dialogs/kwprotractorproperties.h"

#include "figures/instruments/kweditdataprotractor360.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

KwProtractorProperties::KwProtractorProperties(QWidget *parent) : KwFigureDialog(parent)
{
    setObjectName(QStringLiteral("KwProtractorProperties"));
    setWindowTitle(tr("Protractor Properties"));
    resize(213, 113);
    auto *group = new QGroupBox(tr("Scale Direction"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    m_antiClockwise = new QRadioButton(tr("Anit-clockwise"), group);
    m_antiClockwise->setObjectName(QStringLiteral("antiClockwise"));
    m_clockwise = new QRadioButton(tr("Clockwise"), group);
    m_clockwise->setObjectName(QStringLiteral("clockwise"));
    auto *buttons = new QVBoxLayout(group);
    buttons->addWidget(m_antiClockwise);
    buttons->addWidget(m_clockwise);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addWidget(group);
    layout->addLayout(buttonColumn(true));
}

void KwProtractorProperties::load(const KwEditDataProtractor360 &record)
{
    // Any value other than 0 counts as anticlockwise. save writes exactly 1 or 0, so a record
    // holding 2 comes back with 1.
    const bool anticlockwise = record.antiClockwise() != 0;
    m_antiClockwise->setChecked(anticlockwise);
    // Set explicitly, so that one button is checked even on the first load, when neither is.
    m_clockwise->setChecked(!anticlockwise);
}

void KwProtractorProperties::save(KwEditDataProtractor360 &record)
{
    record.setAntiClockwise(m_antiClockwise->isChecked() ? 1 : 0);
    consumeDefaultRequest(&record);
}
