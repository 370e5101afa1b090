// Every dialog of the drawing program, opened from its window as a teacher opens it (the
// menus, each figure's properties) and as the openers of the others make them, swept on
// each of its pages: every item of every combo box reads whole on screens at 100, 150 and
// 200 %, and OK refuses every number field given a text it cannot read, under C and
// de_DE: the dialog stays open, the message names the field and the text, the field has
// the focus with the text selected. Each screen and each locale is a process of its own
// started as the program starts.
#include "kwdrawtestdialogs.h"
#include "kwdrawtestpage.h"
#include "kwtest.h"
#include "kwtestscreenfit.h"

#include "shell/app/kwapplication.h"
#include "shell/office/kwscripthost.h"
#include "shell/properties/kwtreeproperties.h"

#include "foundation/number/kwlocaleseparators.h"
#include "foundation/seams/kwurlopener.h"
#include "foundation/widgets/kwnumberfield.h"

#include <QtCore/QProcess>
#include <QtGui/QScreen>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QTabWidget>

namespace {

using namespace KwDrawTest;

QString dialogName(const QWidget *dialog)
{
    QString name = QString::fromLatin1(dialog->metaObject()->className());
    if (!dialog->windowTitle().isEmpty())
        name += QStringLiteral(" \"%1\"").arg(dialog->windowTitle());
    return name;
}

// Shows the dialog and runs each on every page it has: each entry of a page tree, each
// tab of a tab widget, or the dialog as it stands.
void onEveryPage(QWidget *dialog, const std::function<void()> &each)
{
    if (!dialog->isVisible())
        dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog))
        QFAIL(qPrintable(QStringLiteral("%1 was not shown").arg(dialogName(dialog))));
    QApplication::processEvents();
    if (auto *tree = qobject_cast<KwTreeProperties *>(dialog)) {
        for (int row = 0; row < tree->tree()->count(); ++row) {
            tree->tree()->setCurrentRow(row);
            QApplication::processEvents();
            each();
        }
        return;
    }
    const QList<QTabWidget *> tabs = dialog->findChildren<QTabWidget *>();
    if (!tabs.isEmpty()) {
        for (QTabWidget *tab : tabs) {
            for (int i = 0; i < tab->count(); ++i) {
                tab->setCurrentIndex(i);
                QApplication::processEvents();
                each();
            }
        }
        return;
    }
    each();
}

// The items of the dialog's shown combo boxes that the box cannot show whole when it is
// the current one: its text (with its icon) is wider than the box's text field. A font
// box lists the fonts of the machine and is not held to them.
QStringList cutComboItems(QWidget *dialog)
{
    QStringList cut;
    for (QComboBox *combo : dialog->findChildren<QComboBox *>()) {
        if (!combo->isVisibleTo(dialog) || qobject_cast<QFontComboBox *>(combo))
            continue;
        for (int i = 0; i < combo->count(); ++i) {
            const QString text = combo->itemText(i);
            if (text.isEmpty())
                continue;
            const bool icon = !combo->itemIcon(i).isNull();
            int room = 0;
            if (combo->isEditable()) {
                // The line edit's own margins: a frame's pixel and its text margin of two.
                room = combo->lineEdit()->contentsRect().width() - 4;
            } else {
                QStyleOptionComboBox option;
                option.initFrom(combo);
                option.currentText = text;
                option.currentIcon = combo->itemIcon(i);
                option.iconSize = combo->iconSize();
                room = combo->style()
                           ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                           .width();
            }
            const int needed = combo->fontMetrics().horizontalAdvance(text)
                + (icon ? combo->iconSize().width() + 4 : 0);
            if (room < needed)
                cut << QStringLiteral("%1: %2 \"%3\" %4 of %5 px")
                           .arg(dialogName(dialog), combo->objectName(), text)
                           .arg(room)
                           .arg(needed);
        }
    }
    return cut;
}

// The fields of dialogs that take text, not a number: labels, titles, names, folders,
// the tree's description, formulas and the equation texts of the constructions, as
// "class/object name" ("*" at the end stands for any end).
bool isTextField(const QString &where)
{
    static const QStringList fields = {
        "QPrintDialog/filename", "KwDrawPreferenceTree/defaultFileLocation",
        "KwDrawPreferenceTree/userGalleryLocation", "KwLineProperties/text", "KwAnnotatedPointProperties/text",
        "KwAngleMarkProperties/text", "KwDimensionProperties/text", "KwVenn2Properties/text*",
        "KwVenn3Properties/text*", "KwGraphProperties5/xNotate", "KwGraphProperties5/yNotate",
        "KwGraphProperties5/xMid", "KwGraphProperties5/yMid", "KwGraphProperties5/xAxis",
        "KwGraphProperties5/yAxis", "KwNormDistProperties/xNotate", "KwNormDistProperties/yNotate",
        "KwNormDistProperties/xMid", "KwNormDistProperties/yMid", "KwSGraphOptionsDlg/xNotate",
        "KwSGraphOptionsDlg/yNotate", "KwSGraphOptionsDlg/xMid", "KwSGraphOptionsDlg/yMid",
        "KwSGraphOptionsDlg/title", "KwSGraphOptionsDlg/xEnd", "KwSGraphOptionsDlg/yEnd",
        "KwEnterFormulaDlg/formula", "KwSColumnTitleDlg/lineEdit", "KwSGraphTitleDlg/title",
        "KwEPDFWizard/f*", "KwELimitWizard/*", "KwEIntegralWizard/*", "KwESummationWizard/*",
        "KwEColumnVectorWizard/c*", "KwERootWizard/*", "KwEBoundsWizard/*",
        "KwEScientificNotationWizard/mantissa", "KwEScientificNotationWizard/exponent",
        "KwEDerivativeAtPointWizard/*", "KwEMatrixWizard/c*", "KwECombPermWizard/*",
        "KwCreateUsernameDlg/userName", "KwGraphicProperties/tags", "KwGraphicProperties/meta",
        "KwProxyLoginDialog/username", "KwProxyLoginDialog/password", "KwGallerySelectDlg/galleryTitle_2",
        "KwGalleryCreateDlg/lineEdit", "KwTreePostAdd/description",
    };
    for (const QString &field : fields) {
        if (field.endsWith(QLatin1Char('*')) ? where.startsWith(field.chopped(1)) : where == field)
            return true;
    }
    return false;
}

// The line edit a number field's text is in.
QLineEdit *editOf(QWidget *field)
{
    if (auto *line = qobject_cast<QLineEdit *>(field))
        return line;
    auto *combo = qobject_cast<QComboBox *>(field);
    return combo ? combo->lineEdit() : nullptr;
}

// The shown text fields of the dialog's page: its line edits, other than those of combo
// boxes, and its editable combo boxes, other than font boxes.
QList<QWidget *> shownTextFields(QWidget *dialog)
{
    QList<QWidget *> fields;
    for (QLineEdit *line : dialog->findChildren<QLineEdit *>()) {
        if (line->isVisibleTo(dialog) && line->isEnabled() && !line->isReadOnly()
            && !qobject_cast<QComboBox *>(line->parentWidget()) && !line->parentWidget()->inherits("QAbstractSpinBox"))
            fields << line;
    }
    for (QComboBox *combo : dialog->findChildren<QComboBox *>()) {
        if (combo->isVisibleTo(dialog) && combo->isEnabled() && combo->isEditable()
            && !qobject_cast<QFontComboBox *>(combo))
            fields << combo;
    }
    return fields;
}

QPushButton *okButton(QWidget *dialog)
{
    for (QDialogButtonBox *box : dialog->findChildren<QDialogButtonBox *>()) {
        if (QPushButton *ok = box->button(QDialogButtonBox::Ok); ok && ok->isVisibleTo(dialog))
            return ok;
    }
    return nullptr;
}

} // namespace

class TestDrawDialogSweeps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installSweepSeams(&m_dialogs, &m_host); }
    void cleanupTestCase() { removeSweepSeams(); }

    void combosShowEveryItemWhole_data();
    void combosShowEveryItemWhole();
    void numberFieldsRefuseWhatTheyCannotRead_data();
    void numberFieldsRefuseWhatTheyCannotRead();
    // Run in a process of their own by the cases above.
    void childChecksTheCombos();
    void childTypesUnreadableNumbers();

private:
    // Runs check on every dialog of the program, on every page, and names the dialogs.
    int sweepEveryDialog(KwDraw *window, const std::function<void(QWidget *)> &check);

    // Types texts a number field cannot read into every number field of the dialog's
    // page and presses OK after each; what went wrong, and the fields that are neither
    // number fields nor known text fields, go to faults.
    void refuseUnreadableNumbers(QWidget *dialog, QStringList &faults, int &refusals);

    class RecordingDialogs : public SweepingDialogs
    {
    public:
        int message(QWidget *, Icon, const QString &, const QString &text, int, int defaultButton) override
        {
            messages << text;
            return defaultButton;
        }
        QStringList messages;
    };
    RecordingDialogs m_dialogs;
    KwRecordingScriptHost m_host;
};

int TestDrawDialogSweeps::sweepEveryDialog(KwDraw *window, const std::function<void(QWidget *)> &check)
{
    QSet<QString> seen;
    int swept = 0;
    auto sweep = [&](QWidget *dialog) {
        // A dialog opened the same way again (the line dialog of each kind of line) is
        // swept once.
        const QString key = dialogName(dialog);
        if (seen.contains(key))
            return;
        seen << key;
        ++swept;
        onEveryPage(dialog, [&] { check(dialog); });
        dialog->hide();
    };
    m_dialogs.visit = sweep;
    openMenuDialogs(window, [&](QWidget *top, const QString &) { sweep(top); });
    openFigureDialogs(window, [&](QWidget *top, int) { sweep(top); });
    DialogFixtures fixtures;
    for (const MadeDialog &row : madeDialogs() + statisticsOptions()) {
        std::unique_ptr<QDialog> dialog(row.make(fixtures));
        sweep(dialog.get());
    }
    m_dialogs.visit = nullptr;
    return swept;
}

void TestDrawDialogSweeps::combosShowEveryItemWhole_data()
{
    QTest::addColumn<int>("fontDpi");
    QTest::addColumn<QString>("scale");
    QTest::newRow("100 %") << 96 << QString();
    // 1920 x 1080 with 144-dpi fonts.
    QTest::newRow("150 %") << 144 << QString();
    QTest::newRow("200 %") << 96 << QStringLiteral("2");
}

void TestDrawDialogSweeps::combosShowEveryItemWhole()
{
    QFETCH(int, fontDpi);
    QFETCH(QString, scale);
    QString output;
    const int code = KwTest::runOnScreen(QStringLiteral("childChecksTheCombos"), fontDpi, scale, true, &output);
    QVERIFY2(code == 0, qPrintable(output));
    QVERIFY2(KwTest::reported(output, QStringLiteral("dialogs")).toInt() > 60, qPrintable(output));
}

void TestDrawDialogSweeps::childChecksTheCombos()
{
    if (!qEnvironmentVariableIsSet("KW_SCREEN_CHILD"))
        QSKIP("run by combosShowEveryItemWhole in a process of its own");
    auto window = makeShownWindow();
    QVERIFY(window);
    QStringList cut;
    const int swept = sweepEveryDialog(window.get(), [&](QWidget *dialog) {
        for (const QString &item : cutComboItems(dialog))
            if (!cut.contains(item))
                cut << item;
    });
    qInfo("swept: dialogs=%d", swept);
    for (const QString &item : qAsConst(cut))
        qWarning("cut: %s", qPrintable(item));
    QVERIFY2(cut.isEmpty(), "items cut");
}

void TestDrawDialogSweeps::numberFieldsRefuseWhatTheyCannotRead_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("C") << QStringLiteral("C.UTF-8");
    QTest::newRow("de_DE") << QStringLiteral("de_DE.UTF-8");
}

void TestDrawDialogSweeps::numberFieldsRefuseWhatTheyCannotRead()
{
    QFETCH(QString, locale);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LC_ALL", "LANG", "LC_NUMERIC"})
        env.insert(QLatin1String(name), locale);
    env.insert(QStringLiteral("KW_SWEEP_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childTypesUnreadableNumbers")});
    QVERIFY(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output));
    QVERIFY2(KwTest::reported(output, QStringLiteral("refusals")).toInt() > 100, qPrintable(output));
}

void TestDrawDialogSweeps::refuseUnreadableNumbers(QWidget *dialog, QStringList &faults, int &refusals)
{
    const QChar point = KwLocaleSeparators().decimalPoint();
    // Two points in a number, a letter after it, two points in a row.
    const QStringList unreadable = {QStringLiteral("-3") + point + QLatin1Char('5') + point + QLatin1Char('1'),
                                    QStringLiteral("1") + point + QStringLiteral("5x"),
                                    QStringLiteral("0") + point + point + QLatin1Char('5')};
    QPushButton *ok = okButton(dialog);
    const QString name = QString::fromLatin1(dialog->metaObject()->className());
    for (QWidget *field : shownTextFields(dialog)) {
        const QString where = name + QLatin1Char('/') + field->objectName();
        const KwNumberField *number = KwNumberField::of(field);
        if (!number) {
            if (!isTextField(where) && !faults.contains(QStringLiteral("unmarked: ") + where))
                faults << QStringLiteral("unmarked: ") + where;
            continue;
        }
        QLineEdit *edit = editOf(field);
        if (!edit || !ok)
            continue;
        const QString held = edit->text();
        for (const QString &typed : unreadable) {
            field->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, typed);
            if (edit->text() != typed)
                continue; // an input mask took only what it allows
            if (number->putsBackWhenLeft()) {
                ok->setFocus();
                if (edit->text() == typed || !number->reads())
                    faults << QStringLiteral("%1 \"%2\": not put back when left").arg(where, typed);
                edit->setText(held);
                continue;
            }
            m_dialogs.messages.clear();
            QTest::mouseClick(ok, Qt::LeftButton);
            const bool open = dialog->isVisible() && qobject_cast<QDialog *>(dialog)->result() != QDialog::Accepted;
            const QString message = m_dialogs.messages.value(0);
            if (!open) {
                faults << QStringLiteral("%1 \"%2\": OK took it").arg(where, typed);
                return;
            }
            if (m_dialogs.messages.size() != 1 || !message.contains(QLatin1Char('"') + typed + QLatin1Char('"'))
                || !message.contains(number->name()))
                faults << QStringLiteral("%1 \"%2\": message \"%3\"").arg(where, typed, message);
            else if (dialog->focusWidget() != edit && dialog->focusWidget() != field)
                faults << QStringLiteral("%1 \"%2\": the focus is on %3").arg(where, typed,
                                                                              dialog->focusWidget() ? dialog->focusWidget()->objectName() : QStringLiteral("nothing"));
            else if (edit->selectedText() != typed)
                faults << QStringLiteral("%1 \"%2\": \"%3\" selected").arg(where, typed, edit->selectedText());
            else
                ++refusals;
        }
        edit->setText(held);
    }
}

void TestDrawDialogSweeps::childTypesUnreadableNumbers()
{
    if (!qEnvironmentVariableIsSet("KW_SWEEP_CHILD"))
        QSKIP("run by numberFieldsRefuseWhatTheyCannotRead in a process of its own");
    auto window = makeShownWindow();
    QVERIFY(window);
    QStringList faults;
    int refusals = 0;
    const int swept = sweepEveryDialog(window.get(), [&](QWidget *dialog) { refuseUnreadableNumbers(dialog, faults, refusals); });
    qInfo("swept: dialogs=%d refusals=%d", swept, refusals);
    for (const QString &fault : qAsConst(faults))
        qWarning("field: %s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), "number fields took what they cannot read");
}

KW_DRAW_SCREEN_TEST_MAIN(TestDrawDialogSweeps)

#include "tst_drawdialogsweeps.moc"
