/*
 * Shows a fixed hint with two buttons and changes nothing itself: the caller learns from the
 * dialog's result whether the tree is to be ungrouped.
 */
#include "figures/dialogs/kwtreerightclick.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

KwTreeRightClick::KwTreeRightClick(QWidget *parent) : QDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("KwTreeRightClick"));
    setWindowTitle(tr("Tree Diagram Properties"));
    resize(326, 183);
    auto *label = new QLabel(tr("You can edit your tree diagram by ungrouping it and "
                                "right-clicking on each line individually.  You can right "
                                "click on the lines and on the spaces between the lines."),
                             this);
    label->setObjectName(QStringLiteral("label"));
    // Without wrapping, the long text would stay on one line and force the dialog to its full
    // width.
    label->setWordWrap(true);
    auto *ungroup = new QPushButton(tr("Ungroup Now"), this);
    ungroup->setObjectName(QStringLiteral("ungroup"));
    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    auto *row = new QHBoxLayout;
    row->addWidget(ungroup);
    row->addWidget(buttonBox);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(row);
    // The button stands outside the button box, so the box's accepted signal does not cover it and
    // it needs a connection of its own. The box holds only Cancel, hence just its rejected signal
    // is used.
    connect(ungroup, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}
