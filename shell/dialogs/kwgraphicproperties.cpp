/*
 * Lays out a thumbnail with a check box beside it above four captioned rows, two of them editable
 * and two for display. The widgets hold all the values: the caller fills them through the
 * accessors and setThumbnail(), runs the dialog and then reads the check box, topicText() and
 * linkText(). Nothing is written back to a graphic from here, so dropping the edits after a cancel
 * is up to the caller.
 */
#include "shell/dialogs/kwgraphicproperties.h"

#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace {
// Keeps the family of the widget's current font and replaces size and weight; with the default
// argument an inherited bold is switched off.
QFont sizedFont(const QWidget *widget, int points, bool bold = false)
{
    QFont font = widget->font();
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

// One row: a 10 pt caption and its field.
void addPropertyRow(QVBoxLayout *layout, QWidget *parent, const QString &caption, QWidget *field,
            bool captionMinimum)
{
    auto *label = new QLabel(caption, parent);
    label->setFont(sizedFont(label, 10));
    // A line edit expands by itself, so its caption needs only a minimum to line the fields up. A
    // label as field would share the spare width with its caption, so there the caption is capped
    // instead.
    if (captionMinimum)
        label->setMinimumWidth(80);
    else
        label->setMaximumWidth(80);
    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(field);
    // The outer layout takes ownership of the row, while the caption and the field belong to the
    // dialog.
    layout->addLayout(row);
}
} // namespace

KwGraphicProperties::KwGraphicProperties(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Graphic Properties"));
    resize(473, 323);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);

    m_thumb = new QLabel(this);
    m_thumb->setObjectName(QStringLiteral("thumb"));
    m_thumb->setMinimumSize(170, 120);
    m_thumb->setAlignment(Qt::AlignCenter);
    m_public = new QCheckBox(tr("Public"), this);
    m_public->setObjectName(QStringLiteral("graphicPublic"));
    m_public->setFont(sizedFont(m_public, 11, true));
    auto *top = new QHBoxLayout;
    top->addWidget(m_thumb);
    top->addWidget(m_public);
    layout->addLayout(top);

    m_tags = new QLineEdit(this);
    m_tags->setObjectName(QStringLiteral("tags"));
    m_meta = new QLineEdit(this);
    m_meta->setObjectName(QStringLiteral("meta"));
    m_owner = new QLabel(this);
    m_owner->setObjectName(QStringLiteral("owner"));
    // The owner comes with the record, perhaps from the cloud: never read as HTML.
    m_owner->setTextFormat(Qt::PlainText);
    m_owner->setFont(sizedFont(m_owner, 10));
    m_created = new QLabel(this);
    m_created->setObjectName(QStringLiteral("created"));
    m_created->setFont(sizedFont(m_created, 10));
    addPropertyRow(layout, this, tr("Topic:"), m_tags, true);
    addPropertyRow(layout, this, tr("Link:"), m_meta, true);
    addPropertyRow(layout, this, tr("Owner:"), m_owner, false);
    addPropertyRow(layout, this, tr("Created:"), m_created, false);

    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void KwGraphicProperties::setThumbnail(const QImage &image)
{
    // The label shows the pixmap at its own size: a smaller one is centred in the 170 x 120
    // minimum, a larger one asks for more room.
    m_thumb->setPixmap(QPixmap::fromImage(image));
}

QString KwGraphicProperties::topicText() const
{
    return m_tags->text();
}

QString KwGraphicProperties::linkText() const
{
    return m_meta->text();
}
