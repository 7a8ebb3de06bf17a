// The tool inside KWin, Plasma's compositor: the real kwin_wayland (5.27 on Debian 12) runs
// headless on the suite's private session bus, and korvane-demo is started on it as a native
// Wayland client. Its window maps at the scene's size; a second start hands the launcher's
// activation token to the first, which KWin then makes the active window. KWin's output is
// photographed as a user would see it.
#include "demo_on_desktop.h"
#include "headless_kwin.h"

#include <QTest>

class TestWaylandKwin : public QObject {
    Q_OBJECT

    std::unique_ptr<HeadlessKwin> kwin;

private slots:
    void initTestCase() {
        kwin = std::make_unique<HeadlessKwin>();
        if (const QString trouble = kwin->start(); !trouble.isEmpty())
            QSKIP(qPrintable(trouble));
    }

    void cleanupTestCase() { kwin.reset(); }

    void demoMapsAtTheSceneSizeAndASecondStartBringsItToTheFront() {
        DemoOnDesktop::mapsAtTheSceneSizeAndComesToTheFront(
            *kwin, QStringLiteral("kwin"),
            [](Launcher& launcher) { return launcher.token(DemoOnDesktop::toolId); });
    }
};

QTEST_MAIN(TestWaylandKwin)
#include "test_wayland_kwin.moc"
