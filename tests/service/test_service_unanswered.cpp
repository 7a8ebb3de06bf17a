// korvane-service that stops answering (SIGSTOP: to its callers what a hung process looks like)
// or vanishes (SIGKILL) while the window, korvanectl and scripts use it: nobody freezes, every
// caller ends within its bound with a plain message, nothing reaches the wire twice, the profile
// files stay whole and the window shows the keyboard's profile afterwards. And the service itself
// answers other callers while it works on the keyboard.
#include "../ctl/ctl_world.h"
#include "bus_tools.h"
#include "service/service_names.h"
#include "service_process.h"
#include "service_sandbox.h"
#include "window_beside.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>

namespace {

QString shippedFolder;

// The window's own bound before it switches the profile itself.
constexpr int handoverBoundMs = WindowServiceFollow::handoverBoundMs;

const QString passedByDemo = QStringLiteral(
    "korvanectl: korvane-service does not answer; it holds the --demo keyboard, so nothing was "
    "done\n");
const QString endedBeforeAnswer = QStringLiteral(
    "korvanectl: korvane-service ended before it answered; the command may have been carried "
    "out in part\n");

// The service held still (SIGSTOP) for the life of this object, then let go on (SIGCONT).
class Stopped {
public:
    explicit Stopped(qint64 pid) : pid(pid_t(pid)) { ::kill(this->pid, SIGSTOP); }
    ~Stopped() { resume(); }
    Stopped(const Stopped&) = delete;
    Stopped& operator=(const Stopped&) = delete;
    void resume() {
        if (std::exchange(held, false))
            ::kill(pid, SIGCONT);
    }

private:
    pid_t pid;
    bool held = true;
};

// korvanectl as a script runs it, beside the service; its own demo keyboard would live in a
// folder of its own.
class Korvanectl {
public:
    explicit Korvanectl(const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), elsewhere.path());
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(elsewhere.path());
        process.start(QStringLiteral(KORVANECTL_EXECUTABLE), arguments);
        clock.start();
    }
    // Waits for its end; false when it did not end within `milliseconds`.
    bool finish(int milliseconds = 60000) {
        const bool ended = process.waitForFinished(milliseconds);
        took = clock.elapsed();
        return ended;
    }
    int status() const { return process.exitCode(); }
    QString errors() { return QString::fromUtf8(process.readAllStandardError()); }
    QString folder() const { return elsewhere.path(); }

    QTemporaryDir elsewhere;
    QProcess process;
    QElapsedTimer clock;
    qint64 took = -1;
};

bool hasFrame(const QList<WireReport>& reports, uchar code) {
    return WindowBeside::frameIndex(reports, code) >= 0;
}

qsizetype outputReports(const QList<WireReport>& reports) {
    return std::count_if(reports.begin(), reports.end(), [](const WireReport& report) {
        return report.kind == WireReport::Kind::Output;
    });
}

QString demoCall(const QString& member, const QStringList& arguments) {
    const ToolRun run =
        gdbusCall(ServiceNames::demoInterface + QLatin1Char('.') + member, arguments);
    return run.status == 0 ? QString() : run.err;
}

QDBusMessage busCall(const QString& interface, const QString& member,
                     const QList<QVariant>& arguments = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(ServiceNames::busName,
                                                       ServiceNames::objectPath, interface, member);
    call.setArguments(arguments);
    return call;
}

// What korvanectl alone stores in the first profile's file for `arguments`, from `first`.
QByteArray firstProfileAfter(const QStringList& arguments, const QByteArray& first) {
    CtlWorld world(shippedFolder, {{QStringLiteral("modules/setting/p1.bin"), first}});
    world.runCtl(arguments);
    const QByteArray file = world.settingsFiles().value(QStringLiteral("modules/setting/p1.bin"));
    QDir::setCurrent(ServiceSandbox::path(QStringLiteral("bin")));
    return file;
}

// Method calls of one name on the bus, as dbus-monitor sees them go by.
class CallMonitor {
public:
    explicit CallMonitor(const QString& member) {
        monitor.start(QStringLiteral("dbus-monitor"),
                      {QStringLiteral("--session"),
                       QStringLiteral("type='method_call',member='%1'").arg(member)});
    }
    ~CallMonitor() {
        monitor.kill();
        monitor.waitForFinished();
    }
    CallMonitor(const CallMonitor&) = delete;
    CallMonitor& operator=(const CallMonitor&) = delete;

    // It watches once it has taken its place as a monitor.
    bool waitUntilReady() { return waitFor(QStringLiteral("member=NameLost")); }
    bool waitFor(const QString& text, int milliseconds = 30000) {
        QElapsedTimer clock;
        clock.start();
        while (!seen.contains(text)) {
            if (clock.elapsed() > milliseconds)
                return false;
            monitor.waitForReadyRead(100);
            seen += QString::fromUtf8(monitor.readAllStandardOutput());
        }
        return true;
    }

private:
    QProcess monitor;
    QString seen;
};

} // namespace

class TestServiceUnanswered : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        shippedFolder = QDir::currentPath();
        QVERIFY(QDBusConnection::sessionBus().isConnected());
    }

    void init() {
        QDir::setCurrent(shippedFolder);
        QVERIFY(ServiceSandbox::prepare(shippedFolder));
        QVERIFY(WindowBeside::shareTheShippedData(shippedFolder));
    }

    // A key table goes out as 512 bytes in eight reports, which the keyboard takes slowly here.
    void anotherCallerIsAnsweredDuringALongTransfer() {
        ServiceProcess service;
        QVERIFY(service.waitUntilOnBus());
        QCOMPARE(demoCall(QStringLiteral("SlowReports"), {QStringLiteral("400")}), QString());
        service.forgetWire();
        Korvanectl key({QStringLiteral("--demo"), QStringLiteral("key"), QStringLiteral("Caps"),
                        QStringLiteral("A")});
        QTRY_VERIFY_WITH_TIMEOUT(outputReports(service.wire()) > 0, 30000);

        const QList<QDBusMessage> calls{
            busCall(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"),
                    {ServiceNames::keyboardInterface}),
            busCall(QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"))};
        for (const QDBusMessage& call : calls) {
            QElapsedTimer clock;
            clock.start();
            const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
            const qint64 took = clock.elapsed();
            QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
            // Far below a second: the bus loop answers at once, the keyboard being elsewhere.
            QVERIFY2(took < 1000, qPrintable(QString::number(took)));
        }
        // Both answered while the payload was still on its way.
        QVERIFY(outputReports(service.wire()) < 8);
        QVERIFY(key.finish());
        QCOMPARE(key.errors(), QString());
        QCOMPARE(key.status(), 0);
        QCOMPARE(outputReports(service.wire()), 8);
    }

    // The window hands P03 to a service that is stopped: it goes on at once, and makes the
    // switch itself once the bound has passed.
    void theWindowGoesOnPastAStoppedService() {
        ServiceProcess service;
        QVERIFY(service.waitUntilOnBus());
        WindowBeside::Window window;
        QVERIFY(window.follow);
        QTRY_VERIFY(window.menu());
        QQuickItem* root = window.view->rootObject();
        // The function menu has swung in and the first page has slid in: the entries lie in place
        // and a click starts a page change of its own.
        QQuickItem* pages = findItem(root, QStringLiteral("pageArea"));
        QQuickItem* sliding = findItem(root, QStringLiteral("pages"));
        QTRY_VERIFY_WITH_TIMEOUT(pages->property("curID").toInt() == 0 && sliding->x() == 0, 60000);
        QCOMPARE(window.shownProfile(), 0);
        window.keyboard->clearRecord();
        service.forgetWire();

        Stopped stopped(service.process.processId());
        QElapsedTimer clock;
        clock.start();
        QVERIFY(window.select(2));
        QCOMPARE(window.view->currentProfile, 2);
        QVERIFY(window.view->deviceCommands.isWaiting());
        QVERIFY2(clock.elapsed() < handoverBoundMs, qPrintable(QString::number(clock.elapsed())));

        // A click on COLOR right after is handled while the handover waits: within a second
        // (far less: nothing waits for the service), the page starts to change.
        QQuickItem* color = findItem(root, QStringLiteral("funcEntry2"));
        const QPointF centre = color->mapToScene(QPointF(color->width() / 2, color->height() / 2));
        QElapsedTimer click;
        click.start();
        QTest::mouseClick(window.view, Qt::LeftButton, {}, centre.toPoint());
        QTRY_COMPARE_WITH_TIMEOUT(pages->property("pendingIndex").toInt(), 2, 1000);
        QVERIFY2(click.elapsed() < 1000, qPrintable(QString::number(click.elapsed())));
        QVERIFY(window.view->deviceCommands.isWaiting());
        QTRY_COMPARE(pages->property("curID").toInt(), 2);
        // An apply given meanwhile waits behind the switch: it belongs to P03.
        window.view->ui_15H_SetBackLEDType(2, 1, 4, 7, 0);
        QVERIFY(!hasFrame(window.keyboard->record(), 0x15));

        QTRY_VERIFY_WITH_TIMEOUT(hasFrame(window.keyboard->record(), 0x15), 20000);
        QVERIFY2(clock.elapsed() >= handoverBoundMs, qPrintable(QString::number(clock.elapsed())));
        const QList<WireReport> sent = window.keyboard->record();
        QCOMPARE(WindowBeside::profileSwitches(sent).size(), 1);
        QCOMPARE(uchar(WindowBeside::profileSwitches(sent).first().bytes.at(2)), uchar(2));
        QVERIFY(WindowBeside::frameIndex(sent, 0x02) < WindowBeside::frameIndex(sent, 0x15));
        QCOMPARE(window.keyboard->state().currentProfile, 2);
        QVERIFY(window.follow->isPassingBy());
        QCOMPARE(window.dialogs->informed,
                 (QList<QStringList>{{QStringLiteral("Background Service"),
                                      QStringLiteral("The background service korvane-service "
                                                     "does not answer.\nThe window now works "
                                                     "with the keyboard directly.")}}));

        // The next switch goes straight to the keyboard, and the window says nothing again.
        QVERIFY(window.select(3));
        QCOMPARE(WindowBeside::profileSwitches(window.keyboard->record()).size(), 2);
        QCOMPARE(window.keyboard->state().currentProfile, 3);
        QCOMPARE(window.dialogs->informed.size(), 1);

        // Going on, the service answers its late call and is followed again; it made no switch.
        stopped.resume();
        QTRY_VERIFY_WITH_TIMEOUT(!window.follow->isPassingBy(), 20000);
        QCOMPARE(WindowBeside::profileSwitches(service.wire()), QList<WireReport>());
        window.keyboard->clearRecord();
        QVERIFY(window.select(4));
        QTRY_COMPARE_WITH_TIMEOUT(WindowBeside::profileSwitches(service.wire()).size(), 1, 20000);
        QTRY_VERIFY(!window.view->deviceCommands.isWaiting());
        QCOMPARE(WindowBeside::profileSwitches(window.keyboard->record()), QList<WireReport>());
        QCOMPARE(window.dialogs->informed.size(), 1);
    }

    void korvanectlPassesAStoppedService_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("errors");
        QTest::newRow("profile 3") << QStringList{"--demo", "profile", "3"} << 6 << passedByDemo;
        QTest::newRow("lighting wave")
            << QStringList{"--demo", "lighting", "wave"} << 6 << passedByDemo;
        QTest::newRow("status") << QStringList{"--demo", "status"} << 6 << passedByDemo;
        // The real keyboard is shared through its transfer lock: korvanectl looks for it itself.
        QTest::newRow("status, real keyboard")
            << QStringList{"status"} << 3
            << QStringLiteral(
                   "korvanectl: korvane-service does not answer; working with the keyboard "
                   "directly\nkorvanectl: no Z9 keyboard found (--demo uses a virtual one)\n");
    }

    void korvanectlPassesAStoppedService() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, errors);
        ServiceProcess service;
        QVERIFY(service.waitUntilOnBus());
        service.forgetWire();
        Stopped stopped(service.process.processId());
        Korvanectl ctl(arguments);
        QVERIFY(ctl.finish());
        QCOMPARE(ctl.errors(), errors);
        QCOMPARE(ctl.status(), status);
        // The ping's 2 s, and a sanitizer build's start on a busy machine.
        QVERIFY2(ctl.took < 10000, qPrintable(QString::number(ctl.took)));
        stopped.resume();
        QVERIFY(keyboardProperty(QStringLiteral("Connected")).toBool());
        QCOMPARE(service.setTraffic(), QList<WireReport>());
    }

    // Stopped after korvanectl's ping, while its command waits: korvanectl ends at its bound, and
    // the service, going on later, does not begin the command any more.
    void korvanectlEndsAtItsBound() {
        ServiceProcess service;
        QVERIFY(service.waitUntilOnBus());
        // Slow enough that the switch is far from done when korvanectl's read of the profile
        // shows on the wire.
        QCOMPARE(demoCall(QStringLiteral("SlowReports"), {QStringLiteral("2000")}), QString());
        service.forgetWire();
        Korvanectl ctl({QStringLiteral("--demo"), QStringLiteral("profile"), QStringLiteral("3")});
        QTRY_VERIFY_WITH_TIMEOUT(hasFrame(service.wire(), 0x82), 30000);
        Stopped stopped(service.process.processId());
        QElapsedTimer clock;
        clock.start();
        QVERIFY(ctl.finish());
        QCOMPARE(ctl.errors(),
                 QStringLiteral("korvanectl: korvane-service did not answer within 10 s; the "
                                "command may or may not have been carried out\n"));
        QCOMPARE(ctl.status(), 6);
        // Its bound of 10 s and the 2 s for a late answer to come through, with room for a
        // loaded machine: it did not wait like a command without a bound.
        QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
    }

    void aKilledServiceLosesNothing_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("slowMs");
        QTest::addColumn<uchar>("killAt");
        QTest::addColumn<int>("windowSwitch");
        QTest::addColumn<int>("profileAfter");
        // korvanectl's lighting apply, killed among the palette colours.
        QTest::newRow("lighting apply")
            << QStringList{"--demo", "lighting", "wave"} << 200 << uchar(0x14) << -1 << 0;
        // An import handed over while another caller's lighting apply runs: it waits its turn.
        QTest::newRow("import") << QStringList{"--demo", "import", "1", "saved.pf"} << 1000
                                << uchar(0x14) << -1 << 0;
        // korvanectl's switch, killed while the service reads the keyboard's profile; the
        // keyboard, which the window and the service share in life, is on profile 5 meanwhile
        // (the demo's window has a keyboard of its own, set here).
        QTest::newRow("korvanectl profile")
            << QStringList{"--demo", "profile", "5"} << 1000 << uchar(0x82) << -1 << 4;
        // The window's switch, handed over, killed while the service reads the keyboard, well
        // before the window's bound.
        QTest::newRow("window profile") << QStringList() << 1000 << uchar(0x82) << 2 << 2;
    }

    void aKilledServiceLosesNothing() {
        QFETCH(QStringList, arguments);
        QFETCH(int, slowMs);
        QFETCH(uchar, killAt);
        QFETCH(int, windowSwitch);
        QFETCH(int, profileAfter);
        const bool isImport = arguments.contains(QStringLiteral("import"));
        const QByteArray before = "[color]\n0=1, 2, 3\n";
        const QByteArray lightingAfter = firstProfileAfter({"lighting", "wave"}, before);
        QVERIFY(!lightingAfter.isEmpty() && lightingAfter != before);

        ServiceProcess service;
        QVERIFY(service.waitUntilOnBus());
        WindowBeside::Window window;
        QTRY_VERIFY(window.menu());
        QVERIFY(ServiceSandbox::write(ServiceSandbox::profileFile(0), before));
        QCOMPARE(demoCall(QStringLiteral("SlowReports"), {QString::number(slowMs)}), QString());
        service.forgetWire();
        window.keyboard->clearRecord();

        std::optional<Korvanectl> lighting;
        if (isImport) {
            lighting.emplace(QStringList{"--demo", "lighting", "wave"});
            QTRY_VERIFY_WITH_TIMEOUT(hasFrame(service.wire(), 0x08), 30000);
        }
        CallMonitor handovers(QStringLiteral("RunBefore"));
        QVERIFY(handovers.waitUntilReady());
        std::optional<Korvanectl> caller;
        if (!arguments.isEmpty())
            caller.emplace(arguments);
        if (isImport) {
            QVERIFY(ServiceSandbox::write(QDir(caller->folder()).filePath("saved.pf"),
                                          "[color]\n0=9, 9, 9\n"));
            QVERIFY(handovers.waitFor(QStringLiteral("string \"import\"")));
        }
        if (windowSwitch >= 0)
            QVERIFY(window.select(windowSwitch));
        QTRY_VERIFY_WITH_TIMEOUT(hasFrame(service.wire(), killAt), 30000);
        if (windowSwitch < 0 && profileAfter != 0) {
            VirtualKeyboardState state = window.keyboard->state();
            state.currentProfile = profileAfter;
            window.keyboard->setState(state);
        }
        QCOMPARE(::kill(pid_t(service.process.processId()), SIGKILL), 0);

        // The caller says plainly that the service went.
        if (caller) {
            QVERIFY(caller->finish());
            // Its one line first; Qt's own metatype warnings may follow as the connection
            // breaks (seen once in eight runs), which korvanectl does not write.
            const QString errors = caller->errors();
            QVERIFY2(errors.startsWith(endedBeforeAnswer), qPrintable(errors));
            QCOMPARE(caller->status(), 6);
        }
        // The window makes its switch itself, once, and says why.
        if (windowSwitch >= 0) {
            QTRY_VERIFY(!window.view->deviceCommands.isWaiting());
            QCOMPARE(WindowBeside::profileSwitches(window.keyboard->record()).size(), 1);
            QCOMPARE(window.dialogs->informed.size(), 1);
        }
        // The profile file is whole: as before, or as the whole lighting apply leaves it.
        const QByteArray after = ServiceSandbox::read(ServiceSandbox::profileFile(0));
        QVERIFY2(after == before || (!isImport && after == lightingAfter), after.constData());
        // The window shows the keyboard's profile.
        QTRY_COMPARE(window.shownProfile(), profileAfter);
        QCOMPARE(window.view->currentProfile, profileAfter);
        QCOMPARE(window.keyboard->state().currentProfile, profileAfter);
    }
};

QTEST_MAIN(TestServiceUnanswered)
#include "test_service_unanswered.moc"
