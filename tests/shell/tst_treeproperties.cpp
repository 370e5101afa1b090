/*
 * Drives a tree properties dialog through a test subclass whose two text pages edit one shared
 * string. The pages count their commits, loads and focus calls, so a test can tell which page
 * moved the data as well as whether it arrived. The shown page writes its field into the string
 * when it is left or the dialog is accepted, and the page entered next reads the string back;
 * cancelling leaves the string alone. The dialog with no page selected and the default look of a
 * heading page are checked too.
 */
#include "shell/properties/kwpropertiespage.h"
#include "shell/properties/kwpropertyheadingpage.h"
#include "shell/properties/kwtreeproperties.h"
#include "kwtest.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace {
// Two pages editing one shared text: leaving a page commits it, entering one reloads it.
class TextPage : public KwPropertiesPage
{
public:
    // The record is borrowed and has to outlive the page. Loading at the end of the constructor
    // leaves loads at 1 for a new page.
    TextPage(QString *record, QWidget *parent = nullptr)
        : KwPropertiesPage(parent), m_record(record)
    {
        m_edit = new QLineEdit(this);
        (new QVBoxLayout(this))->addWidget(m_edit);
        updateWidgets();
    }
    void update() override { ++commits; *m_record = m_edit->text(); }
    void updateWidgets() override { ++loads; m_edit->setText(*m_record); }
    void setDefaultFocus() override { ++focused; }

    QLineEdit *m_edit;
    int commits = 0;
    int loads = 0;
    int focused = 0;

private:
    QString *m_record;
};

class TextTree : public KwTreeProperties
{
public:
    TextTree(bool showDefault, QString *record)
        : KwTreeProperties(showDefault)
    {
        first = new TextPage(record);
        second = new TextPage(record);
        heading = new KwPropertyHeadingPage;
        addPage(QStringLiteral("First"), first);
        addPage(QStringLiteral("Second"), second);
        addPage(QStringLiteral("Group"), heading);
        // Forgets the load that each page counted while it was built, so that a test can expect
        // exactly 1 after its first showPage.
        first->loads = second->loads = 0;
    }
    void setAsDefault() override
    {
        updateDefaultsOfCurrentPage();
        ++defaultsSaved;
    }

    TextPage *first;
    TextPage *second;
    KwPropertyHeadingPage *heading;
    int defaultsSaved = 0;
};
} // namespace

class TstTreeProperties : public QObject
{
    Q_OBJECT

private slots:
    void setAsDefaultButtonShown_data()
    {
        QTest::addColumn<bool>("show");
        QTest::newRow("shown") << true;
        QTest::newRow("hidden") << false;
    }

    void setAsDefaultButtonShown()
    {
        QFETCH(bool, show);
        QString record;
        TextTree tree(show, &record);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        QCOMPARE(tree.setAsDefaultButton()->isVisible(), show);
        QVERIFY(tree.applyButton()->isVisible());
        QCOMPARE(tree.tree()->iconSize(), QSize(0, 0));
        QCOMPARE(tree.tree()->count(), 3);
        QCOMPARE(tree.tree()->item(1)->data(Qt::UserRole).value<QObject *>(), tree.second);
        // The pages were created without a parent; addPage has handed them to the stacked widget,
        // which as their Qt parent also deletes them.
        QCOMPARE(tree.second->parentWidget(), tree.stackedWidget());
        // A hidden button cannot be clicked, so this part runs for the "shown" row. A page has to
        // be made current first, because setAsDefault commits the current page and a new tree has
        // none.
        if (show) {
            tree.showPage(tree.first);
            QTest::mouseClick(tree.setAsDefaultButton(), Qt::LeftButton);
            QCOMPARE(tree.defaultsSaved, 1);
            QCOMPARE(tree.first->commits, 1); // updateDefaults commits by default
        }
    }

    void leavingCommitsEnteringLoads()
    {
        QString record = QStringLiteral("start");
        TextTree tree(true, &record);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        tree.showPage(tree.first);
        QCOMPARE(tree.currentPage(), tree.first);
        QCOMPARE(tree.first->loads, 1);
        QCOMPARE(tree.first->focused, 1);
        QCOMPARE(tree.stackedWidget()->currentWidget(), tree.first);

        // With the whole text selected the keystrokes replace "start"; without this the field
        // would end up holding both texts.
        tree.first->m_edit->selectAll();
        QTest::keyClicks(tree.first->m_edit, QStringLiteral("typed"));
        // Picking the second title with the mouse.
        const QRect row = tree.tree()->visualItemRect(tree.tree()->item(1));
        // visualItemRect answers in viewport coordinates and an item view receives its mouse
        // events through the viewport, so the click goes there and not to the list.
        QTest::mouseClick(tree.tree()->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        QCOMPARE(tree.first->commits, 1);
        QCOMPARE(tree.second->loads, 1);
        QCOMPARE(record, QStringLiteral("typed"));
        QCOMPARE(tree.second->m_edit->text(), QStringLiteral("typed"));
        QCOMPARE(tree.currentPage(), tree.second);

        // And back with the keyboard.
        tree.tree()->setFocus();
        QTest::keyClick(tree.tree(), Qt::Key_Up);
        QCOMPARE(tree.second->commits, 1);
        QCOMPARE(tree.first->loads, 2);
        QCOMPARE(tree.currentPage(), tree.first);

        // The page stays current after this edit, so it is the Ok button, not a change of page,
        // that has to carry the text into the record.
        tree.first->m_edit->setText(QStringLiteral("accepted"));
        tree.buttonBox()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(tree.result(), int(QDialog::Accepted));
        QCOMPARE(record, QStringLiteral("accepted"));
    }

    void cancelKeepsShownPage()
    {
        QString record = QStringLiteral("start");
        TextTree tree(false, &record);
        tree.showPage(tree.first);
        tree.first->m_edit->setText(QStringLiteral("dropped"));
        tree.buttonBox()->button(QDialogButtonBox::Cancel)->click();
        QCOMPARE(tree.result(), int(QDialog::Rejected));
        QCOMPARE(record, QStringLiteral("start"));
    }

    void acceptWithoutPageAndShowNone()
    {
        QString record = QStringLiteral("start");
        TextTree tree(false, &record);
        QCOMPARE(tree.currentPage(), nullptr);
        tree.showPage(nullptr);
        QCOMPARE(tree.currentPage(), nullptr);
        // With no current page there is nothing to commit, yet accepting still ends in Accepted
        // and neither page counts a commit.
        tree.accept();
        QCOMPARE(tree.result(), int(QDialog::Accepted));
        QCOMPARE(tree.first->commits + tree.second->commits, 0);
    }

    void headingPage()
    {
        KwPropertyHeadingPage page;
        QCOMPARE(page.heading()->text(), QStringLiteral("Heading"));
        QCOMPARE(page.message()->text(), QStringLiteral("Message"));
        QVERIFY(page.heading()->font().bold());
        QCOMPARE(page.heading()->font().pointSize(), 14);
    }
};

KW_TEST_MAIN(TstTreeProperties)
#include "tst_treeproperties.moc"
