// Text boxes and labels edited in the real window as a teacher edits them: the text
// editor panel opened on one text after another, and labels that hang on a figure.
#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwdrawtestpage.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"
#include "figurestext/kweditdatatext.h"
#include "figurestext/kwfigtext.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/widgets/kwfontsizecombo.h"
#include "text/editor/kwtexteditor.h"

#include <QtTest/QtTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

#include <memory>

namespace {

using namespace KwDrawTest;

QPoint onCanvas(KwDraw *window, const KwVector &pagePosition)
{
    KwDrawWidget *page = pageOf(window);
    return page->toWidget(pagePosition) + page->mapTo(window->drawCollection(), QPoint(0, 0));
}

// A new text box at the page position holding what was typed into the panel; editing
// has ended.
KwFigText *typedBox(KwDraw *window, const KwVector &at, const QString &typed,
                    const std::function<void(KwTextEditor *)> &format = nullptr)
{
    KwDrawWidget *page = pageOf(window);
    window->toolAction(QStringLiteral("toolText"))->trigger();
    clickAt(window->drawCollection(), onCanvas(window, at));
    auto *box = qobject_cast<KwFigText *>(page->editedFigure());
    auto *panel = window->findChild<KwTextEditor *>();
    if (!box || !panel)
        return nullptr;
    panel->textEdit->setFocus();
    QTest::keyClicks(panel->textEdit, typed);
    if (format)
        format(panel);
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    clickAt(window->drawCollection(), onCanvas(window, KwVector(25000, 25000)));
    return page->isEditingText() ? nullptr : box;
}

} // namespace

class TestDrawTextEditing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    void reopenedTextKeepsItsOwnFormat();

private:
    SilentDialogs m_dialogs;
};

// A plain text opened again after a text was made large and bold shows its own size and
// weight in the panel, and what is typed at its start takes them: the box neither grows
// nor turns bold.
void TestDrawTextEditing::reopenedTextKeepsItsOwnFormat()
{
    auto window = makeWindow();
    window->resize(1100, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    KwFigText *plain = typedBox(window.get(), KwVector(3000, 9000), QStringLiteral("side"));
    QVERIFY(plain);
    QCOMPARE(plain->font().pointSize(), 12);
    QVERIFY(typedBox(window.get(), KwVector(3000, 3000), QStringLiteral("Title"),
                     [](KwTextEditor *panel) {
                         panel->textEdit->selectAll();
                         panel->Bold->click();
                         for (int i = 0; i < 3; ++i)
                             panel->Increase->click();
                         QCOMPARE(panel->FontSize->currentText(), QStringLiteral("18"));
                     }));
    const QRect before = plain->extent(1);

    QTest::mouseDClick(window->drawCollection(), Qt::LeftButton, Qt::NoModifier,
                       onCanvas(window.get(), KwVector(before.center().x(), before.center().y())));
    QCOMPARE(page->editedFigure(), plain);
    auto *panel = window->findChild<KwTextEditor *>();
    QCOMPARE(panel->FontSize->currentText(), QStringLiteral("12"));
    QVERIFY(!panel->Bold->isChecked());
    QTest::keyClicks(panel->textEdit, QStringLiteral("a "));
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    clickAt(window->drawCollection(), onCanvas(window.get(), KwVector(25000, 25000)));
    QVERIFY(!page->isEditingText());

    QCOMPARE(plain->m_TextData->m_Text, QStringLiteral("a side"));
    QCOMPARE(plain->font().pointSize(), 12);
    QVERIFY(!plain->font().bold());
    QCOMPARE(plain->extent(1).height(), before.height());
    KwTest::saveImage(window->grab().toImage(), QStringLiteral("drawtextediting-reopened"));
}

KW_TEST_MAIN(TestDrawTextEditing)
#include "tst_drawtextediting.moc"
