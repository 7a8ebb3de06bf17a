// KWin for the suites, as Plasma's Wayland session runs it but without a screen or a seat:
// kwin_wayland with its virtual output, a home and a runtime folder of its own, on the suite's
// session bus. The suite installs KWin scripts into that home as a package would, starts Wayland
// clients on it, moves the focus and asks what KWin sees through one-off scripts, and photographs
// its output through KWin's screenshot interface.
#pragma once

#include "headless_desktop.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QJsonDocument>

#include <unistd.h>

class HeadlessKwin : public HeadlessDesktop {
public:
    HeadlessKwin() : HeadlessDesktop(QStringLiteral("korvane-kwin")) {
        // The screenshot interface answers only programs that a desktop file allows, unless this
        // says otherwise.
        environment.insert(QStringLiteral("KWIN_SCREENSHOT_NO_PERMISSION_CHECKS"),
                           QStringLiteral("1"));
        // No opening or focus animations: a window stands where it ends once it is shown.
        writeHomeFile(QStringLiteral(".config/kdeglobals"), "[KDE]\nAnimationDurationFactor=0\n",
                      QIODevice::Append);
    }
    ~HeadlessKwin() override {
        stopClients();
        stop(kwin);
    }

    // As a user installs a KWin script: its package folder under
    // ~/.local/share/kwin/scripts/NAME, and NAMEEnabled=true among kwinrc's plugins. Before
    // start().
    bool installScript(const QString& package, const QString& name) {
        return copyIntoHome(package, QStringLiteral(".local/share/kwin/scripts/") + name) &&
               writeHomeFile(QStringLiteral(".config/kwinrc"),
                             "[Plugins]\n" + name.toUtf8() + "Enabled=true\n", QIODevice::Append);
    }

    // Empty once KWin serves its Wayland socket and its bus name; else why it could not start.
    QString start() {
        // Debian's binary carries a file capability that a container may refuse to grant; a
        // plain copy carries none.
        const QString binary = runtime.filePath(QStringLiteral("kwin_wayland"));
        if (!QFile::copy(QStringLiteral("/usr/bin/kwin_wayland"), binary))
            return QStringLiteral("kwin_wayland is not installed (the kwin-wayland package)");
        QFile::setPermissions(binary, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        kwin.setProcessEnvironment(environment);
        kwin.setProcessChannelMode(QProcess::MergedChannels);
        kwin.start(binary, {QStringLiteral("--virtual"), QStringLiteral("--socket"), socketName,
                            QStringLiteral("--width"), QString::number(outputSize.width()),
                            QStringLiteral("--height"), QString::number(outputSize.height())});
        if (!kwin.waitForStarted())
            return QStringLiteral("kwin_wayland cannot be started: ") + kwin.errorString();
        const bool up = QTest::qWaitFor(
            [this] {
                return kwin.state() != QProcess::Running ||
                       (QFile::exists(displaySocket()) &&
                        QDBusConnection::sessionBus().interface()->isServiceRegistered(
                            QStringLiteral("org.kde.KWin")));
            },
            30000);
        if (!up || kwin.state() != QProcess::Running)
            return QStringLiteral("KWin did not start: ") + log().right(800);
        return {};
    }

    // Everything KWin wrote so far (its own lines and the scripts' "js:" lines).
    QString log() {
        text += QString::fromLocal8Bit(kwin.readAll());
        return text;
    }

    // Runs JavaScript as a one-off KWin script and returns the text that it passes to
    // `answer(text)`, or a null string when it gave none in time. Plasma 5's API names
    // (workspace.clientList(), workspace.activeClient).
    QString run(const QString& body) {
        const int serial = ++scripts;
        const QString marker = QStringLiteral("korvane-stage-%1:").arg(serial);
        const QString name = QStringLiteral("korvane-stage-%1").arg(serial);
        const QString path = runtime.filePath(name + QStringLiteral(".js"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(QStringLiteral("function answer(text) { print(\"%1\" + text); }\n")
                       .arg(marker)
                       .toUtf8());
        file.write(body.toUtf8());
        file.close();
        const QDBusReply<int> id = scripting(QStringLiteral("loadScript"), {path, name});
        if (!id.isValid())
            return {};
        // The script's object: /N on Plasma 5, /Scripting/ScriptN on Plasma 6.
        for (const QString& object : {QStringLiteral("/%1").arg(id.value()),
                                      QStringLiteral("/Scripting/Script%1").arg(id.value())}) {
            const QDBusMessage reply =
                QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
                    QStringLiteral("org.kde.KWin"), object, QStringLiteral("org.kde.kwin.Script"),
                    QStringLiteral("run")));
            if (reply.type() == QDBusMessage::ReplyMessage)
                break;
        }
        QString answer;
        const bool answered = QTest::qWaitFor(
            [&] {
                const QString all = log();
                if (all.contains(path + QStringLiteral(": error")))
                    return true;
                const qsizetype at = all.indexOf(marker);
                const qsizetype end = all.indexOf(QLatin1Char('\n'), at);
                if (at < 0 || end < 0)
                    return false;
                answer = all.mid(at + marker.size(), end - at - marker.size());
                return true;
            },
            20000);
        scripting(QStringLiteral("unloadScript"), {name});
        return answered ? answer : QString();
    }

    // Gives the focus to windows of these app ids in turn, in one script, as quick as alt-tab;
    // true once KWin reports the last of them active.
    bool activate(const QStringList& appIds) {
        const QString script =
            QStringLiteral("const ids = %1;\n"
                           "for (const id of ids) {\n"
                           "    const found = workspace.clientList().find(\n"
                           "        c => String(c.resourceClass) === id);\n"
                           "    if (found) workspace.activeClient = found;\n"
                           "}\n"
                           "answer(workspace.activeClient ? workspace.activeClient.resourceClass "
                           ": \"\");\n")
                .arg(jsonList(appIds));
        return run(script) == appIds.last();
    }

    QString activeApplication() override {
        return run(QStringLiteral("answer(workspace.activeClient ? "
                                  "workspace.activeClient.resourceClass : \"\");\n"));
    }

    QJsonObject windowOf(const QString& appId) override {
        const QString script =
            QStringLiteral(
                "const c = workspace.clientList().find(c => String(c.resourceClass) === %1);\n"
                "const g = c ? c.frameGeometry : null;\n"
                "answer(c ? JSON.stringify({x: g.x, y: g.y, width: g.width, height: g.height,\n"
                "    active: workspace.activeClient === c, caption: String(c.caption)}) : "
                "\"{}\");\n")
                .arg(jsonText(appId));
        return QJsonDocument::fromJson(run(script).toUtf8()).object();
    }

    QImage screenshot() override {
        int pipe[2];
        if (::pipe(pipe) != 0)
            return {};
        QDBusMessage reply;
        {
            // Every copy of the writing end must be gone before the reading sees its end.
            QDBusMessage call = QDBusMessage::createMethodCall(
                QStringLiteral("org.kde.KWin"), QStringLiteral("/org/kde/KWin/ScreenShot2"),
                QStringLiteral("org.kde.KWin.ScreenShot2"), QStringLiteral("CaptureWorkspace"));
            call << QVariantMap() << QVariant::fromValue(QDBusUnixFileDescriptor(pipe[1]));
            ::close(pipe[1]);
            reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 30000);
        }
        QByteArray pixels;
        if (reply.type() == QDBusMessage::ReplyMessage) {
            char chunk[65536];
            for (ssize_t got; (got = ::read(pipe[0], chunk, sizeof chunk)) > 0;)
                pixels.append(chunk, got);
        }
        ::close(pipe[0]);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return {};
        const QVariantMap results = qdbus_cast<QVariantMap>(reply.arguments().constFirst());
        const int width = results.value(QStringLiteral("width")).toInt();
        const int height = results.value(QStringLiteral("height")).toInt();
        const int stride = results.value(QStringLiteral("stride")).toInt();
        const auto format = QImage::Format(results.value(QStringLiteral("format")).toInt());
        if (width <= 0 || height <= 0 || pixels.size() < qsizetype(stride) * height)
            return {};
        return QImage(reinterpret_cast<const uchar*>(pixels.constData()), width, height, stride,
                      format)
            .convertToFormat(QImage::Format_RGB32);
    }

private:
    QDBusMessage scripting(const QString& method, const QVariantList& arguments) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.kde.KWin"), QStringLiteral("/Scripting"),
            QStringLiteral("org.kde.kwin.Scripting"), method);
        call.setArguments(arguments);
        return QDBusConnection::sessionBus().call(call);
    }

    QProcess kwin;
    QString text;
    int scripts = 0;
};
