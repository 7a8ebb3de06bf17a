// The service's tray icon in a real tray host: the AppIndicator extension
// (gnome-shell-extension-appindicator, Debian 12) inside the real gnome-shell 43, headless on the
// suite's private session bus, beside korvane-service --demo. The host is enabled after the
// service has started and still shows its icon; the suite opens the icon's menu and chooses its
// entries with a pointer, as a user does, and reads what the shell shows.
#include "bus_tools.h"
#include "focus_tools.h"
#include "headless_gnome_shell.h"
#include "service_process.h"
#include "service_sandbox.h"

#include <QTest>

using namespace FocusTools;

namespace {

const QString appIndicator = QStringLiteral("ubuntu-appindicators@ubuntu.com");

// The service's icon in the top bar, as the extension puts it there.
const QString icon =
    QStringLiteral("Object.values(imports.ui.main.panel.statusArea).find(button => button && "
                   "button._indicator && button._indicator.id === 'korvane-service')");

// The entry of the icon's menu that shows this text.
QString entry(const QString& label) {
    return QStringLiteral("(%1).menu._getMenuItems().find(item => item.label && "
                          "item.label.text === '%2')")
        .arg(icon, label);
}

} // namespace

class TestServiceGnomeTray : public QObject {
    Q_OBJECT

    std::unique_ptr<HeadlessGnomeShell> shell;
    std::unique_ptr<ServiceProcess> service;

    // Clicks the icon and waits until its menu is open with the entry of this text in it.
    bool openMenuAt(const QString& label) {
        return shell->click(icon) && QTest::qWaitFor(
                                         [&] {
                                             return shell
                                                 ->value(QStringLiteral("(%1).menu.isOpen "
                                                                        "&& !!(%2)")
                                                             .arg(icon, entry(label)))
                                                 .toBool();
                                         },
                                         20000);
    }

    // Clicks the menu's entry of this text until the shell has taken the click: the entry
    // reports its activation, and the menu closes. The shell passes over a click now and then
    // on a menu that has just opened; a click that it took is never repeated.
    bool choose(const QString& label) {
        const QString chosen = QStringLiteral("globalThis.korvaneChosen === '%1'").arg(label);
        if (shell->value(QStringLiteral("(() => {\n"
                                        "globalThis.korvaneChosen = '';\n"
                                        "const item = %1;\n"
                                        "item.connect('activate', () => {\n"
                                        "    globalThis.korvaneChosen = '%2';\n"
                                        "});\n"
                                        "return true;\n"
                                        "})()")
                             .arg(entry(label), label)) != QJsonValue(true))
            return false;
        return QTest::qWaitFor(
            [&] {
                if (!shell->click(entry(label)))
                    return shell->value(chosen).toBool();
                const bool taken =
                    QTest::qWaitFor([&] { return shell->value(chosen).toBool(); }, 3000);
                return taken;
            },
            30000);
    }

    // The labels of the menu's entries that show a mark (radio or check), in order.
    QStringList marked() {
        const QJsonArray labels =
            shell
                ->value(QStringLiteral("(%1).menu._getMenuItems().filter(item => item.label && "
                                       "item._ornament !== imports.ui.popupMenu.Ornament.NONE)"
                                       ".map(item => item.label.text)")
                            .arg(icon))
                .toArray();
        QStringList texts;
        for (const QJsonValue label : labels)
            texts.append(label.toString());
        return texts;
    }

private slots:
    void initTestCase() {
        QVERIFY(ServiceSandbox::prepare(QDir::currentPath()));
        shell = std::make_unique<HeadlessGnomeShell>();
        if (const QString trouble = shell->start(); !trouble.isEmpty())
            QSKIP(qPrintable(trouble));
        if (shell->extensionInfo(appIndicator).isEmpty())
            QSKIP("the AppIndicator extension is not installed "
                  "(the gnome-shell-extension-appindicator package)");
        service = std::make_unique<ServiceProcess>();
        QVERIFY(service->waitUntilOnBus());
    }

    void cleanupTestCase() {
        shell.reset();
        service.reset();
    }

    // The service found no host when it started; the host that a user enables afterwards asks
    // for the icon and shows it with the service's title.
    void aHostEnabledAfterTheServiceShowsItsIcon() {
        QVERIFY(service->log()
                    .join(QLatin1Char('\n'))
                    .contains(QStringLiteral("no tray host (org.kde.StatusNotifierWatcher)")));
        const QString enabled = shell->enableExtension(appIndicator);
        QVERIFY2(enabled.isEmpty(), qPrintable(enabled));
        QJsonObject shown;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         shown = shell
                                     ->value(QStringLiteral(
                                                 "(() => { const b = %1; return b && b.mapped ? "
                                                 "{title: b._indicator.title} : {}; })()")
                                                 .arg(icon))
                                     .toObject();
                         return !shown.isEmpty();
                     },
                     30000),
                 qPrintable(shell->log().right(2000)));
        QCOMPARE(shown.value(QStringLiteral("title")).toString(),
                 QStringLiteral("Korvane Keyboard"));
    }

    // P03 chosen in the icon's menu: the keyboard switches (02 02 on the wire) and the menu,
    // opened again, marks P03 alone.
    void choosingP03SwitchesTheKeyboardAndTheMenuMarksIt() {
        service->forgetWire();
        QVERIFY(openMenuAt(QStringLiteral("P03")));
        QCOMPARE(marked(), QStringList{QStringLiteral("P01")});
        QVERIFY(choose(QStringLiteral("P03")));
        QTRY_COMPARE_WITH_TIMEOUT(profileSwitches(service->setTraffic()), QList<int>{3}, 20000);
        QCOMPARE(service->setTraffic().constFirst().bytes.mid(1, 2).toHex(' '),
                 QByteArray("02 02"));

        QTRY_VERIFY_WITH_TIMEOUT(!shell->value(icon + QStringLiteral(".menu.isOpen")).toBool(),
                                 20000);
        QVERIFY(openMenuAt(QStringLiteral("P03")));
        QTRY_COMPARE_WITH_TIMEOUT(marked(), QStringList{QStringLiteral("P03")}, 20000);
        QCOMPARE(profileSwitches(service->setTraffic()), QList<int>{3});
    }

    // Quit in the menu ends the service as a user ends it: exit status 0, and the icon leaves
    // the top bar.
    void quitEndsTheServiceCleanly() {
        if (!shell->value(icon + QStringLiteral(".menu.isOpen")).toBool())
            QVERIFY(openMenuAt(QStringLiteral("Quit")));
        QVERIFY(choose(QStringLiteral("Quit")));
        QVERIFY(service->process.waitForFinished(20000));
        QCOMPARE(service->process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(service->process.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(shell->value(QStringLiteral("!(%1)").arg(icon)).toBool(), 20000);
    }
};

QTEST_GUILESS_MAIN(TestServiceGnomeTray)
#include "test_service_gnome_tray.moc"
