// Per-application profiles inside GNOME Shell: the real gnome-shell (43 on Debian 12) runs
// headless on the suite's private session bus with the packaged extension for GNOME 40 to 44
// installed into its home and enabled with gnome-extensions, beside korvane-service --demo.
// Focusing Wayland clients of different app ids makes the extension report them, and the service
// switches the keyboard's profile on the wire once per settled change. The extension starts no
// service (the suite's bus would start one, as a session's does), and a service that starts
// later hears where the focus is.
#include "bus_tools.h"
#include "focus_tools.h"
#include "headless_gnome_shell.h"
#include "service_process.h"
#include "service_sandbox.h"

#include <QTest>

using namespace FocusTools;

namespace {

const QString extension = QStringLiteral("korvane-focus-legacy@korvane.org");
const QString& gameId = waylandGameId;
const QString& editorId = waylandEditorId;
const QString& otherId = waylandOtherId;

} // namespace

class TestServiceGnomeShell : public QObject {
    Q_OBJECT

    std::unique_ptr<HeadlessGnomeShell> shell;
    std::unique_ptr<ServiceProcess> service;
    std::unique_ptr<SettledFocus> focus;

    void startService() {
        focus.reset();
        service = serviceOnWayland(shell->displaySocket());
        focus = std::make_unique<SettledFocus>(*service);
    }

private slots:
    void initTestCase() {
        QVERIFY(ServiceSandbox::prepare(QDir::currentPath()));
        shell = std::make_unique<HeadlessGnomeShell>();
        QVERIFY(shell->installExtension(
            QStringLiteral(KORVANE_SOURCE_DIR "/packaging/focus/gnome-shell-legacy"), extension));
        if (const QString trouble = shell->start(); !trouble.isEmpty())
            QSKIP(qPrintable(trouble));
        const QString enabled = shell->enableExtension(extension);
        QVERIFY2(enabled.isEmpty(), qPrintable(enabled + shell->log().right(2000)));

        startService();
        QVERIFY(service->waitUntilOnBus());
        startRulesAndClients(*shell, *focus, QStringLiteral(KORVANE_ACTIVATION_LAUNCHER));
    }

    void cleanupTestCase() {
        focus.reset();
        shell.reset();
        service.reset();
    }

    // The extension was installed into the home and enabled by gnome-extensions, and it is what
    // the service follows.
    void theEnabledExtensionRunsAndIsTheBackend() {
        const QVariantMap info = shell->extensionInfo(extension);
        QCOMPARE(info.value(QStringLiteral("state")).toInt(), 1);
        QVERIFY2(info.value(QStringLiteral("path"))
                     .toString()
                     .endsWith(QStringLiteral("/.local/share/gnome-shell/extensions/") + extension),
                 qPrintable(info.value(QStringLiteral("path")).toString()));
        QCOMPARE(focusProperty(QStringLiteral("Backend")).toString(),
                 QStringLiteral("GNOME Shell extension"));
        QCOMPARE(focusProperty(QStringLiteral("Problem")).toString(), QString());
        QCOMPARE(focusProperty(QStringLiteral("FocusedApplication")).toString(), otherId);
        const ToolRun status = korvanectl({"rule", "status"});
        QVERIFY2(status.out.contains(QStringLiteral("GNOME Shell extension")),
                 qPrintable(status.out));
    }

    // Each focus change that the shell makes settles once, and switches the profile once when
    // the rules ask for another.
    void focusingEachClientSwitchesOnceOnTheWire_data() {
        addFocusChanges(gameId, editorId, otherId);
    }

    void focusingEachClientSwitchesOnceOnTheWire() {
        QFETCH(QStringList, focused);
        QFETCH(QString, settled);
        QFETCH(QList<int>, wire);
        focus->lookFromNow();
        QVERIFY(shell->activate(focused));
        QCOMPARE(focus->wait(), QStringList{settled});
        QCOMPARE(focus->switches(), wire);
    }

    // After the service has gone (Quit in the tray), a focus change must not start it again
    // behind the user's back; when it starts, it hears where the focus is without waiting for
    // the next change.
    void noReportStartsTheServiceAndALaterServiceHearsTheFocus() {
        QCOMPARE(service->stop(), 0);
        ReportCapture capture;
        QVERIFY(capture.waitUntilCapturing());

        QVERIFY(shell->activate({gameId}));
        const QByteArray report = capture.waitForCall(gameId);
        QVERIFY(!report.isEmpty());
        QVERIFY2(ReportCapture::startsNothing(report),
                 "the extension's report lets the bus start korvane-service");

        startService();
        QVERIFY(service->waitUntilOnBus());
        QVERIFY(focus->waitFor(gameId));
        QCOMPARE(focusProperty(QStringLiteral("FocusedApplication")).toString(), gameId);
    }
};

QTEST_GUILESS_MAIN(TestServiceGnomeShell)
#include "test_service_gnome_shell.moc"
