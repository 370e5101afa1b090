#include "kwtest.h"
#include "kwtestequations.h"

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

// The equation document of equationapp/damagedequations saved in the older form (.kwe),
// damaged 300 ways and opened through File > Open: each copy opens whole or is refused
// with one message, the open document kept.
class TestDamagedOldEquations : public QObject
{
    Q_OBJECT

private:
    KwTestDialogs m_dialogs;
    QTemporaryDir m_folder;

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        KwTestEquations::startDamagedEquations(m_dialogs);
    }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    void init()
    {
        QSettings().clear();
        m_dialogs.messages.clear();
    }

    void equationFile() { KwTestEquations::openDamagedEquations(m_dialogs, m_folder, false, 16); }
};

KW_TEST_MAIN(TestDamagedOldEquations)
#include "tst_damagedoldequations.moc"
