// The tool on a Wayland desktop: weston, the reference compositor, runs as a window of the test's
// X server (its X11 backend gives it a seat with a pointer and a keyboard) without XWayland, and
// the tool is started as a desktop would start it. It must come up as a native Wayland client,
// move when its frame is dragged, show each device page, close with exit code 0, and stay the
// only copy. The same program is first shown straight on the X server, at a known place, to learn
// where its outline lies and what each page looks like. Every step waits for the tool's word (its
// window log) or for the picture to show the expected state, never for a fixed time.
#include "desktop_stage.h"

#include <QTest>

using namespace DesktopStage;

namespace {

constexpr QRgb westonBackground = 0x204060;
const QSize westonOutput(1240, 760);
// Scene points: an empty spot of the frame, the close button, the function menu's entries and
// the area where the device pages show.
const QPoint frameSpot(500, 70);
const QPoint closeButton(976, 16);
const QRect pageArea(200, 120, 740, 420);
struct PageEntry {
    QPoint point;
    int index; // as the function menu counts its pages
    QString name;
};
// The first page shown is the key page: each other one, and then it again.
const QList<PageEntry> pageEntries{{{83, 156}, 1, QStringLiteral("macro")},
                                   {{83, 197}, 2, QStringLiteral("color")},
                                   {{83, 239}, 3, QStringLiteral("backlighting")},
                                   {{83, 114}, 0, QStringLiteral("key")}};

QString shotPath(const QString& name) {
    const QString dir = QStringLiteral(KORVANE_BIN_DIR "/../screenshots/wayland");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name + QStringLiteral(".png");
}

// The window's outline within `area` once the picture stands still; the caller has waited for
// the tool to say that its scene stands still.
QRect stillBounds(QRgb background, QRect area) {
    const QImage picture = stillPicture(area);
    return picture.isNull()
               ? QRect()
               : boundsAgainst(picture, background, picture.rect()).translated(area.topLeft());
}

// Waits until the window's outline within `area` lies at `expected`; the last outline seen.
QRect boundsOnceAt(QRgb background, QRect area, QRect expected, int timeoutMs = 30000) {
    QRect seen;
    static_cast<void>(QTest::qWaitFor(
        [&] {
            seen = boundsAgainst(screen().copy(area), background, QRect(QPoint(0, 0), area.size()))
                       .translated(area.topLeft());
            return seen == expected;
        },
        timeoutMs));
    return seen;
}

// Clicks each entry of the function menu in turn and waits for the tool to say its page has slid
// in.
template <typename Look> void showEachPage(QPoint origin, ToolLog& log, Look look) {
    for (int shown = 0; shown < pageEntries.size(); ++shown) {
        const PageEntry& entry = pageEntries[shown];
        click(origin + entry.point);
        QVERIFY2(log.waitFor(QStringLiteral("page %1 has slid in").arg(entry.index)),
                 qPrintable(entry.name + QStringLiteral(" page did not slide in")));
        look(shown);
        if (QTest::currentTestFailed())
            return;
    }
}

// How far a page shown in weston may differ from the same page on the X server.
constexpr double samePage = 12;

struct Likeness {
    int page = -1; // in pageEntries
    double difference = 256;
};

// The reference page that `picture` looks most like.
Likeness nearestPage(const QImage& picture, const QList<QImage>& references) {
    Likeness nearest;
    for (int page = 0; page < references.size(); ++page) {
        const double difference = meanDifference(picture, references[page]);
        if (difference < nearest.difference)
            nearest = {page, difference};
    }
    return nearest;
}

} // namespace

class TestWaylandWeston : public QObject {
    Q_OBJECT

    QTemporaryDir westonRuntime;
    QProcess weston;
    QString socket;
    // Learnt on the X server: where the outline begins relative to the window, and each page.
    QPoint outlineOffset;
    QList<QImage> referencePages;

    QMap<QString, QString> waylandSession() const {
        QMap<QString, QString> session = windowEvents;
        session.insert({{QStringLiteral("WAYLAND_DISPLAY"), socket},
                        {QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland")},
                        {QStringLiteral("QT_QPA_PLATFORM"), QString()}});
        return session;
    }

    // The window's origin in weston's output, from its outline.
    QPoint westonOrigin(QRect bounds) const { return bounds.topLeft() - outlineOffset; }

    QRect westonArea() const { return QRect(QPoint(0, 0), westonOutput); }

private slots:
    void initTestCase() {
        learnTheWindowOnTheXServer();
        startWeston();
    }

    void cleanupTestCase() {
        weston.terminate();
        weston.waitForFinished(10000);
    }

    void toolIsANativeWaylandClientAndTheOnlyCopy() {
        ToolCopy copy(QStringLiteral("korvane"));
        QProcess tool;
        QMap<QString, QString> env = waylandSession();
        env.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
        copy.start(tool, env);
        QVERIFY(tool.waitForStarted());
        ToolLog log(tool);
        QVERIFY2(log.waitForTheOpening(), "the window never finished its opening");
        const QRect bounds = stillBounds(westonBackground, westonArea());
        QVERIFY2(bounds.isValid(), "the window never showed in weston's output");
        grabToFile(QStringLiteral("korvane-under-weston"));

        // It speaks the Wayland protocol as a toplevel of the xdg shell, and has no X window,
        // although the X server was there for it to use.
        QVERIFY(log.text().contains(QStringLiteral("xdg_wm_base")));
        QVERIFY(log.text().contains(QStringLiteral("get_toplevel")));
        QCOMPARE(xdotool({QStringLiteral("search"), QStringLiteral("--name"),
                          QStringLiteral("Korvane Keyboard")}),
                 QString());

        QProcess second;
        copy.start(second, waylandSession());
        QVERIFY(second.waitForFinished(60000));
        QCOMPARE(second.exitCode(), 1);
        QCOMPARE(tool.state(), QProcess::Running);

        // The close button folds the scene and ends the program.
        click(westonOrigin(bounds) + closeButton);
        QVERIFY2(tool.waitForFinished(60000), "the close button did not end the program");
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), 0);
    }

    void demoMovesWhenItsFrameIsDraggedAndShowsEachPage() {
        ToolCopy copy(QStringLiteral("korvane-demo"));
        QProcess tool;
        copy.start(tool, waylandSession());
        QVERIFY(tool.waitForStarted());
        ToolLog log(tool);
        QVERIFY2(log.waitForTheOpening(), "the window never finished its opening");
        const QRect before = stillBounds(westonBackground, westonArea());
        QVERIFY2(before.isValid(), "the window never showed in weston's output");
        grabToFile(QStringLiteral("demo-before-drag"));

        // Towards the middle of the output, where the whole window stays in sight. The compositor
        // moves the window once the tool has handed the press over to it.
        const QPoint towardsMiddle = QRect(QPoint(0, 0), westonOutput).center() - before.center();
        const QPoint by(towardsMiddle.x() < 0 ? -60 : 60, towardsMiddle.y() < 0 ? -40 : 40);
        const QPoint from = westonOrigin(before) + frameSpot;
        press(from);
        QVERIFY2(log.waitFor(QStringLiteral("the window system moves the window")),
                 "the press on the frame did not start a move");
        moveAndRelease(from, from + by);
        pointerTo(QPoint(westonOutput.width() - 5, westonOutput.height() - 5));
        const QRect after = boundsOnceAt(westonBackground, westonArea(), before.translated(by));
        grabToFile(QStringLiteral("demo-after-drag"));
        QCOMPARE(after, before.translated(by));

        // Weston shows the tool's last frame a little after the tool has said so: each page is
        // awaited until it looks most like, and close to, the same page on the X server.
        const QPoint origin = westonOrigin(after);
        showEachPage(origin, log, [&](int shown) {
            const QString& name = pageEntries[shown].name;
            Likeness seen;
            QImage picture;
            const bool alike = QTest::qWaitFor(
                [&] {
                    picture = screen().copy(pageArea.translated(origin));
                    seen = nearestPage(picture, referencePages);
                    return seen.page == shown && seen.difference < samePage;
                },
                30000);
            if (!alike) {
                picture.save(shotPath(name + QStringLiteral("-page-in-weston")));
                for (int page = 0; page < referencePages.size(); ++page)
                    referencePages[page].save(
                        shotPath(pageEntries[page].name + QStringLiteral("-page-on-x11")));
            }
            QVERIFY2(
                seen.page == shown && seen.difference < samePage,
                qPrintable(name + QStringLiteral(" page looks like the ") +
                           (seen.page < 0 ? QStringLiteral("none") : pageEntries[seen.page].name) +
                           QStringLiteral(", by %1").arg(seen.difference)));
        });
        if (QTest::currentTestFailed())
            return;
        grabToFile(QStringLiteral("demo-key-page"));
        tool.terminate();
        QVERIFY(tool.waitForFinished(20000));
    }

private:
    void grabToFile(const QString& name) { screen().copy(westonArea()).save(shotPath(name)); }

    // The demo straight on the X server (nothing else is shown there yet), moved to a known place.
    void learnTheWindowOnTheXServer() {
        ToolCopy copy(QStringLiteral("korvane-demo"));
        QProcess tool;
        QMap<QString, QString> session = windowEvents;
        session.insert({{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
                        {QStringLiteral("WAYLAND_DISPLAY"), QString()},
                        {QStringLiteral("XDG_SESSION_TYPE"), QString()}});
        copy.start(tool, session);
        QVERIFY(tool.waitForStarted());
        ToolLog log(tool);
        QString window;
        QTRY_VERIFY_WITH_TIMEOUT(
            !(window = xdotool({QStringLiteral("search"), QStringLiteral("--name"),
                                QStringLiteral("Korvane Keyboard")}))
                 .isEmpty(),
            60000);
        const QPoint origin(100, 80);
        xdotool({QStringLiteral("windowmove"), window, QString::number(origin.x()),
                 QString::number(origin.y())});
        const QRgb desktop = screen().pixel(2, 2);
        QVERIFY2(log.waitForTheOpening(), "the window never finished its opening");
        const QRect bounds = stillBounds(desktop, QRect(QPoint(0, 0), screen().size()));
        QVERIFY2(bounds.isValid(), "the window never showed on the X server");
        outlineOffset = bounds.topLeft() - origin;
        showEachPage(origin, log, [&](int shown) {
            const QImage page = stillPicture(pageArea.translated(origin));
            QVERIFY2(!page.isNull(),
                     qPrintable(pageEntries[shown].name + QStringLiteral(" page kept changing")));
            referencePages.append(page);
        });
        tool.terminate();
        QVERIFY(tool.waitForFinished(20000));
    }

    void startWeston() {
        QFile config(westonRuntime.filePath(QStringLiteral("weston.ini")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("[core]\nidle-time=0\n"
                     "[shell]\nbackground-color=0xff204060\npanel-position=none\nlocking=false\n"
                     "animation=none\nstartup-animation=none\nclose-animation=none\n"
                     "focus-animation=none\n");
        config.close();
        QFile::setPermissions(westonRuntime.path(), QFileDevice::ReadOwner |
                                                        QFileDevice::WriteOwner |
                                                        QFileDevice::ExeOwner);
        // Weston's X11 seat follows the pointer by the motions after it entered weston's window;
        // a window that maps under the pointer sees no entry, and every position would be off.
        pointerTo(QPoint(westonOutput.width() + 20, westonOutput.height() + 20));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), westonRuntime.path());
        weston.setProcessEnvironment(env);
        weston.setProcessChannelMode(QProcess::MergedChannels);
        weston.start(QStringLiteral("weston"),
                     {QStringLiteral("--backend=x11-backend.so"),
                      QStringLiteral("--socket=korvane-weston"),
                      QStringLiteral("--config=") + config.fileName(),
                      QStringLiteral("--width=%1").arg(westonOutput.width()),
                      QStringLiteral("--height=%1").arg(westonOutput.height())});
        if (!weston.waitForStarted())
            QSKIP("weston cannot be started here (is the weston package installed?)");
        socket = westonRuntime.filePath(QStringLiteral("korvane-weston"));
        for (int waited = 0; waited < 20000 && !QFile::exists(socket); waited += 100) {
            if (weston.state() == QProcess::NotRunning)
                break;
            QTest::qWait(100);
        }
        if (!QFile::exists(socket) || weston.state() != QProcess::Running)
            QSKIP(qPrintable(QStringLiteral("weston cannot start here: ") +
                             QString::fromLocal8Bit(weston.readAll()).right(600)));
        // The desktop shell paints the background a moment after the socket appears.
        QTRY_COMPARE_WITH_TIMEOUT(screen().pixel(westonOutput.width() / 2, 5) & 0xffffff,
                                  westonBackground, 20000);
    }
};

QTEST_MAIN(TestWaylandWeston)
#include "test_wayland_weston.moc"
