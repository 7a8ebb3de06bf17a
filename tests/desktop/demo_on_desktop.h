#pragma once

#include "activation_launcher.h"
#include "desktop_stage.h"
#include "headless_desktop.h"

#include <functional>

// korvane-demo as a native Wayland client of a headless desktop (KWin, GNOME Shell): its window
// maps at the scene's size and is photographed once it stands still; a launcher then takes the
// focus, and a second start with the launcher's activation token brings the running window to the
// front, which the compositor reports active.
namespace DemoOnDesktop {

inline const QString toolId = QStringLiteral("org.korvane.Keyboard");
inline const QSize sceneSize(1000, 600);

// The picture's file: screenshots/DESKTOP/korvane-demo-in-DESKTOP.png beside the build's bin/.
inline QString shotPath(const QString& desktop) {
    const QString dir = QStringLiteral(KORVANE_BIN_DIR "/../screenshots/") + desktop;
    QDir().mkpath(dir);
    return dir + QStringLiteral("/korvane-demo-in-") + desktop + QStringLiteral(".png");
}

// `token`: an activation token for the tool, as this desktop's launcher hands it out while it
// holds the focus. Records failures as QTest does; the caller returns when one happened.
inline void mapsAtTheSceneSizeAndComesToTheFront(HeadlessDesktop& desktop, const QString& name,
                                                 const std::function<QString(Launcher&)>& token) {
    using namespace DesktopStage;
    QMap<QString, QString> session = windowEvents;
    session.insert({{QStringLiteral("WAYLAND_DISPLAY"), desktop.displaySocket()},
                    {QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland")},
                    {QStringLiteral("DISPLAY"), QString()},
                    {QStringLiteral("QT_QPA_PLATFORM"), QString()}});
    ToolCopy copy(QStringLiteral("korvane-demo"));
    QProcess tool;
    copy.start(tool, session);
    QVERIFY(tool.waitForStarted());
    ToolLog log(tool);
    QJsonObject window;
    QVERIFY(QTest::qWaitFor([&] { return !(window = desktop.windowOf(toolId)).isEmpty(); }, 60000));
    QCOMPARE(QSize(window.value(QStringLiteral("width")).toInt(),
                   window.value(QStringLiteral("height")).toInt()),
             sceneSize);
    QCOMPARE(window.value(QStringLiteral("caption")).toString(),
             QStringLiteral("Korvane Keyboard 1.0"));
    QCOMPARE(desktop.activeApplication(), toolId);
    QVERIFY(log.waitForTheOpening());
    const QImage shot = desktop.stillScreenshot();
    QVERIFY(!shot.isNull());
    shot.save(shotPath(name));

    // A launcher takes the focus, as a panel does when it is clicked.
    Launcher launcher(desktop.clientEnvironment());
    QVERIFY(launcher.says(QStringLiteral("active")));
    QCOMPARE(desktop.activeApplication(), Launcher::id);

    // Started from the launcher with its token: the running window comes to the front.
    const QString given = token(launcher);
    QVERIFY(!given.isEmpty());
    QMap<QString, QString> launched = session;
    launched.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), given);
    QProcess second;
    copy.start(second, launched);
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(second.exitCode(), 1);
    QVERIFY(launcher.says(QStringLiteral("inactive")));
    QCOMPARE(desktop.activeApplication(), toolId);
    QCOMPARE(tool.state(), QProcess::Running);

    tool.terminate();
    QVERIFY(tool.waitForFinished(20000));
}

} // namespace DemoOnDesktop
