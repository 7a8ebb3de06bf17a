// Per-application profiles inside KWin: the real kwin_wayland (Plasma 5.27 on Debian 12) runs
// headless on the suite's private session bus with the packaged KWin script installed and enabled
// as a user installs it, beside korvane-service --demo. Focusing Wayland clients of different app
// ids through KWin makes the script report them, and the service switches the keyboard's profile
// on the wire once per settled change.
#include "bus_tools.h"
#include "focus_tools.h"
#include "headless_kwin.h"
#include "service_process.h"
#include "service_sandbox.h"

#include <QDBusInterface>
#include <QRegularExpression>
#include <QTest>

using namespace FocusTools;

namespace {

const QString& gameId = waylandGameId;
const QString& editorId = waylandEditorId;
const QString& otherId = waylandOtherId;

} // namespace

class TestServiceKwin : public QObject {
    Q_OBJECT

    std::unique_ptr<HeadlessKwin> kwin;
    std::unique_ptr<ServiceProcess> service;
    std::unique_ptr<SettledFocus> focus;

private slots:
    void initTestCase() {
        QVERIFY(ServiceSandbox::prepare(QDir::currentPath()));
        kwin = std::make_unique<HeadlessKwin>();
        QVERIFY(kwin->installScript(QStringLiteral(KORVANE_SOURCE_DIR "/packaging/focus/kwin"),
                                    QStringLiteral("korvane-focus")));
        if (const QString trouble = kwin->start(); !trouble.isEmpty())
            QSKIP(qPrintable(trouble));

        QVERIFY(startService());
        // KWin gives each new window the focus; the script reports each, and the focus settles
        // on the last, the application without a rule, at the default profile.
        startRulesAndClients(*kwin, *focus, QStringLiteral(KORVANE_ACTIVATION_LAUNCHER));
    }

    void cleanupTestCase() {
        focus.reset();
        kwin.reset();
        service.reset();
    }

    // The script was installed as a package and enabled in kwinrc, not loaded by the suite.
    void theInstalledScriptRunsAndIsTheBackend() {
        const QDBusMessage loaded = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(
                QStringLiteral("org.kde.KWin"), QStringLiteral("/Scripting"),
                QStringLiteral("org.kde.kwin.Scripting"), QStringLiteral("isScriptLoaded"))
            << QStringLiteral("korvane-focus"));
        QCOMPARE(loaded.arguments().value(0).toBool(), true);
        QCOMPARE(focusProperty(QStringLiteral("Backend")).toString(),
                 QStringLiteral("KWin script"));
        QCOMPARE(focusProperty(QStringLiteral("Problem")).toString(), QString());
        QCOMPARE(focusProperty(QStringLiteral("FocusedApplication")).toString(), otherId);
        const ToolRun status = korvanectl({"rule", "status"});
        QVERIFY2(status.out.contains(QStringLiteral("KWin script")), qPrintable(status.out));
    }

    // Each focus change that KWin makes settles once, and switches the profile once when the
    // rules ask for another.
    void focusingEachClientSwitchesOnceOnTheWire_data() {
        addFocusChanges(gameId, editorId, otherId);
        QTest::newRow("the game, by the window runner")
            << QStringList{QStringLiteral("krunner:") + gameId}
            << gameId + QStringLiteral(": switched to profile 3") << QList<int>{3};
    }

    void focusingEachClientSwitchesOnceOnTheWire() {
        QFETCH(QStringList, focused);
        QFETCH(QString, settled);
        QFETCH(QList<int>, wire);
        focus->lookFromNow();
        if (focused.first().startsWith(QStringLiteral("krunner:")))
            QVERIFY(activateByWindowRunner(focused.first().mid(8)));
        else
            QVERIFY(kwin->activate(focused));
        QCOMPARE(focus->wait(), QStringList{settled});
        QCOMPARE(focus->switches(), wire);
    }

    // After the service has gone (Quit in the tray), a focus change must not start it again
    // behind the user's back: the script reports to a running service only.
    void noReportStartsTheService() {
        QCOMPARE(service->stop(), 0);
        ReportCapture capture;
        QVERIFY(capture.waitUntilCapturing());
        QVERIFY(kwin->activate({editorId}));
        QVERIFY(startService());
        // The reports reach the bus in order: one made while the service was gone would come
        // before this one.
        QVERIFY(kwin->activate({gameId}));
        QVERIFY(!capture.waitForCall(gameId).isEmpty());
        QVERIFY2(!capture.holdsCallNaming(editorId),
                 "the script reported to no service, which lets the bus start one");
        QVERIFY(focus->waitFor(gameId));
    }

private:
    bool startService() {
        focus.reset();
        service = serviceOnWayland(kwin->displaySocket());
        focus = std::make_unique<SettledFocus>(*service);
        return service->waitUntilOnBus();
    }

    // KWin's window runner, as KRunner uses it: the window's title matched, then the match run.
    bool activateByWindowRunner(const QString& appId) {
        const QString caption = kwin->windowOf(appId).value(QStringLiteral("caption")).toString();
        const auto runner = [](const QString& method, const QStringList& arguments) {
            return runTool(QStringLiteral("gdbus"),
                           QStringList{QStringLiteral("call"), QStringLiteral("--session"),
                                       QStringLiteral("--dest"), QStringLiteral("org.kde.KWin"),
                                       QStringLiteral("--object-path"),
                                       QStringLiteral("/WindowsRunner"), QStringLiteral("--method"),
                                       QStringLiteral("org.kde.krunner1.") + method} +
                               arguments);
        };
        const ToolRun match = runner(QStringLiteral("Match"), {caption});
        // The first field of the first match is its id.
        const QString id =
            QRegularExpression(QStringLiteral("\\('([^']+)'")).match(match.out).captured(1);
        return !id.isEmpty() && runner(QStringLiteral("Run"), {id, QString()}).status == 0;
    }
};

QTEST_GUILESS_MAIN(TestServiceKwin)
#include "test_service_kwin.moc"
