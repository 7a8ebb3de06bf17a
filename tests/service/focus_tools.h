#pragma once

#include "bus_tools.h"
#include "service_process.h"
#include "service_sandbox.h"
#include "virtual/wire_report.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QProcess>

#include <QTest>
#include <memory>

// What the per-application profile suites read and write: the profile switches on the wire, the
// rules through korvanectl, and the service's focus properties.
namespace FocusTools {

// The profile (1 … 6) of each profile switch on the wire, in order.
inline QList<int> profileSwitches(const QList<WireReport>& sent) {
    QList<int> profiles;
    for (const WireReport& report : sent) {
        if (report.kind == WireReport::Kind::FeatureOut && report.bytes.size() > 2 &&
            uchar(report.bytes[1]) == 0x02)
            profiles.append(uchar(report.bytes[2]) + 1);
    }
    return profiles;
}

inline ToolRun korvanectl(const QStringList& words) {
    return runTool(QStringLiteral(KORVANECTL_EXECUTABLE),
                   QStringList{QStringLiteral("--demo")} + words, ServiceSandbox::environment());
}

inline QVariant focusProperty(const QString& name) {
    QDBusInterface focus(ServiceNames::busName, ServiceNames::objectPath,
                         ServiceNames::focusInterface);
    return focus.property(name.toLatin1().constData());
}

// korvane-service --demo as a Wayland session starts it, on this display, logging the wire and
// where the focus settled. Under KWin and GNOME Shell no wlroots protocol answers there, and it
// waits for the desktop's script.
inline std::unique_ptr<ServiceProcess> serviceOnWayland(const QString& display) {
    QProcessEnvironment session;
    session.insert(QStringLiteral("WAYLAND_DISPLAY"), display);
    session.insert(QStringLiteral("QT_LOGGING_RULES"),
                   QStringLiteral("korvane.virtualkeyboard.debug=true;korvane.focus.debug=true"));
    return std::make_unique<ServiceProcess>(QStringList{QStringLiteral("--demo")}, session);
}

// The service's word on where the focus settled (its korvane.focus lines, which the service writes
// after the wire's reports of that change) and the profile switches on its wire, from one look on.
class SettledFocus {
public:
    explicit SettledFocus(ServiceProcess& service) : service(service) {}

    // From here on: what the wire and the service's lines tell comes after this.
    void lookFromNow() {
        linesSeen = service.log().size();
        service.forgetWire();
    }

    // Where the focus settled since the last look, with what that switched: "APP_ID: switched
    // to profile N", "APP_ID again: nothing switched".
    QStringList since() {
        static const QString prefix = QStringLiteral("korvane.focus: the focus settled on ");
        const QStringList lines = service.log();
        QStringList settled;
        for (qsizetype n = linesSeen; n < lines.size(); ++n) {
            if (lines[n].startsWith(prefix))
                settled.append(lines[n].mid(prefix.size()));
        }
        return settled;
    }

    // Waits until the focus has settled since the last look; empty when it did not.
    QStringList wait() {
        QStringList settled;
        return QTest::qWaitFor([&] { return !(settled = since()).isEmpty(); }, 20000)
                   ? settled
                   : QStringList();
    }

    // Waits until the focus has settled on this application since the last look.
    bool waitFor(const QString& appId) {
        return QTest::qWaitFor(
            [&] {
                const QStringList settled = since();
                return !settled.isEmpty() && settled.last().startsWith(appId + QLatin1Char(':'));
            },
            20000);
    }

    QList<int> switches() { return profileSwitches(service.setTraffic()); }

private:
    ServiceProcess& service;
    qsizetype linesSeen = 0;
};

// The focus changes that the desktops' suites make, with where each settles and what it sends,
// from the application without a rule at the default profile 1. The rules: the game gets 3, the
// editor 2, everything else 1.
inline void addFocusChanges(const QString& gameId, const QString& editorId,
                            const QString& otherId) {
    QTest::addColumn<QStringList>("focused");
    QTest::addColumn<QString>("settled");
    QTest::addColumn<QList<int>>("wire");
    QTest::newRow("the game") << QStringList{gameId}
                              << gameId + QStringLiteral(": switched to profile 3")
                              << QList<int>{3};
    QTest::newRow("the editor") << QStringList{editorId}
                                << editorId + QStringLiteral(": switched to profile 2")
                                << QList<int>{2};
    QTest::newRow("the editor again")
        << QStringList{otherId, editorId} << editorId + QStringLiteral(" again: nothing switched")
        << QList<int>{};
    QTest::newRow("no rule: the default")
        << QStringList{otherId} << otherId + QStringLiteral(": switched to profile 1")
        << QList<int>{1};
    // Alt-tab through both: only where it stops counts.
    QTest::newRow("a burst that stops at the editor")
        << QStringList{gameId, editorId, gameId, editorId}
        << editorId + QStringLiteral(": switched to profile 2") << QList<int>{2};
    QTest::newRow("a burst that comes back")
        << QStringList{gameId, otherId, editorId}
        << editorId + QStringLiteral(" again: nothing switched") << QList<int>{};
}

// Inside a Wayland desktop: two of weston's demo clients as a game and an editor, and the suites'
// launcher as an application without a rule.
inline const QString waylandGameId = QStringLiteral("org.freedesktop.weston.wayland-clickdot");
inline const QString waylandEditorId = QStringLiteral("org.freedesktop.weston.flower");
inline const QString waylandOtherId = QStringLiteral("org.korvane.TestLauncher");

// The rules of addFocusChanges for those three, and the three started on `desktop` (the launcher
// is `launcher`); the focus settles on the last, the application without a rule.
template <typename Desktop>
void startRulesAndClients(Desktop& desktop, SettledFocus& focus, const QString& launcher) {
    QCOMPARE(korvanectl({"rule", "add", waylandGameId, "3"}).status, 0);
    QCOMPARE(korvanectl({"rule", "add", "*.flower", "2"}).status, 0);
    QCOMPARE(korvanectl({"rule", "default", "1"}).status, 0);
    for (const auto& [program, appId] :
         {std::pair{QStringLiteral("weston-clickdot"), waylandGameId},
          std::pair{QStringLiteral("weston-flower"), waylandEditorId},
          std::pair{launcher, waylandOtherId}})
        QVERIFY2(desktop.startClient(program, appId), qPrintable(appId));
    QVERIFY(desktop.activate({waylandOtherId}));
    QVERIFY(focus.waitFor(waylandOtherId));
}

// The ReportFocus calls on the session bus, as dbus-monitor captures them whole: their header
// tells whether the caller let the bus start the service.
class ReportCapture {
public:
    ReportCapture() {
        monitor.start(QStringLiteral("dbus-monitor"),
                      {QStringLiteral("--session"), QStringLiteral("--pcap"),
                       QStringLiteral("type='method_call',member='ReportFocus'")});
    }
    ~ReportCapture() {
        monitor.kill();
        monitor.waitForFinished();
    }

    // Calls of the suite's own (which start nothing either) until the capture holds one.
    bool waitUntilCapturing() {
        const QByteArray ready("org.korvane.CaptureReady");
        QDBusMessage call = QDBusMessage::createMethodCall(
            ServiceNames::busName, ServiceNames::objectPath, ServiceNames::focusInterface,
            QStringLiteral("ReportFocus"));
        call << QStringLiteral("gnome-shell") << QString::fromLatin1(ready);
        call.setAutoStartService(false);
        return QTest::qWaitFor(
                   [&] {
                       QDBusConnection::sessionBus().call(call);
                       captured += monitor.readAllStandardOutput();
                       return !callNaming(ready).isEmpty() ||
                              monitor.state() == QProcess::NotRunning;
                   },
                   20000) &&
               !callNaming(ready).isEmpty();
    }

    // Whether a call naming this application has been captured so far.
    bool holdsCallNaming(const QString& appId) {
        captured += monitor.readAllStandardOutput();
        return !callNaming(appId.toUtf8()).isEmpty();
    }

    // The first captured call that names this application, whole; empty when none came.
    QByteArray waitForCall(const QString& appId) {
        QByteArray found;
        const bool came = QTest::qWaitFor(
            [&] {
                captured += monitor.readAllStandardOutput();
                found = callNaming(appId.toUtf8());
                return !found.isEmpty() || monitor.state() == QProcess::NotRunning;
            },
            20000);
        return came ? found : QByteArray();
    }

    // The header's flag that forbids the bus to start the called service.
    static bool startsNothing(const QByteArray& message) {
        constexpr char noAutoStart = 0x2;
        return message.size() > 2 && (message[2] & noAutoStart) != 0;
    }

private:
    // pcap: a 24-byte file header, then per message a 16-byte record header (its third field
    // the captured length, little-endian here) and the message.
    QByteArray callNaming(const QByteArray& appId) const {
        for (qsizetype at = 24; at + 16 <= captured.size();) {
            const auto* field = reinterpret_cast<const uchar*>(captured.constData() + at + 8);
            const qsizetype length = field[0] | field[1] << 8 | field[2] << 16 | field[3] << 24;
            if (at + 16 + length > captured.size())
                break;
            const QByteArray message = captured.mid(at + 16, length);
            if (message.contains(appId))
                return message;
            at += 16 + length;
        }
        return {};
    }

    QProcess monitor;
    QByteArray captured;
};

} // namespace FocusTools
