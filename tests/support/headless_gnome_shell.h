// GNOME Shell for the suites, as a GNOME session runs it but without a screen, a seat or systemd:
// gnome-shell --headless with a virtual monitor, a home and a runtime folder of its own, on the
// suite's session bus and a private system bus (the shell takes its logind path and dies without
// one). The settings daemon (dconf) and the extensions service run in that home as the session
// would start them. The suite installs extensions into the home and enables them as a user does,
// starts Wayland clients, and moves the focus and asks what the shell sees through the shell's
// Eval, which a test-only extension opens.
#pragma once

#include "headless_desktop.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStandardPaths>

class HeadlessGnomeShell : public HeadlessDesktop {
public:
    static inline const QString stageExtension = QStringLiteral("korvane-stage@korvane.org");

    HeadlessGnomeShell() : HeadlessDesktop(QStringLiteral("korvane-gnome")) {
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") + systemBusPath());
        environment.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
    }
    ~HeadlessGnomeShell() override {
        stopClients();
        // Asked to end, the shell ends cleanly; SIGTERM makes it crash now and then.
        if (shell.state() == QProcess::Running &&
            !eval(QStringLiteral("global.context.terminate()")).isNull())
            shell.waitForFinished(10000);
        for (QProcess* process : {&shell, &extensionsService, &dconf, &systemBus})
            stop(*process);
    }

    // As a package installs an application: its desktop file under
    // ~/.local/share/applications, starting `program` (the shell passes over an entry whose
    // program is missing), and its icon into the icon theme.
    bool installApplication(const QString& desktopFile, const QString& program,
                            const QString& icon) {
        QFile entry(desktopFile);
        QFile picture(icon);
        if (!entry.open(QIODevice::ReadOnly) || !picture.open(QIODevice::ReadOnly))
            return false;
        const QString text = QString::fromUtf8(entry.readAll())
                                 .replace(QRegularExpression(QStringLiteral("(?m)^Exec=.*$")),
                                          QStringLiteral("Exec=") + program);
        return writeHomeFile(QStringLiteral(".local/share/applications/") +
                                 QFileInfo(desktopFile).fileName(),
                             text.toUtf8()) &&
               writeHomeFile(QStringLiteral(".local/share/icons/hicolor/scalable/apps/") +
                                 QFileInfo(icon).fileName(),
                             picture.readAll());
    }

    // As a user installs an extension: its folder under
    // ~/.local/share/gnome-shell/extensions/UUID.
    bool installExtension(const QString& folder, const QString& uuid) {
        return copyIntoHome(folder, QStringLiteral(".local/share/gnome-shell/extensions/") + uuid);
    }

    // Empty once the shell has started up with the stage extension enabled and its overview
    // hidden; else why it could not start.
    QString start() {
        if (QStandardPaths::findExecutable(QStringLiteral("gnome-shell")).isEmpty())
            return QStringLiteral("gnome-shell is not installed (the gnome-shell package)");
        if (const QString trouble = startSystemBus(); !trouble.isEmpty())
            return trouble;
        if (!startOnBus(dconf, QStringLiteral("/usr/libexec/dconf-service"), {},
                        QStringLiteral("ca.desrt.dconf")))
            return QStringLiteral("dconf-service did not start: ") +
                   QString::fromLocal8Bit(dconf.readAll());
        if (!installExtension(QStringLiteral(KORVANE_TEST_SUPPORT_DIR "/gnome-shell-stage"),
                              stageExtension) ||
            !gsettings({QStringLiteral("org.gnome.shell"), QStringLiteral("enabled-extensions"),
                        jsonList({stageExtension}).replace(QLatin1Char('"'), QLatin1Char('\''))}) ||
            // No animations: a window stands where it ends once it is shown, and the overview
            // goes at once.
            !gsettings({QStringLiteral("org.gnome.desktop.interface"),
                        QStringLiteral("enable-animations"), QStringLiteral("false")}))
            return QStringLiteral("the shell's settings cannot be written");
        shell.setProcessEnvironment(environment);
        shell.setProcessChannelMode(QProcess::MergedChannels);
        shell.start(QStringLiteral("gnome-shell"),
                    {QStringLiteral("--headless"), QStringLiteral("--wayland"),
                     QStringLiteral("--no-x11"), QStringLiteral("--virtual-monitor"),
                     QStringLiteral("%1x%2").arg(outputSize.width()).arg(outputSize.height()),
                     QStringLiteral("--wayland-display"), socketName});
        if (!shell.waitForStarted())
            return QStringLiteral("gnome-shell cannot be started: ") + shell.errorString();
        const auto running = [this] { return shell.state() == QProcess::Running; };
        // Eval answers once the stage extension is enabled; the start-up ends after that.
        if (!QTest::qWaitFor(
                [&] {
                    return !running() ||
                           eval(QStringLiteral("imports.ui.main.layoutManager._startingUp")) ==
                               QStringLiteral("false");
                },
                60000) ||
            !running())
            return QStringLiteral("GNOME Shell did not start: ") + log().right(1500);
        // New windows get no focus while the overview of the start-up shows. The banners that
        // the start-up leaves (a root session, unsafe mode) go too, so that pictures show the
        // desktop.
        if (!QTest::qWaitFor(
                [&] {
                    return eval(QStringLiteral(
                               "imports.ui.main.overview.hide();"
                               "imports.ui.main.messageTray.getSources().forEach(s => "
                               "s.destroy());"
                               "imports.ui.main.overview.visible")) == QStringLiteral("false");
                },
                30000))
            return QStringLiteral("the shell's overview does not hide");
        // The extensions service, which the session bus starts when gnome-extensions asks.
        QProcessEnvironment appEnvironment = environment;
        appEnvironment.insert(QStringLiteral("WAYLAND_DISPLAY"), displaySocket());
        extensionsService.setProcessEnvironment(appEnvironment);
        if (!startOnBus(extensionsService, QStringLiteral("gjs"),
                        {QStringLiteral("/usr/share/gnome-shell/org.gnome.Shell.Extensions")},
                        QStringLiteral("org.gnome.Shell.Extensions")))
            return QStringLiteral("the extensions service did not start: ") +
                   QString::fromLocal8Bit(extensionsService.readAll());
        return {};
    }

    // `gnome-extensions enable UUID`, as a user enables an extension; empty once the shell runs
    // it, else what went wrong.
    QString enableExtension(const QString& uuid) {
        QProcess tool;
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral("gnome-extensions"), {QStringLiteral("enable"), uuid});
        if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
            return QStringLiteral("gnome-extensions enable failed: ") +
                   QString::fromLocal8Bit(tool.readAllStandardError());
        // The states of the shell's ExtensionState: 1 enabled, 3 failed.
        QVariantMap info;
        const bool settled = QTest::qWaitFor(
            [&] {
                info = extensionInfo(uuid);
                const int state = info.value(QStringLiteral("state")).toInt();
                return state == 1 || state == 3;
            },
            30000);
        return settled && info.value(QStringLiteral("state")).toInt() == 1
                   ? QString()
                   : QStringLiteral("the shell did not enable %1: %2")
                         .arg(uuid, info.value(QStringLiteral("error")).toString());
    }

    // What the shell knows of an extension (org.gnome.Shell.Extensions.GetExtensionInfo).
    QVariantMap extensionInfo(const QString& uuid) {
        const QDBusReply<QVariantMap> reply = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(
                QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
                QStringLiteral("org.gnome.Shell.Extensions"), QStringLiteral("GetExtensionInfo"))
            << uuid);
        return reply.isValid() ? reply.value() : QVariantMap();
    }

    // Runs JavaScript inside the shell and returns its value as JSON text (empty for
    // undefined); a null string when it threw or Eval is closed.
    QString eval(const QString& code) {
        const QDBusMessage reply = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(
                QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
                QStringLiteral("org.gnome.Shell"), QStringLiteral("Eval"))
                << code,
            QDBus::Block, 30000);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2 ||
            !reply.arguments().at(0).toBool())
            return {};
        const QString value = reply.arguments().at(1).toString();
        return value.isNull() ? QStringLiteral("") : value;
    }

    // The value of a JavaScript expression, read from its JSON text.
    QJsonValue value(const QString& expression) {
        return QJsonDocument::fromJson(
                   (QStringLiteral("[") + eval(expression) + QStringLiteral("]")).toUtf8())
            .array()
            .at(0);
    }

    QJsonObject windowOf(const QString& appId) override {
        return value(QStringLiteral("(() => {\n"
                                    "const w = %1;\n"
                                    "if (!w) return {};\n"
                                    "const r = w.get_frame_rect();\n"
                                    "return {x: r.x, y: r.y, width: r.width, height: r.height,\n"
                                    "    active: w.has_focus(), caption: w.get_title()};\n"
                                    "})()")
                         .arg(windowFinder(jsonText(appId))))
            .toObject();
    }

    // Gives the focus to windows of these app ids in turn, in one go, as quick as alt-tab;
    // true once the shell reports the last of them focused.
    bool activate(const QStringList& appIds) {
        return value(QStringLiteral("(() => {\n"
                                    "for (const id of %1) {\n"
                                    "    const w = %2;\n"
                                    "    if (w) imports.ui.main.activateWindow(w);\n"
                                    "}\n"
                                    "return %3;\n"
                                    "})()")
                         .arg(jsonList(appIds), windowFinder(QStringLiteral("id")), focusedClass()))
                   .toString() == appIds.last();
    }

    QString activeApplication() override { return value(focusedClass()).toString(); }

    // A token for starting a program, as the shell makes one when a user starts an application
    // from the dash, the application grid or the search: the start-up notification id of the
    // shell's launch context, which a Wayland client passes on in XDG_ACTIVATION_TOKEN. Empty
    // when the shell gave none.
    QString launchToken(const QString& program) {
        return value(
                   QStringLiteral("(() => {\n"
                                  "const Gio = imports.gi.Gio;\n"
                                  "const program = Gio.AppInfo.create_from_commandline(%1, null,\n"
                                  "    Gio.AppInfoCreateFlags.SUPPORTS_STARTUP_NOTIFICATION);\n"
                                  "const context = global.create_app_launch_context(\n"
                                  "    global.display.get_current_time_roundtrip(), -1);\n"
                                  "return context.get_startup_notify_id(program, []);\n"
                                  "})()")
                       .arg(jsonText(program)))
            .toString();
    }

    // Clicks the middle of the actor that a JavaScript expression names, with a pointer of the
    // shell's own seat, as a hand does: it points there until the actor says the pointer is over
    // it (its place may still change as the shell lays it out), then presses and lets go. False
    // when the actor is not on the screen or never says so. The shell may still pass over a
    // click (now and then one on a menu that has just opened): a caller checks what it did.
    bool click(const QString& actor) {
        const QString pointer = QStringLiteral(
            "(() => {\n"
            "const Clutter = imports.gi.Clutter;\n"
            "if (!globalThis.korvanePointer)\n"
            "    globalThis.korvanePointer = Clutter.get_default_backend().get_default_seat()\n"
            "        .create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);\n"
            "return globalThis.korvanePointer;\n"
            "})()");
        const bool over = QTest::qWaitFor(
            [&] {
                return value(
                           QStringLiteral("(() => {\n"
                                          "const actor = %1;\n"
                                          "if (!actor || !actor.mapped) return false;\n"
                                          "const [x, y] = actor.get_transformed_position();\n"
                                          "const [width, height] = actor.get_transformed_size();\n"
                                          "%2.notify_absolute_motion(\n"
                                          "    imports.gi.GLib.get_monotonic_time(),\n"
                                          "    x + width / 2, y + height / 2);\n"
                                          "return actor.hover;\n"
                                          "})()")
                               .arg(actor, pointer))
                    .toBool();
            },
            20000);
        const auto button = [&](const QString& state) {
            return value(QStringLiteral("%1.notify_button(imports.gi.GLib.get_monotonic_time(), "
                                        "imports.gi.Clutter.BUTTON_PRIMARY, "
                                        "imports.gi.Clutter.ButtonState.%2); true")
                             .arg(pointer, state)) == QJsonValue(true);
        };
        return over && button(QStringLiteral("PRESSED")) && button(QStringLiteral("RELEASED"));
    }

    QImage screenshot() override {
        const QString path = runtime.filePath(QStringLiteral("screenshot.png"));
        QFile::remove(path);
        const QDBusMessage reply = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(
                QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell/Screenshot"),
                QStringLiteral("org.gnome.Shell.Screenshot"), QStringLiteral("Screenshot"))
                << false << false << path,
            QDBus::Block, 30000);
        if (reply.type() != QDBusMessage::ReplyMessage || !reply.arguments().value(0).toBool())
            return {};
        return QImage(path).convertToFormat(QImage::Format_RGB32);
    }

    // Everything the shell wrote so far (its extensions' errors among it).
    QString log() {
        text += QString::fromLocal8Bit(shell.readAll());
        return text;
    }

private:
    // The first window on the screen whose class (a Wayland client's app id) is the JavaScript
    // value `id`. The shell lists a client's window from its first commit, before it has a
    // picture and a size.
    static QString windowFinder(const QString& id) {
        return QStringLiteral("global.get_window_actors().filter(a => a.visible)"
                              ".map(a => a.meta_window).find(w => w.get_wm_class() === %1)")
            .arg(id);
    }

    static QString focusedClass() {
        return QStringLiteral("(global.display.focus_window ? "
                              "global.display.focus_window.get_wm_class() : '')");
    }

    QString systemBusPath() const { return runtime.filePath(QStringLiteral("system_bus")); }

    // A bus that stands in for the system bus: it starts nothing, and the shell's calls on it
    // fail at once, as on a system without logind.
    QString startSystemBus() {
        const QString config = runtime.filePath(QStringLiteral("system-bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC "
                                      "\"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                                      "\"http://www.freedesktop.org/standards/dbus/1.0/"
                                      "busconfig.dtd\">\n"
                                      "<busconfig><type>session</type>"
                                      "<listen>unix:path=%1</listen>"
                                      "<policy context=\"default\"><allow send_destination=\"*\"/>"
                                      "<allow receive_sender=\"*\"/><allow own=\"*\"/>"
                                      "</policy></busconfig>\n")
                           .arg(systemBusPath())
                           .toUtf8()) < 0)
            return QStringLiteral("the system bus's configuration cannot be written");
        file.close();
        systemBus.start(QStringLiteral("dbus-daemon"),
                        {QStringLiteral("--nofork"), QStringLiteral("--config-file=") + config});
        if (!QTest::qWaitFor(
                [&] {
                    return QFile::exists(systemBusPath()) ||
                           systemBus.state() == QProcess::NotRunning;
                },
                20000) ||
            !QFile::exists(systemBusPath()))
            return QStringLiteral("the private system bus did not start: ") +
                   QString::fromLocal8Bit(systemBus.readAllStandardError());
        return {};
    }

    // Starts a helper of the session in the shell's home and waits until it owns its bus name.
    bool startOnBus(QProcess& process, const QString& program, const QStringList& arguments,
                    const QString& name) {
        if (process.processEnvironment().isEmpty())
            process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        const auto registered = [&] {
            return QDBusConnection::sessionBus().interface()->isServiceRegistered(name).value();
        };
        return process.waitForStarted() &&
               QTest::qWaitFor(
                   [&] { return process.state() == QProcess::NotRunning || registered(); },
                   30000) &&
               registered();
    }

    bool gsettings(const QStringList& keyAndValue) {
        QProcess tool;
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral("gsettings"), QStringList{QStringLiteral("set")} + keyAndValue);
        return tool.waitForFinished(30000) && tool.exitCode() == 0;
    }

    QProcess systemBus;
    QProcess dconf;
    QProcess shell;
    QProcess extensionsService;
    QString text;
};
