#include "kwtest.h"

#include "draw/preferences/kwdrawpreferencespage.h"
#include "draw/preferences/kwdrawpreferencetree.h"
#include "figures/framework/kwdrawsettings.h"
#include "figures/gad/gadsettings.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "shell/mainwindow/kwplaincollection.h"
#include "shell/preferences/kwgeneralpreferencespage.h"
#include "shell/preferences/kwresetpreferencespage.h"

#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace {
// The drawing page's keys and the values of a fresh settings file.
const QList<QPair<QString, QVariant>> defaultKeys = {
    {"Global/SelectTolerance", 500},
    {"Global/DrawBoundingRect", false},
    {"Global/WorkingLineColor", QColor(200, 200, 200, 255)},
    {"Global/DarkWorkingLineColor", QColor(150, 150, 150, 255)},
    {"Global/AttractedColor", QColor(255, 0, 0, 255)},
    {"Global/CPSize", 5},
    {"Measurement/Length", 2},
    {"Word/wdWrapType", 0},
    {"Galleries/Location", QString()},
    {"Default/Location", QString()},
};

// Buttons stretched by their layout react only on their indicator and text.
void clickButton(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

void clickOk(KwTreeProperties &tree)
{
    QTest::mouseClick(tree.buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

void selectPage(KwTreeProperties &tree, const QString &title)
{
    const auto items = tree.tree()->findItems(title, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    const QRect rect = tree.tree()->visualItemRect(items.first());
    QTest::mouseClick(tree.tree()->viewport(), Qt::LeftButton, {}, rect.center());
}
} // namespace

class TstDrawPreferences : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Kw Draw 7"));
    }
    void init()
    {
        QSettings settings;
        settings.clear();
        settings.sync();
        QFile::remove(settings.fileName());
        KwDrawSettings::readFromSettings();
    }

    void treePages()
    {
        KwPlainCollection collection;
        KwDrawPreferenceTree tree(&collection, nullptr, QSettings().fileName());
        QCOMPARE(tree.windowTitle(), QStringLiteral("Kw Draw Preferences"));
        QStringList titles;
        for (int row = 0; row < tree.tree()->count(); ++row)
            titles << tree.tree()->item(row)->text();
        QCOMPARE(titles, (QStringList{"Draw: Main", "Draw: Other", "Graph: Axes", "Graph: Other",
                                      "Stat: Axes", "Stat: Other", "Reset"}));
        QCOMPARE(tree.currentPage(), tree.drawPage());
        QVERIFY(!tree.setAsDefaultButton()->isVisibleTo(&tree));
        QCOMPARE(tree.resetPage()->configPath(), QSettings().fileName());
    }

    void freshPageShowsDefaults()
    {
        KwDrawPreferencesPage page;
        page.show();
        QCOMPARE(page.linear()->currentText(), QStringLiteral("cm"));
        QStringList units;
        QList<int> codes;
        for (int i = 0; i < page.linear()->count(); ++i) {
            units << page.linear()->itemText(i);
            codes << page.linear()->itemData(i).toInt();
        }
        QCOMPARE(units, (QStringList{"mm", "cm", "inch", "point"}));
        QCOMPARE(codes, (QList<int>{1, 2, 4, 3}));
        QVERIFY(page.smallCP()->isChecked());
        QVERIFY(!page.medium()->isChecked() && !page.large()->isChecked());
        QVERIFY(!page.increaseSelectionArea()->isChecked());
        QVERIFY(!page.showBoundingRect()->isChecked());
        QCOMPARE(page.normalWorkingLines()->color(), QColor(200, 200, 200));
        QCOMPARE(page.darkWorkingLines()->color(), QColor(150, 150, 150));
        QCOMPARE(page.attractedFigures()->color(), QColor(255, 0, 0));
        QCOMPARE(page.normalWorkingLines()->toolTip(), QStringLiteral("Font color"));
        QVERIFY(!page.insertIntoWord()->isVisible());
        QVERIFY(!page.insertIntoWord()->isEnabled());
    }

    void okWithNoFileWritesExactlyTheDefaults()
    {
        QVERIFY(!QFile::exists(QSettings().fileName()));
        KwPlainCollection collection;
        KwDrawPreferenceTree tree(&collection, nullptr, QSettings().fileName());
        tree.show();
        clickOk(tree);
        QCOMPARE(tree.result(), int(QDialog::Accepted));
        QSettings settings;
        for (const auto &key : defaultKeys) {
            QVERIFY2(settings.contains(key.first), qPrintable(key.first));
            if (key.second.type() == QVariant::Color)
                QCOMPARE(settings.value(key.first).value<QColor>(), key.second.value<QColor>());
            else
                QCOMPARE(settings.value(key.first).toString(), key.second.toString());
        }
        // Reading the file again gives the same page.
        KwDrawPreferencesPage again;
        QCOMPARE(again.linear()->currentText(), QStringLiteral("cm"));
        QVERIFY(again.smallCP()->isChecked());
    }

    void unchangedOkKeepsStoredValues()
    {
        {
            QSettings settings;
            settings.setValue("Global/SelectTolerance", 750);
            settings.setValue("Global/CPSize", 7);
            settings.setValue("Global/DrawBoundingRect", true);
            settings.setValue("Global/AttractedColor", QColor(0, 128, 0, 200));
            settings.setValue("Measurement/Length", 4);
            settings.setValue("Word/wdWrapType", 5);
            settings.setValue("Galleries/Location", "/g");
            settings.setValue("Default/Location", "/d");
        }
        KwDrawPreferenceTree tree(nullptr, nullptr, QSettings().fileName());
        tree.show();
        QCOMPARE(tree.drawPage()->linear()->currentText(), QStringLiteral("inch"));
        QVERIFY(tree.drawPage()->increaseSelectionArea()->isChecked());
        clickOk(tree);
        QSettings settings;
        QCOMPARE(settings.value("Global/SelectTolerance").toInt(), 750);
        QCOMPARE(settings.value("Global/CPSize").toInt(), 7);
        QCOMPARE(settings.value("Global/DrawBoundingRect").toBool(), true);
        QCOMPARE(settings.value("Global/AttractedColor").value<QColor>(), QColor(0, 128, 0, 200));
        QCOMPARE(settings.value("Measurement/Length").toInt(), 4);
        QCOMPARE(settings.value("Word/wdWrapType").toInt(), 5);
        QCOMPARE(settings.value("Galleries/Location").toString(), QStringLiteral("/g"));
        QCOMPARE(settings.value("Default/Location").toString(), QStringLiteral("/d"));
        QCOMPARE(GADSettings::selectTolerance, 750);
        QVERIFY(KwDrawSettings::drawBoundingRect);
    }

    void unknownStoredUnitShowsNoSelectionAndIsKept()
    {
        QSettings().setValue("Measurement/Length", 9);
        KwDrawPreferencesPage page;
        QCOMPARE(page.linear()->currentIndex(), -1);
        page.update();
        QCOMPARE(QSettings().value("Measurement/Length").toInt(), 9);
    }

    void largeTakesEffectAtOnce()
    {
        KwDrawPreferenceTree tree(nullptr, nullptr, QSettings().fileName());
        tree.show();
        QCOMPARE(GADSettings::controlPointSize, 5);
        clickButton(tree.drawPage()->large());
        clickButton(tree.drawPage()->increaseSelectionArea());
        clickButton(tree.drawPage()->showBoundingRect());
        tree.drawPage()->linear()->setCurrentIndex(0);
        QTest::keyClicks(tree.drawPage()->userGalleryLocation(), "/home/g");
        clickOk(tree);
        QSettings settings;
        QCOMPARE(settings.value("Global/CPSize").toInt(), 10);
        QCOMPARE(settings.value("Global/SelectTolerance").toInt(), 750);
        QCOMPARE(settings.value("Global/DrawBoundingRect").toBool(), true);
        QCOMPARE(settings.value("Measurement/Length").toInt(), 1);
        QCOMPARE(settings.value("Galleries/Location").toString(), QStringLiteral("/home/g"));
        QCOMPARE(GADSettings::controlPointSize, 10);
        QCOMPARE(GADSettings::selectTolerance, 750);
        QVERIFY(KwDrawSettings::drawBoundingRect);
    }

    void leavingThePageCommitsEvenOnCancel()
    {
        KwPlainCollection collection;
        KwDrawPreferenceTree tree(&collection, nullptr, QSettings().fileName());
        tree.show();
        clickButton(tree.drawPage()->medium());
        selectPage(tree, "Draw: Other");
        QCOMPARE(tree.currentPage(), tree.generalPage());
        QCOMPARE(QSettings().value("Global/CPSize").toInt(), 7);
        tree.generalPage()->copyResolution()->setCurrentIndex(0);
        QTest::mouseClick(tree.buttonBox()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        QCOMPARE(tree.result(), int(QDialog::Rejected));
        QCOMPARE(QSettings().value("Global/CPSize").toInt(), 7);
        QVERIFY(!QSettings().contains("BaseDoc/copyResolution"));
    }

    void okOnTheGeneralPageStoresTheDocumentSettings()
    {
        KwPlainCollection collection;
        KwDrawPreferenceTree tree(&collection, nullptr, QSettings().fileName());
        tree.show();
        selectPage(tree, "Draw: Other");
        tree.generalPage()->copyResolution()->setCurrentIndex(0);
        clickOk(tree);
        QCOMPARE(collection.copyResolution(), 72);
        QCOMPARE(QSettings().value("BaseDoc/copyResolution").toInt(), 72);
    }
};

KW_TEST_MAIN(TstDrawPreferences)
#include "tst_drawpreferences.moc"
