// The tool inside GNOME Shell: the real gnome-shell (43 on Debian 12) runs headless on the
// suite's private session bus, and korvane-demo is started on it as a native Wayland client. Its
// window maps at the scene's size; while another application has the focus, a second start with
// the shell's activation token hands it to the first, which the shell then focuses. On GNOME the
// launcher is the shell itself (the dash, the application grid, the search): a token that another
// client asks for without a click it could name is one that the shell does not honour. The
// shell's output is photographed as a user would see it.
#include "demo_on_desktop.h"
#include "headless_gnome_shell.h"

#include <QTest>

class TestWaylandGnomeShell : public QObject {
    Q_OBJECT

    std::unique_ptr<HeadlessGnomeShell> shell;

private slots:
    void initTestCase() {
        shell = std::make_unique<HeadlessGnomeShell>();
        // The top bar names the focused window's application by its desktop file.
        QVERIFY(shell->installApplication(
            QStringLiteral(KORVANE_SOURCE_DIR "/packaging/org.korvane.Keyboard.desktop"),
            QStringLiteral(KORVANE_BIN_DIR "/korvane-demo"),
            QStringLiteral(KORVANE_SOURCE_DIR "/packaging/icons/korvane.svg")));
        if (const QString trouble = shell->start(); !trouble.isEmpty())
            QSKIP(qPrintable(trouble));
    }

    void cleanupTestCase() { shell.reset(); }

    void demoMapsAtTheSceneSizeAndASecondStartBringsItToTheFront() {
        DemoOnDesktop::mapsAtTheSceneSizeAndComesToTheFront(
            *shell, QStringLiteral("gnome-shell"),
            [this](Launcher&) { return shell->launchToken(QStringLiteral("korvane-demo")); });
    }
};

QTEST_MAIN(TestWaylandGnomeShell)
#include "test_wayland_gnome_shell.moc"
