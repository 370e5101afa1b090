/*
 * Passes option records through the interview wizard and back. The Interview helper adds the
 * pages, fills their fields from a record and brings the enabled states up to date; the tests then
 * read fields, click buttons or change the record. readFields() copies the fields back at once,
 * while complete() does so after an accepted wizard and also saves the defaults. The accept and
 * cancel tests therefore touch the stored settings as well as the record in memory.
 */
#include "equation/dialogs/interview/kweinterviewfields.h"
#include "equation/dialogs/interview/kwewizardpages.h"
#include "equation/dialogs/interview/kwewizardpagestandardfont.h"
#include "equation/dialogs/options/kweoptionmapping.h"
#include "equation/options/kweoptions.h"
#include "kwtest.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QWizard>

using namespace KwEOptionMapping;

namespace {
// A filled wizard, not yet shown. Tests that click or grab show it themselves.
struct Interview
{
    QWizard wizard;
    KwEWizardPageStandardFont *standardFont = nullptr;

    explicit Interview(const KwEOptions &options)
    {
        // The order matters: a wizard field can be set only after its page has registered it, and
        // updateWidgets() comes last because which font controls are enabled depends on the values
        // just set.
        standardFont = KwEInterviewFields::addPages(wizard);
        KwEInterviewFields::setFields(wizard, options);
        standardFont->updateWidgets();
    }
    QAbstractButton *button(const char *name) const
    {
        // The search goes by object name through the whole wizard, so a button is found on pages
        // not on show too. An unknown name gives null, which the callers use without a check.
        return wizard.findChild<QAbstractButton *>(QLatin1String(name));
    }
};

QSettings::SettingsMap savedDefaults()
{
    // Takes a copy of the saved defaults, so that two moments can be compared key by key. A group
    // that was never written gives an empty map.
    QSettings settings;
    settings.beginGroup(QStringLiteral("Default Equation Options"));
    QSettings::SettingsMap map;
    for (const QString &key : settings.allKeys())
        map.insert(key, settings.value(key));
    return map;
}
}

class TstInterview : public QObject
{
    Q_OBJECT
private slots:
    void choiceTable_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QByteArray>("option");
        QTest::addColumn<int>("value");
        // The number in a field name is the place of its picture, not the stored value: comb1
        // stands for 2, comb2 for 0 and comb3 for 1.
        const struct { const char *field; const char *option; int value; } rows[] = {
            {"comb1", "PermCombStyle", 2}, {"comb2", "PermCombStyle", 0},
            {"comb3", "PermCombStyle", 1}, {"integral1", "IntegralStyle", 0},
            {"integral2", "IntegralStyle", 1}, {"decimal1", "RaiseDecimal", 0},
            {"decimal2", "RaiseDecimal", 1}, {"multiply1", "MultiplyStyle", 0},
            {"multiply2", "MultiplyStyle", 1}, {"multiply3", "MultiplyStyle", 2},
            {"negative1", "NegativeNumberStyle", 0}, {"negative2", "NegativeNumberStyle", 1},
            {"negative3", "NegativeNumberStyle", 2}, {"vector1", "DisplayVect", 0},
            {"vector2", "DisplayVect", 1}, {"vector3", "DisplayVect", 2},
            {"vector4", "DisplayVect", 3},
        };
        for (const auto &row : rows)
            QTest::newRow(row.field) << row.field << QByteArray(row.option) << row.value;
    }
    // Each picture field checked alone and read back gives its value; and an option
    // holding that value checks exactly that field.
    void choiceTable()
    {
        QFETCH(QString, field);
        QFETCH(QByteArray, option);
        QFETCH(int, value);
        KwEOptions options;
        setValue(options, option.constData(), value);
        Interview interview(options);
        const ChoiceTable table = interviewChoices();
        for (int i = 0; i < table.count; ++i) {
            // The option is a QByteArray, so this compares characters and not pointers. Rows of
            // other options are passed over, and within this option one field alone may be
            // checked.
            if (table.rows[i].option == option)
                QCOMPARE(interview.wizard.field(QLatin1String(table.rows[i].name)).toBool(),
                         field == QLatin1String(table.rows[i].name));
        }
        // Starts from a value other than the expected one, 1 for 0 and 0 for the rest, so the test
        // fails if readFields() writes nothing.
        KwEOptions read;
        setValue(read, option.constData(), value == 0 ? 1 : 0);
        KwEInterviewFields::readFields(interview.wizard, read);
        QCOMPARE(KwEOptionMapping::value(read, option.constData()), value);
    }

    void picturesAndTitles()
    {
        // The braces are needed: with round brackets this line would declare a function.
        Interview interview{KwEOptions()};
        QCOMPARE(interview.wizard.pageIds().size(), 7);
        // Goes by position in the page list, so the numbering of the page ids does not matter.
        QCOMPARE(interview.wizard.page(interview.wizard.pageIds().at(1))->title(),
                 QStringLiteral("Combinations and Permutations"));
        QAbstractButton *comb1 = interview.button("comb1");
        QVERIFY(comb1->text().isEmpty());
        QCOMPARE(comb1->iconSize(), QSize(160, 160));
        // A picture that could not be loaded would give a null pixmap here.
        QVERIFY(!comb1->icon().pixmap(160, 160).isNull());
        QCOMPARE(interview.button("vector4")->iconSize(), QSize(90, 90));
    }

    void outOfRangeChecksNone()
    {
        KwEOptions options;
        options.setPermCombStyle(0);
        Interview interview(options);
        QVERIFY(interview.button("comb2")->isChecked());
        // A later showing with a value outside the pictures clears the earlier choice.
        options.setPermCombStyle(9);
        // Skipping the unknown value would not be enough: comb2 would stay checked, and reading
        // back would turn 9 into 0. The button checked in an exclusive group also cannot simply be
        // unchecked by setChecked(false).
        KwEInterviewFields::setFields(interview.wizard, options);
        for (const char *name : {"comb1", "comb2", "comb3"})
            QVERIFY(!interview.button(name)->isChecked());
        // With no button of the group checked, the stored value has to survive the reading.
        KwEInterviewFields::readFields(interview.wizard, options);
        QCOMPARE(options.permCombStyle(), 9);
    }

    void fontFields_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<int>("shownSize");
        QTest::addColumn<QString>("familyAfter");
        // Arial and Helvetica share one button, which writes Helvetica. Accepting the wizard
        // unchanged therefore renames an Arial font.
        QTest::newRow("arial becomes helvetica") << "Arial" << 12.0 << "arialHelvetica" << 12 << "Helvetica";
        QTest::newRow("cambria") << "Cambria" << 14.0 << "cambria" << 14 << "Cambria";
        QTest::newRow("times") << "Times New Roman" << 12.0 << "timesNewRoman" << 12 << "Times New Roman";
        QTest::newRow("other family kept") << "Liberation Mono" << 12.0 << "" << 12 << "Liberation Mono";
        // The size shown is held between 3 and 48, and the held value is what gets stored: 60
        // becomes 48, and 2 becomes 3 in the next row.
        QTest::newRow("too large") << "Cambria" << 60.0 << "cambria" << 48 << "Cambria";
        QTest::newRow("too small") << "Cambria" << 2.0 << "cambria" << 3 << "Cambria";
        // The field holds whole points, so 10.5 is shown and stored as 11.
        QTest::newRow("rounded") << "Cambria" << 10.5 << "cambria" << 11 << "Cambria";
    }
    void fontFields()
    {
        QFETCH(QString, family);
        QFETCH(double, points);
        QFETCH(QString, checked);
        QFETCH(int, shownSize);
        QFETCH(QString, familyAfter);
        KwEOptions options;
        options.setFont(QFont(family));
        QFont font = options.font();
        font.setPointSizeF(points);
        options.setFont(font);
        Interview interview(options);
        // For a family without a button, checked is empty and equals none of the names, so all
        // three fields must be off.
        for (const char *name : {"cambria", "timesNewRoman", "arialHelvetica"})
            QCOMPARE(interview.wizard.field(QLatin1String(name)).toBool(), checked == QLatin1String(name));
        QCOMPARE(interview.wizard.field(QStringLiteral("fontSize")).toInt(), shownSize);
        KwEInterviewFields::readFields(interview.wizard, options);
        QCOMPARE(options.font().family(), familyAfter);
        // Compared with the size shown, not the one first set, because reading back stores the
        // whole number in the field.
        QCOMPARE(options.font().pointSizeF(), double(shownSize));
    }

    void standardFontEnabling()
    {
        KwEOptions options;
        options.setUseStandardFont(false);
        options.setUseStandardFontSize(true);
        options.setFont(QFont(QStringLiteral("Cambria")));
        QFont font = options.font();
        font.setPointSize(20);
        options.setFont(font);
        Interview interview(options);
        interview.wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&interview.wizard));
        // With the standard font switched off, the size controls are disabled too, although the
        // record has the standard size switched on.
        for (const char *name : {"cambria", "timesNewRoman", "arialHelvetica", "useStandardSize", "fontSize"})
            QVERIFY2(!interview.wizard.findChild<QWidget *>(QLatin1String(name))->isEnabled(), name);
        // Disabled controls are still written on acceptance.
        interview.wizard.setField(QStringLiteral("fontSize"), 30);
        KwEInterviewFields::readFields(interview.wizard, options);
        QCOMPARE(options.font().pointSize(), 30);
        QCOMPARE(options.useStandardFontSize(), true);

        // Switching the standard font on frees the family buttons, and the size box as well
        // because the standard size is already on.
        QTest::mouseClick(interview.button("useStandardFont"), Qt::LeftButton);
        QVERIFY(interview.button("cambria")->isEnabled());
        QVERIFY(interview.wizard.findChild<QSpinBox *>(QStringLiteral("fontSize"))->isEnabled());
        // This click switches the standard size off, which disables the size box but leaves the
        // family buttons alone.
        QTest::mouseClick(interview.button("useStandardSize"), Qt::LeftButton);
        QVERIFY(interview.button("timesNewRoman")->isEnabled());
        QVERIFY(!interview.wizard.findChild<QSpinBox *>(QStringLiteral("fontSize"))->isEnabled());
        KwTest::saveImage(interview.wizard.grab().toImage(), QStringLiteral("interview-standardfont"));
    }

    void acceptWritesAndSaves()
    {
        KwEOptions options;
        options.setMultiplyStyle(0);
        Interview interview(options);
        interview.wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&interview.wizard));
        interview.wizard.next();
        QTest::mouseClick(interview.button("comb3"), Qt::LeftButton);
        // The first next() led to the combinations page; three more lead to the multiplication
        // page.
        for (int i = 0; i < 3; ++i)
            interview.wizard.next();
        KwTest::saveImage(interview.wizard.grab().toImage(), QStringLiteral("interview-multiply"));
        QTest::mouseClick(interview.button("multiply3"), Qt::LeftButton);
        interview.wizard.accept();
        // complete() looks at how the wizard ended, so accept() has to come first.
        QVERIFY(KwEInterviewFields::complete(interview.wizard, options));
        QCOMPARE(options.permCombStyle(), 1);
        QCOMPARE(options.multiplyStyle(), 2);
        // A second record loaded from the settings shows that the choices were stored, not just
        // set in memory.
        KwEOptions saved;
        saved.loadSettings(QStringLiteral("Default Equation Options"));
        QCOMPARE(saved.multiplyStyle(), 2);
        QCOMPARE(saved.permCombStyle(), 1);
    }

    void cancelSavesNothing()
    {
        // Earlier tests may have saved defaults already, so the group is compared with its state
        // at this point and not expected to be empty.
        const QSettings::SettingsMap before = savedDefaults();
        KwEOptions options;
        options.setNegativeNumberStyle(0);
        KwEOptions original(options);
        Interview interview(options);
        interview.wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&interview.wizard));
        for (int i = 0; i < 5; ++i)
            interview.wizard.next();
        QTest::mouseClick(interview.button("negative3"), Qt::LeftButton);
        // The field does hold the new choice before Escape, so an unchanged record afterwards
        // shows that cancelling dropped it.
        QVERIFY(interview.wizard.field(QStringLiteral("negative3")).toBool());
        QTest::keyClick(&interview.wizard, Qt::Key_Escape);
        QCOMPARE(interview.wizard.result(), int(QDialog::Rejected));
        QVERIFY(!KwEInterviewFields::complete(interview.wizard, options));
        // The record text covers more than the option clicked, so a stray change to another option
        // it holds would show up too.
        QCOMPARE(KwEOptions(options).toRecordText(0), original.toRecordText(0));
        QCOMPARE(savedDefaults(), before);
    }
};

KW_TEST_MAIN(TstInterview)
#include "tst_interview.moc"
