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
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QLatin1String(className));
    dialog->resize(size);
    dialog->setWindowTitle(title);
}

static QBoxLayout *box(QBoxLayout::Direction direction, const char *name, QWidget *on)
{
    auto *layout = new QBoxLayout(direction, on);
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(6);
    layout->setContentsMargins(on ? QMargins(11, 11, 11, 11) : QMargins());
    return layout;
}

QBoxLayout *vertical(const char *name, QWidget *on)
{
    return box(QBoxLayout::TopToBottom, name, on);
}

QBoxLayout *horizontal(const char *name, QWidget *on)
{
    return box(QBoxLayout::LeftToRight, name, on);
}

QSpacerItem *verticalSpacer()
{
    return new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

QSpacerItem *horizontalSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

QLineEdit *lineEdit(QWidget *parent, const char *name, int maxWidth, QSizePolicy::Policy horizontal,
                    QSizePolicy::Policy vertical)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setSizePolicy(horizontal, vertical);
    if (maxWidth > 0)
        edit->setMaximumWidth(maxWidth);
    return edit;
}

QLabel *symbolLabel(QWidget *parent, const char *name, const QString &text, int points,
                    const QString &family)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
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
