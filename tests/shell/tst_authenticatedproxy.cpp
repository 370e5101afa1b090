/*
 * Follows a proxy login from the scrambled text in the settings, through the login form, to
 * requests sent through a proxy on the loopback. A stored login younger than twelve hours answers
 * the proxy directly; otherwise the user is asked, and an accepted answer is stored with its time.
 * The tests share the settings, the clock, the dialog handler, the http_proxy variable and the
 * application's proxy object. These are set up or put back around each test, so none depends on
 * the login another one stored.
 */
#include "kwtest.h"
#include "kwtesthttpserver.h"

#include "foundation/seams/kwclock.h"
#include "foundation/seams/kwdialogs.h"
#include "shell/app/kwapplication.h"
#include "shell/cloud/kwauthenticatedproxy.h"
#include "shell/cloud/kwgraphicdatabasecloud.h"
#include "shell/cloud/kwproxylogindialog.h"
#include "shell/cloud/kwserviceendpoints.h"
#include "shell/cloud/stringscrambler.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtNetwork/QAuthenticator>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {
// The fixed present, in milliseconds since the epoch, which makes the age of a stored record exact
// to the millisecond.
constexpr qint64 now = 1765800000000;
constexpr qint64 minute = 60000;

// Fills the login dialog as a user would and counts how often it was shown.
class LoginDialogs : public KwDialogs
{
public:
    int shown = 0;
    bool accept = true;
    QString user = QStringLiteral("ann");
    // The space, the plus and the accented letter have to survive both the scrambled store and the
    // login sent to the proxy.
    QString password = QStringLiteral("pa ss+\u00e9");

    // Nothing appears on screen. The fields are found by object name, so renaming them in the form
    // breaks this. They are filled in even when the answer is a rejection, which lets the cancel
    // test show that typed text is then ignored.
    int exec(QDialog *dialog) override
    {
        ++shown;
        dialog->findChild<QLineEdit *>(QStringLiteral("username"))->setText(user);
        dialog->findChild<QLineEdit *>(QStringLiteral("password"))->setText(password);
        return accept ? QDialog::Accepted : QDialog::Rejected;
    }
};

// Builds the plain form of a stored login: twenty filler characters, the time in milliseconds, the
// user and the password, joined by a fixed separator.
QString record(qint64 written, const QString &user, const QString &password)
{
    return QStringLiteral("abcdefghijklmnopqrst%%%,%%%") + QString::number(written) + "%%%,%%%"
           + user + "%%%,%%%" + password;
}

// Stores a login as if it had been given at the stated time, and returns the scrambled text so
// that a test can later check that the setting is unchanged.
QString storeCredentials(qint64 written, const QString &user, const QString &password)
{
    StringScrambler scrambler;
    const QString text = scrambler.scramble(KwAuthenticatedProxy::credentialKey(),
                                            record(written, user, password));
    QSettings().setValue("Credentials", text);
    return text;
}

// Valid because main creates a KwApplication as the single application instance.
KwApplication *application()
{
    return static_cast<KwApplication *>(QCoreApplication::instance());
}
}

class TstAuthenticatedProxy : public QObject
{
    Q_OBJECT

private:
    LoginDialogs m_dialogs;

private slots:
    // Qt Test calls this before each test and each data row, so the count of shown dialogs starts
    // at 0 and the answers are the defaults again.
    void init()
    {
        m_dialogs = LoginDialogs();
        KwDialogs::setInstance(&m_dialogs);
        KwClock::setSource([] { return QDateTime::fromMSecsSinceEpoch(now, Qt::UTC); });
    }
    // Runs after a failed test too. Clearing the settings also removes the key and service address
    // that some tests write, and the dialog handler is taken out again because it is a member of
    // this object.
    void cleanup()
    {
        KwDialogs::setInstance(nullptr);
        KwClock::setSource({});
        QSettings().clear();
        qunsetenv("http_proxy");
        application()->setProxy(nullptr);
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("back");
        QTest::newRow("record") << record(now, "ann", "secret") << record(now, "ann", "secret");
        QTest::newRow("outside the alphabet")
            << "caf\u00e9 \"quoted\" it's a+b\\c" << "caf\u00e9 \"quoted\" it's a+b\\c";
        // Seven characters go in and the scrambled text also has seven; the spaces are lost on the
        // way back, leaving four.
        QTest::newRow("trailing spaces dropped") << "pass   " << "pass";
        QTest::newRow("empty") << "" << "";
        // The closing x keeps a space at the end of the joined alphabets, should there be one,
        // from being dropped as a trailing space.
        QTest::newRow("every character once")
            << StringScrambler::plainAlphabet() + StringScrambler::cipherAlphabet() + "x"
            << StringScrambler::plainAlphabet() + StringScrambler::cipherAlphabet() + "x";
    }
    void roundTrip()
    {
        QFETCH(QString, text);
        QFETCH(QString, back);
        StringScrambler scrambler;
        const QString key = KwAuthenticatedProxy::credentialKey();
        const QString scrambled = scrambler.scramble(key, text);
        QCOMPARE(scrambled.size(), text.size());
        // Texts without an n are let off, among them the empty one, which cannot change.
        if (text.contains(QLatin1Char('n')))
            QVERIFY(scrambled != text);
        QCOMPARE(scrambler.unscramble(key, scrambled), back);
        // These characters pass through as they are, and no other character turns into one of
        // them. The quoted sample, for instance, has two double quotes before and after.
        for (const QChar c : QStringLiteral("\u00e9\"'+\\"))
            QCOMPARE(scrambled.count(c), text.count(c));
    }

    // Text stored by earlier runs under the built-in key must keep reading back.
    void storedTextOfTheOldKey()
    {
        // Key and stored text are written out here because a round trip would still succeed if the
        // key or the alphabets changed, while logins already stored would become unreadable.
        QCOMPARE(KwAuthenticatedProxy::credentialKey(),
                 QStringLiteral("t73vy6GeXCm2MV1mcHuYkb7JdH6LlkefivKCupV9SQUsDxXgHekxGXRoua93"));
        const QString stored = QStringLiteral("D]a?O9,hs(.eIWZ4];(iy[=f)l8gw7haVhQ.gr(Q$7_{I5XNuKIbe:7`s ?R!,}SRQ");
        StringScrambler scrambler;
        QCOMPARE(scrambler.unscramble(KwAuthenticatedProxy::credentialKey(), stored),
                 QStringLiteral("Kq0vT1pLmZ8xYb3nRc5w%%%,%%%1765800000000%%%,%%%ann%%%,%%%s3cret pw"));
        // Moved to a setting, another key no longer reads it.
        QSettings().setValue("CredentialKey", "another key");
        // The first call now uses the key from the settings, the second names the built-in key
        // outright and still reads the text.
        QVERIFY(scrambler.unscramble(KwAuthenticatedProxy::credentialKey(), stored)
                != scrambler.unscramble("t73vy6GeXCm2MV1mcHuYkb7JdH6LlkefivKCupV9SQUsDxXgHekxGXRoua93", stored));
    }

    void randomPrefix()
    {
        StringScrambler scrambler;
        const QString a = scrambler.randomText(20);
        QCOMPARE(a.size(), 20);
        for (const QChar c : a)
            QVERIFY(StringScrambler::plainAlphabet().contains(c));
        // Two draws from the same scrambler must differ, so its random source has to move on
        // between calls.
        QVERIFY(a != scrambler.randomText(20));
    }

    void storedLogin_data()
    {
        QTest::addColumn<QString>("stored"); // "age" for a record of that many minutes, else raw
        QTest::addColumn<int>("ageMinutes");
        QTest::addColumn<bool>("dialog");
        // 719 minutes are 43,140,000 ms and still count; 720 minutes are 43,200,000 ms and do not.
        // The limit itself is therefore already too old.
        QTest::newRow("11 h 59 min") << "age" << 719 << false;
        QTest::newRow("12 h") << "age" << 720 << true;
        QTest::newRow("nothing stored") << "" << 0 << true;
        QTest::newRow("damaged") << "garbage%%%,%%%x" << 0 << true;
        QTest::newRow("unreadable time") << "time" << 0 << true;
    }
    void storedLogin()
    {
        QFETCH(QString, stored);
        QFETCH(int, ageMinutes);
        QFETCH(bool, dialog);
        // The column picks how the setting is made. "time" is scrambled properly but has a word
        // where the number belongs, so it is the time that cannot be read; "damaged" is stored
        // without scrambling; the empty row stores nothing.
        if (stored == "age")
            storeCredentials(now - ageMinutes * minute, "bob", "");
        else if (stored == "time")
            QSettings().setValue("Credentials", StringScrambler().scramble(
                KwAuthenticatedProxy::credentialKey(), "p%%%,%%%soon%%%,%%%bob%%%,%%%x"));
        else if (!stored.isEmpty())
            QSettings().setValue("Credentials", stored);
        KwAuthenticatedProxy proxy;
        QAuthenticator authenticator;
        // The slot is called directly and fills in the authenticator passed to it, as it would for
        // a network manager's signal.
        proxy.onProxyAuthenticationRequired(QNetworkProxy(), &authenticator);
        QCOMPARE(m_dialogs.shown, dialog ? 1 : 0);
        QCOMPARE(authenticator.user(), dialog ? QStringLiteral("ann") : QStringLiteral("bob"));
        // The stored record has an empty password, which is a usable login and must not bring up
        // the dialog.
        QCOMPARE(authenticator.password(), dialog ? m_dialogs.password : QString());
        if (dialog) {
            // The answer is stored scrambled, with the time it was given.
            const QString text = QSettings().value("Credentials").toString();
            QVERIFY(!text.contains("ann"));
            // The first field is left out of the comparison; the time has to be the fixed clock's
            // value, not the real one.
            const QStringList parts = StringScrambler().unscramble(
                KwAuthenticatedProxy::credentialKey(), text).split("%%%,%%%");
            QCOMPARE(parts.mid(1), QStringList({QString::number(now), "ann", m_dialogs.password}));
        }
    }

    // The login form as the user meets it: typed into and accepted with the OK button.
    void loginForm()
    {
        KwProxyLoginDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Proxy Authentication"));
        QCOMPARE(dialog.findChild<QLabel *>("label")->text(),
                 QStringLiteral("Enter your username and password for authentication."));
        auto *username = dialog.findChild<QLineEdit *>("username");
        auto *password = dialog.findChild<QLineEdit *>("password");
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        // open() returns at once, whereas exec() would block here before the keys could be typed.
        dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClicks(username, "ann");
        QTest::keyClicks(password, "secret");
        const QImage picture = dialog.grab().toImage();
        KwTest::saveImage(picture, "proxy-login");
        QVERIFY(picture.width() >= 300 && picture.height() >= 100);
        QTest::mouseClick(dialog.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.userName(), QStringLiteral("ann"));
        QCOMPARE(dialog.password(), QStringLiteral("secret"));
        // The password is shown masked, never as its letters.
        QVERIFY(password->displayText() != password->text());
    }

    // The proxy handling is made at every start; the form is built only when a login is
    // asked for and none is stored, and gone again afterwards.
    void formOnlyWhenAsked()
    {
        // Counts hidden widgets as well, so a form that was built in advance but not shown would
        // be noticed.
        const int before = QApplication::allWidgets().size();
        KwAuthenticatedProxy proxy;
        QCOMPARE(QApplication::allWidgets().size(), before);
        storeCredentials(now - minute, "bob", "x");
        QAuthenticator stored;
        proxy.onProxyAuthenticationRequired(QNetworkProxy(), &stored);
        QCOMPARE(stored.user(), QStringLiteral("bob"));
        QCOMPARE(QApplication::allWidgets().size(), before);
        // The same proxy object has to ask again once the setting is gone, so it may not answer
        // from a login kept in memory.
        QSettings().remove("Credentials");
        QAuthenticator asked;
        proxy.onProxyAuthenticationRequired(QNetworkProxy(), &asked);
        QCOMPARE(m_dialogs.shown, 1);
        QCOMPARE(asked.user(), QStringLiteral("ann"));
        // No events are processed between the call and this count, so the form must be destroyed
        // before the call returns; deleteLater would leave it counted.
        QCOMPARE(QApplication::allWidgets().size(), before);
    }

    void cancelStoresNothing()
    {
        // Thirteen hours is past the limit, so the dialog comes up. After the rejection the
        // authenticator stays empty and the outdated text remains in the settings unchanged.
        const QString old = storeCredentials(now - 13 * 60 * minute, "bob", "old");
        m_dialogs.accept = false;
        KwAuthenticatedProxy proxy;
        QAuthenticator authenticator;
        proxy.onProxyAuthenticationRequired(QNetworkProxy(), &authenticator);
        QCOMPARE(m_dialogs.shown, 1);
        QVERIFY(authenticator.user().isEmpty());
        QCOMPARE(QSettings().value("Credentials").toString(), old);
    }

    // A real proxy on the loopback demands a login: the user is asked once, later managers
    // are answered from the store.
    void proxyAsksOnce()
    {
        KwTestHttpServer server;
        QVERIFY(server.start());
        server.requireProxyLogin("ann", m_dialogs.password);
        server.setHandler([](const KwTestHttpServer::Request &) {
            KwTestHttpServer::Response response;
            response.body = "owner:Jo***,***id:g1";
            return response;
        });
        // One server plays both parts: it is the service being asked and, through http_proxy, the
        // proxy in between. The variable is set before the proxy object is created, so it is there
        // whenever the object looks for it.
        QSettings().setValue(KwServiceEndpoints::baseAddressKey(), server.baseAddress());
        qputenv("http_proxy", server.baseAddress().toLatin1());
        application()->setProxy(std::make_unique<KwAuthenticatedProxy>());
        auto *proxy = static_cast<KwAuthenticatedProxy *>(application()->proxy());
        QVERIFY(proxy->proxyFound());
        QCOMPARE(proxy->proxy().port(), server.serverPort());

        // Back to the real clock; the two rounds are seconds apart, far inside the twelve hours.
        KwClock::setSource({});
        // Each round uses a new client. The first brings up the dialog and stores the answer, the
        // second finds it there, so the dialog count stays at 1.
        for (int round = 0; round < 2; ++round) {
            KwGraphicDatabaseCloud cloud;
            QSignalSpy available(&cloud, &KwGraphicDatabaseCloud::recordAvailable);
            cloud.getRecord("g1");
            QTRY_COMPARE(available.count(), 1);
            QCOMPARE(available.first().first().toString(), QStringLiteral("owner:Jo***,***id:g1"));
        }
        QCOMPARE(m_dialogs.shown, 1);
        QCOMPARE(server.requests().size(), 2);
        // A client puts the full address in the request line when it talks to a proxy; a direct
        // request would carry just the path.
        QVERIFY(server.requests().first().target.startsWith("http://127.0.0.1:"));
        // At least one refusal for each round shows that both clients were really asked to log in.
        // The two requests counted above do not include the refused ones.
        QVERIFY(server.proxyRefusals() >= 2);
    }

    void refusedLoginFailsTheRequest()
    {
        KwTestHttpServer server;
        QVERIFY(server.start());
        server.requireProxyLogin("ann", "right");
        QSettings().setValue(KwServiceEndpoints::baseAddressKey(), server.baseAddress());
        qputenv("http_proxy", server.baseAddress().toLatin1());
        application()->setProxy(std::make_unique<KwAuthenticatedProxy>());
        m_dialogs.accept = false;
        KwGraphicDatabaseCloud cloud;
        QSignalSpy failed(&cloud, &KwGraphicDatabaseCloud::requestFailed);
        // Has to be registered before the request. Qt Test fails the test if the announced warning
        // does not arrive.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("\"get\" failed \\(HTTP status 407\\)"));
        cloud.getRecord("g1");
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(m_dialogs.shown, 1);
        QVERIFY(!QSettings().contains("Credentials"));
    }

    void noProxyNoDialog()
    {
        KwTestHttpServer server;
        QVERIFY(server.start());
        QSettings().setValue(KwServiceEndpoints::baseAddressKey(), server.baseAddress());
        // http_proxy is unset here, by main at the start and by cleanup after the tests that set
        // it, so the request goes straight to the server and no login is asked for.
        application()->setProxy(std::make_unique<KwAuthenticatedProxy>());
        KwGraphicDatabaseCloud cloud;
        QSignalSpy available(&cloud, &KwGraphicDatabaseCloud::recordAvailable);
        cloud.getRecord("g1");
        QTRY_COMPARE(available.count(), 1);
        QCOMPARE(m_dialogs.shown, 0);
        QVERIFY(!static_cast<KwAuthenticatedProxy *>(application()->proxy())->proxyFound());
    }
};

// The program's own application object: the clients reach the proxy handling through it.
int main(int argc, char **argv)
{
    KwTest::prepareEnvironment();
    // Proxy variables from the user's shell could send the loopback requests elsewhere or around
    // the test's proxy. Clearing them once is enough for the other three, as the tests themselves
    // set http_proxy alone.
    qunsetenv("http_proxy");
    qunsetenv("https_proxy");
    qunsetenv("all_proxy");
    qunsetenv("no_proxy");
    KwApplication app(argc, argv);
    KwTest::prepareApplication();
    TstAuthenticatedProxy tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_authenticatedproxy.moc"
