#pragma once

#include "bus_tools.h"
#include "service_process.h"
#include "service_sandbox.h"
#include "virtual/wire_report.h"

#include <QDBusInterface>
#include <QTest>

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

} // namespace FocusTools
