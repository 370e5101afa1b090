/*
 * Creates the pieces the construct dialogs are assembled from, so that they share names, size
 * rules and fonts. Each helper makes a widget as a child of the widget passed in, which therefore
 * owns it, and returns it for the caller to place in a layout.
 */
#include "equation/dialogs/construct/kweconstructform.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpacerItem>

namespace KwEConstructForm {

void setUp(QDialog *dialog, const char *className, const QSize &size, const QString &title)
{
    // A name the dialog already carries is kept, so setting one beforehand takes precedence over
    // className.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QLatin1String(className));
    dialog->resize(size);
    dialog->setWindowTitle(title);
}

QLineEdit *lineEdit(QWidget *parent, const char *name, int maxWidth, QSizePolicy::Policy horizontal,
                    QSizePolicy::Policy vertical)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setSizePolicy(horizontal, vertical);
    // Without this call Qt's default maximum stays in force, which in practice is no limit.
    if (maxWidth > 0)
        edit->setMaximumWidth(maxWidth);
    return edit;
}

QLabel *symbolLabel(QWidget *parent, const char *name, const QString &text, int points,
                    const QString &family)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // Starts from a copy of the application font, so only the size, and the family if one is
    // given, differ from other text.
    QFont font = QApplication::font();
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPointSize(points);
    label->setFont(font);
    return label;
}

QDialogButtonBox *okButtonBox(QDialog *dialog)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, dialog);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    buttons->setOrientation(Qt::Horizontal);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    return buttons;
}

}
