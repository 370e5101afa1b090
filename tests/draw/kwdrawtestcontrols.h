#pragma once
// Working a dialog's controls as a person does, for the tests that open a dialog from the
// drawing window: a dialog seam that shows each dialog, lets the test drive it and presses
// OK, and helpers that pick, slide, tick and type with the mouse and the keyboard.

#include "kwdrawtestpage.h"
#include "kwtest.h"

#include "foundation/pen/kwpen.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

#include <functional>

namespace KwDrawTest {

// Shows each dialog, lets the test work its controls with the mouse and the keyboard,
// pictures it and then presses OK (unless the drive closed it). A colour dialog that a
// colour button opens is answered with the colour held; a dialog opened while another is
// driven (a wizard, a confirmation) goes to inner.
class ControlDialogs : public SilentDialogs
{
public:
    int exec(QDialog *dialog) override
    {
        if (auto *colours = qobject_cast<QColorDialog *>(dialog)) {
            colours->setCurrentColor(colour);
            return QDialog::Accepted;
        }
        const QString name = QString::fromLatin1(dialog->metaObject()->className());
        if (m_depth > 0 && inner)
            return inner(dialog);
        shown << name;
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog))
            return QDialog::Rejected;
        ++m_depth;
        if (drive)
            drive(dialog);
        --m_depth;
        if (!shotPrefix.isEmpty()) {
            const char *tag = QTest::currentDataTag() ? QTest::currentDataTag() : QTest::currentTestFunction();
            KwTest::saveImage(dialog->grab().toImage(),
                              shotPrefix + QString::fromLatin1(tag).replace(QLatin1Char(' '), QLatin1Char('-')));
        }
        // The drive may have closed the dialog itself.
        if (dialog->isVisible()) {
            QPushButton *ok = nullptr;
            if (auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox")))
                ok = box->button(QDialogButtonBox::Ok);
            if (!ok)
                ok = dialog->findChild<QPushButton *>(QStringLiteral("okButton"));
            if (ok)
                QTest::mouseClick(ok, Qt::LeftButton);
        }
        dialog->hide();
        return dialog->result();
    }
    void beep() override { ++beeps; }

    std::function<void(QDialog *)> drive;
    std::function<int(QDialog *)> inner;
    QColor colour = Qt::red;
    QStringList shown;
    QString shotPrefix;
    int beeps = 0;

private:
    int m_depth = 0;
};

template <class T>
T *named(QWidget *dialog, const char *name)
{
    T *child = dialog->findChild<T *>(QLatin1String(name));
    if (!child)
        qWarning("no %s named %s", T::staticMetaObject.className(), name);
    QTEST_ASSERT(child);
    return child;
}

// The combo's item target, reached with the arrow keys as a person would.
inline void walkTo(QComboBox *combo, int target)
{
    combo->setFocus();
    if (combo->currentIndex() < 0)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() < target)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > target)
        QTest::keyClick(combo, Qt::Key_Up);
}

// The item whose data is value, reached with the arrow keys.
inline void pick(QWidget *dialog, const char *name, const QVariant &value)
{
    auto *combo = named<QComboBox>(dialog, name);
    const int target = combo->findData(value);
    QTEST_ASSERT_X(target >= 0, name, "no item carries the value");
    walkTo(combo, target);
}

// The item with the text, reached with the arrow keys.
inline void pickText(QWidget *dialog, const char *name, const QString &text)
{
    auto *combo = named<QComboBox>(dialog, name);
    const int target = combo->findText(text);
    QTEST_ASSERT_X(target >= 0, name, "no item has the text");
    walkTo(combo, target);
}

inline void slide(QWidget *dialog, const char *name, int value)
{
    auto *slider = named<QSlider>(dialog, name);
    slider->setFocus();
    const Qt::Key up = slider->orientation() == Qt::Horizontal ? Qt::Key_Right : Qt::Key_Up;
    const Qt::Key down = slider->orientation() == Qt::Horizontal ? Qt::Key_Left : Qt::Key_Down;
    while (slider->value() < value && slider->value() < slider->maximum())
        QTest::keyClick(slider, up);
    while (slider->value() > value && slider->value() > slider->minimum())
        QTest::keyClick(slider, down);
}

// A check box or radio button is clicked on its indicator, a push button in its middle.
inline void clickButton(QAbstractButton *button)
{
    if (qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button)) {
        const int x = button->isRightToLeft() ? button->width() - 8 : 8;
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(x, button->height() / 2));
    } else {
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

inline void click(QWidget *dialog, const char *name)
{
    clickButton(named<QAbstractButton>(dialog, name));
}

// Ticks or clears the box with a click when it is not so already.
inline void tick(QWidget *dialog, const char *name, bool on)
{
    auto *box = named<QAbstractButton>(dialog, name);
    if (box->isChecked() != on)
        clickButton(box);
    QTEST_ASSERT_X(box->isChecked() == on, name, "the click did not reach the box");
}

inline void type(QWidget *dialog, const char *name, const QString &text)
{
    auto *edit = named<QLineEdit>(dialog, name);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// A number typed into a spin box, replacing what it shows.
inline void typeNumber(QWidget *dialog, const char *name, const QString &text)
{
    auto *spin = named<QSpinBox>(dialog, name);
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, text);
}

// A text typed into an editable combo (a pen width, a font size).
inline void typeWidth(QWidget *dialog, const char *name, const QString &text)
{
    auto *combo = named<QComboBox>(dialog, name);
    QTEST_ASSERT(combo->isEditable() && combo->lineEdit());
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), text);
}

// A family typed into a font combo and confirmed.
inline void typeFamily(QWidget *dialog, const char *name, const QString &family)
{
    auto *combo = named<QFontComboBox>(dialog, name);
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), family);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    QTEST_ASSERT(combo->currentFont().family() == family);
}

inline ControlDialogs *controlDialogs()
{
    return static_cast<ControlDialogs *>(KwDialogs::instance());
}

// A colour button pressed, its colour dialog answered with colour.
inline void pickColour(QWidget *dialog, const char *name, const QColor &colour)
{
    controlDialogs()->colour = colour;
    click(dialog, name);
}

// The figure dialogs' font group: a family typed, a size typed, bold and italic clicked,
// the colour from the colour dialog.
inline void setFont(QWidget *dialog, const QString &family, const QString &size, const QColor &colour)
{
    typeFamily(dialog, "FontName", family);
    typeWidth(dialog, "FontSize", size);
    tick(dialog, "Bold", true);
    tick(dialog, "Italic", true);
    pickColour(dialog, "FontColor", colour);
}

inline QString fontText(const QFont &font, const QColor &colour)
{
    return QStringLiteral("%1 %2 %3%4 %5")
        .arg(font.family())
        .arg(font.pointSizeF())
        .arg(font.bold() ? QStringLiteral("b") : QString())
        .arg(font.italic() ? QStringLiteral("i") : QString())
        .arg(colour.name());
}

inline QString penText(const KwPen &pen)
{
    return QStringLiteral("%1/%2/%3").arg(int(pen.style())).arg(pen.widthText()).arg(pen.color().name());
}

// The dialog's area of the named widget (a preview) as shown now.
inline QImage previewOf(QWidget *dialog, const char *name)
{
    dialog->repaint();
    return dialog->grab(named<QWidget>(dialog, name)->geometry()).toImage();
}

} // namespace KwDrawTest
