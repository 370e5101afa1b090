#include "kwtest.h"
#include "kwtestequations.h"
#include "kwtestmemory.h"
#include "kwtestofficewindow.h"
#include "kwtestsanitized.h"

#include "equation/dialogs/construct/kwmathinsertions.h"
#include "equation/dialogs/kwequationpreferencestree.h"
#include "equation/options/kweoptions.h"
#include "equationapp/kweentrybuttonbar.h"
#include "equationapp/kweentrytextbar.h"
#include "equationapp/kwequationcollection.h"
#include "equationapp/kwequationwidget.h"
#include "equationapp/kwequationwindow.h"
#include "foundation/record/kwrecord.h"
#include "foundation/seams/kwclock.h"
#include "foundation/widgets/kwfontsizecombo.h"
#include "shell/dialogs/kwgraphichistory.h"
#include "shell/office/kwscripthost.h"
#include "shell/graphics/kwfilmstrip.h"
#include "shell/graphics/kwgraphicbase.h"
#include "shell/graphics/kwgraphicthumbnails.h"
#include "shell/preferences/kwgeneralpreferencespage.h"
#include "shell/properties/kwtreeproperties.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QWheelEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QWizard>

#include <functional>
#include <memory>

#if defined(KW_TEST_SANITIZED)
// The process's memory bound under AddressSanitizer, which reserves too much address
// space for an rlimit: it ends the program when its resident size passes this.
extern "C" const char *__asan_default_options()
{
    return "hard_rss_limit_mb=3000";
}
#endif

namespace {
// One entry of a document: its text, mode and options as record text.
QStringList entryOf(KwEquationWidget *entry)
{
    return {entry->text(), QString::number(entry->mode()),
            entry->editOptions().toRecordText(KwRecord::WriteVerbose)};
}

QList<QStringList> entriesOf(KwEquationCollection *collection)
{
    QList<QStringList> entries;
    for (int i = 0; i < collection->count(); ++i)
        entries << entryOf(collection->entryAt(i));
    return entries;
}

// What a document holds, entry by entry.
QStringList documentOf(KwEquationCollection *collection)
{
    QStringList fields;
    for (const QStringList &entry : entriesOf(collection))
        fields << entry;
    return fields;
}

QByteArray digestOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
}

int environmentNumber(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

const char *const fragments[] = {
    "x^2+1", "sqrt(b^2-4ac)", "a/b", "int(0,1) x dx", "sum(i=1,n) i", "sin^2 th+cos^2 th=1",
    "[[1,2],[3,4]]", "2 1/2", "\"area\" =pi r^2", "lim(x->0) sin x/x", "y=mx+c", "F=ma",
    "2+3", "sin(90)", "e^(i pi)+1=0", "\t", " ", "=",
};
const char *const sizes[] = {"8", "12", "18", "36"};
// What a user types into a construct dialog's fields.
const char *const fieldTexts[] = {"1", "x", "n", "a+b", "-2", "0", "1500", "0.025", "i=0", " ",
                                  "x^2", "\\", "(", "inf", "2.3", "-150", "sin x", "1/2"};
// What a user types into an option page's fields: sizes, gaps, widths, words.
const char *const optionTexts[] = {"12", "10.5", "2.5", "0", "1/4", "0.005", "1cm", "-3", "",
                                   "abc", "99999", "1e300", "8", "mm"};

// How a step may change the document.
enum class Effect {
    None,    // every entry stays as it was
    Current, // only the current entry changes, and it stays current
    Adds,    // one entry more, after the others; the others stay
    Deletes, // the entries stay, or one of them goes and the others stay
    Any,     // the document may be another one (New, Open, the history, the zoom)
};
} // namespace

// Seeded random steps through the equation window, as a user at it for an hour: typing,
// several lines, pasting, Clear, undo, entries added, picked and deleted in the film strip, New,
// Open, Open Recent, Save and both Save As, Close, the graphics history, every Copy As,
// Evaluate, sizes, the format buttons, the symbol menus, the construct dialogs filled in
// and closed with OK or without, the equation options changed page by page and taken with
// OK, Set As Default or Cancel, the preferences, the target programs, clicks on the entry
// shown, and time spent in another program. After every step the bar shows the current
// entry, no entry changed that the step does not reach, the entry's options read back as
// they are stored, Undo gives back the text before an edit and Redo the text after it,
// every file written reads back as the document it was written from, a refused Open
// leaves the document, and the process stays within its memory bound.
//
// A step is written as its name and the choices it made ("construct 0 1 5 2 ...", indices
// into the tables above and into the window's menus, so a changed table changes what a
// fixed row does), and a failing run prints all its steps, which a fixed row or
// KW_EQUATION_SCRIPT runs again:
//   KW_EQUATION_SCRIPT="type 0 3 1 0 4; construct 0 0 0 0 6 1 2; undo 0 0 0 0" \
//       build/tests/tst_equationapp_equationrandomsteps fixedSequences
// KW_RANDOM_SEED and KW_RANDOM_STEPS run one seed of that many steps.
class TestEquationRandomSteps : public QObject
{
    Q_OBJECT

    KwTestDialogs m_dialogs;
    KwRecordingScriptHost m_scripts; // the office programs' side of the targets
    QTemporaryDir m_folder;
    std::unique_ptr<KwEquationWindow> m_window;
    QRandomGenerator m_random;
    QStringList m_names;      // the documents the steps save to and open
    QString m_refused;        // a file every Open refuses
    QString m_fault;          // what the step itself saw go wrong
    bool m_scripted = false;  // choices come from m_choices, not from m_random
    QList<int> m_choices;     // the scripted choices of the step being run
    QStringList m_made;       // the choices the step being run made
    QStringList m_barStates;  // the texts the bar has shown, in order
    // The program's clock goes on only by what the steps take in it and by "away": on the
    // real clock a slow step counts as time spent in another program, whose return loads
    // a copied entry from the clipboard.
    qint64 m_clockAhead = 0;

    int pick(int count)
    {
        int value = 0;
        if (m_scripted)
            value = m_choices.isEmpty() ? 0 : m_choices.takeFirst() % count;
        else
            value = int(m_random.bounded(quint32(count)));
        m_made << QString::number(value);
        return value;
    }
    QString pickText(const char *const *texts, int count) { return QString::fromLatin1(texts[pick(count)]); }
    QTextEdit *bar() const { return m_window->textBar()->textEdit(); }
    KwEquationCollection *collection() const { return m_window->equationCollection(); }
    void answerRandomly()
    {
        const int answers[] = {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel,
                               QMessageBox::Yes, QMessageBox::No};
        m_dialogs.answer = answers[pick(5)];
        m_dialogs.fileNames.clear();
        for (int i = 0; i < 3; ++i)
            m_dialogs.fileNames << (pick(6) == 0 ? m_refused : m_names.at(pick(m_names.size())));
    }
    // Some of the bar's text selected, as a user drags over it, or the caret put somewhere.
    void selectSome()
    {
        const int length = bar()->document()->characterCount() - 1;
        QTextCursor cursor = bar()->textCursor();
        switch (pick(4)) {
        case 0:
            cursor.setPosition(pick(length + 1));
            cursor.setPosition(pick(length + 1), QTextCursor::KeepAnchor);
            break;
        case 1:
            cursor.setPosition(pick(length + 1));
            break;
        default:
            return;
        }
        bar()->setTextCursor(cursor);
    }

    void typeText()
    {
        QString text;
        for (int i = 1 + pick(3); i > 0; --i)
            text += pickText(fragments, int(std::size(fragments)));
        bar()->setFocus();
        // A long entry is typed over: every key lays the whole entry out again.
        if (bar()->toPlainText().size() > 80)
            bar()->selectAll();
        else if (pick(3) == 0)
            bar()->moveCursor(pick(2) ? QTextCursor::End : QTextCursor::Start);
        QTest::keyClicks(bar(), text);
    }
    // A new line in the entry, or one taken away.
    void lineBreak()
    {
        bar()->setFocus();
        if (bar()->toPlainText().size() > 80)
            bar()->selectAll();
        else
            selectSome();
        switch (pick(4)) {
        case 0:
            QTest::keyClick(bar(), Qt::Key_Backspace);
            break;
        case 1:
            QTest::keyClick(bar(), Qt::Key_Delete);
            break;
        default:
            QTest::keyClick(bar(), Qt::Key_Return);
            break;
        }
    }
    void paste()
    {
        QGuiApplication::clipboard()->setText(pickText(fragments, int(std::size(fragments))));
        m_window->editPaste();
    }
    void typeSize()
    {
        QLineEdit *edit = m_window->buttonBar()->fontSizeBox()->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, pickText(sizes, int(std::size(sizes))));
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // A format button of the bar: bold, italic, Equation, sizes, alignment, Make Standard,
    // Align Equal Signs, the degree sign and the column-vector switch, or the Auto box.
    void formatButton()
    {
        QList<QAbstractButton *> buttons;
        for (QAbstractButton *button : m_window->buttonBar()->findChildren<QAbstractButton *>()) {
            if (button->isVisible() && button->isEnabled() && !qobject_cast<QToolButton *>(button)
                && button->objectName() != QLatin1String("options"))
                buttons << button;
        }
        if (buttons.isEmpty())
            return;
        selectSome();
        QAbstractButton *button = buttons.at(pick(buttons.size()));
        // The colour button's dialog: a colour taken, or closed.
        const QColor colour = QColor::fromRgb(QRgb(pick(0x1000000)));
        const bool take = pick(2) == 0;
        m_dialogs.onExec = [colour, take](QDialog *dialog) {
            auto *colours = qobject_cast<QColorDialog *>(dialog);
            if (!colours || !take)
                return int(QDialog::Rejected);
            colours->setCurrentColor(colour);
            return int(QDialog::Accepted);
        };
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    }
    void preferences()
    {
        const bool accept = pick(2) == 0;
        m_dialogs.onExec = [this, accept](QDialog *dialog) {
            auto *tree = qobject_cast<KwTreeProperties *>(dialog);
            auto *general = dialog->findChild<KwGeneralPreferencesPage *>();
            if (!tree || !general)
                return int(QDialog::Rejected);
            // Up to 300 dots per inch: a copy at the finer ones takes seconds (the bound on
            // wide entries has a test of its own).
            general->copyResolution()->setCurrentIndex(pick(5));
            general->viewZoom()->setCurrentIndex(pick(general->viewZoom()->count()));
            general->transparentPNG()->setChecked(pick(2) == 0);
            for (int i = pick(3); i > 0; --i)
                tree->tree()->setCurrentRow(pick(tree->tree()->count()));
            QTest::mouseClick(tree->buttonBox()->button(accept ? QDialogButtonBox::Ok
                                                               : QDialogButtonBox::Cancel),
                              Qt::LeftButton);
            return dialog->result();
        };
        m_window->toolsPreferences();
    }
    // A symbol or template of the menus, over a selection or at the caret.
    void symbol()
    {
        QVector<QAction *> symbols;
        for (const KwMathInsertions::Row &row : KwMathInsertions::rows()) {
            QAction *action = m_window->buttonBar()->insertionAction(QString::fromLatin1(row.name));
            if (action && row.construct == KwMathInsertions::Construct::None)
                symbols << action;
        }
        if (symbols.isEmpty())
            return;
        selectSome();
        symbols.at(pick(symbols.size()))->trigger();
    }
    // A construct dialog, some of its fields typed into, closed with OK or Escape. Closed,
    // the entry's text stays; with OK, the construct replaces the selection and holds what
    // was typed (the scientific notation reworks its number).
    void construct()
    {
        QVector<QAction *> constructs;
        for (const KwMathInsertions::Row &row : KwMathInsertions::rows()) {
            QAction *action = m_window->buttonBar()->insertionAction(QString::fromLatin1(row.name));
            if (action && row.construct != KwMathInsertions::Construct::None)
                constructs << action;
        }
        if (constructs.isEmpty())
            return;
        selectSome();
        const QString before = bar()->toPlainText();
        const int from = bar()->textCursor().selectionStart();
        const int to = bar()->textCursor().selectionEnd();
        QStringList typed;
        bool numberDialog = false;
        m_dialogs.onExec = [&](QDialog *dialog) {
            numberDialog = dialog->objectName() == QLatin1String("KwEScientificNotationWizard");
            dialog->show();
            for (QLineEdit *field : dialog->findChildren<QLineEdit *>()) {
                if (pick(2) == 0)
                    continue;
                field->setFocus();
                if (pick(2) == 0)
                    field->selectAll();
                QTest::keyClicks(field, pickText(fieldTexts, int(std::size(fieldTexts))));
                typed << field->text();
            }
            if (pick(4) == 0)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                                  Qt::LeftButton);
            return dialog->result();
        };
        constructs.at(pick(constructs.size()))->trigger();
        m_dialogs.onExec = nullptr;
        const QString after = bar()->toPlainText();
        const QString head = before.left(from);
        const QString tail = before.mid(to);
        if (!after.startsWith(head) || !after.endsWith(tail) || after.size() < head.size() + tail.size()) {
            m_fault = QStringLiteral("the construct changed the text outside the selection: \"%1\" became \"%2\"")
                          .arg(before, after);
            return;
        }
        const QString inserted = after.mid(head.size(), after.size() - head.size() - tail.size());
        if (numberDialog)
            return;
        for (const QString &field : qAsConst(typed)) {
            if (!inserted.contains(field) && after != before)
                m_fault = QStringLiteral("the construct \"%1\" lacks the field \"%2\"").arg(inserted, field);
        }
    }
    // The equation options, some pages changed control by control, then OK, Set As Default
    // or Cancel. Cancel, even after Set As Default, leaves the entry's options as they were.
    void equationOptions()
    {
        KwEquationWidget *entry = collection()->currentEntry();
        if (!entry)
            return;
        const QString before = entry->editOptions().toRecordText(KwRecord::WriteVerbose);
        bool accepted = false;
        m_dialogs.onExec = [&](QDialog *dialog) {
            auto *tree = qobject_cast<KwEquationPreferencesTree *>(dialog);
            if (!tree)
                return int(QDialog::Rejected);
            dialog->show();
            for (int page = pick(4); page >= 0; --page) {
                if (pick(3) != 0)
                    tree->tree()->setCurrentRow(pick(tree->tree()->count()));
                changeSomeControls(tree->stackedWidget()->currentWidget());
            }
            if (pick(4) == 0)
                QTest::mouseClick(tree->setAsDefaultButton(), Qt::LeftButton);
            QTest::mouseClick(tree->buttonBox()->button(pick(3) ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                              Qt::LeftButton);
            accepted = dialog->result() == QDialog::Accepted;
            return dialog->result();
        };
        QPushButton *options = m_window->buttonBar()->findChild<QPushButton *>(QStringLiteral("options"));
        QTest::mouseClick(options, Qt::LeftButton);
        m_dialogs.onExec = nullptr;
        if (!accepted && collection()->currentEntry() == entry
            && entry->editOptions().toRecordText(KwRecord::WriteVerbose) != before)
            m_fault = QStringLiteral("Cancel changed the entry's options");
    }
    // Every page of the equation options looked at in turn and OK: the options stay as they
    // were, but for a fractional font size, which the fonts page shows and stores whole, and
    // the shortcut list, stored without the "%" it may end with (the same shortcuts).
    void optionsLookedAt()
    {
        KwEquationWidget *entry = collection()->currentEntry();
        if (!entry)
            return;
        KwEOptions expected(entry->options());
        QFont font = expected.font();
        font.setPointSizeF(qRound(font.pointSizeF()));
        expected.setFont(font);
        QString macros = expected.macroList();
        while (macros.endsWith(QLatin1Char('%')))
            macros.chop(1);
        expected.setMacroList(macros);
        m_dialogs.onExec = [this](QDialog *dialog) {
            auto *tree = qobject_cast<KwEquationPreferencesTree *>(dialog);
            if (!tree)
                return int(QDialog::Rejected);
            dialog->show();
            const bool backwards = pick(2) == 0;
            for (int row = 0; row < tree->tree()->count(); ++row)
                tree->tree()->setCurrentRow(backwards ? tree->tree()->count() - 1 - row : row);
            QTest::mouseClick(tree->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            return dialog->result();
        };
        QTest::mouseClick(m_window->buttonBar()->findChild<QPushButton *>(QStringLiteral("options")),
                          Qt::LeftButton);
        m_dialogs.onExec = nullptr;
        if (collection()->currentEntry() != entry)
            return;
        // The fields, without the record's name (a copy is not named).
        auto fields = [](KwEOptions &options) {
            QStringList lines = options.toRecordText(KwRecord::WriteVerbose).split(QLatin1Char('\n'));
            if (!lines.isEmpty())
                lines.first().remove(QRegularExpression(QStringLiteral("^<\\|[^=]*=")));
            return lines;
        };
        const QStringList was = fields(expected);
        const QStringList is = fields(entry->editOptions());
        for (int i = 0; i < was.size(); ++i) {
            if (i >= is.size() || is.at(i) != was.at(i)) {
                m_fault = QStringLiteral("looking at the option pages changed \"%1\" to \"%2\"")
                              .arg(was.at(i), is.value(i));
                return;
            }
        }
    }
    void changeSomeControls(QWidget *page)
    {
        if (!page)
            return;
        QList<QWidget *> controls;
        for (QWidget *w : page->findChildren<QWidget *>()) {
            const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w)
                || (qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w->parentWidget()));
            if (control && w->isVisible() && w->isEnabled())
                controls << w;
        }
        if (controls.isEmpty())
            return;
        for (int i = 1 + pick(4); i > 0; --i) {
            QWidget *control = controls.at(pick(controls.size()));
            if (auto *combo = qobject_cast<QComboBox *>(control)) {
                if (combo->isEditable() && pick(2) == 0) {
                    combo->lineEdit()->selectAll();
                    QTest::keyClicks(combo->lineEdit(), pickText(optionTexts, int(std::size(optionTexts))));
                } else if (combo->count() > 0) {
                    combo->setCurrentIndex(pick(combo->count()));
                }
            } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, pickText(optionTexts, int(std::size(optionTexts))));
            } else {
                QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
            }
        }
    }
    void history()
    {
        m_dialogs.onExec = [this](QDialog *dialog) {
            auto *history = qobject_cast<KwGraphicHistory *>(dialog);
            if (!history || history->list()->topLevelItemCount() == 0 || pick(2) == 0)
                return int(QDialog::Rejected);
            history->list()->setCurrentItem(history->list()->topLevelItem(pick(history->list()->topLevelItemCount())));
            return int(QDialog::Accepted);
        };
        m_window->viewHistory();
    }
    // The film strip: scrolled with its arrows or dragged, a cell clicked, the delete cross.
    void filmStrip()
    {
        KwGraphicThumbnails *thumbs = m_window->filmStrip()->thumbnails();
        if (!m_window->filmStrip()->isVisible())
            m_window->showFilmStrip();
        thumbs->repaint();
        const int cell = thumbs->thumbWidth();
        const int y = thumbs->height() / 2;
        switch (pick(6)) {
        case 0:
            thumbs->incStart();
            break;
        case 1:
            thumbs->decStart();
            break;
        case 2: {
            const int index = pick(qMax(1, thumbs->count()));
            const QPoint at(int(index * cell - thumbs->scroll() + cell / 2), y);
            QTest::mouseClick(thumbs, pick(4) ? Qt::LeftButton : Qt::RightButton, Qt::NoModifier, at);
            break;
        }
        case 3: {
            // Dragged by part of a cell or more, then let go.
            const QPoint from(cell / 2 + pick(3) * cell, y);
            const QPoint to = from + QPoint(pick(2) ? cell + pick(cell) : -cell - pick(cell), 0);
            QTest::mousePress(thumbs, Qt::LeftButton, Qt::NoModifier, from);
            QMouseEvent move(QEvent::MouseMove, to, thumbs->mapToGlobal(to), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(thumbs, &move);
            QTest::mouseRelease(thumbs, Qt::LeftButton, Qt::NoModifier, to);
            break;
        }
        default:
            m_dialogs.answer = pick(4) ? QMessageBox::Yes : QMessageBox::No;
            QTest::mouseClick(thumbs, Qt::LeftButton, Qt::NoModifier, thumbs->deleteRect().center());
            break;
        }
    }
    // A target program chosen, as the Connect menu does; the window's title names it. Word,
    // PowerPoint and OneNote choose Cambria in the font box, which the entry then types in.
    void target()
    {
        struct Target
        {
            void (KwEquationWindow::*slot)();
            const char *title;
        };
        static const Target targets[] = {
            {&KwEquationWindow::connectToWord, "Kw Equation - Targeting Word"},
            {&KwEquationWindow::connectToPowerpoint, "Kw Equation - Targeting Powerpoint"},
            {&KwEquationWindow::connectToPages, "Kw Equation - Targeting Pages"},
            {&KwEquationWindow::connectToKeynote, "Kw Equation - Targeting Keynote"},
            {&KwEquationWindow::connectToOneNote, "Kw Equation - Targeting OneNote"},
            {&KwEquationWindow::connectToLibreMath, "Kw Equation - Targeting LibreOffice/OpenOffice"},
            {&KwEquationWindow::connectToMathML, "Kw Equation - Targeting MathML"},
            {&KwEquationWindow::connectToLatex, "Kw Equation - Targeting LaTeX"},
            {&KwEquationWindow::connectBreak, "Kw Equation"},
        };
        const Target &chosen = targets[pick(int(std::size(targets)))];
        (m_window.get()->*chosen.slot)();
        if (m_window->windowTitle() != QLatin1String(chosen.title))
            m_fault = QStringLiteral("the window is titled \"%1\", not \"%2\"")
                          .arg(m_window->windowTitle(), QLatin1String(chosen.title));
    }
    // A click on a line of the entry shown, which puts the caret on that line of the bar,
    // or the wheel over it.
    void display()
    {
        KwEquationWidget *entry = collection()->currentEntry();
        const QList<int> lines = entry ? entry->linePositions() : QList<int>();
        const int margin = entry ? entry->markMargin() : 0;
        const int y = lines.isEmpty() ? pick(200) : margin + lines.at(pick(lines.size())) + pick(8) - 2;
        const QPoint at(10 + pick(200), y);
        if (pick(4) == 0) {
            QWheelEvent wheel(at, collection()->mapToGlobal(at), QPoint(), QPoint(0, pick(2) ? 120 : -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(collection(), &wheel);
        } else {
            QTest::mouseClick(collection(), Qt::LeftButton, Qt::NoModifier, at);
        }
    }
    // The user goes to another program for five seconds and comes back: a picture of an
    // entry left on the clipboard by a copy brings that entry back from the graphics store.
    void away()
    {
        QApplication::setActiveWindow(nullptr);
        m_clockAhead += 5000;
        QApplication::setActiveWindow(m_window.get());
        bar()->setFocus();
    }
    void openRecent()
    {
        QList<QAction *> shown;
        for (QAction *action : m_window->recentFileActions()) {
            if (action->isVisible())
                shown << action;
        }
        if (!shown.isEmpty())
            shown.at(pick(shown.size()))->trigger();
    }
    void copyAs()
    {
        const QList<QAction *> &actions = m_window->copyAsActions();
        switch (pick(actions.size() + 3)) {
        case 0:
            m_window->editCopy();
            break;
        case 1:
            m_window->editCopyAs();
            break;
        case 2:
            bar()->selectAll();
            m_window->editEvaluate();
            break;
        default: {
            QGuiApplication::clipboard()->clear();
            QAction *action = actions.at(pick(actions.size()));
            action->trigger();
            // Each format of a shown entry puts something on the clipboard.
            KwEquationWidget *entry = collection()->currentEntry();
            const QMimeData *data = QGuiApplication::clipboard()->mimeData();
            if (entry && !bar()->isReadOnly() && !bar()->toPlainText().trimmed().isEmpty()
                && (!data || data->formats().isEmpty()))
                m_fault = action->text() + QStringLiteral(" put nothing on the clipboard");
            break;
        }
        }
    }

    struct Step
    {
        const char *name;
        int weight;
        Effect effect;
        std::function<void(TestEquationRandomSteps *)> run;
    };
    const QVector<Step> &steps()
    {
        static const QVector<Step> table = {
            {"type", 12, Effect::Current, &TestEquationRandomSteps::typeText},
            {"line", 4, Effect::Current, &TestEquationRandomSteps::lineBreak},
            {"paste", 3, Effect::Current, &TestEquationRandomSteps::paste},
            {"clear", 1, Effect::Current, [](TestEquationRandomSteps *t) {
                 QTest::mouseClick(t->m_window->textBar()->clearButton(), Qt::LeftButton);
             }},
            {"undo", 3, Effect::Current, [](TestEquationRandomSteps *t) { t->m_window->editUndo(); }},
            {"redo", 2, Effect::Current, [](TestEquationRandomSteps *t) { t->m_window->editRedo(); }},
            {"new entry", 3, Effect::Adds, [](TestEquationRandomSteps *t) { t->m_window->newGraphic(); }},
            {"New", 2, Effect::Any, [](TestEquationRandomSteps *t) { t->m_window->fileNew(); }},
            {"Open", 2, Effect::Any, [](TestEquationRandomSteps *t) { t->m_window->fileOpen(); }},
            {"Open Recent", 2, Effect::Any, &TestEquationRandomSteps::openRecent},
            {"Save", 2, Effect::None, [](TestEquationRandomSteps *t) { t->m_window->fileSave(); }},
            {"Save As .kwe", 1, Effect::None, [](TestEquationRandomSteps *t) { t->m_window->fileSaveAs(); }},
            {"Save As .kwex", 1, Effect::None, [](TestEquationRandomSteps *t) { t->m_window->fileSaveAsEx(); }},
            {"Close", 1, Effect::Any, [](TestEquationRandomSteps *t) { t->m_window->fileClose(); }},
            {"green tick", 1, Effect::None, [](TestEquationRandomSteps *t) { t->m_window->greenTick(); }},
            {"history", 1, Effect::Any, &TestEquationRandomSteps::history},
            {"copy", 3, Effect::None, &TestEquationRandomSteps::copyAs},
            {"size", 2, Effect::Current, &TestEquationRandomSteps::typeSize},
            {"format", 3, Effect::Current, &TestEquationRandomSteps::formatButton},
            {"preferences", 1, Effect::Any, &TestEquationRandomSteps::preferences},
            {"symbol", 3, Effect::Current, &TestEquationRandomSteps::symbol},
            {"construct", 4, Effect::Current, &TestEquationRandomSteps::construct},
            {"options", 2, Effect::Current, &TestEquationRandomSteps::equationOptions},
            {"options looked at", 1, Effect::Current, &TestEquationRandomSteps::optionsLookedAt},
            {"film strip", 3, Effect::Deletes, &TestEquationRandomSteps::filmStrip},
            {"away", 1, Effect::Any, &TestEquationRandomSteps::away},
            {"display", 2, Effect::None, &TestEquationRandomSteps::display},
            {"target", 1, Effect::Current, &TestEquationRandomSteps::target},
            {"degrees", 1, Effect::None, [](TestEquationRandomSteps *t) { t->m_window->editDegRad(); }},
            {"interview", 1, Effect::Current, [](TestEquationRandomSteps *t) {
                 t->m_window->rerunInterview();
                 if (t->pick(2))
                     t->m_window->interviewWizard()->accept();
                 else
                     t->m_window->interviewWizard()->reject();
             }},
        };
        return table;
    }
    const Step *stepNamed(const QString &name)
    {
        for (const Step &step : steps()) {
            if (name == QLatin1String(step.name))
                return &step;
        }
        return nullptr;
    }
    const Step &chooseStep()
    {
        int total = 0;
        for (const Step &step : steps())
            total += step.weight;
        int at = int(m_random.bounded(quint32(total)));
        for (const Step &step : steps()) {
            if (at < step.weight)
                return step;
            at -= step.weight;
        }
        return steps().first();
    }

    // The first invariant the step broke, or empty.
    QString check(const QStringList &before, const QMap<QString, QByteArray> &digests)
    {
        KwEquationWidget *entry = collection()->currentEntry();
        if (entry && !bar()->isReadOnly()
            && KwTestEquations::plainOf(entry->text()) != bar()->toPlainText())
            return QStringLiteral("the bar shows \"%1\", the current entry holds \"%2\"")
                .arg(bar()->toPlainText().left(80), KwTestEquations::plainOf(entry->text()).left(80));
        if (!entry && !bar()->toPlainText().isEmpty())
            return QStringLiteral("text in the bar of a document without entries");
        if (entry) {
            // The options as stored read back as they are.
            const QString stored = entry->editOptions().toRecordText(KwRecord::WriteVerbose);
            KwEOptions read;
            read.fromRecordText(stored);
            const QStringList storedLines = stored.split(QLatin1Char('\n'));
            const QStringList readLines = read.toRecordText(KwRecord::WriteVerbose).split(QLatin1Char('\n'));
            for (int i = 0; i < storedLines.size(); ++i) {
                if (i >= readLines.size() || readLines.at(i) != storedLines.at(i))
                    return QStringLiteral("the entry's options read back as others: \"%1\" as \"%2\"")
                        .arg(storedLines.at(i), readLines.value(i));
            }
        }
        for (const QString &path : qAsConst(m_names)) {
            if (digestOf(path) == digests.value(path))
                continue;
            // Written in this step, from the document as it was before it.
            KwEquationCollection scratch;
            QByteArray geometry;
            if (!m_window->readFile(path, &scratch, &geometry))
                return QStringLiteral("%1 was written and does not read back").arg(path);
            if (documentOf(&scratch) != before)
                return QStringLiteral("%1 reads back as another document").arg(path);
        }
        if (KwGraphicBase::largestRenderedPixels() > KwGraphicBase::maxImagePixels)
            return QStringLiteral("a picture of %1 pixels").arg(KwGraphicBase::largestRenderedPixels());
        return QString();
    }
    // Which entries the step changed, against what it may change.
    QString checkEffect(Effect effect, const QList<QStringList> &before, int currentBefore)
    {
        const QList<QStringList> after = entriesOf(collection());
        auto lost = [&](int index) {
            // What changed: the first line of the text, mode or options that differs.
            QString change;
            if (index < after.size()) {
                const QStringList was = before.at(index).join(QLatin1Char('\n')).split(QLatin1Char('\n'));
                const QStringList is = after.at(index).join(QLatin1Char('\n')).split(QLatin1Char('\n'));
                for (int i = 0; i < was.size() && change.isEmpty(); ++i) {
                    if (i >= is.size() || is.at(i) != was.at(i)) {
                        int same = 0;
                        while (same < was.at(i).size() && same < is.value(i).size() && was.at(i).at(same) == is.value(i).at(same))
                            ++same;
                        same = qMax(0, same - 40);
                        change = QStringLiteral(": \"...%1\" became \"...%2\"").arg(was.at(i).mid(same, 200), is.value(i).mid(same, 200));
                    }
                }
            }
            return QStringLiteral("entry %1 of %2 (\"%3\") changed%4").arg(index + 1).arg(before.size())
                .arg(KwTestEquations::plainOf(before.at(index).first()).left(40), change);
        };
        switch (effect) {
        case Effect::Any:
            return QString();
        case Effect::None:
            if (after.size() != before.size())
                return QStringLiteral("%1 entries became %2").arg(before.size()).arg(after.size());
            for (int i = 0; i < before.size(); ++i) {
                if (after.at(i) != before.at(i))
                    return lost(i);
            }
            return QString();
        case Effect::Current:
            // Typed into a document without entries, the text makes one.
            if (before.isEmpty())
                return after.size() <= 1 ? QString() : QStringLiteral("%1 entries made").arg(after.size());
            if (after.size() != before.size())
                return QStringLiteral("%1 entries became %2").arg(before.size()).arg(after.size());
            if (collection()->currentIndex() != currentBefore)
                return QStringLiteral("entry %1 became current instead of %2")
                    .arg(collection()->currentIndex() + 1).arg(currentBefore + 1);
            for (int i = 0; i < before.size(); ++i) {
                if (i != currentBefore && after.at(i) != before.at(i))
                    return lost(i);
            }
            return QString();
        case Effect::Adds:
            if (after.size() != before.size() + 1)
                return QStringLiteral("%1 entries became %2 by adding one").arg(before.size()).arg(after.size());
            for (int i = 0; i < before.size(); ++i) {
                if (after.at(i) != before.at(i))
                    return lost(i);
            }
            return QString();
        case Effect::Deletes: {
            if (after.size() != before.size() && after.size() != before.size() - 1)
                return QStringLiteral("%1 entries became %2 by a delete").arg(before.size()).arg(after.size());
            // The one missing may be any.
            int skipped = before.size() - after.size();
            for (int i = 0, j = 0; i < before.size(); ++i) {
                if (j < after.size() && after.at(j) == before.at(i)) {
                    ++j;
                } else if (skipped > 0) {
                    --skipped;
                } else {
                    return lost(i);
                }
            }
            return QString();
        }
        }
        return QString();
    }
    // Undo right after an edit gives back the text before it (or one of the texts before
    // that, where Qt took the edit into the one before), and Redo the text after it.
    QString checkUndo(const QString &before, const QString &after, const QMap<QString, QByteArray> &digests)
    {
        const int at = m_barStates.lastIndexOf(before);
        m_window->editUndo();
        QCoreApplication::processEvents();
        const QString undone = bar()->toPlainText();
        if (undone != before && (at < 0 || !m_barStates.mid(0, at).contains(undone)))
            return QStringLiteral("Undo gave \"%1\" after \"%2\" was made from \"%3\"")
                .arg(undone.left(80), after.left(80), before.left(80));
        QString fault = check(documentOf(collection()), digests);
        if (!fault.isEmpty())
            return QStringLiteral("after Undo: ") + fault;
        m_window->editRedo();
        QCoreApplication::processEvents();
        if (bar()->toPlainText() != after)
            return QStringLiteral("Redo gave \"%1\", not \"%2\"").arg(bar()->toPlainText().left(80), after.left(80));
        fault = check(documentOf(collection()), digests);
        return fault.isEmpty() ? QString() : QStringLiteral("after Redo: ") + fault;
    }
    void noteBarState()
    {
        const QString text = bar()->toPlainText();
        // Never forgotten: an entry loaded without text empties the bar as an edit, so Undo
        // brings back the text of the entry shown before.
        if (m_barStates.isEmpty() || m_barStates.last() != text)
            m_barStates << text;
    }

    // Runs the steps that next() gives (false: none left) in a new window, checking each.
    void runSteps(const std::function<bool(int, const Step **)> &next)
    {
        QSettings().clear();
        for (const QString &path : qAsConst(m_names))
            QFile::remove(path);
        const QDateTime started = QDateTime::currentDateTime();
        m_clockAhead = 0;
        KwClock::setSource([this, started] { return started.addMSecs(++m_clockAhead); });
        m_window = KwTestEquations::start();
        m_window->resize(900, 600);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QApplication::setActiveWindow(m_window.get());
        KwTest::resetPeakResident();
        KwGraphicBase::resetLargestRenderedPixels();
        const qint64 peakBefore = KwTest::peakResidentBytes();
        QElapsedTimer clock;
        clock.start();
        QStringList done;
        QMap<QString, qint64> spent;
        m_barStates.clear();
        noteBarState();
        const Step *step = nullptr;
        for (int i = 0; next(i, &step); ++i) {
            const QStringList before = documentOf(collection());
            const QList<QStringList> entriesBefore = entriesOf(collection());
            const int currentBefore = collection()->currentIndex();
            QMap<QString, QByteArray> digests;
            for (const QString &path : qAsConst(m_names))
                digests.insert(path, digestOf(path));
            m_made.clear();
            m_fault.clear();
            answerRandomly();
            m_dialogs.onExec = nullptr;
            const QString textBefore = bar()->toPlainText();
            QElapsedTimer stepClock;
            stepClock.start();
            step->run(this);
            spent[QString::fromLatin1(step->name)] += stepClock.elapsed();
            // As a window manager does once a dialog has closed (the offscreen platform
            // leaves the window inactive until something asks).
            if (QApplication::activeWindow() != m_window.get())
                QApplication::setActiveWindow(m_window.get());
            QCoreApplication::processEvents();
            QString fault = m_fault;
            if (fault.isEmpty())
                fault = check(before, digests);
            if (fault.isEmpty())
                fault = checkEffect(step->effect, entriesBefore, currentBefore);
            const QString textAfter = bar()->toPlainText();
            const bool undoOrRedo = stepNamed(QStringLiteral("undo")) == step
                || stepNamed(QStringLiteral("redo")) == step;
            if (fault.isEmpty() && undoOrRedo && !bar()->isReadOnly() && !m_barStates.contains(textAfter))
                fault = QStringLiteral("Undo or Redo gave \"%1\", which the entry never held").arg(textAfter.left(80));
            if (fault.isEmpty() && !undoOrRedo && step->effect == Effect::Current && textAfter != textBefore
                && !bar()->isReadOnly() && pick(2) == 0)
                fault = checkUndo(textBefore, textAfter, digests);
            noteBarState();
            done << (QLatin1String(step->name) + QLatin1Char(' ') + m_made.join(QLatin1Char(' '))).trimmed();
            if (!fault.isEmpty()) {
                qWarning("The steps so far:\n%s", qPrintable(done.join(QStringLiteral("; "))));
                QFAIL(qPrintable(QStringLiteral("step %1 (%2): %3").arg(i).arg(done.last(), fault)));
            }
        }
        const qint64 grown = KwTest::peakResidentBytes() - peakBefore;
        // Where the time went, for whoever makes the run longer or shorter.
        qInfo() << spent;
        qInfo("%d steps in %lld ms, peak grew by %lld MB", done.size(), clock.elapsed(), grown >> 20);
        if (!KwTest::sanitized)
            QVERIFY2(grown < (qint64(600) << 20), qPrintable(QString::number(grown >> 20)));
        m_window->collection()->setModified(false);
        m_window.reset();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        KwTestEquations::startDamagedEquations(m_dialogs);
        KwScriptHost::setInstance(&m_scripts);
        for (const char *name : {"a.kwe", "b.kwex", "c.kwe", "d.kwex"})
            m_names << m_folder.filePath(QString::fromLatin1(name));
        m_refused = KwTest::caseFile(QStringLiteral("refused.kwe"),
                                     QByteArray("\0\0\0\1\7\2\1", 7) + QByteArray(40, 'x'));
        // A plain build gets an address-space limit instead of the sanitizers' bound.
        KwTest::limitAddressSpace(qint64(2) << 30);
    }
    void cleanup()
    {
        if (m_window)
            m_window->collection()->setModified(false);
        m_window.reset();
        m_dialogs.onExec = nullptr;
        m_scripted = false;
    }
    void cleanupTestCase()
    {
        KwDialogs::setInstance(nullptr);
        KwScriptHost::setInstance(nullptr);
        KwClock::setSource({});
    }

    void randomSteps_data()
    {
        QTest::addColumn<quint32>("seed");
        const int only = environmentNumber("KW_RANDOM_SEED", 0);
        if (only > 0) {
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(only))) << quint32(only);
            return;
        }
        for (const quint32 seed : {11u, 23u, 37u})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }
    void randomSteps()
    {
        QFETCH(quint32, seed);
        // About 12 s a seed in the plain build and 10 s under the sanitizers.
        const int count = environmentNumber("KW_RANDOM_STEPS", KwTest::sanitized ? 100 : 300);
        m_random.seed(seed);
        runSteps([this, count](int n, const Step **step) {
            if (n >= count)
                return false;
            *step = &chooseStep();
            return true;
        });
    }

    void fixedSequences_data()
    {
        QTest::addColumn<QString>("script");
        const QString custom = qEnvironmentVariable("KW_EQUATION_SCRIPT");
        if (!custom.isEmpty()) {
            QTest::newRow("from KW_EQUATION_SCRIPT") << custom;
            return;
        }
        // Found by a seeded run and cut down: the standard font set as the default, the
        // first key after Close made an entry that typed the rest in that font, so the
        // first character stood apart in the old one (and Undo left it).
        QTest::newRow("standard font set as default, typed after Close, undone")
            << QStringLiteral("options 3 3 1 4 1 5 0 3 1 0 3 11 4 15 10 0 2 7 1 5 1 0 2 1 2 10 14 1 0 2 1 5 3 0 2; "
                              "Close 4 5 0 4 0 5 0; type 3 0 3 2 3 2 0 5 2 0");
        // Found by a seeded run: a size typed on the fonts page that a stored font does not
        // read back as it is (Save and Open gave another).
        QTest::newRow("font size beyond a stored font's")
            << QStringLiteral("options 2 2 3 2 1 1 1 3 0 0 5 0 11 2 1 1 2 8 2 1 2 2 2 14 0 0 0 0 2");
        // Found by a seeded run and cut down: back from the target program with a picture
        // without an identifier on the clipboard, the entry most like it became current
        // while the bar still showed the other one, whose text the next key wrote over it.
        QTest::newRow("picture back from the target, another entry made current")
            << QStringLiteral("type 1 1 0 3 2 2 0 1 6 3 1 1; new entry 3 0 1 2 5 3; "
                              "preferences 3 5 1 1 1 3 0 0 0 5 1 0; target 3 2 0 2 2 2 2 4; "
                              "copy 0 0 0 3 1 0; away 3 4 3 1 0 1 2");
        QTest::newRow("two lines, a matrix over the second, undone")
            << QStringLiteral("type 0 0 0 0 0 0 0 1 2 0; line 0 0 0 0 0 0 0 3 0; type 0 0 0 0 0 0 0 0 11 0; "
                              "construct 0 0 0 0 0 0 0 0 10 1 0 1 1 1 0 0; undo 0 0 0 0 0 0 0");
    }
    void fixedSequences()
    {
        QFETCH(QString, script);
        const QStringList lines = script.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        m_scripted = true;
        QString unknown;
        runSteps([&](int n, const Step **step) {
            if (n >= lines.size())
                return false;
            QStringList words = lines.at(n).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // Step names may hold a blank ("new entry", "Save As .kwe"): the choices are
            // the numbers at the end.
            m_choices.clear();
            while (!words.isEmpty()) {
                bool number = false;
                const int choice = words.last().toInt(&number);
                if (!number)
                    break;
                m_choices.prepend(choice);
                words.removeLast();
            }
            *step = stepNamed(words.join(QLatin1Char(' ')));
            if (!*step)
                unknown = lines.at(n);
            return *step != nullptr;
        });
        QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("no step ") + unknown));
    }
};

KW_TEST_MAIN(TestEquationRandomSteps)
#include "tst_equationrandomsteps.moc"
