#pragma once
// Whether a window fits a small screen as a person meets it: the smallest size a window
// manager can give it, and its buttons at the size it takes there. And a test program's
// case run in a process of its own on a screen of another resolution or scale.

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtTest/QtTest>
#include <QtGui/QImage>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>
#include <QtWidgets/QWizard>

namespace KwTest {

// A laptop's screen in logical pixels (1920 x 1080 at 150 %, or 1366 x 768 at 100 %
// nearly), less a task bar of 40 pixels, and what a window manager's frame takes from it:
// borders of 4 pixels and a title bar of 30.
inline QSize laptopScreen() { return QSize(1280, 720 - 40); }
inline QSize laptopWindowArea() { return laptopScreen() - QSize(2 * 4, 30 + 4); }

struct ScreenFit
{
    QString name;    // the window's class and title
    QSize shown;     // the size it opened at
    QSize minimum;   // the smallest size it can be given
    QStringList cut; // buttons not wholly inside the window at the size it takes on the screen

    bool fits(const QSize &area) const
    {
        return minimum.width() <= area.width() && minimum.height() <= area.height() && cut.isEmpty();
    }
    QString describe() const
    {
        return QStringLiteral("%1: opened %2 x %3, smallest %4 x %5%6")
            .arg(name)
            .arg(shown.width())
            .arg(shown.height())
            .arg(minimum.width())
            .arg(minimum.height())
            .arg(cut.isEmpty() ? QString() : QStringLiteral(", cut: ") + cut.join(QStringLiteral(", ")));
    }
};

// The buttons a person needs to close or answer the window: those of its button boxes,
// a wizard's, and every push button that does not lie in a scrolled area (which scrolls
// it into view).
inline QList<QAbstractButton *> answeringButtons(QWidget *window)
{
    QList<QAbstractButton *> buttons;
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(window) || button->window() != window)
            continue;
        bool scrolled = false;
        bool boxed = false;
        for (QWidget *up = button->parentWidget(); up && up != window; up = up->parentWidget()) {
            scrolled = scrolled || qobject_cast<QAbstractScrollArea *>(up);
            boxed = boxed || qobject_cast<QDialogButtonBox *>(up);
        }
        if (boxed || (!scrolled && qobject_cast<QPushButton *>(button)))
            buttons << button;
    }
    if (auto *wizard = qobject_cast<QWizard *>(window)) {
        for (int which : {QWizard::BackButton, QWizard::NextButton, QWizard::FinishButton,
                          QWizard::CancelButton})
            if (QAbstractButton *button = wizard->button(QWizard::WizardButton(which));
                button && button->isVisibleTo(window) && !buttons.contains(button))
                buttons << button;
    }
    return buttons;
}

// Shows the window (when it is not yet), measures it and gives it the size a window
// manager would on a screen of area pixels for its contents: the size it opened at,
// smaller where the screen is, but never below its minimum.
inline ScreenFit fitOnScreen(QWidget *window, const QSize &area)
{
    ScreenFit fit;
    fit.name = QString::fromLatin1(window->metaObject()->className());
    if (!window->windowTitle().isEmpty())
        fit.name += QStringLiteral(" \"%1\"").arg(window->windowTitle());
    if (!window->isVisible())
        window->show();
    QTest::qWaitForWindowExposed(window);
    QApplication::processEvents();
    fit.shown = window->size();
    const QSize before = window->size();
    window->resize(1, 1);
    QApplication::processEvents();
    fit.minimum = window->size();
    window->resize(before.boundedTo(area).expandedTo(fit.minimum));
    QApplication::processEvents();
    const QRect inside = window->rect();
    for (QAbstractButton *button : answeringButtons(window)) {
        const QRect at(button->mapTo(window, QPoint(0, 0)), button->size());
        if (!inside.contains(at)) {
            QString text = button->text();
            text.remove(QLatin1Char('&'));
            fit.cut << (text.isEmpty() ? button->objectName() : text);
        }
    }
    window->resize(before);
    return fit;
}

// Runs function of this program in a process of its own on a screen of fontDpi logical
// dots per inch (QT_FONT_DPI) and the scale (QT_SCALE_FACTOR, none when empty), with Qt's
// scaling set as the program sets it or left off; returns the exit code and what it wrote.
inline int runOnScreen(const QString &function, int fontDpi, const QString &scale,
                       bool asTheProgram, QString *output)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KW_SCREEN_CHILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_FONT_DPI"), QString::number(fontDpi));
    if (scale.isEmpty())
        env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    else
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    // The tests' own runs keep Qt's automatic factor off; a program's entry sets its own
    // (the test program's main does as the program's when KW_PROGRAM_SCALING is 1).
    if (asTheProgram)
        env.remove(QStringLiteral("QT_AUTO_SCREEN_SCALE_FACTOR"));
    env.insert(QStringLiteral("KW_PROGRAM_SCALING"), asTheProgram ? QStringLiteral("1") : QStringLiteral("0"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {function});
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        *output = QStringLiteral("timed out\n") + QString::fromLocal8Bit(child.readAll());
        return -1;
    }
    *output = QString::fromLocal8Bit(child.readAll());
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

// The value after "key=" in a child's output line, or nothing.
inline QString reported(const QString &output, const QString &key)
{
    const QRegularExpression pattern(QStringLiteral("\\b") + key + QStringLiteral("=([-0-9.]+)"));
    const QRegularExpressionMatch match = pattern.match(output);
    return match.hasMatch() ? match.captured(1) : QString();
}

// Of the blocks of two by two pixels in area of a picture grabbed at 200 % that hold ink,
// the share that are not one colour: none in a picture made at 100 % and blown up, most
// in one drawn in the screen's own pixels. The number of inked blocks goes to inked.
inline double splitBlockShare(const QImage &picture, const QRect &area, int *inked)
{
    int withInk = 0;
    int split = 0;
    for (int y = area.top(); y + 1 <= area.bottom(); y += 2) {
        for (int x = area.left(); x + 1 <= area.right(); x += 2) {
            const QRgb corner = picture.pixel(x, y);
            const QRgb block[] = {corner, picture.pixel(x + 1, y), picture.pixel(x, y + 1),
                                  picture.pixel(x + 1, y + 1)};
            bool ink = false;
            bool uniform = true;
            for (QRgb p : block) {
                ink = ink || qGray(p) < 160;
                uniform = uniform && p == corner;
            }
            if (ink) {
                ++withInk;
                split += uniform ? 0 : 1;
            }
        }
    }
    if (inked)
        *inked = withInk;
    return withInk > 0 ? double(split) / withInk : 0.0;
}

} // namespace KwTest
