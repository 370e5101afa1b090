#include "kwtest.h"
#include "kwtestdrawing.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

// A drawing of every figure type on two pages (one group among them), saved in the current
// form (.kwdx), then damaged 300 ways (cut at every 1%, a bit flipped, a run zeroed, a
// count made huge) and opened through File > Open: each copy either opens whole or is
// refused with one message while the open document stays as it was. This program opens
// the odd-numbered copies of draw/damageddrawings.
class TestDamagedDrawingsOdd : public QObject
{
    Q_OBJECT

private:
    KwTestDialogs m_dialogs;
    QTemporaryDir m_folder;

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        KwTestDrawing::startDamagedDrawings(m_dialogs);
    }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    void init() { m_dialogs.messages.clear(); }

    void currentForm() { KwTestDrawing::openDamagedDrawings(m_dialogs, m_folder, true, 78, 1, 2); }
};

KW_TEST_MAIN(TestDamagedDrawingsOdd)
#include "tst_damageddrawingsodd.moc"
